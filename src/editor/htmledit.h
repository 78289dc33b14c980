// The source editor: a plain-text edit presenting the CR LF text model, with
// emulated overwrite mode, a queued caret-move event, search and printing.
#pragma once

#include <QPlainTextEdit>
#include <QPoint>
#include <QStringList>

class QPrinter;
class TLineJoins;

struct TFindOptions {
    bool wholeWord = false;
    bool matchCase = false;
};

class THTMLEdit : public QPlainTextEdit
{
    Q_OBJECT
    friend class TLineGutter; // paints beside the visible blocks

public:
    explicit THTMLEdit(QWidget *owner = nullptr);
    ~THTMLEdit() override;

    // The whole text, lines joined by CR LF (no break after the last line).
    QString Text() const;
    // The document's own text (U+2029 between lines), kept from one change
    // to the next so repeated searches do not copy the page each time.
    const QString &RawText() const;
    void SetText(const QString &text);

    // The whole text replaced by text, editing only the part that differs,
    // so the view keeps its place and a long page is not rebuilt.
    void ReplaceText(const QString &text);
    // The same for a text in RawText()'s form.
    void ReplaceRawText(const QString &raw);

    // The line list.
    QStringList Lines() const;
    int LineCount() const;
    QString Line(int index) const;
    void SetLine(int index, const QString &text);
    // The line, or of a line longer than the editor shows whole the part
    // around column (some thousands of characters each side, cut where tags
    // end and start); *startColumn gets the part's first column. What looks
    // at the caret's surroundings per key need not copy a line of megabytes.
    QString LineAround(int index, int column, int *startColumn) const;
    void SetLines(const QStringList &lines);
    void AddLine(const QString &text);
    void ClearLines();

    // Offsets count a line break as two characters.
    int SelStart() const;
    void SetSelStart(int offset);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    void SetSelText(const QString &text);
    // Length of Text().
    int TextLength() const;
    // (column, line) of the selection's end, both from 0.
    QPoint CaretPos() const;

    bool Modified() const;
    void SetModified(bool modified);

    bool Overwrite() const { return m_overwrite; }
    int LastCaretColumn() const { return m_lastCaretColumn; }
    int LastCaretLine() const { return m_lastCaretLine; }
    // The selection start at the last caret move; the code assistant puts the
    // caret back there and sets it when it takes a key.
    int LastCaretOffset() const { return m_lastCaretOffset; }
    void SetLastCaretOffset(int offset) { m_lastCaretOffset = offset; }
    // The next typed character is dropped when it is a space (the one that
    // Ctrl+Space types, which the workspace asks to drop).
    bool SwallowsNextChar() const { return m_swallowNextChar; }
    void SetSwallowNextChar(bool swallow) { m_swallowNextChar = swallow; }

    // First visible line, start offset of a line, scroll the caret into view.
    int FirstVisibleLine() const;
    int LineIndex(int line) const;
    void ScrollCaret();

    void SetWordWrap(bool wrap);
    void SetWantTabs(bool wantTabs);

    // Offset of the first match at or after startPos within the next length
    // characters, or -1. No wrap-around.
    int FindText(const QString &searchText, int startPos, int length, TFindOptions options) const;

    // Prints the whole text as plain text on printer under title.
    void Print(const QString &title, QPrinter *printer) const;

    // Offset <-> position in the underlying document.
    int OffsetToPosition(int offset) const;
    int PositionToOffset(int position) const;

    // A very long line is shown as several blocks of the document, joined
    // back into one line by everything above. Position in RawText() <->
    // position in the document (at a join, the start of the next block or,
    // with afterJoin false, the end of the one before).
    int RawToPosition(int raw, bool afterJoin = true) const;
    int PositionToRaw(int position) const;
    // [start, start + removed) of RawText() replaced by raw (U+2029 between
    // lines), keeping the view in place; the caret ends after it when
    // caretAfter.
    void ReplaceRawRange(int start, int removed, const QString &raw, bool caretAfter = false);
    // The joins of the long lines (document positions, for the view's parts).
    const TLineJoins &Joins() const { return *m_joins; }
    // The line length from which lines are cut, and their pieces' length
    // (tests make them small).
    void SetLongLineSizes(int longLine, int chunk);

signals:
    // The caret moved to another column or line; raised after the change that
    // moved it has been handled, never from inside it.
    void OnSelectionChange(THTMLEdit *sender);
    // Before the editor handles a key; a handler that sets *handled keeps
    // the editor from seeing it.
    void OnKeyDown(QKeyEvent *event, bool *handled);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void SetOverwrite(bool on);
    void ToggleInsertKey(bool shiftOrCtrl);
    void TypeOverCorrection();
    void ScheduleCaretWatch();
    void CaretWatch();
    void SelectOffsets(int anchor, int end);
    int OffsetToRaw(int offset) const;
    int RawToOffset(int raw) const;
    // The document's [from, to) replaced by raw (any line ends), its long
    // lines cut as they go in.
    void ReplacePositions(int from, int to, const QString &raw, bool caretAfter);
    // The whole text set anew, its long lines cut.
    void LoadRaw(const QString &raw);
    // Cuts and joins the pieces of long lines the last edits changed.
    void TidyJoins();
    // Empties Qt's own undo stack, which holds edits of joins.
    void ForgetQtUndo();
    // A caret key on a cut line, done on the line's own text.
    bool JoinedLineKey(QKeyEvent *event);

    TLineJoins *m_joins = nullptr;
    bool m_tidyPending = false;
    bool m_forgetUndoPending = false;

    bool m_overwrite = false;
    bool m_typeOverBusy = false;
    bool m_caretWatchPending = false;
    int m_lastCaretColumn = 0;
    int m_lastCaretLine = 0;
    int m_lastCaretOffset = 0;
    bool m_swallowNextChar = false;
    mutable QString m_rawText;
    mutable bool m_rawTextValid = false;
};
