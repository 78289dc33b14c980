// The performance benchmark: each scenario on the real windows (offscreen)
// beside its bare-Qt baseline in the same process (start-up: in fresh child
// processes of this binary, one per start); one line per scenario with the
// medians and their ratio. It reports and never fails.
#include "bench_e2e.h"
#include "bench_pages.h"
#include "bench_stats.h"

#include "app/application.h"
#include "app_core/program_dir.h"
#include "app/single_instance.h"
#include "app_core/user_data.h"
#include "app/vellomy_application.h"
#include "settings_core/check_settings.h"
#include "assistant_ui/codeassistant.h"
#include "io/codec.h"
#include "documents_ui/document_commands.h"
#include "workspace/check_view.h"
#include "documents/working_copy_writer.h"
#include "workspace/find_replace.h"
#include "editor/htmledit.h"
#include "editor_core/undo_history.h"
#include "workspace/workarea.h"
#include "imagemap_core/html_parser.h"
#include "buffer/rope_codec.h"
#include "buffer/text_rope.h"
#include "markup_ui/case_commands.h"
#include "markup/case_conversion.h"
#include "preview_ui/web_browser.h"
#include "search/file_walker.h"
#include "search_ui/find_in_files_commands.h"
#include "search_ui/find_in_files_dialog.h"
#include "search/search_job.h"
#include "settings/load_config.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using BenchStats::Median;
using BenchStats::Percentile;

namespace {

constexpr qsizetype KB = 1000;
constexpr qsizetype MB = 1000 * KB;

double Ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Counts paint events of a widget, so a measurement can end at the first paint.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(QWidget *w) : m_widget(w) { w->installEventFilter(this); }
    ~TPaintWatch() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    int paints = 0;

