#include "editor/htmledit.h"

#include "buffer/document_shadow.h"
#include "buffer/line_joins.h"
#include "editor/after_paint.h"
#include "editor_core/undo_history.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextDocumentLayout>
#include <QKeyEvent>
#include <QList>
#include <QMimeData>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <array>

namespace {

// Both editors read one keyboard: the Insert key's toggle switches them together.
QList<THTMLEdit *> &Instances()
{
    static QList<THTMLEdit *> list;
    return list;
}

// The Insert key's toggle state as the keyboard would keep it. Starting set
// means the first press switches overwrite mode on.
bool InsertToggle = true;

// Every line end the document would take for one, as it holds them (so a
// join cut into the text is never mistaken for a line end).
QString ToRaw(QString text)
{
    // A page loaded comes with LF alone: one pass in place then.
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
        text.replace(u'\r', QChar::ParagraphSeparator);
    }
    text.replace(u'\n', QChar::ParagraphSeparator);
    return text;
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Qt's plain-text layout counts a changed span twice when it decides which
// lines a change touched, so a keystroke on a coloured line (the typed
// character and the line's new colours arrive as one change of the whole
// line) reaches into the next lines and repaints the whole view. The layout
// is left to do its work; only its repaint request is narrowed to the lines
// the change really touched, as long as their number and heights stay.
class TLineLayout : public QPlainTextDocumentLayout
{
public:
    explicit TLineLayout(QTextDocument *document)
        : QPlainTextDocumentLayout(document), m_blocks(document->blockCount())
    {
    }

protected:
    void documentChanged(int from, int removed, int added) override
    {
        ChangedLines(from, removed, added);
        KeepLongLinesShaped(from, added);
    }

private:
    // A line laid out as one piece is shaped again at each paint, each caret
    // placement and each extra selection drawn over it (Qt frees the glyphs
    // after use); on a line of a megabyte that is most of a keystroke's time.
    // Very long lines keep their glyphs until their text changes.
    void KeepLongLinesShaped(int from, int added)
    {
        constexpr int kLongLine = 20000;
        QTextDocument *doc = document();
        const QTextBlock last = doc->findBlock(std::min(from + added, doc->characterCount() - 1));
        for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
            if (b.length() > kLongLine && b.layout() && !b.layout()->cacheEnabled())
                b.layout()->setCacheEnabled(true);
            if (b == last)
                break;
        }
    }

    void ChangedLines(int from, int removed, int added)
    {
        QTextDocument *doc = document();
        const int blocks = doc->blockCount();
        const bool sameLines = blocks == m_blocks;
        m_blocks = blocks;
        // The lines from the change's start to the one at its end (a change
        // that ends a line reaches the start of the next one), at most a few.
        constexpr int kMostLines = 8;
        std::array<qreal, kMostLines> before{};
        int count = 0;
        bool covered = false;
        QTextBlock first;
        QTextBlock last;
        if (sameLines && added > 0) {
            first = doc->findBlock(from);
            last = doc->findBlock(std::min(from + added, doc->characterCount() - 1));
            for (QTextBlock b = first; b.isValid() && count < kMostLines; b = b.next()) {
                before[size_t(count++)] = blockBoundingRect(b).height();
                if (b == last) {
                    covered = true;
                    break;
                }
            }
        }
        if (!covered) {
            QPlainTextDocumentLayout::documentChanged(from, removed, added);
            return;
        }
        const QSizeF size = documentSize();
        {
            const QSignalBlocker quiet(this);
            QPlainTextDocumentLayout::documentChanged(from, removed, added);
        }
        bool sameHeights = true;
        QTextBlock b = first;
        for (int i = 0; i < count; ++i, b = b.next())
            sameHeights = sameHeights && blockBoundingRect(b).height() == before[size_t(i)];
        if (documentSize() != size)
            emit documentSizeChanged(documentSize());
        if (!sameHeights) {
            emit update();
            return;
        }
        b = first;
        for (int i = 0; i < count; ++i, b = b.next())
            emit updateBlock(b);
    }

