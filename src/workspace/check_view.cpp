#include "workspace/check_view.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "buffer/document_shadow.h"
#include "buffer/line_joins.h"
#include "checking/speller.h"
#include "checking/spelling_layer.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "editor/line_gutter.h"
#include "editor/long_line_underlines.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <ctime>

using namespace Qt::Literals::StringLiterals;

namespace {

// Marks the underlines this view owns among the editor's extra selections,
// so that other users of them keep theirs.
constexpr int kOwnSelection = QTextFormat::UserProperty + 730;
constexpr int kPauseMs = 500;
constexpr int kLongestPauseMs = 5000;
// Beyond this the list shows a closing row instead of more rows.
constexpr int kListRows = 2000;
// Typing for a long while without a pause: the shown marks are dropped
// rather than followed through ever more edits.
constexpr int kMaxEdits = 4000;
constexpr int kMaxUnderlines = 600;
constexpr int kTipLines = 20;
// The part read on the user's thread: lines this long at most are taken
// whole, a longer one this far either side of what is wanted; reading starts
// at most this far before it, else the checking thread's result is awaited.
constexpr int kWholeLine = 4096;
constexpr int kLineReach = 256;
constexpr int kMaxLead = 65536;
// Spans edited and not yet read again, at most.
constexpr int kMaxEditedSpans = 8;
constexpr int kMaxEditedSpan = 8192;
// After scrolling stops, the lines come in view are read after this.
constexpr int kScrollPauseMs = 150;

const QColor kErrorColour(0xD0, 0x10, 0x10);
const QColor kWarningColour(0xE0, 0x8C, 0x00);
const QColor kSpellingColour(0xFF, 0x00, 0x00);

QIcon LevelIcon(TProblemLevel level)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (level == TProblemLevel::Error) {
        p.setBrush(kErrorColour);
        p.drawEllipse(QRectF(1, 1, 10, 10));
    } else {
        p.setBrush(kWarningColour);
        p.drawPolygon(QPolygonF({QPointF(6, 1), QPointF(11, 11), QPointF(1, 11)}));
    }
    return QIcon(pm);
}

// Dictionaries take a while to load and words ignored hold for the session:
// one speller serves the process, whatever windows come and go.
TSpeller &SharedSpeller()
{
    static TSpeller speller;
    return speller;
}

qint64 ThreadCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

template<typename T>
qsizetype FirstAtOrAfter(const QList<T> &list, int position)
{
    return std::lower_bound(list.begin(), list.end(), position,
                            [](const T &item, int p) { return item.Position < p; })
           - list.begin();
}

} // namespace

TCheckView::TCheckView(THTMLEdit *editor, TLineGutter *gutter, QObject *parent)
    : QObject(parent), m_editor(editor), m_gutter(gutter)
{
    m_speller = &SharedSpeller();
    // One word a line, UTF-8, beside config.ini in the user's own folder.
    m_speller->SetUserDictionary(ProgramDir() + u"slovnik.dic"_s);
    // Without the file Tidy's own English texts are shown.
    m_translations = std::make_unique<TTidyTranslations>(
        TTidyTranslations::Read(ProgramDir() + u"Data/Kontrola/tidy_cs.txt"_s).value());
    m_worker = std::make_unique<TCheckWorker>(m_speller, m_translations.get());
    connect(m_worker.get(), &TCheckWorker::Finished, this, &TCheckView::Finished);

    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    connect(m_pause, &QTimer::timeout, this, &TCheckView::CheckNow);
    m_partPause = new QTimer(this);
    m_partPause->setSingleShot(true);
    connect(m_partPause, &QTimer::timeout, this, &TCheckView::CheckShownPart);
    // The text's own changes, in its own positions: the joins of a long
    // line shown as several blocks are none.
    connect(TDocumentShadow::Of(editor->document()), &TDocumentShadow::Changed, this, &TCheckView::TextEdited);
    const auto scrolled = [this] {
        RefreshVisible();
        // Lines come in view whose words the shown result may not know yet.
        if (!SpellingCurrent() && !m_partPause->isActive())
            m_partPause->start(kScrollPauseMs);
    };
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    // Sideways too: of a long line only the columns in view are underlined.
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    m_viewport = editor->viewport();
    editor->viewport()->installEventFilter(this);
    if (gutter) {
        gutter->CheckMark = [this](int line, QString *message) { return GutterMark(line, message); };
        // The marks' tooltips: the window system reports a resting mouse
        // only to a widget that follows its moves.
        gutter->setMouseTracking(true);
    }
}

