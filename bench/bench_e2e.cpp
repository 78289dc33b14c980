#include "bench_e2e.h"

#include "bench_pages.h"
#include "bench_stats.h"
#include "bench_xdisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;
using BenchStats::Median;
using BenchStats::Percentile;

namespace EndToEnd {

namespace {

constexpr qsizetype KB = 1000;
constexpr qsizetype MB = 1000 * KB;

struct TPage {
    QString key;   // its name on the command line
    QString label; // its name in the table
    QString file;
    bool oneLine = false;
    int keys = 80;          // keys measured (after three not counted)
    int keyTimeoutMs = 3000; // a key not seen by then counts as this long
};

struct TEditor {
    QString name;
    QString program;
    QStringList arguments; // the page's path is appended
    // The title of the window that shows the page starts with this, followed
    // by the page's file name (or the file name alone when empty).
    QString titlePrefix;
    // A notice titled so, shown over a window of the same title before the
    // page opens (the program's "the file is big"), is answered with Return.
    QString noticeTitle = {};
};

struct TRun {
    bool ok = false;
    QString failure;
    double shownMs = 0;       // from the start to the page's window shown and still
    double residentMb = 0;    // VmRSS then
    std::vector<double> keys; // ms from each key to its glyph on the screen
    int timeouts = 0;
};

double Ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double ResidentMb(qint64 pid)
{
    QFile f(u"/proc/%1/status"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The columns and rows of the screen that differ between two grabs of a
// rectangle `width` pixels wide; nullopt when nothing does.
struct TChange {
    int left, right;
    std::vector<int> rows;
};
std::optional<TChange> Changed(const std::vector<quint32> &a, const std::vector<quint32> &b, int width)
{
    std::optional<TChange> c;
    const int height = width > 0 ? int(a.size()) / width : 0;
    for (int y = 0; y < height && size_t(y + 1) * size_t(width) <= b.size(); ++y) {
        const quint32 *ra = a.data() + size_t(y) * size_t(width), *rb = b.data() + size_t(y) * size_t(width);
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (ra[x] != rb[x]) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first < 0)
            continue;
        if (!c)
            c = TChange{first, last, {}};
        c->left = std::min(c->left, first);
        c->right = std::max(c->right, last);
        c->rows.push_back(y);
    }
    return c;
}

// A glyph, not a blinking caret: the change spans at least four columns.
bool WideChange(const std::optional<TChange> &c)
{
    return c && c->right - c->left >= 3;
}

// Reads `r` until no glyph-wide change for `quietMs`; false if that never
// came within `maxMs`.
bool WaitQuiet(TXDisplay &x, const QRect &r, int quietMs, int maxMs)
{
    std::vector<quint32> last, now;
    x.Grab(r, last);
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    while (total.elapsed() < maxMs) {
        QThread::msleep(50);
        x.Grab(r, now);
        if (WideChange(Changed(last, now, r.width()))) {
            quiet.restart();
            last.swap(now);
        } else if (quiet.elapsed() >= quietMs) {
            return true;
        }
    }
    return false;
}

// The rows of the typed line: of the clusters of changed rows, the one whose
// change spans most columns (the text after the caret moves along; a status
// bar's column or a tab's modified mark changes a few words only).
QRect TypedLineBand(const std::vector<quint32> &before, const std::vector<quint32> &now, const QRect &area,
                    const std::vector<int> &rows)
{
    const int w = area.width();
    int bestTop = -1, bestEnd = -1, bestSpan = -1;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] - rows[j] <= 4)
            ++j;
        const int top = rows[i], end = rows[j];
        const auto part = [&](const std::vector<quint32> &v) {
            return std::vector<quint32>(v.begin() + qsizetype(top) * w, v.begin() + qsizetype(end + 1) * w);
        };
        const std::optional<TChange> c = Changed(part(before), part(now), w);
        const int span = c ? c->right - c->left : 0;
        if (span > bestSpan) {
            bestSpan = span;
            bestTop = top;
            bestEnd = end;
        }
        i = j + 1;
    }
    const int top = std::max(0, bestTop - 6);
    return QRect(area.left(), area.top() + top, w, std::min(area.height(), bestEnd + 7) - top);
}