    // Processes events until the widget has painted (at most ten seconds).
    void Wait()
    {
        QElapsedTimer t;
        t.start();
        while (paints == 0 && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_widget && e->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
};

void Settle(int ms = 50)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

using TResult = BenchStats::TFigure;
std::vector<TResult> Results;

void Report(const TResult &r)
{
    const double ratio = r.baseline > 0 ? r.program / r.baseline : 0;
    const bool ok = ratio <= r.goal;
    // A line without a goal only shows where the time goes.
    const QString goal = r.goal > 0 ? u"<= "_s + QString::number(r.goal, 'f', 1) : u"  -   "_s;
    const QString verdict = r.goal > 0 ? (ok ? u"met"_s : u"MISSED"_s) : u"shown"_s;
    const QString line = QStringLiteral("%1 | %2 %3 | %4 %3 | %5 | %6 | %7%8")
                             .arg(r.name, -44)
                             .arg(r.program, 10, 'f', 3)
                             .arg(r.unit)
                             .arg(r.baseline, 10, 'f', 3)
                             .arg(ratio, 6, 'f', 2)
                             .arg(goal, verdict)
                             .arg(r.note.isEmpty() ? QString() : u" ("_s + r.note + u")"_s);
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
    Results.push_back(r);
}

// The closing line of a run; the benchmark's exit status is always 0.
int PrintGoalCount()
{
    int goals = 0, missed = 0;
    for (const TResult &r : Results) {
        if (r.goal <= 0)
            continue;
        ++goals;
        if (r.baseline <= 0 || r.program / r.baseline > r.goal)
            ++missed;
    }
    std::printf("%d of %d goals met\n", goals - missed, goals);
    return 0;
}

qint64 ResidentBytes()
{
    QFile f(u"/proc/self/statm"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

THTMLEdit *Editor();

// A bare editor of the same size, font and line wrapping as the workspace's
// source editor, for the baselines: the difference is the program's handlers.
std::unique_ptr<QPlainTextEdit> BareEditor(const QSize &size)
{
    auto e = std::make_unique<QPlainTextEdit>();
    e->resize(size);
    e->setFont(Editor()->font());
    e->setLineWrapMode(Editor()->lineWrapMode());
    e->show();
    Settle(20);
    return e;
}

THTMLEdit *Editor()
{
    return WorkspaceWindow()->HTMLEditor1;
}

// Opens path in the program and waits for the editor's first paint.
double OpenTimed(const QString &path)
{
    TPaintWatch watch(Editor()->viewport());
    QElapsedTimer t;
    t.start();
    OpenDocument(path);
    watch.Wait();
    return Ms(t);
}

void CloseAll(TScriptedDialogs *dialogs)
{
    while (Docs.HasDocuments()) {
        dialogs->answers = {TAnswer::No, TAnswer::No, TAnswer::No};
        CloseDocument();
    }
    Settle(20);
}

// Offset of the first paragraph text after the middle of text.
int MiddleParagraph(const QString &text)
{
    const qsizetype p = text.indexOf(u"<p>"_s, text.size() / 2);
    return int(p < 0 ? text.size() / 2 : p + 3);
}

// --- the scenarios --------------------------------------------------------

// One start-up to the workspace's first paint, in a function of its own so a
// profiler can collect just this. The temporary program folder the test
// fixture fills is made before the clock starts: a user's program folder
// exists already.
__attribute__((noinline)) double ProfiledStart()
{
    auto fixture = std::make_unique<TWindowFixture>(false);
    QElapsedTimer t;
    t.start();
    fixture->create();
    TPaintWatch watch(WorkspaceWindow());
    watch.Wait();
    const double ms = Ms(t);
    fixture.reset();
    return ms;
}

// Start-up as a user meets it: a fresh process each time, from its launch to
// the workspace's first paint, against a fresh bare-Qt process that creates
// the same number of empty windows and a QWebEngineView. Both sides are this
// binary, so loading the libraries costs them the same. The program runs its
// real start: user data checked against the shipped data, the single-instance
// socket, the windows, config.ini and the session.
double ChildStart(const QStringList &arguments)
{
    QProcess child;
    QElapsedTimer t;
    t.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    double ms = -1;
    while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
        if (child.canReadLine() || child.waitForReadyRead(20000)) {
            while (child.canReadLine())
                if (child.readLine().startsWith("ready") && ms < 0)
                    ms = Ms(t);
            if (ms >= 0)
                break;
        } else if (child.state() == QProcess::NotRunning || t.elapsed() > 60000) {
            break;
        }
    }
    if (!child.waitForFinished(30000))
        child.kill();
    child.waitForFinished(5000);
    // The web engine's start-up chatter is kept back unless the start failed.
    if (ms < 0)
        std::fprintf(stderr, "%s\n", child.readAllStandardError().constData());
    return ms;
}

int ProgramChild(int &argc, char **argv, const QString &dir)
{
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TVellomyApplication app(argc, argv);
    SetProgramDir(dir);
    SyncUserData(QStringLiteral(SHIPPED_DATA_DIR), dir);
    // Nothing should ask; should something, the answer must not hang the run.
    InstallScriptedDialogs();
    TInstanceServer instance;
    if (instance.Start(InstanceServerName(ProgramDir()), {}) != THandOff::NoInstance)
        return 1;
    CreateWindows();
    StartSession({});
    TPaintWatch watch(WorkspaceWindow());
    watch.Wait();
    std::printf("ready\n");
    std::fflush(stdout);
    // What a session leaves behind: the next start reads a config.ini.
    try {
        SaveConfig();
    } catch (...) {
    }
    WorkingCopyWriter::DiscardAll();
    DestroyWindows();
    return 0;
}

// The start-up baseline: as many empty windows as the program has, a web view
// in the last, three of them shown like the work windows and the one with the
// view; returns once the third has painted.
std::vector<std::unique_ptr<QWidget>> ShowBareWindows(int windowCount)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < std::max(windowCount, 1); ++i)
        windows.push_back(std::make_unique<QWidget>());
    auto *view = new QWebEngineView(windows.back().get());
    view->resize(400, 300);
    for (int i = 0; i < 3 && i < int(windows.size()); ++i) {
        windows[i]->resize(600, 400);
        windows[i]->show();
    }
    windows.back()->show();
    TPaintWatch watch(windows[std::min<size_t>(2, windows.size() - 1)].get());
    watch.Wait();
    return windows;
}

int BaselineChild(int &argc, char **argv, int windowCount)
{
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const auto windows = ShowBareWindows(windowCount);
    std::printf("ready\n");
    std::fflush(stdout);
    return 0;
}

void StartUp()
{
    const int runs = 5;
    // The window count, from one creation in this process.
    int windowCount = 0;
    {
        TWindowFixture once;
        windowCount = int(CreationOrder().size());
        Settle(100);
    }
    QTemporaryDir programDir;
    const QStringList program{u"start-child"_s, u"program"_s, programDir.path()};
    const QStringList baseline{u"start-child"_s, u"baseline"_s, QString::number(windowCount)};
    // The first start fills the user's folder and writes config.ini; the
    // first bare start warms the disk cache the same way.
    ChildStart(program);
    ChildStart(baseline);
    std::vector<double> prog, base;
    for (int i = 0; i < runs; ++i) {
        prog.push_back(ChildStart(program));
        base.push_back(ChildStart(baseline));
    }
    const bool failed = std::any_of(prog.begin(), prog.end(), [](double v) { return v < 0; })
        || std::any_of(base.begin(), base.end(), [](double v) { return v < 0; });
    Report({u"start-up (%1 windows)"_s.arg(windowCount), u"ms"_s, failed ? 0 : Median(prog),
            failed ? 0 : Median(base), 1.3,
            failed ? u"a start did not reach its first paint"_s
                   : u"median of %1; fresh processes, launch to first paint"_s.arg(runs)});

    // The same inside this warm process (the web engine started already):
    // the windows' own creation and first paint against empty windows.
    prog.clear();
    base.clear();
    auto inProcess = [&] {
        const double ms = ProfiledStart();
        Settle(100);
        return ms;
    };
    auto bare = [&] {
        QElapsedTimer t;
        t.start();
        auto windows = ShowBareWindows(windowCount);
        const double ms = Ms(t);
        windows.clear();
        Settle(100);
        return ms;
    };
    inProcess();
    bare();
    for (int i = 0; i < runs; ++i) {
        prog.push_back(inProcess());
        base.push_back(bare());
    }
    Report({u"windows created in a warm process"_s, u"ms"_s, Median(prog), Median(base), 0,
            u"informational; median of %1; the web engine started before"_s.arg(runs)});
}

struct TDocs {
    QString win1250_100k, utf8_100k, win1250_1m, win1250_10m, utf8_10m, line5m;
    QString text100k, text1m, text10m, text10mB, textLine;
};

TDocs MakeDocs(const QString &dir)
{
    TDocs d;
    d.text100k = BenchPages::Page(100 * KB, 1);
    d.text1m = BenchPages::Page(1 * MB, 2);
    d.text10m = BenchPages::Page(10 * MB, 3);
    d.text10mB = BenchPages::Page(10 * MB, 4);
    d.textLine = BenchPages::SingleLinePage(5 * MB);
    d.win1250_100k = dir + u"/stranka100k.htm"_s;
    d.utf8_100k = dir + u"/stranka100k-utf8.htm"_s;
    d.win1250_1m = dir + u"/stranka1m.htm"_s;
    d.win1250_10m = dir + u"/stranka10m.htm"_s;
    d.utf8_10m = dir + u"/stranka10m-utf8.htm"_s;
    d.line5m = dir + u"/radek5m.htm"_s;
    WriteFile(d.win1250_100k, Codec::EncodeWin1250(d.text100k));
    WriteFile(d.utf8_100k, d.text100k.toUtf8());
    WriteFile(d.win1250_1m, Codec::EncodeWin1250(d.text1m));
    WriteFile(d.win1250_10m, Codec::EncodeWin1250(d.text10m));
    WriteFile(d.utf8_10m, d.text10mB.toUtf8());
    WriteFile(d.line5m, Codec::EncodeWin1250(d.textLine));
    return d;
}

double BareLoad(QPlainTextEdit *e, const QString &path)
{
    TPaintWatch watch(e->viewport());
    QElapsedTimer t;
    t.start();
    const QByteArray bytes = ReadFile(path);
    const QString text = Codec::Decode(bytes, Codec::DetectEncoding(bytes));
    e->setPlainText(text);
    watch.Wait();
    return Ms(t);
}

void OpenScenario(TWindowFixture &fx, const TDocs &d)
{
    const int runs = 3;
    std::vector<double> prog, base;
    auto bare = BareEditor(Editor()->size());
    for (int i = 0; i < runs; ++i) {
        prog.push_back(OpenTimed(d.win1250_10m));
        CloseAll(fx.dialogs);
        base.push_back(BareLoad(bare.get(), d.win1250_10m));
        bare->clear();
        Settle(20);
    }
    Report({u"OpenDocument 10 MB to first paint"_s, u"ms"_s, Median(prog), Median(base), 1.5,
            u"median of %1"_s.arg(runs)});
}

// One switch to the other open document, after a one-character edit so the
// document left has to be written, to the editor's first paint; a function of
// its own so a profiler can collect just the switch.
__attribute__((noinline)) double ProfiledSwitch()
{
    TPaintWatch watch(Editor()->viewport());
    QElapsedTimer t;
    t.start();
    SelectDocument(Docs.ActiveDoc == 1 ? 1 : 0);
    watch.Wait();
    return Ms(t);
}

void EditAndSwitch(std::vector<double> &times)
{
    QTest::keyClick(Editor(), 'x');
    QCoreApplication::processEvents();
    times.push_back(ProfiledSwitch());
    Settle(100);
}

void SwitchScenario(TWindowFixture &fx, const TDocs &d)
{
    const int runs = 4;
    std::vector<double> prog, base;
    OpenTimed(d.win1250_10m);
    OpenTimed(d.utf8_10m);
    Settle(600);
    for (int i = 0; i < runs; ++i)
        EditAndSwitch(prog);
    CloseAll(fx.dialogs);

    auto bare = BareEditor(Editor()->size());
    QTemporaryDir tmp;
    const QString copyA = tmp.path() + u"/a.htm"_s, copyB = tmp.path() + u"/b.htm"_s;
    QFile::copy(d.win1250_10m, copyA);
    QFile::copy(d.utf8_10m, copyB);
    BareLoad(bare.get(), copyA);
    bool onA = true;
    for (int i = 0; i < runs; ++i) {
        QTest::keyClick(bare.get(), 'x');
        QCoreApplication::processEvents();
        TPaintWatch watch(bare->viewport());
        QElapsedTimer t;
        t.start();
        const QString text = bare->toPlainText();
        WriteFile(onA ? copyA : copyB,
                  onA ? Codec::EncodeWin1250(text) : text.toUtf8());
        const QByteArray bytes = ReadFile(onA ? copyB : copyA);
        bare->setPlainText(Codec::Decode(bytes, Codec::DetectEncoding(bytes)));
        watch.Wait();
        base.push_back(Ms(t));
        onA = !onA;
        Settle(100);
    }
    Report({u"switching between two 10 MB documents"_s, u"ms"_s, Median(prog), Median(base), 1.5,
            u"median of %1, each after a one-character edit"_s.arg(runs)});
}

// Types count letters at caret offset pos of the widget, event by event.
double TypeLetters(QWidget *w, int count)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(w, char('a' + i % 26));
        QCoreApplication::processEvents();
    }
    return Ms(t) / count;
}