TCheckView::~TCheckView()
{
    if (m_gutter)
        m_gutter->CheckMark = nullptr;
}

void TCheckView::Apply(const TCheckSettings &settings)
{
    if (settings == m_settings && m_shownGeneration != 0)
        return;
    m_settings = settings;
    CheckNow();
}

bool TCheckView::UpToDate() const
{
    return !m_pause->isActive() && !m_partPause->isActive() && !m_fillPending && m_shownGeneration == m_worker->Latest()
           && !m_worker->Busy();
}

bool TCheckView::SpellingCurrent() const
{
    return m_shownGeneration == m_worker->Latest() && m_sinceShown.Size() == 0 && !m_pause->isActive();
}

void TCheckView::TextEdited(int position, int removed, int added)
{
    m_sinceShown.Record(position, removed, added);
    m_sinceJob.Record(position, removed, added);
    m_linesDirty = true;
    ++m_version;
    const bool loading = Docs.HasDocuments() && Docs.DocStates[0].Loading;
    if (loading) {
        // Another text: nothing read of the last one applies.
        m_layer.Clear();
        m_resumes.clear();
        m_edited.clear();
    } else {
        m_layer.Edit(position, removed, added);
        NoteEdited(position, removed, added);
    }
    // An underline the edit touches goes at once (a word being corrected);
    // only the few in view are looked at.
    if (added + removed > 0) {
        QList<QTextEdit::ExtraSelection> kept;
        bool touched = false;
        for (const QTextEdit::ExtraSelection &s : m_editor->extraSelections()) {
            if (s.format.hasProperty(kOwnSelection) && m_editor->PositionToRaw(s.cursor.selectionEnd()) >= position
                && m_editor->PositionToRaw(s.cursor.selectionStart()) <= position + added)
                touched = true;
            else
                kept << s;
        }
        if (touched)
            m_editor->setExtraSelections(kept);
        if (auto *layer = m_editor->viewport()->findChild<TLongLineUnderlines *>())
            layer->DropTouched(m_editor->RawToPosition(position), added);
    }
    if (m_sinceShown.Size() > kMaxEdits && (!m_problems.isEmpty() || !m_misspellings.isEmpty())) {
        m_problems.clear();
        m_misspellings.clear();
        RefreshVisible();
    }
    // A page the program loads (an open, a switch) is checked at once. The
    // part in view is read after a short pause however long the page's
    // check takes.
    m_pause->start(loading ? 0 : m_pauseMs);
    m_partPause->start(loading ? 0 : kPauseMs);
}

void TCheckView::NoteEdited(int position, int removed, int added)
{
    const int delta = added - removed;
    for (auto &span : m_edited) {
        if (span.first > position + removed)
            span.first += delta;
        else if (span.first > position)
            span.first = position;
        if (span.second >= position + removed)
            span.second += delta;
        else if (span.second > position)
            span.second = position + added;
    }
    // Typing goes on in the same place: the last span grows.
    const int from = position;
    const int to = position + added;
    if (!m_edited.isEmpty() && from <= m_edited.last().second + kLineReach && to >= m_edited.last().first - kLineReach) {
        m_edited.last().first = std::min(m_edited.last().first, from);
        m_edited.last().second = std::max(m_edited.last().second, to);
    } else {
        m_edited.append({from, to});
    }
    if (m_edited.size() > kMaxEditedSpans)
        m_edited.removeFirst(); // the checking thread reads it soon after
}

QList<QPair<int, int>> TCheckView::ViewSpans() const
{
    // The view's spans are read in the document; the rest of the view
    // works in the text's positions.
    QList<QPair<int, int>> spans = DocumentViewSpans();
    for (auto &[from, to] : spans) {
        from = m_editor->PositionToRaw(from);
        to = m_editor->PositionToRaw(to);
    }
    return spans;
}