void EndProcess(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

TRun RunEditor(TXDisplay &x, const TEditor &editor, const TPage &page, const QString &logFile)
{
    TRun run;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, x.Name());
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(logFile, QIODevice::Append);
    p.setStandardErrorFile(logFile, QIODevice::Append);
    QElapsedTimer started;
    started.start();
    p.start(editor.program, editor.arguments + QStringList{page.file});
    if (!p.waitForStarted(10000)) {
        run.failure = u"did not start: "_s + p.errorString();
        return run;
    }
    const QString title = editor.titlePrefix + QFileInfo(page.file).fileName();
    unsigned long window = 0;
    // A bare editor shows its window only once a page of 200 MB is loaded,
    // which takes minutes on a loaded machine.
    while (!(window = x.FindWindow(p.processId(), title)) && started.elapsed() < 900000
           && p.state() == QProcess::Running) {
        if (!editor.noticeTitle.isEmpty()) {
            const std::vector<unsigned long> titled = x.WindowsTitled(p.processId(), editor.noticeTitle);
            if (titled.size() >= 2) {
                x.Activate(titled.back());
                QThread::msleep(200);
                x.Key("Return");
            }
        }
        QThread::msleep(20);
    }
    if (!window) {
        run.failure = u"no window \""_s + title + u"\""_s;
        EndProcess(p);
        return run;
    }
    // Loaded: the program answers again and its window has stopped changing.
    while (!x.Ping(window, 1000) && started.elapsed() < 900000 && p.state() == QProcess::Running) {
    }
    const QRect area = x.Geometry(window);
    WaitQuiet(x, area, 1500, 180000);
    run.shownMs = Ms(started) - 1500;

    // The editor focused with a click, the caret at the start of line 5 (of
    // the one line); the view settled again.
    x.Activate(window);
    QThread::msleep(300);
    x.Click(area.center());
    QThread::msleep(300);
    x.Key("Home", true);
    if (!page.oneLine)
        for (int i = 0; i < 4; ++i)
            x.Key("Down");
    x.Ping(window, 120000);
    WaitQuiet(x, area, 1500, 120000);
    run.residentMb = ResidentMb(p.processId());

    // The band of the caret's line: the topmost rows a typed key changes in
    // the window (a status bar further down changes too). The first key may
    // also mark the page modified elsewhere, so the second one is read.
    x.Key("a");
    WaitQuiet(x, area, 600, 60000);
    std::vector<quint32> before, now;
    QRect band;
    for (int attempt = 0; attempt < 5 && band.isNull(); ++attempt) {
        x.Grab(area, before);
        x.Key("a");
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            x.Grab(area, now);
            const std::optional<TChange> c = Changed(before, now, area.width());
            if (WideChange(c)) {
                band = TypedLineBand(before, now, area, c->rows);
                break;
            }
            QThread::usleep(500);
        }
        WaitQuiet(x, area, 600, 60000);
    }
    if (band.isNull()) {
        run.failure = u"a typed key changed nothing in the window"_s;
        EndProcess(p);
        return run;
    }

    // About 8 keys a second, a short pause after each twenty (so the pauses'
    // work runs as well as the work done while typing goes on); a key is sent
    // no earlier than its turn and never before the previous one was seen.
    const int warmup = 3;
    QElapsedTimer clock;
    clock.start();
    double due = 0;
    for (int i = 0; i < warmup + page.keys; ++i) {
        due += 125 + (i > 0 && i % 20 == 0 ? 600 : 0);
        while (Ms(clock) < due)
            QThread::usleep(500);
        x.Grab(band, before);
        x.Key("a");
        QElapsedTimer t;
        t.start();
        double seen = -1;
        while (Ms(t) < page.keyTimeoutMs) {
            x.Grab(band, now);
            if (WideChange(Changed(before, now, band.width()))) {
                seen = Ms(t);
                break;
            }
            QThread::usleep(200);
        }
        if (seen < 0) {
            if (i >= warmup)
                ++run.timeouts;
            // The key is late, not lost: its time is counted as the limit.
            seen = page.keyTimeoutMs;
            WaitQuiet(x, band, 300, 60000);
        }
        if (i >= warmup)
            run.keys.push_back(seen);
        due = std::max(due, Ms(clock));
    }
    run.ok = true;
    // To look at what was measured: the window as the typing left it.
    const QString shots = qEnvironmentVariable("VELLOMY_BENCH_SHOTS");
    if (!shots.isEmpty()) {
        x.Grab(area, now);
        QImage(reinterpret_cast<const uchar *>(now.data()), area.width(), area.height(), QImage::Format_RGB32)
            .save(u"%1/%2-%3.png"_s.arg(shots, page.key, editor.name.section(u' ', 0, 0)));
    }
    EndProcess(p);
    return run;
}