double ProgramTyping(TWindowFixture &fx, const QString &path, int count)
{
    OpenTimed(path);
    Settle(100);
    Editor()->SetSelStart(MiddleParagraph(Editor()->Text()));
    Settle(50);
    const double ms = TypeLetters(Editor(), count);
    Settle(600); // the pause: snapshot and working copy, outside the count
    CloseAll(fx.dialogs);
    return ms;
}

double BareTyping(const QString &text, int count)
{
    auto bare = BareEditor(Editor()->size());
    bare->setPlainText(text);
    Settle(50);
    QTextCursor c = bare->textCursor();
    c.setPosition(MiddleParagraph(text));
    bare->setTextCursor(c);
    Settle(50);
    return TypeLetters(bare.get(), count);
}

void TypingScenarios(TWindowFixture &fx, const TDocs &d)
{
    const int count = 500;
    const int runs = 3;
    struct Size {
        QString name, path;
        const QString *text;
    };
    const Size sizes[] = {{u"100 KB"_s, d.win1250_100k, &d.text100k},
                          {u"1 MB"_s, d.win1250_1m, &d.text1m},
                          {u"10 MB"_s, d.win1250_10m, &d.text10m}};
    double small = 0, large = 0;
    for (const Size &s : sizes) {
        std::vector<double> prog, base;
        // The editor shows CR LF as one break: the bare editor gets the same lines.
        QString plain = *s.text;
        plain.replace(u"\r\n"_s, u"\n"_s);
        for (int i = 0; i < runs; ++i) {
            prog.push_back(ProgramTyping(fx, s.path, count));
            base.push_back(BareTyping(plain, count));
        }
        const double p = Median(prog);
        if (s.name == u"100 KB"_s)
            small = p;
        large = p;
        Report({u"typed character, %1"_s.arg(s.name), u"ms"_s, p, Median(base), 2.0,
                u"%1 characters, median of %2"_s.arg(count).arg(runs)});
    }
    Report({u"typed character, 10 MB against 100 KB"_s, u"ms"_s, large, small, 1.3,
            u"the program's own cost at both sizes"_s});

    std::vector<double> prog, base;
    // A keystroke lays the whole 5 MB line out again in both editors: fewer
    // characters keep the run short.
    const int lineCount = 10;
    for (int i = 0; i < runs; ++i) {
        prog.push_back(ProgramTyping(fx, d.line5m, lineCount));
        base.push_back(BareTyping(d.textLine, lineCount));
    }
    Report({u"typed character, 5 MB single line"_s, u"ms"_s, Median(prog), Median(base), 3.0,
            u"%1 characters, median of %2"_s.arg(lineCount).arg(runs)});
}