QList<QPair<int, int>> TCheckView::DocumentViewSpans() const
{
    const QRect area = m_editor->viewport()->rect();
    QTextDocument *doc = m_editor->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    QList<QPair<int, int>> spans;
    QTextBlock block = m_editor->cursorForPosition(area.topLeft()).block();
    QTextCursor start(block);
    int top = block.isValid() ? m_editor->cursorRect(start).top() : area.bottom() + 1;
    for (; block.isValid() && top <= area.bottom(); block = block.next()) {
        const int height = int(layout->blockBoundingRect(block).height());
        int from = block.position();
        int to = block.position() + block.length() - 1;
        // Of a long line only the columns shown: the corners of its part in
        // view (a piece of a line cut into several blocks is a long line's row).
        const bool piece = m_editor->Joins().IsContinuation(block) || m_editor->Joins().ContinuesOnNext(block);
        if ((block.length() > kWholeLine || piece) && block.isVisible()) {
            // The last line's bottom, not the block's: the page's last block
            // also holds the document's margin, below which a hit is the end.
            const QTextLayout *lines = block.layout();
            const QTextLine last = lines->lineAt(std::max(lines->lineCount() - 1, 0));
            const int bottom = last.isValid() ? top + int(last.y() + last.height()) - 1 : top;
            const int y0 = std::max(top, area.top());
            const int y1 = std::min(bottom, area.bottom());
            from = std::clamp(m_editor->cursorForPosition(QPoint(area.left(), y0)).position(), from, to);
            // Qt keeps x in 26.6 fixed point: on a line wider than about 33
            // million pixels a hit at the right edge gives the line's end.
            // Then the last column whose caret place is in view is searched
            // for among those the width can hold, generously counted.
            const int fits = (area.width() / std::max(1, m_editor->fontMetrics().averageCharWidth()) + 1) * 4;
            int right = m_editor->cursorForPosition(QPoint(area.right(), y1)).position() + 1;
            if (right < from || right > from + fits) {
                QTextCursor c(doc);
                int low = from;
                int high = std::min(from + fits, to);
                while (low < high) {
                    const int mid = low + (high - low + 1) / 2;
                    c.setPosition(mid);
                    if (m_editor->cursorRect(c).left() <= area.right())
                        low = mid;
                    else
                        high = mid - 1;
                }
                right = low + 1;
            }
            to = std::clamp(right, from, to);
        }
        if (!spans.isEmpty() && from <= spans.last().second + 1)
            spans.last().second = std::max(spans.last().second, to);
        else
            spans << QPair<int, int>(from, to);
        top += height;
    }
    return spans;
}

bool TCheckView::ResumeBefore(int position, TSpellResume *resume) const
{
    // The nearest place the shown result knows, if no edit touched it.
    const int low = m_sinceShown.UnmapLow(position);
    qsizetype k = std::upper_bound(m_resumes.begin(), m_resumes.end(), low,
                                   [](int p, const TSpellResume &r) { return p < r.Position; })
                  - m_resumes.begin();
    for (int tries = 0; k > 0 && tries < 8; ++tries) {
        const TSpellResume &r = m_resumes[--k];
        const int at = m_sinceShown.Map(r.Position, 0);
        if (at < 0 || at > position)
            continue;
        if (position - at > kMaxLead)
            break;
        *resume = TSpellResume{at, r.Open};
        return true;
    }
    // The page's start is always a place to start from.
    if (position <= kMaxLead) {
        *resume = TSpellResume();
        return true;
    }
    return false;
}