const std::vector<TPage> &Pages()
{
    static const std::vector<TPage> all = {
        {u"100k"_s, u"100 KB"_s, {}, false, 80, 3000},
        {u"10m"_s, u"10 MB"_s, {}, false, 80, 3000},
        {u"50m"_s, u"50 MB"_s, {}, false, 80, 3000},
        {u"200m"_s, u"200 MB"_s, {}, false, 80, 3000},
        {u"line1.5m"_s, u"1.5 MB on one line"_s, {}, true, 24, 10000},
        {u"line5m"_s, u"5 MB on one line"_s, {}, true, 16, 15000},
    };
    return all;
}

// Writes the page into dir (UTF-8); returns its path.
// The page's path, or an empty string when it could not be written whole.
QString WritePage(const QString &dir, const TPage &page)
{
    const qsizetype size = page.key == u"100k"_s ? 100 * KB
                           : page.key == u"10m"_s ? 10 * MB
                           : page.key == u"50m"_s ? 50 * MB
                           : page.key == u"200m"_s ? 200 * MB
                           : page.key == u"line1.5m"_s ? 1500 * KB
                                                       : 5 * MB;
    const QString path = dir + u"/stranka-"_s + page.key + u".htm"_s;
    QFile f(path);
    const QByteArray bytes = (page.oneLine ? BenchPages::SingleLinePage(size) : BenchPages::Page(size, 5)).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(f.errorString()));
        return {};
    }
    return path;
}

} // namespace

bool WritePages(const QString &dir)
{
    for (const TPage &page : Pages()) {
        const QString path = WritePage(dir, page);
        if (path.isEmpty())
            return false;
        std::printf("%s\n", qPrintable(path));
    }
    return true;
}