    int m_blocks;
};

} // namespace

THTMLEdit::THTMLEdit(QWidget *owner) : QPlainTextEdit(owner)
{
    auto *doc = new QTextDocument(this);
    doc->setDocumentLayout(new TLineLayout(doc));
    // The joins of long lines shown as several blocks, then the text's
    // shadow: versions of it for the undo history, the working copy and the
    // checker, taken without copying the page.
    m_joins = new TLineJoins(doc);
    new TDocumentShadow(doc);
    setDocument(doc);
    Instances().append(this);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bars paint their whole area: a range change while typing a long
    // line repaints the bar alone, not the tab page beneath it.
    horizontalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The selection stays visible while another control has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // The caret is the selection's end, which can move while the cursor
    // position (its other end) stays: watch both.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &THTMLEdit::ScheduleCaretWatch);
    connect(this, &QPlainTextEdit::selectionChanged, this, &THTMLEdit::ScheduleCaretWatch);
    // Any change drops the kept text at once, so it never costs memory while typing.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        m_rawTextValid = false;
        m_rawText = QString();
    });
    // A line grown long, or a piece of one grown or shrunk, is cut anew
    // once the edit is done (the editor's own edits do it at once).
    connect(doc, &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (m_tidyPending || m_joins->Internal() || !m_joins->TidyPending())
            return;
        // A page without cut lines needs a look only where an edit left a
        // line too long: it ends in the first or the last block the edit
        // touched (a block inside an insertion is shorter than it), so a
        // keystroke on an ordinary page schedules nothing before its paint.
        if (m_joins->Count() == 0 && added <= m_joins->LongLine()) {
            const QTextBlock first = document()->findBlock(position);
            const QTextBlock last = document()->findBlock(position + added);
            const auto tooLong = [this](const QTextBlock &b) {
                return b.isValid() && b.length() - 1 > m_joins->LongLine();
            };
            if (!tooLong(first) && !tooLong(last)) {
                m_joins->ForgetDirty();
                return;
            }
        }
        m_tidyPending = true;
        QTimer::singleShot(0, this, &THTMLEdit::TidyJoins);
    });
}

void THTMLEdit::SetLongLineSizes(int longLine, int chunk)
{
    m_joins->SetSizes(longLine, chunk);
}

void THTMLEdit::TidyJoins()
{
    m_tidyPending = false;
    if (!m_joins->TidyPending())
        return;
    const bool modified = document()->isModified();
    bool changed;
    {
        // No text changed: nobody is told of an edit.
        const QSignalBlocker quiet(this);
        changed = m_joins->Tidy();
        if (changed)
            ForgetQtUndo();
        document()->setModified(modified);
    }
    if (changed)
        emit updateRequest(viewport()->rect(), 0);
}

void THTMLEdit::ForgetQtUndo()
{
    // Qt's own undo and redo would put a join's separator back as a line
    // end; the program's "Zpět" restores versions of the text instead. Done
    // once the edit (and any edit block around it) is over.
    if (m_forgetUndoPending)
        return;
    m_forgetUndoPending = true;
    QTimer::singleShot(0, this, [this] {
        m_forgetUndoPending = false;
        const bool modified = document()->isModified();
        document()->setUndoRedoEnabled(false);
        document()->setUndoRedoEnabled(true);
        document()->setModified(modified);
    });
}

int THTMLEdit::RawToPosition(int raw, bool afterJoin) const
{
    return m_joins->ToDocument(raw, afterJoin);
}

int THTMLEdit::PositionToRaw(int position) const
{
    return m_joins->ToModel(position);
}