// Typing as a person does on the 10 MB page, about 8 keys a second with a
// pause after every 8 keys, once with the checks on and once off: the cost of
// each key and the longest the user's thread was busy between keys (what a
// key arriving then would wait), with the checks' work at the pauses.
struct TPacedTyping {
    std::vector<double> keys;  // ms each key took to be handled and painted
    double longestBusy = 0;    // ms, the longest single turn of the event loop
    int partRuns = 0;
    double partMaxMs = 0, partCpuMs = 0;
    double resultMaxMs = 0, resultCpuMs = 0;
    int problems = 0, misspellings = 0;
};

TPacedTyping PacedTyping(TWindowFixture &fx, const QString &path, bool checks)
{
    TCheckSettings s;
    s.Html = s.Spelling = checks;
    WorkspaceWindow()->ApplyCheckSettings(s);
    OpenTimed(path);
    // The check at open comes back first, so the pauses are what is measured.
    QElapsedTimer wait;
    wait.start();
    const TCheckView *view = WorkspaceWindow()->CheckView;
    while (view && !view->UpToDate() && wait.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Editor()->SetSelStart(MiddleParagraph(Editor()->Text()));
    Settle(200);
    const int runsBefore = view ? view->PartStats().Runs : 0;
    TPacedTyping out;
    // Between keys: every turn of the event loop timed on its own.
    const auto idle = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            out.longestBusy = std::max(out.longestBusy, Ms(turn));
        }
    };
    const int keys = 80;
    for (int i = 0; i < keys; ++i) {
        TPaintWatch watch(Editor()->viewport());
        QElapsedTimer t;
        t.start();
        QTest::keyClick(Editor(), i % 8 == 7 ? ' ' : char('a' + i % 26));
        watch.Wait();
        out.keys.push_back(Ms(t));
        idle(i % 8 == 7 ? 1500 : std::max(0, 125 - int(Ms(t))));
    }
    if (view) {
        out.partRuns = view->PartStats().Runs - runsBefore;
        out.partMaxMs = double(view->PartStats().MaxMicroseconds) / 1000;
        out.resultMaxMs = double(view->PartStats().ResultMaxMicroseconds) / 1000;
        out.partCpuMs = double(view->PartStats().MaxCpuMicroseconds) / 1000;
        out.resultCpuMs = double(view->PartStats().ResultMaxCpuMicroseconds) / 1000;
        out.problems = int(view->Problems().size());
        out.misspellings = int(view->Misspellings().size());
    }
    CloseAll(fx.dialogs);
    WorkspaceWindow()->ApplyCheckSettings(TCheckSettings());
    return out;
}