void TCheckView::CheckShownPart()
{
    m_partPause->stop();
    const bool checked = Docs.HasDocuments() && IsCheckedPage(DocumentPath(Docs.ActiveFile()));
    if (!checked || !m_settings.Spelling) {
        m_edited.clear();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = ThreadCpuMicroseconds();
    QTextDocument *doc = m_editor->document();
    const TTextRope text = TDocumentShadow::Of(doc)->Version();
    const int docEnd = int(text.Length());
    // Whole lines where they are short, else a reach either side (a piece
    // of a line shown as several blocks counts as a line).
    const auto widen = [&](QPair<int, int> span) {
        span.first = std::clamp(span.first, 0, docEnd);
        span.second = std::clamp(span.second, span.first, docEnd);
        const QTextBlock first = doc->findBlock(m_editor->RawToPosition(span.first));
        const QTextBlock last = doc->findBlock(m_editor->RawToPosition(span.second, false));
        const int firstStart = m_editor->PositionToRaw(first.position());
        span.first = first.length() <= kWholeLine ? firstStart : std::max(firstStart, span.first - kLineReach);
        const int lastEnd = m_editor->PositionToRaw(last.position() + last.length() - 1);
        span.second = last.length() <= kWholeLine ? lastEnd : std::min(lastEnd, span.second + kLineReach);
        return span;
    };
    QList<QPair<int, int>> spans;
    // A long paste is left to the checking thread but for its end, where
    // the caret is.
    for (const auto &span : std::as_const(m_edited))
        spans << widen({std::max(span.first, span.second - kMaxEditedSpan), span.second});
    m_edited.clear();
    for (const auto &span : ViewSpans())
        spans << widen(span);
    std::sort(spans.begin(), spans.end());
    QList<QPair<int, int>> merged;
    for (const auto &span : std::as_const(spans)) {
        if (!merged.isEmpty() && span.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, span.second);
        else
            merged << span;
    }
    bool changed = false;
    for (const auto &[from, to] : std::as_const(merged)) {
        TSpellResume resume;
        if (!ResumeBefore(from, &resume))
            continue; // too far from any known place: the checking thread reads it
        // A little beyond the span, so its last word is read whole.
        const int end = std::min(docEnd, to + 64);
        QList<TMisspelling> words;
        const int until = to >= docEnd ? docEnd + 1 : to;
        if (!CheckSpellingPart(text.Mid(resume.Position, end - resume.Position), resume, from, until, m_settings.Language, m_speller, &words))
            break; // the speller is busy loading: the thread's result will do
        m_layer.Add(from, until, m_version, words);
        changed = true;
    }
    const qint64 us = timer.nsecsElapsed() / 1000;
    ++m_partStats.Runs;
    m_partStats.LastMicroseconds = us;
    m_partStats.MaxMicroseconds = std::max(m_partStats.MaxMicroseconds, us);
    m_partStats.MaxCpuMicroseconds = std::max(m_partStats.MaxCpuMicroseconds, ThreadCpuMicroseconds() - cpu);
    if (changed)
        RefreshVisible();
}

void TCheckView::CheckNow()
{
    m_pause->stop();
    m_pageChecked = Docs.HasDocuments() && IsCheckedPage(DocumentPath(Docs.ActiveFile()));
    const TTextRope version = TDocumentShadow::Of(m_editor->document())->Version();
    m_tooLarge = m_pageChecked && (m_settings.Html || m_settings.Spelling)
                 && version.Length() > m_largestCheckedPage;
    if (!m_pageChecked || (!m_settings.Html && !m_settings.Spelling) || m_tooLarge) {
        Clear();
        return;
    }
    TCheckJob job;
    // A version of the text: the checking thread makes the page's string.
    job.Version = version;
    job.Html = m_settings.Html;
    job.HtmlOptions.ErrorsOnly = m_settings.ErrorsOnly;
    job.HtmlOptions.Doctype = m_settings.Doctype;
    job.Spelling = m_settings.Spelling;
    job.DefaultLanguage = m_settings.Language;
    m_sinceJob.Clear();
    m_jobVersion = m_version;
    m_worker->Submit(std::move(job));
}

void TCheckView::Finished(const TCheckResult &result)
{
    if (result.Generation != m_worker->Latest())
        return;
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = ThreadCpuMicroseconds();
    m_shownGeneration = result.Generation;
    // A page whose check takes long is checked after a longer pause, so
    // slow typing on it does not start one check after another.
    m_pauseMs = std::clamp(result.Milliseconds, kPauseMs, kLongestPauseMs);
    TCheckResult shown;
    shown.Problems = std::exchange(m_problems, result.Problems);
    shown.Misspellings = std::exchange(m_misspellings, result.Misspellings);
    shown.Resumes = std::exchange(m_resumes, result.Resumes);
    m_worker->Discard(std::move(shown));
    m_sinceShown = m_sinceJob;
    // What was read here from an older text gives way; what was read from
    // a newer one stays over the result.
    m_layer.DropUpTo(m_jobVersion);
    FillList();
    ShowCounts();
    RefreshVisible();
    m_partStats.ResultMaxMicroseconds = std::max(m_partStats.ResultMaxMicroseconds, timer.nsecsElapsed() / 1000);
    m_partStats.ResultMaxCpuMicroseconds = std::max(m_partStats.ResultMaxCpuMicroseconds, ThreadCpuMicroseconds() - cpu);
}

void TCheckView::Clear()
{
    m_worker->Cancel();
    m_shownGeneration = m_worker->Latest();
    m_problems.clear();
    m_misspellings.clear();
    m_resumes.clear();
    m_layer.Clear();
    m_edited.clear();
    m_sinceShown.Clear();
    FillList();
    ShowCounts();
    RefreshVisible();
}

void TCheckView::FillList()
{
    if (!List)
        return;
    // A result that lists the same rows (typing inside text) leaves the list
    // as it is: refilling thousands of rows would hold up the keys.
    const auto sameRow = [](const THtmlProblem &a, const THtmlProblem &b) {
        return a.Line == b.Line && a.Column == b.Column && a.Level == b.Level && a.Message == b.Message;
    };
    const qsizetype rows = std::min<qsizetype>(m_problems.size(), kListRows);
    if (m_listedCount == m_problems.size() && m_listed.size() == rows
        && std::equal(m_listed.begin(), m_listed.end(), m_problems.begin(), sameRow))
        return;
    m_listed = m_problems.mid(0, rows);
    m_listedCount = m_problems.size();
    m_listFilled = 0;
    List->clear();
    FillMoreRows();
}

void TCheckView::FillMoreRows()
{
    if (!List)
        return;
    // A slice of rows per turn of the event loop, so a key pressed meanwhile
    // is taken between them.
    constexpr qsizetype kRowsPerTurn = 100;
    List->setUpdatesEnabled(false);
    QList<QTreeWidgetItem *> items;
    const QIcon error = LevelIcon(TProblemLevel::Error);
    const QIcon warning = LevelIcon(TProblemLevel::Warning);
    const qsizetype end = std::min(m_listed.size(), m_listFilled + kRowsPerTurn);
    for (qsizetype i = m_listFilled; i < end; ++i) {
        const THtmlProblem &p = m_listed[i];
        auto *item = new QTreeWidgetItem({QString::number(p.Line), QString::number(p.Column), p.Message});
        item->setIcon(0, p.Level == TProblemLevel::Error ? error : warning);
        item->setData(0, Qt::UserRole, int(i));
        item->setToolTip(2, u"<qt>"_s + p.Message.toHtmlEscaped() + u"</qt>"_s); // "<p>" is text here
        items << item;
    }
    m_listFilled = end;
    if (end == m_listed.size() && m_listedCount > kListRows)
        items << new QTreeWidgetItem({QString(), QString(), u"… a dalších %1 hlášení"_s.arg(m_listedCount - kListRows)});
    List->addTopLevelItems(items);
    List->setUpdatesEnabled(true);
    if (end < m_listed.size() && !m_fillPending) {
        m_fillPending = true;
        QTimer::singleShot(0, this, [this] {
            m_fillPending = false;
            FillMoreRows();
        });
    }
}

void TCheckView::ShowCounts()
{
    if (!Counts)
        return;
    int errors = 0;
    int warnings = 0;
    for (const THtmlProblem &p : std::as_const(m_problems))
        (p.Level == TProblemLevel::Error ? errors : warnings)++;
    Counts->setVisible((m_settings.Html || m_tooLarge) && m_pageChecked);
    const QString text = m_tooLarge ? u"Bez kontroly: stránka nad %1 MB"_s.arg(m_largestCheckedPage >> 20)
                                    : u"Chyby: %1  Varování: %2"_s.arg(errors).arg(warnings);
    if (Counts->text() != text) {
        Counts->setText(text);
        Counts->setToolTip(m_tooLarge ? u"Tak velká stránka se při psaní nekontroluje: kontrola celé stránky by "
                                        u"trvala minuty a zabrala gigabajty paměti."_s
                                      : QString());
    }
}

void TCheckView::RefreshVisible()
{
    m_linesDirty = true;
    QList<QTextEdit::ExtraSelection> selections;
    for (const QTextEdit::ExtraSelection &s : m_editor->extraSelections()) {
        if (!s.format.hasProperty(kOwnSelection))
            selections << s;
    }
    const qsizetype others = selections.size();
    QList<TLongLineUnderlines::TMark> longLineMarks;
    m_visibleMisspellings.clear();
    if (!m_problems.isEmpty() || !m_misspellings.isEmpty() || !m_layer.Words().isEmpty()) {
        QTextDocument *doc = m_editor->document();
        const int docEnd = int(TDocumentShadow::Of(doc)->Version().Length());
        const auto add = [&](int position, int length, const QColor &colour) {
            QTextEdit::ExtraSelection s;
            s.cursor = QTextCursor(doc);
            s.cursor.setPosition(m_editor->RawToPosition(std::min(position, docEnd)));
            s.cursor.setPosition(m_editor->RawToPosition(std::min(position + std::max(length, 1), docEnd), false),
                                 QTextCursor::KeepAnchor);
            s.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            s.format.setUnderlineColor(colour);
            s.format.setProperty(kOwnSelection, true);
            if (TLongLineUnderlines::IsLong(s.cursor.block()))
                longLineMarks << TLongLineUnderlines::TMark{s.cursor, colour};
            else
                selections << s;
        };
        // Each list in its order from a little before a span in view (a tag
        // reported may start there) to its end; an item reaching into two
        // spans is underlined once.
        qsizetype nextProblem = 0;
        qsizetype nextMisspelling = 0;
        qsizetype nextRead = 0;
        for (const auto &[from, to] : ViewSpans()) {
            const int low = m_sinceShown.UnmapLow(from);
            const int high = m_sinceShown.UnmapHigh(to);
            const auto underline = [&](const auto &list, qsizetype &next, int margin, const auto &colourOf,
                                       const auto &shown) {
                for (qsizetype i = std::max(next, FirstAtOrAfter(list, low - margin)); i < list.size(); ++i) {
                    const auto &item = list[i];
                    if (item.Position > high || selections.size() - others + longLineMarks.size() > kMaxUnderlines)
                        break;
                    const int at = m_sinceShown.Map(item.Position, item.Length);
                    if (at < 0 || at + item.Length < from || at > to)
                        continue;
                    if constexpr (std::is_same_v<std::decay_t<decltype(item)>, TMisspelling>) {
                        if (m_layer.Covers(at))
                            continue; // read again here since
                    }
                    shown(at, item.Length, int(i));
                    add(at, item.Length, colourOf(item));
                    next = i + 1;
                }
            };
            underline(m_problems, nextProblem, 400,
                      [](const THtmlProblem &p) { return p.Level == TProblemLevel::Error ? kErrorColour : kWarningColour; },
                      [](int, int, int) {});
            underline(m_misspellings, nextMisspelling, 200, [](const TMisspelling &) { return kSpellingColour; },
                      [this](int at, int length, int i) { m_visibleMisspellings << TShown{at, length, i}; });
            // The words read on this thread are in the text as it is now.
            const QList<TMisspelling> &read = m_layer.Words();
            for (qsizetype k = std::max(nextRead, FirstAtOrAfter(read, from - 200)); k < read.size(); ++k) {
                const TMisspelling &m = read[k];
                if (m.Position > to || selections.size() - others + longLineMarks.size() > kMaxUnderlines)
                    break;
                m_visibleMisspellings << TShown{m.Position, m.Length, int(m_misspellings.size() + k)};
                add(m.Position, m.Length, kSpellingColour);
                nextRead = k + 1;
            }
        }
    }
    // Only a change is handed to the editor: each hand-over repaints it.
    const QList<QTextEdit::ExtraSelection> current = m_editor->extraSelections();
    if (!(current.size() == others && selections.size() == others))
        m_editor->setExtraSelections(selections);
    if (!longLineMarks.isEmpty() || m_editor->viewport()->findChild<TLongLineUnderlines *>())
        TLongLineUnderlines::Of(m_editor)->SetMarks(longLineMarks);
    RepaintChangedGutterLines();
}

// The gutter: only the lines whose marks changed.
void TCheckView::RepaintChangedGutterLines()
{
    if (!m_gutter)
        return;
    RefreshGutterLines();
    for (auto it = m_lineMarks.cbegin(); it != m_lineMarks.cend(); ++it) {
        if (m_paintedMarks.value(it.key()) != it.value())
            m_gutter->UpdateLine(it.key());
    }
    for (auto it = m_paintedMarks.cbegin(); it != m_paintedMarks.cend(); ++it) {
        if (!m_lineMarks.contains(it.key()))
            m_gutter->UpdateLine(it.key());
    }
    m_paintedMarks = m_lineMarks;
}

void TCheckView::RefreshGutterLines() const
{
    m_lineMarks.clear();
    m_linesDirty = false;
    if (m_problems.isEmpty() || !m_gutter)
        return;
    const QList<int> lines = m_gutter->VisibleLines();
    if (lines.isEmpty())
        return;
    const TLineJoins &joins = m_editor->Joins();
    const QTextBlock firstBlock = joins.LineBlock(lines.first() - 1);
    const QTextBlock lastBlock = joins.LastOfLine(joins.LineBlock(lines.last() - 1));
    if (!firstBlock.isValid() || !lastBlock.isValid())
        return;
    const int from = joins.ToModel(firstBlock.position());
    const int to = joins.ToModel(lastBlock.position() + lastBlock.length() - 1) + 1;
    const int low = m_sinceShown.UnmapLow(from);
    const int high = m_sinceShown.UnmapHigh(to);
    for (qsizetype i = FirstAtOrAfter(m_problems, low); i < m_problems.size(); ++i) {
        const THtmlProblem &p = m_problems[i];
        if (p.Position > high)
            break;
        const int at = m_sinceShown.Map(p.Position, 0);
        if (at < from || at >= to)
            continue;
        const int line = joins.LineOf(m_editor->document()->findBlock(m_editor->RawToPosition(at))) + 1;
        auto &mark = m_lineMarks[line];
        mark.first = std::max(mark.first, p.Level == TProblemLevel::Error ? 2 : 1);
        // A tooltip of a screenful at most, however many reports the line has.
        const int shown = int(mark.second.count(u'\n'));
        if (shown > kTipLines)
            continue;
        if (!mark.second.isEmpty())
            mark.second += u'\n';
        mark.second += shown == kTipLines ? u"…"_s
                                          : (p.Level == TProblemLevel::Error ? u"Chyba: "_s : u"Varování: "_s) + p.Message;
    }
}

int TCheckView::GutterMark(int line, QString *message) const
{
    if (m_linesDirty)
        RefreshGutterLines();
    const auto found = m_lineMarks.constFind(line);
    if (found == m_lineMarks.constEnd())
        return 0;
    if (message)
        *message = found->second;
    return found->first;
}

const TMisspelling *TCheckView::ShownMisspelling(int index, int *at) const
{
    if (index < 0)
        return nullptr;
    if (index < m_misspellings.size()) {
        const TMisspelling &m = m_misspellings[index];
        *at = m_sinceShown.Map(m.Position, m.Length);
        return &m;
    }
    const qsizetype k = index - m_misspellings.size();
    if (k >= m_layer.Words().size())
        return nullptr;
    *at = m_layer.Words()[k].Position;
    return &m_layer.Words()[k];
}

int TCheckView::MisspellingAt(int position) const
{
    for (const TShown &s : m_visibleMisspellings) {
        int at = -1;
        if (ShownMisspelling(s.Index, &at) && at >= 0 && position >= at && position <= at + s.Length)
            return s.Index;
    }
    return -1;
}

void TCheckView::ReplaceMisspelling(int index, const QString &replacement)
{
    int at = -1;
    const TMisspelling *found = ShownMisspelling(index, &at);
    if (!found || at < 0)
        return;
    const TMisspelling m = *found;
    m_editor->ReplaceRawRange(at, m.Length, replacement, true);
}

void TCheckView::DropWord(const QString &word)
{
    m_misspellings.removeIf([&](const TMisspelling &m) { return m.Word == word; });
    m_layer.DropWord(word);
    RefreshVisible();
}

void TCheckView::AddToDictionary(int index)
{
    int at = -1;
    const TMisspelling *m = ShownMisspelling(index, &at);
    if (!m)
        return;
    const QString word = m->Word;
    QString error;
    if (!m_speller->AddToUserDictionary(word, &error) && !error.isEmpty())
        Dialogs().Information(error);
    DropWord(word);
}

void TCheckView::IgnoreWord(int index)
{
    int at = -1;
    const TMisspelling *m = ShownMisspelling(index, &at);
    if (!m)
        return;
    const QString word = m->Word;
    m_speller->Ignore(word);
    DropWord(word);
}

int TCheckView::MappedProblemPosition(int index) const
{
    const THtmlProblem &p = m_problems[index];
    const int at = m_sinceShown.Map(p.Position, 0);
    if (at >= 0)
        return at;
    // Edited since: the reported line and column as they stand now.
    const int line = m_editor->LineIndex(p.Line - 1);
    if (line < 0)
        return int(TDocumentShadow::Of(m_editor->document())->Version().Length());
    return m_editor->PositionToRaw(
        m_editor->OffsetToPosition(line + std::min(p.Column - 1, int(m_editor->Line(p.Line - 1).size()))));
}

void TCheckView::GoToProblem(int index)
{
    if (index < 0 || index >= m_problems.size())
        return;
    QTextCursor c(m_editor->document());
    c.setPosition(m_editor->RawToPosition(MappedProblemPosition(index)));
    m_editor->setTextCursor(c);
    m_editor->centerCursor();
    if (QWidget *w = m_editor->window()) {
        w->raise();
        w->activateWindow();
    }
    m_editor->setFocus(Qt::OtherFocusReason);
}

bool TCheckView::ShowSpellingMenu(const QPoint &viewportPos, const QPoint &globalPos)
{
    const int index = MisspellingAt(m_editor->PositionToRaw(m_editor->cursorForPosition(viewportPos).position()));
    int at = -1;
    const TMisspelling *found = ShownMisspelling(index, &at);
    if (!found)
        return false;
    const TMisspelling m = *found;
    QMenu menu(m_editor);
    menu.setObjectName(u"SpellingMenu"_s);
    const QStringList suggestions = m_speller->Suggestions(m.Word, m.Language, 6);
    for (const QString &s : suggestions) {
        QAction *a = menu.addAction(s);
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
        connect(a, &QAction::triggered, this, [this, at, s] { ReplaceMisspelling(MisspellingAt(at), s); });
    }
    if (suggestions.isEmpty())
        menu.addAction(u"(žádné návrhy)"_s)->setEnabled(false);
    menu.addSeparator();
    // By place, not index: a result may arrive while the menu is open.
    connect(menu.addAction(u"Přidat do slovníku"_s), &QAction::triggered, this, [this, at] { AddToDictionary(MisspellingAt(at)); });
    connect(menu.addAction(u"Ignorovat"_s), &QAction::triggered, this, [this, at] { IgnoreWord(MisspellingAt(at)); });
    menu.addSeparator();
    // The editor's own commands follow, as on any other word.
    std::unique_ptr<QMenu> standard(m_editor->createStandardContextMenu(viewportPos));
    for (QAction *a : standard->actions())
        menu.addAction(a);
    menu.exec(globalPos);
    return true;
}

bool TCheckView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) {
        if (event->type() == QEvent::Resize)
            QTimer::singleShot(0, this, &TCheckView::RefreshVisible);
        if (event->type() == QEvent::ContextMenu) {
            auto *e = static_cast<QContextMenuEvent *>(event);
            if (ShowSpellingMenu(e->pos(), e->globalPos()))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QTreeWidget *TCheckView::CreateList()
{
    auto *list = new QTreeWidget;
    list->setObjectName(u"CheckList"_s);
    list->setAccessibleName(u"Kontrola"_s);
    list->setToolTip(u"Problémy stránky; dvojklik přejde na místo v kódu"_s);
    list->setHeaderLabels({u"Řádek"_s, u"Sl."_s, u"Zpráva"_s});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setWordWrap(false);
    list->header()->setStretchLastSection(true);
    list->setColumnWidth(0, 58);
    list->setColumnWidth(1, 34);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const QVariant index = item->data(0, Qt::UserRole);
        if (index.isValid())
            GoToProblem(index.toInt());
    });
    List = list;
    return list;
}

QLabel *TCheckView::CreateCounts(QWidget *parent)
{
    auto *counts = new QLabel(parent);
    counts->setObjectName(u"CheckCounts"_s);
    counts->setAccessibleName(u"Počet chyb a varování"_s);
    counts->setVisible(false);
    Counts = counts;
    return counts;
}