void THTMLEdit::LoadRaw(const QString &raw)
{
    // The old text goes whole: its joins' cursors are let go before Qt
    // clears the document under them.
    m_joins->Clear();
    std::vector<int> cuts;
    const QString text = ToRaw(raw);
    const QString cut = m_joins->Cut(text, &cuts);
    if (cuts.empty()) {
        setPlainText(text);
        TidyJoins();
        return;
    }
    // A text with long lines goes in through a cursor, its cuts adopted as
    // joins inside the insertion's edit block; as a text set anew it is no
    // step of Qt's undo and leaves the page unmodified, the caret at its start.
    setPlainText(QString());
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QTextCursor c(document());
    c.beginEditBlock();
    c.insertText(cut);
    m_joins->Adopt(0, cuts);
    c.endEditBlock();
    document()->setUndoRedoEnabled(undo);
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    TidyJoins();
}

void THTMLEdit::ReplaceRawRange(int start, int removed, const QString &raw, bool caretAfter)
{
    const int length = int(TDocumentShadow::Of(document())->Version().Length());
    start = std::clamp(start, 0, length);
    removed = std::clamp(removed, 0, length - start);
    // A join at either end stays: only the text's characters are replaced.
    const int from = RawToPosition(start, true);
    ReplacePositions(from, std::max(from, RawToPosition(start + removed, false)), raw, caretAfter);
}

void THTMLEdit::ReplacePositions(int from, int to, const QString &raw, bool caretAfter)
{
    std::vector<int> cuts;
    const QString cut = m_joins->Cut(ToRaw(raw), &cuts);
    QTextCursor c = textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    // The cuts become joins before the change is reported (at the end of
    // this edit block, or of one around it, as when text is dropped).
    c.beginEditBlock();
    c.insertText(cut);
    m_joins->Adopt(c.position() - int(cut.size()), cuts);
    c.endEditBlock();
    if (!cuts.empty())
        ForgetQtUndo();
    // The editor's caret at the replaced place moved along with the text;
    // it is set only when it stands elsewhere (setting it inside an edit
    // block around this one, as a drop's, would ask a stale layout).
    if (caretAfter) {
        const QTextCursor now = textCursor();
        if (now.hasSelection() || now.position() != c.position())
            setTextCursor(c);
    }
    TidyJoins();
}

const QString &THTMLEdit::RawText() const
{
    if (!m_rawTextValid) {
        // Kept with the shadow's version too, so the undo history's newest
        // snapshot shares this string instead of making its own.
        m_rawText = TDocumentShadow::Of(document())->Version().KeptString();
        m_rawTextValid = true;
    }
    return m_rawText;
}

THTMLEdit::~THTMLEdit()
{
    Instances().removeAll(this);
}

QString THTMLEdit::Text() const
{
    QString raw = m_rawTextValid ? m_rawText : TDocumentShadow::Of(document())->Version().ToString();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return raw;
}

void THTMLEdit::SetText(const QString &text)
{
    LoadRaw(text);
}

void THTMLEdit::ReplaceText(const QString &text)
{
    ReplaceRawText(ToRaw(text));
}

void THTMLEdit::ReplaceRawText(const QString &raw)
{
    const TTextChange change = DiffTexts(RawText(), raw);
    if (change.length == 0 && change.replacement.isEmpty())
        return;
    ReplaceRawRange(change.start, change.length, change.replacement);
}

QStringList THTMLEdit::Lines() const
{
    QStringList lines;
    if (m_joins->Count() > 0) {
        lines = RawText().split(QChar::ParagraphSeparator);
    } else {
        lines.reserve(document()->blockCount());
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            lines.append(b.text());
    }
    // An empty document holds no lines at all.
    if (lines.size() == 1 && lines[0].isEmpty())
        lines.clear();
    return lines;
}

int THTMLEdit::LineCount() const
{
    if (document()->blockCount() == 1 && document()->firstBlock().length() <= 1)
        return 0;
    return document()->blockCount() - m_joins->Count();
}

QString THTMLEdit::Line(int index) const
{
    const QTextBlock b = m_joins->LineBlock(index);
    return b.isValid() ? m_joins->LineText(b) : QString();
}