void CheckingScenario(TWindowFixture &fx, const TDocs &d)
{
    const TPacedTyping on = PacedTyping(fx, d.win1250_10m, true);
    const TPacedTyping off = PacedTyping(fx, d.win1250_10m, false);
    const QString note = u"80 keys, 8 a second, 1.5 s pause after each 8; baseline: checks off"_s;
    Report({u"paced key, 10 MB, checks on: median"_s, u"ms"_s, Median(on.keys), Median(off.keys), 1.3, note});
    Report({u"paced key, 10 MB, checks on: p90"_s, u"ms"_s, Percentile(on.keys, 0.9), Percentile(off.keys, 0.9), 2.0, {}});
    Report({u"paced key, 10 MB, checks on: max"_s, u"ms"_s, Percentile(on.keys, 1), Percentile(off.keys, 1), 3.0, {}});
    Report({u"longest busy turn between keys, 10 MB"_s, u"ms"_s, on.longestBusy, off.longestBusy, 0,
            u"what a key arriving then waits; includes the working copy and undo at each pause"_s});
    Report({u"spelling of the part in view at a pause"_s, u"ms"_s, on.partMaxMs, 0, 0,
            u"the slowest of %1 reads on the user's thread; %2 ms of processor time"_s.arg(on.partRuns).arg(on.partCpuMs, 0, 'f', 3)});
    Report({u"taking in the whole page's result"_s, u"ms"_s, on.resultMaxMs, 0, 0,
            u"the slowest; %1 ms of processor time; %2 problems, %3 misspelt words"_s.arg(on.resultCpuMs, 0, 'f', 3).arg(on.problems).arg(on.misspellings)});
}

void UndoScenario(TWindowFixture &fx, const TDocs &d)
{
    OpenTimed(d.win1250_10m);
    Settle(600);
    WorkspaceWindow()->ResetHistory();
    const qint64 rssBefore = ResidentBytes();
    int snapshots = 0;
    for (int i = 0; i < 11; ++i) {
        Editor()->SetSelStart(int(Editor()->TextLength() / 11 * i) + 5);
        QTest::keyClick(Editor(), char('a' + i));
        QCoreApplication::processEvents();
        const int before = WorkspaceWindow()->UndoHistory.UndoPos();
        for (int k = 0; k < 10 && WorkspaceWindow()->UndoHistory.UndoPos() == before; ++k)
            WorkspaceWindow()->Timer2Timer(); // the 50 ms tick, 450 ms of quiet
        if (WorkspaceWindow()->UndoHistory.UndoPos() != before)
            ++snapshots;
    }
    const double held = double(WorkspaceWindow()->UndoHistory.StoredCharacters()) * 2 / MB;
    const double rss = double(ResidentBytes() - rssBefore) / MB;
    const double doc = double(Editor()->TextLength()) * 2 / MB;
    // The resident figure also moves with the page's colouring, which goes
    // on in slices meanwhile, and with what the C library keeps of freed memory.
    Report({u"undo history, 11 snapshots on 10 MB"_s, u"MB"_s, held, doc, 1.5,
            u"%1 snapshots held; UTF-16 bytes; resident memory grew %2 MB"_s.arg(snapshots + 0)
                .arg(rss, 0, 'f', 1)});
    CloseAll(fx.dialogs);
}