std::vector<BenchStats::TFigure> Run(const QStringList &only)
{
    std::vector<BenchStats::TFigure> goals;
    QTemporaryDir dir;
    TXDisplay x;
    QString error;
    if (!dir.isValid() || !x.Start(1600, 1200, &error)) {
        std::printf("end to end: not run (%s)\n", qPrintable(error));
        return goals;
    }
    const QString binDir = QCoreApplication::applicationDirPath();
    std::vector<TEditor> editors = {
        {u"Vellomy"_s, binDir + u"/vellomy"_s, {}, u"Pracovní plocha - "_s, u"Vellomy"_s},
        {u"bare QPlainTextEdit"_s, binDir + u"/vellomy_bare_editor"_s, {}, u"bare - "_s},
    };
    const QString geany = QStandardPaths::findExecutable(u"geany"_s);
    if (!geany.isEmpty() && !only.contains(u"no-geany"_s)) {
        QDir(dir.path()).mkpath(u"geany"_s);
        editors.push_back({u"geany (information)"_s, geany,
                           {u"-i"_s, u"-m"_s, u"-n"_s, u"-p"_s, u"-s"_s, u"-t"_s, u"-c"_s, dir.path() + u"/geany"_s},
                           {}});
    }
    const std::vector<TPage> &all = Pages();
    std::vector<TPage> pages;
    for (const TPage &p : all)
        if (only.contains(p.key))
            pages.push_back(p);
    if (pages.empty())
        pages = all;

    std::printf("\nend to end, keystroke to pixel on %s (Xvfb 1600x1200, openbox): ms from the key sent "
                "to its glyph on the screen\n",
                qPrintable(x.Name()));
    std::printf("%-20s | %-22s | %8s | %8s | %8s | %8s | %8s | %8s | %5s | %s\n", "page", "editor", "shown s",
                "RSS MB", "median", "p90", "p99", "max", "keys", "late");
    for (TPage page : pages) {
        const bool oneLine = page.oneLine;
        page.file = WritePage(dir.path(), page);
        if (page.file.isEmpty()) {
            std::printf("%-20s | not measured: the page could not be written\n", qPrintable(page.label));
            continue;
        }
        std::vector<TRun> runs;
        for (const TEditor &editor : editors) {
            const TRun run = RunEditor(x, editor, page, dir.path() + u"/editors.log"_s);
            runs.push_back(run);
            if (!run.ok) {
                std::printf("%-20s | %-22s | not measured: %s\n", qPrintable(page.label), qPrintable(editor.name),
                            qPrintable(run.failure));
            } else {
                std::printf("%-20s | %-22s | %8.1f | %8.1f | %8.1f | %8.1f | %8.1f | %8.1f | %5zu | %d\n",
                            qPrintable(page.label), qPrintable(editor.name), run.shownMs / 1000, run.residentMb,
                            Median(run.keys), Percentile(run.keys, 0.9), Percentile(run.keys, 0.99),
                            Percentile(run.keys, 1), run.keys.size(), run.timeouts);
            }
            std::fflush(stdout);
            // The pages' working copies and the editors' leftovers go with the folder.
            QThread::msleep(500);
        }
        const TRun &program = runs[0], &bare = runs[1];
        if (!program.ok || !bare.ok)
            continue;
        const QString note = u"%1 keys at about 8 a second"_s.arg(program.keys.size());
        if (page.key == u"10m"_s || page.key == u"50m"_s || page.key == u"200m"_s) {
            const QString at = u"e2e key, "_s + page.label;
            goals.push_back({at + u": median"_s, u"ms"_s, Median(program.keys), Median(bare.keys), 1.3,
                             note + u"; baseline: the bare editor"_s});
            goals.push_back({at + u": p99"_s, u"ms"_s, Percentile(program.keys, 0.99),
                             Percentile(bare.keys, 0.99), 2.0, {}});
            goals.push_back({at + u": slowest"_s, u"ms"_s, Percentile(program.keys, 1), Percentile(bare.keys, 1),
                             3.0, {}});
        }
        if (page.key == u"200m"_s)
            goals.push_back({u"e2e open 200 MB, shown and still"_s, u"s"_s, program.shownMs / 1000, bare.shownMs / 1000,
                             1.5, u"from the start to the page shown; baseline: the bare editor"_s});
        if (page.key == u"10m"_s)
            goals.push_back({u"e2e resident memory after opening 10 MB"_s, u"MB"_s, program.residentMb,
                             bare.residentMb, 1.3, u"VmRSS; baseline: the bare editor"_s});
        if (oneLine) {
            const double limit = page.key == u"line1.5m"_s ? 40 : 60;
            goals.push_back({u"e2e key, "_s + page.label + u": median"_s, u"ms"_s, Median(program.keys), limit, 1.0,
                             note + u"; baseline: the limit of %1 ms; bare editor %2 ms"_s.arg(limit).arg(
                                        Median(bare.keys), 0, 'f', 1)});
        }
    }
    std::printf("\n");
    return goals;
}

} // namespace EndToEnd