QString THTMLEdit::LineAround(int index, int column, int *startColumn) const
{
    *startColumn = 0;
    const QTextBlock first = m_joins->LineBlock(index);
    if (!first.isValid())
        return QString();
    if (!m_joins->ContinuesOnNext(first))
        return first.text();
    const QTextBlock last = m_joins->LastOfLine(first);
    const int start = PositionToRaw(first.position());
    const int length = PositionToRaw(last.position() + last.length() - 1) - start;
    constexpr int kReach = 8192;
    column = std::clamp(column, 0, length);
    int from = std::max(0, column - kReach);
    const int to = std::min(length, column + kReach);
    QString part = TDocumentShadow::Of(document())->Version().Mid(start + from, to - from);
    // A part that starts or ends inside the line starts after a tag's end
    // and ends before a tag's start, so counting brackets in it gives what
    // counting them in the whole line gives.
    if (to < length) {
        const qsizetype lt = part.lastIndexOf(u'<');
        if (lt > column - from)
            part.truncate(lt);
    }
    if (from > 0) {
        const qsizetype gt = part.indexOf(u'>');
        if (gt >= 0 && gt < column - from) {
            part.remove(0, gt + 1);
            from += int(gt) + 1;
        }
    }
    *startColumn = from;
    return part;
}

void THTMLEdit::SetLine(int index, const QString &text)
{
    const QTextBlock b = m_joins->LineBlock(index);
    if (!b.isValid())
        return;
    const QTextBlock last = m_joins->LastOfLine(b);
    const int start = PositionToRaw(b.position());
    const int end = PositionToRaw(last.position() + last.length() - 1);
    // The document takes every line end for one.
    QString raw = text;
    raw.replace(u'\n', QChar::ParagraphSeparator);
    ReplaceRawRange(start, end - start, raw);
}

void THTMLEdit::SetLines(const QStringList &lines)
{
    QString raw = lines.join(QChar::ParagraphSeparator);
    raw.replace(u'\n', QChar::ParagraphSeparator);
    LoadRaw(raw);
}

void THTMLEdit::AddLine(const QString &text)
{
    if (LineCount() == 0) {
        SetLines({text});
        return;
    }
    QString raw = QString(QChar::ParagraphSeparator) + text;
    raw.replace(u'\n', QChar::ParagraphSeparator);
    const int length = int(TDocumentShadow::Of(document())->Version().Length());
    ReplaceRawRange(length, 0, raw);
}

void THTMLEdit::ClearLines()
{
    m_joins->Clear();
    clear();
}