void CaseScenario(TWindowFixture &fx, const TDocs &d)
{
    const int runs = 3;
    OpenTimed(d.win1250_10m);
    Settle(600);
    WorkspaceWindow()->PageControl1->setCurrentIndex(0);
    const QString text = Editor()->toPlainText();

    // The rewrite itself against one pass that upper-cases every ASCII letter.
    std::vector<double> prog, base;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const QString converted = CaseConversion::ConvertTags(text, i % 2 == 0);
        prog.push_back(Ms(t));

        t.restart();
        QString copy = text;
        char16_t *p = reinterpret_cast<char16_t *>(copy.data());
        for (qsizetype k = 0, n = copy.size(); k < n; ++k)
            if (p[k] >= u'a' && p[k] <= u'z')
                p[k] = char16_t(p[k] - 32);
        base.push_back(Ms(t));
        if (converted.size() != text.size() || copy.isEmpty())
            std::printf("(case conversion changed the length)\n");
    }
    Report({u"ConvertTags 10 MB"_s, u"ms"_s, Median(prog), Median(base), 2.0,
            u"median of %1; against one upper-casing pass"_s.arg(runs)});

    // The whole command to the next paint, against a bare editor that is
    // given the converted text.
    std::vector<double> command, bareSet;
    for (int i = 0; i < runs; ++i) {
        Editor()->SetSelStart(100);
        Settle(50);
        TPaintWatch watch(Editor()->viewport());
        QElapsedTimer t;
        t.start();
        ConvertTagCase(i % 2 == 0);
        watch.Wait();
        command.push_back(Ms(t));
        Settle(50);
    }
    auto bare = BareEditor(Editor()->size());
    for (int i = 0; i < runs; ++i) {
        const QString converted = CaseConversion::ConvertTags(text, i % 2 == 0);
        bare->setPlainText(text);
        Settle(50);
        TPaintWatch watch(bare->viewport());
        QElapsedTimer t;
        t.start();
        bare->setPlainText(converted);
        watch.Wait();
        bareSet.push_back(Ms(t));
        Settle(50);
    }
    Report({u"ConvertTagCase 10 MB, whole command"_s, u"ms"_s, Median(command), Median(bareSet), 0,
            u"informational; median of %1; to the next paint, against setPlainText"_s.arg(runs)});
    CloseAll(fx.dialogs);
}

void ParseScenario(const TDocs &d)
{
    const int runs = 5;
    std::vector<double> prog, base;
    const QByteArray bytes = ReadFile(d.win1250_10m);
    qsizetype found = 0;
    for (int i = 0; i < runs; ++i) {
        THTMLParser parser;
        parser.Source = bytes;
        QElapsedTimer t;
        t.start();
        parser.Parse();
        prog.push_back(Ms(t));

        t.restart();
        const char *b = bytes.constData();
        const char *end = b + bytes.size();
        qsizetype n = 0;
        for (const char *p = b; (p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p))));
             ++p)
            ++n;
        base.push_back(Ms(t));
        found = n;
    }
    Report({u"Parse 10 MB"_s, u"ms"_s, Median(prog), Median(base), 3.0,
            u"median of %1; %2 tags"_s.arg(runs).arg(found)});
}

// The calling thread's CPU time: what a background thread takes from the
// user's thread on a loaded two-core machine, whatever the clock shows.
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// What the working-copy writer does at each pause: a version of the text's
// shadow after some typing (a loaded page split by the typed pieces) encoded
// in the document's format, against Qt's own conversion of the flat string
// to one byte (Latin-1) or to UTF-8.
void EncodeScenario(const TDocs &d)
{
    const int runs = 7;
    struct TCase {
        QString name;
        QString text;
        Codec::TextEncoding encoding;
    };
    for (const TCase &c : {TCase{u"encode 10 MB version, Windows-1250"_s, d.text10m, Codec::TextEncoding::Windows1250},
                           TCase{u"encode 10 MB version, UTF-8"_s, d.text10mB, Codec::TextEncoding::Utf8}}) {
        QString raw = c.text;
        raw.replace(u"\r\n"_s, QString(QChar(QChar::ParagraphSeparator)));
        TTextRope version(raw);
        // Typing at a few places, a word at a time, as between two pauses.
        for (int i = 0; i < 200; ++i)
            version = version.Replaced(raw.size() / 3 + (i % 4) * 100000 + i, 0, u"slovo "_s);
        Codec::TTextFormat format{c.encoding};
        std::vector<double> prog, base, wall;
        qsizetype bytes = 0, bareBytes = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            double cpu = ThreadCpuMs();
            bytes = Codec::EncodeEditorText(version, format).size();
            prog.push_back(ThreadCpuMs() - cpu);
            wall.push_back(Ms(t));
            cpu = ThreadCpuMs();
            bareBytes = c.encoding == Codec::TextEncoding::Utf8 ? raw.toUtf8().size() : raw.toLatin1().size();
            base.push_back(ThreadCpuMs() - cpu);
        }
        Report({c.name, u"ms"_s, Median(prog), Median(base), 0,
                u"informational; the thread's CPU time, median of %1 (%6 ms on the clock); %2 pieces, %3 bytes; "
                u"against %4 of the flat string, %5 bytes"_s
                    .arg(runs)
                    .arg(version.PieceCount())
                    .arg(bytes)
                    .arg(c.encoding == Codec::TextEncoding::Utf8 ? u"toUtf8"_s : u"toLatin1"_s)
                    .arg(bareBytes)
                    .arg(Median(wall), 0, 'f', 1)});
    }
}

void FindScenario(TWindowFixture &fx, const TDocs &d)
{
    const int runs = 5;
    OpenTimed(d.win1250_10m);
    Settle(600);
    const QString marker = BenchPages::EndMarker();
    const QString text = Editor()->toPlainText();
    // The find dialog's default ignores case; both forms beside the same indexOf.
    for (const bool matchCase : {true, false}) {
        std::vector<double> prog, base;
        qsizetype at = -1;
        for (int i = 0; i < runs; ++i) {
            Editor()->SetSelStart(0);
            Editor()->SetSelLength(0);
            QElapsedTimer t;
            t.start();
            const bool found = FindReplace::FindNext(Editor(), marker, {false, matchCase});
            prog.push_back(Ms(t));
            if (!found)
                std::printf("(find next did not find the marker)\n");
            t.restart();
            at = text.indexOf(marker, 0, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
            base.push_back(Ms(t));
            Settle(20);
        }
        Report({matchCase ? u"find next to the end of 10 MB, match case"_s
                          : u"find next to the end of 10 MB, any case"_s,
                u"ms"_s, Median(prog), Median(base), 2.0,
                u"median of %1; match at %2"_s.arg(runs).arg(at)});
    }
    CloseAll(fx.dialogs);
}

// A site of 5,000 pages (about 300 MB, half Windows-1250, half UTF-8, in 50
// folders) under /tmp, made once and kept for later runs.
QString SearchSite()
{
    const QString root = u"/tmp/vellomy-bench-site"_s;
    const QString stamp = root + u"/.complete"_s;
    if (QFile::exists(stamp))
        return root;
    QDir(root).removeRecursively();
    std::printf("(writing the 5,000 pages of the search scenario under %s)\n", qPrintable(root));
    std::fflush(stdout);
    for (int i = 0; i < 5000; ++i) {
        const QString folder = root + u"/oddil%1"_s.arg(i / 100, 2, 10, QLatin1Char('0'));
        if (i % 100 == 0)
            QDir().mkpath(folder);
        const QString page = BenchPages::Page(60 * KB, i);
        WriteFile(folder + u"/stranka%1.htm"_s.arg(i, 4, 10, QLatin1Char('0')),
                  i % 2 ? page.toUtf8() : Codec::EncodeWin1250(page));
    }
    WriteFile(stamp, "5000");
    return root;
}

// grep's time over the site, its output written to a file (grep stops at
// the first match of each file when it writes to /dev/null).
double GrepMs(const QStringList &options, const QString &what, const QString &root)
{
    QProcess grep;
    grep.setStandardOutputFile(u"/tmp/vellomy-bench-grep.txt"_s);
    QElapsedTimer t;
    t.start();
    grep.start(u"grep"_s, options + QStringList{u"-r"_s, u"--"_s, what, root});
    grep.waitForFinished(-1);
    return Ms(t);
}

// The program's search from the dialog's button until the result list has
// every file (the page fed from the worker threads).
double FindInFilesMs(const QString &what, bool regex, bool matchCase, const QString &root, int *hits)
{
    TFindInFilesDialog *d = FindInFilesDialog1();
    d->SetReplaceMode(false);
    d->FindWhat->setText(what);
    d->Regex->setChecked(regex);
    d->MatchCase->setChecked(matchCase);
    d->WholeWord->setChecked(false);
    d->ScopeFolder->setChecked(true);
    d->Folder->setText(root);
    d->Masks->setText(FileWalker::DefaultMasks());
    int found = 0;
    QElapsedTimer t;
    t.start();
    RunFindInFiles();
    // Waits as the program's own event loop does, asleep between events: a
    // loop polling for them would take a core from the search threads.
    QEventLoop loop;
    QObject::connect(CurrentSearchJob(), &TSearchJob::Finished, &loop, [&](bool, int, int h, const QStringList &) {
        found = h;
        loop.quit();
    });
    loop.exec();
    const double ms = Ms(t);
    *hits = found;
    return ms;
}

void SearchScenario()
{
    const QString root = SearchSite();
    const int runs = 3;
    struct TCase {
        QString name;
        QString what;
        bool regex;
        bool matchCase;
        QStringList grepOptions;
    };
    const QList<TCase> cases = {
        {u"find in 5,000 files (300 MB), a word"_s, u"odstavec"_s, false, true, {u"-F"_s}},
        {u"find in 5,000 files, a word in any case"_s, u"odstavec"_s, false, false, {u"-F"_s, u"-i"_s}},
        {u"find in 5,000 files, a regular expression"_s, u"kontrola[0-9]+7\\(this"_s, true, true, {u"-E"_s}},
    };
    GrepMs({u"-F"_s}, u"odstavec"_s, root); // the page cache warmed
    for (const TCase &c : cases) {
        std::vector<double> prog, base;
        int hits = 0;
        for (int i = 0; i < runs; ++i) {
            base.push_back(GrepMs(c.grepOptions, c.what, root));
            prog.push_back(FindInFilesMs(c.what, c.regex, c.matchCase, root, &hits));
            Settle(50);
        }
        Report({c.name, u"ms"_s, Median(prog), Median(base), 2.0,
                u"median of %1; %2 matches; grep %3"_s.arg(runs).arg(hits).arg(c.grepOptions.join(u' '))});
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // One fresh start for the start-up scenario, in a process of its own.
    if (argc == 4 && std::strcmp(argv[1], "start-child") == 0) {
        const QString what = QString::fromLocal8Bit(argv[2]);
        const QString value = QString::fromLocal8Bit(argv[3]);
        return what == u"program"_s ? ProgramChild(argc, argv, value)
                                    : BaselineChild(argc, argv, value.toInt());
    }
    if (argc == 3 && std::strcmp(argv[1], "write-pages") == 0) {
        return EndToEnd::WritePages(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList only = app.arguments().mid(1);
    auto wanted = [&](const char *name) { return only.isEmpty() || only.contains(QLatin1String(name)); };

    std::printf("%-44s | %13s | %13s | %6s | goal | \n", "scenario", "Vellomy", "baseline", "ratio");
    std::fflush(stdout);
    if (wanted("start"))
        StartUp();
    // For a profiler: one start-up inside ProfiledStart (after a warm-up one).
    if (only.contains(u"profile-start"_s)) {
        { TWindowFixture warm; Settle(200); }
        Settle(200);
        std::printf("profile-start: %.3f ms\n", ProfiledStart());
        return 0;
    }

    // The end-to-end scenarios run other programs on a display of their own,
    // before this process holds any page.
    if (wanted("e2e")) {
        for (const TResult &g : EndToEnd::Run(only))
            Report(g);
    }
    const bool onlyEndToEnd = only.contains(u"e2e"_s)
        && std::all_of(only.begin(), only.end(), [](const QString &a) {
               return QStringList{u"e2e"_s, u"no-geany"_s, u"100k"_s, u"10m"_s, u"50m"_s, u"200m"_s, u"line1.5m"_s,
                                  u"line5m"_s}.contains(a);
           });
    if (onlyEndToEnd)
        return PrintGoalCount();

    TWindowFixture fx;
    // As a user's program runs: the settings' defaults applied (syntax
    // colouring on) and the shipped vocabulary loaded for the assistant.
    QDir().mkpath(ProgramDir() + u"Data/Codefiller"_s);
    QFile::copy(QStringLiteral(SHIPPED_DATA_DIR "/Data/Codefiller/tags.vcq"),
                ProgramDir() + u"Data/Codefiller/tags.vcq"_s);
    LoadConfig();
    ReloadCodeVocabulary();
    Settle(300);
    const TDocs d = MakeDocs(fx.docDir());
    if (wanted("open"))
        OpenScenario(fx, d);
    if (wanted("switch"))
        SwitchScenario(fx, d);
    if (wanted("type"))
        TypingScenarios(fx, d);
    if (wanted("check"))
        CheckingScenario(fx, d);
    if (wanted("undo"))
        UndoScenario(fx, d);
    if (wanted("case"))
        CaseScenario(fx, d);
    if (wanted("parse"))
        ParseScenario(d);
    if (wanted("encode"))
        EncodeScenario(d);
    if (wanted("find"))
        FindScenario(fx, d);
    if (wanted("search"))
        SearchScenario();
    // For a profiler: one short typing run on the 100 KB or 10 MB page, the typing
    // itself inside TypeLetters (callgrind --toggle-collect=*TypeLetters*).
    if (only.contains(u"profile-type"_s) || only.contains(u"profile-type-10m"_s)) {
        OpenTimed(only.contains(u"profile-type"_s) ? d.win1250_100k : d.win1250_10m);
        Settle(100);
        Editor()->SetSelStart(MiddleParagraph(Editor()->Text()));
        Settle(50);
        std::printf("profile-type: %.3f ms per character\n", TypeLetters(Editor(), 200));
    }
    // Two switches between the 10 MB pages (callgrind --toggle-collect=*ProfiledSwitch*).
    if (only.contains(u"profile-switch"_s)) {
        OpenTimed(d.win1250_10m);
        OpenTimed(d.utf8_10m);
        Settle(600);
        std::vector<double> times;
        EditAndSwitch(times);
        EditAndSwitch(times);
        std::printf("profile-switch: %.3f ms, %.3f ms\n", times[0], times[1]);
        CloseAll(fx.dialogs);
    }
    if (only.contains(u"profile-bare"_s) || only.contains(u"profile-bare-10m"_s)) {
        QString plain = only.contains(u"profile-bare"_s) ? d.text100k : d.text10m;
        plain.replace(u"\r\n"_s, u"\n"_s);
        std::printf("profile-bare: %.3f ms per character\n", BareTyping(plain, 200));
    }

    return PrintGoalCount();
}