int THTMLEdit::OffsetToPosition(int offset) const
{
    if (offset <= 0)
        return 0;
    const QTextDocument *doc = document();
    // Block k starts at the offset of its text position plus its line; find
    // the last block starting at or before offset (a piece of a cut line,
    // rather than the end of the piece before it).
    const auto startOffset = [&](const QTextBlock &b) {
        return m_joins->ToModel(b.position()) + m_joins->LineOf(b);
    };
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (startOffset(doc->findBlockByNumber(mid)) <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int column = offset - startOffset(b);
    return b.position() + std::min(column, b.length() - 1);
}

int THTMLEdit::PositionToOffset(int position) const
{
    return m_joins->ToModel(position) + m_joins->LineOf(document()->findBlock(position));
}

int THTMLEdit::OffsetToRaw(int offset) const
{
    return PositionToRaw(OffsetToPosition(offset));
}

int THTMLEdit::RawToOffset(int raw) const
{
    return PositionToOffset(RawToPosition(raw));
}

int THTMLEdit::SelStart() const
{
    return PositionToOffset(textCursor().selectionStart());
}

void THTMLEdit::SetSelStart(int offset)
{
    const int p = OffsetToPosition(offset);
    QTextCursor c = textCursor();
    c.setPosition(p);
    setTextCursor(c);
}

int THTMLEdit::SelLength() const
{
    const QTextCursor c = textCursor();
    return PositionToOffset(c.selectionEnd()) - PositionToOffset(c.selectionStart());
}

void THTMLEdit::SetSelLength(int length)
{
    const int start = SelStart();
    SelectOffsets(start, start + std::max(0, length));
}

void THTMLEdit::SelectOffsets(int anchor, int end)
{
    const int maxOffset = TextLength();
    QTextCursor c = textCursor();
    c.setPosition(OffsetToPosition(std::clamp(anchor, 0, maxOffset)));
    c.setPosition(OffsetToPosition(std::clamp(end, 0, maxOffset)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString THTMLEdit::SelText() const
{
    const QTextCursor c = textCursor();
    const int start = PositionToRaw(c.selectionStart());
    QString s = TDocumentShadow::Of(document())->Version().Mid(start, PositionToRaw(c.selectionEnd()) - start);
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return s;
}

void THTMLEdit::SetSelText(const QString &text)
{
    // The selection's own places: inside an edit block around this (a drop)
    // the joins' positions may wait for an earlier change's report.
    const QTextCursor c = textCursor();
    ReplacePositions(c.selectionStart(), c.selectionEnd(), text, true);
}

int THTMLEdit::TextLength() const
{
    const QTextDocument *doc = document();
    // characterCount counts one separator per block plus the final one;
    // joins are none of the text's.
    const int joins = m_joins->Count();
    return doc->characterCount() - 1 - joins + (doc->blockCount() - 1 - joins);
}

QPoint THTMLEdit::CaretPos() const
{
    const int end = textCursor().selectionEnd();
    const QTextBlock b = document()->findBlock(end);
    if (m_joins->Count() == 0)
        return {end - b.position(), b.blockNumber()};
    const QTextBlock first = m_joins->FirstOfLine(b);
    return {m_joins->ToModel(end) - m_joins->ToModel(first.position()), m_joins->LineOf(b)};
}

bool THTMLEdit::Modified() const
{
    return document()->isModified();
}

void THTMLEdit::SetModified(bool modified)
{
    document()->setModified(modified);
}

int THTMLEdit::FirstVisibleLine() const
{
    return m_joins->LineOf(firstVisibleBlock());
}

int THTMLEdit::LineIndex(int line) const
{
    const QTextBlock b = m_joins->LineBlock(line);
    if (!b.isValid())
        return -1;
    return m_joins->ToModel(b.position()) + line;
}

void THTMLEdit::ScrollCaret()
{
    ensureCursorVisible();
}

void THTMLEdit::SetWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void THTMLEdit::SetWantTabs(bool wantTabs)
{
    setTabChangesFocus(!wantTabs);
}

int THTMLEdit::FindText(const QString &searchText, int startPos, int length,
                        TFindOptions options) const
{
    const bool breaks = searchText.contains(u'\r') || searchText.contains(u'\n')
                        || searchText.contains(QChar::ParagraphSeparator);
    // A text without line breaks never spans one: it is looked for in the
    // document's own text, sparing a CR LF copy of the whole page per search.
    const QString text = breaks ? Text() : RawText();
    const qsizetype textLength = breaks ? text.size() : TextLength();
    if (searchText.isEmpty() || startPos < 0 || startPos >= textLength || length <= 0)
        return -1;
    const qsizetype endOffset = std::min<qsizetype>(textLength, qsizetype(startPos) + length);
    const qsizetype end = breaks ? endOffset : OffsetToRaw(int(endOffset));
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringView range = QStringView(text).left(end);
    qsizetype from = breaks ? startPos : OffsetToRaw(startPos);
    for (;;) {
        const qsizetype at = range.indexOf(searchText, from, cs);
        if (at < 0)
            return -1;
        const qsizetype after = at + searchText.size();
        const bool boundaryBefore = at == 0 || !IsWordChar(text[at - 1]);
        const bool boundaryAfter = after >= text.size() || !IsWordChar(text[after]);
        if (!options.wholeWord || (boundaryBefore && boundaryAfter))
            return breaks ? int(at) : RawToOffset(int(at));
        from = at + 1;
    }
}

void THTMLEdit::Print(const QString &title, QPrinter *printer) const
{
    QTextDocument doc;
    doc.setPlainText(QString(RawText()).replace(QChar::ParagraphSeparator, u'\n'));
    printer->setDocName(title);
    doc.print(printer);
}

namespace {
// The editor and text revision a paste last corrected, so the key that
// triggered it does not remove a second character.
struct {
    const THTMLEdit *editor = nullptr;
    int revision = -1;
} PastedCorrection;
} // namespace

void THTMLEdit::SetOverwrite(bool on)
{
    m_overwrite = on;
    if (on) {
        if (SelLength() < 1)
            SetSelLength(1);
    } else if (SelLength() < 2) {
        SetSelLength(0);
    }
}

void THTMLEdit::ToggleInsertKey(bool shiftOrCtrl)
{
    InsertToggle = !InsertToggle;
    for (THTMLEdit *e : Instances()) {
        // Toggle clear switches overwrite on (not with Shift or Ctrl held: those
        // are paste and copy); toggle set switches it off.
        if (!InsertToggle && !shiftOrCtrl)
            e->SetOverwrite(true);
        else if (InsertToggle)
            e->SetOverwrite(false);
    }
}

void THTMLEdit::keyPressEvent(QKeyEvent *event)
{
    // A key that comes before the last one's followers ran (faster than a
    // frame) finds them done, as each key finds the caret's place known.
    RunAfterPaintNow();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shiftOrCtrl = mods & (Qt::ShiftModifier | Qt::ControlModifier);
    bool handled = false;
    emit OnKeyDown(event, &handled);
    if (handled)
        return;

    if (event->key() == Qt::Key_Insert) {
        // Shift+Insert pastes and Ctrl+Insert copies: in overwrite mode they
        // leave the mode alone, so a paste types over as Ctrl+V does.
        if (!(shiftOrCtrl && m_overwrite))
            ToggleInsertKey(shiftOrCtrl);
        if (!shiftOrCtrl)
            return;
    }

    const QString typed = event->text();
    const bool isCharacter = !typed.isEmpty() && !(mods & Qt::ControlModifier)
                             && (typed[0].isPrint() || typed[0] == u'\t' || typed[0] == u'\r'
                                 || typed[0] == u'\b');
    if (isCharacter) {
        if (m_swallowNextChar) {
            m_swallowNextChar = false;
            // Only the space of Ctrl+Space; where the combination types
            // none, the next real character is kept.
            if (typed == QStringLiteral(" "))
                return;
        }
        if (m_overwrite) {
            const int len = SelLength();
            if (len < 2)
                SetSelLength(0);
            else
                SetSelLength(len - 1);
        }
    }

    // A selection of a join alone holds no text: a key acts as at a caret.
    if (m_joins->Count() > 0) {
        QTextCursor c = textCursor();
        if (c.hasSelection() && PositionToRaw(c.selectionStart()) == PositionToRaw(c.selectionEnd())) {
            c.clearSelection();
            setTextCursor(c);
        }
    }

    const int revision = document()->revision();
    PastedCorrection = {};
    if (m_joins->Count() == 0 || !JoinedLineKey(event))
        QPlainTextEdit::keyPressEvent(event);
    // A key that pasted has had its correction in the paste already.
    const bool pasted = PastedCorrection.editor == this && PastedCorrection.revision == document()->revision();
    if (m_overwrite && document()->revision() != revision && !pasted)
        TypeOverCorrection();
    TidyJoins();
}

bool THTMLEdit::JoinedLineKey(QKeyEvent *event)
{
    QTextCursor c = textCursor();
    if (!m_joins->IsContinuation(c.block()) && !m_joins->ContinuesOnNext(c.block()))
        return false;
    enum TKind { Move, Remove, LineStart, LineEnd };
    struct TKey {
        QKeySequence::StandardKey key;
        TKind kind;
        QTextCursor::MoveOperation op;
        QTextCursor::MoveMode mode;
    };
    static const TKey keys[] = {
        {QKeySequence::MoveToPreviousChar, Move, QTextCursor::Left, QTextCursor::MoveAnchor},
        {QKeySequence::MoveToNextChar, Move, QTextCursor::Right, QTextCursor::MoveAnchor},
        {QKeySequence::SelectPreviousChar, Move, QTextCursor::Left, QTextCursor::KeepAnchor},
        {QKeySequence::SelectNextChar, Move, QTextCursor::Right, QTextCursor::KeepAnchor},
        {QKeySequence::MoveToPreviousWord, Move, QTextCursor::WordLeft, QTextCursor::MoveAnchor},
        {QKeySequence::MoveToNextWord, Move, QTextCursor::WordRight, QTextCursor::MoveAnchor},
        {QKeySequence::SelectPreviousWord, Move, QTextCursor::WordLeft, QTextCursor::KeepAnchor},
        {QKeySequence::SelectNextWord, Move, QTextCursor::WordRight, QTextCursor::KeepAnchor},
        {QKeySequence::DeleteStartOfWord, Remove, QTextCursor::PreviousWord, QTextCursor::KeepAnchor},
        {QKeySequence::DeleteEndOfWord, Remove, QTextCursor::NextWord, QTextCursor::KeepAnchor},
        {QKeySequence::Delete, Remove, QTextCursor::NextCharacter, QTextCursor::KeepAnchor},
        {QKeySequence::MoveToStartOfLine, LineStart, QTextCursor::NoMove, QTextCursor::MoveAnchor},
        {QKeySequence::MoveToStartOfBlock, LineStart, QTextCursor::NoMove, QTextCursor::MoveAnchor},
        {QKeySequence::SelectStartOfLine, LineStart, QTextCursor::NoMove, QTextCursor::KeepAnchor},
        {QKeySequence::SelectStartOfBlock, LineStart, QTextCursor::NoMove, QTextCursor::KeepAnchor},
        {QKeySequence::MoveToEndOfLine, LineEnd, QTextCursor::NoMove, QTextCursor::MoveAnchor},
        {QKeySequence::MoveToEndOfBlock, LineEnd, QTextCursor::NoMove, QTextCursor::MoveAnchor},
        {QKeySequence::SelectEndOfLine, LineEnd, QTextCursor::NoMove, QTextCursor::KeepAnchor},
        {QKeySequence::SelectEndOfBlock, LineEnd, QTextCursor::NoMove, QTextCursor::KeepAnchor},
    };
    const TKey *key = nullptr;
    for (const TKey &k : keys)
        if (event->matches(k.key)) {
            key = &k;
            break;
        }
    const bool backspace = event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
    if (!key && !backspace)
        return false;
    // Deleting a selection needs nothing of the line's own.
    if ((backspace || key->kind == Remove) && c.hasSelection())
        return false;

    const TTextRope &text = TDocumentShadow::Of(document())->Version();
    const int length = int(text.Length());
    const int caret = PositionToRaw(c.position());
    const int anchor = PositionToRaw(c.anchor());
    const auto removeRange = [&](int from, int to) {
        if (from >= to)
            return;
        QTextCursor r = textCursor();
        r.setPosition(RawToPosition(from, true));
        r.setPosition(std::max(r.position(), RawToPosition(to, false)), QTextCursor::KeepAnchor);
        r.removeSelectedText();
        setTextCursor(r);
    };
    if (backspace) {
        // The character before the caret, the join not counted; both halves
        // of a character of two.
        int from = caret - 1;
        if (from > 0 && text.At(from).isLowSurrogate() && text.At(from - 1).isHighSurrogate())
            --from;
        if (from >= 0)
            removeRange(from, caret);
        ensureCursorVisible();
        return true;
    }
    if (key->kind == LineStart || key->kind == LineEnd) {
        const QTextBlock b = key->kind == LineStart ? m_joins->FirstOfLine(c.block()) : m_joins->LastOfLine(c.block());
        c.setPosition(key->kind == LineStart ? b.position() : b.position() + b.length() - 1, key->mode);
        setTextCursor(c);
        ensureCursorVisible();
        return true;
    }
    // The move done on the line's text around the caret, where the joins
    // are no characters, as the editor does it on a line shown whole.
    constexpr int kAround = 4096;
    const int from = std::max(0, caret - kAround);
    const int to = std::min(length, caret + kAround);
    QTextDocument around;
    around.setPlainText(text.Mid(from, to - from));
    QTextCursor t(&around);
    t.setPosition(std::clamp(anchor, from, to) - from);
    t.setPosition(caret - from, QTextCursor::KeepAnchor);
    t.movePosition(key->op, key->mode);
    const int moved = from + t.position();
    if (key->kind == Remove) {
        removeRange(std::min(caret, moved), std::max(caret, moved));
        ensureCursorVisible();
        return true;
    }
    const int newAnchor = key->mode == QTextCursor::KeepAnchor ? anchor : from + t.anchor();
    c.setPosition(RawToPosition(newAnchor));
    c.setPosition(RawToPosition(moved), QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

QMimeData *THTMLEdit::createMimeDataFromSelection() const
{
    if (m_joins->Count() == 0)
        return QPlainTextEdit::createMimeDataFromSelection();
    // The text's own characters: a cut line is copied whole.
    auto *data = new QMimeData;
    data->setText(SelText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return data;
}

void THTMLEdit::insertFromMimeData(const QMimeData *source)
{
    // The paste replaces the block: a middle click puts the caret without
    // one, so the character there is taken as the block, as after Ctrl+V.
    if (m_overwrite && SelLength() == 0) {
        QTextCursor c = textCursor();
        if (!c.atBlockEnd()) {
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            setTextCursor(c);
        }
    }
    const int revision = document()->revision();
    const QString pasted = source->hasText() ? source->text() : QString();
    if (pasted.size() > m_joins->LongLine()) {
        // Cut as it goes in: a long line is never laid out whole.
        SetSelText(pasted);
        ensureCursorVisible();
    } else {
        QPlainTextEdit::insertFromMimeData(source);
    }
    TidyJoins();
    if (m_overwrite && document()->revision() != revision) {
        TypeOverCorrection();
        PastedCorrection = {this, document()->revision()};
    }
}

void THTMLEdit::TypeOverCorrection()
{
    if (m_typeOverBusy)
        return;
    // A selection of several characters was replaced whole; nothing to remove.
    if (SelLength() > 1)
        return;
    m_typeOverBusy = true;
    QTextCursor c = textCursor();
    c.clearSelection();
    const QTextBlock b = c.block();
    const int column = c.position() - b.position();
    if (m_joins->Count() > 0) {
        // On a cut line the character after the caret may lie past a join.
        const TTextRope &text = TDocumentShadow::Of(document())->Version();
        const int s = PositionToRaw(c.position());
        if (s < text.Length() && text.At(s) != QChar::ParagraphSeparator) {
            ReplaceRawRange(s, 1, QString());
            c = textCursor();
            c.setPosition(RawToPosition(s));
            c.setPosition(RawToPosition(s + 1), QTextCursor::KeepAnchor);
        }
    } else if (column < b.length() - 1) {
        const int s = c.position();
        c.deleteChar();
        c.setPosition(s);
        c.setPosition(s + 1, QTextCursor::KeepAnchor);
    }
    setTextCursor(c);
    m_typeOverBusy = false;
}

void THTMLEdit::ScheduleCaretWatch()
{
    if (m_caretWatchPending)
        return;
    m_caretWatchPending = true;
    // What follows the caret (the panels, the inspector, the code assistant)
    // waits until the keystroke's character is on the screen.
    PostAfterPaint(this, [this] { CaretWatch(); });
}

void THTMLEdit::CaretWatch()
{
    m_caretWatchPending = false;
    const QPoint caret = CaretPos();
    if (caret.x() == m_lastCaretColumn && caret.y() == m_lastCaretLine)
        return;
    m_lastCaretOffset = SelStart();
    m_lastCaretColumn = caret.x();
    m_lastCaretLine = caret.y();
    emit OnSelectionChange(this);
}
