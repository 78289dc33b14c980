// Syntax colouring of a source editor: the classes of syntax_rules mapped to
// formats readable on the editor's background.
#pragma once

#include "editor_core/syntax_rules.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPair>
#include <QPointer>
#include <QTextCharFormat>
#include <QTimer>

#include <array>
#include <vector>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;
class THTMLEdit;

// Colours the lines of one document through their layouts' formats, each
// line from the state the line before it ended in (kept as the block's user
// state). The end states of all lines are followed (in short slices while
// the user does not type, and from an edit while they change); colours are
// given only to the lines the editor shows and a screen either side, when
// they are shown, so a long page keeps no formats or layouts for the lines
// nobody has looked at.
class TSyntaxHighlighter : public QObject
{
    Q_OBJECT

public:
    explicit TSyntaxHighlighter(QObject *parent);
    ~TSyntaxHighlighter() override;

    // Colours document (none: takes the colours off the one coloured now).
    void setDocument(QTextDocument *document);
    // The editor showing the document, whose shown lines are coloured
    // before each paint; without one every line is coloured.
    void SetView(QPlainTextEdit *view);
    QTextDocument *document() const { return m_doc; }

    TSyntaxKind Kind() const { return m_kind; }
    void SetKind(TSyntaxKind kind);
    // Picks the light or dark palette by the background's lightness.
    void SetBackground(const QColor &background);
    const QTextCharFormat &Format(TSyntaxClass c) const { return m_formats[size_t(c)]; }

    // Colours the document anew: the shown lines at once; the end states of
    // the rest follow in short slices from the event loop, so a long page
    // opens without waiting.
    void Restart();
    // Whether the end state of every line is known (no slice is pending).
    bool Complete() const { return !m_slices.isActive(); }
    // Follows every line's end state and colours every line at once.
    void Finish();
    // Lines whose colours are those of the text now (for the tests).
    int ColouredLines() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Changed(int position, int removed, int added);
    // The lines coloured now: those in view and a screen either side.
    QPair<int, int> ShownBlocks() const;
    // Colours the shown lines that do not have the colours of their text.
    void ColourShown();
    // Follows the end states through line `last`.
    void KnowStatesThrough(int last);
    // Reads one line from the state `start`, giving it its colours when
    // colour is set; returns its end state.
    int ReadBlock(QTextBlock &block, int start, bool colour);
    // Whether block (number n) has the colours of its text and state.
    bool IsCurrent(const QTextBlock &block, int n) const;
    int StartState(const QTextBlock &block) const;
    void ClearFormats();
    void NextSlice();

    QPointer<QTextDocument> m_doc;
    QPointer<QPlainTextEdit> m_view;
    bool m_busy = false;       // our own format changes are not edits
    QElapsedTimer m_sinceEdit; // slices wait while the user types
    TSyntaxKind m_kind = TSyntaxKind::Html;
    bool m_dark = false;
    std::array<QTextCharFormat, size_t(TSyntaxClass::Count)> m_formats;
    std::vector<TSyntaxClass> m_classes; // reused for every line
    // The end states of the lines up to this number are those of the text now.
    int m_statesThrough = -1;
    int m_blockCount = 0;
    // Colours given before the last restart (another kind or palette) are stale.
    quint32 m_generation = 1;
    QTimer m_slices;
};

// Switches colouring of editor on or off, for documents of kind, in colours
// readable on background. Changes nothing that is already so.
void ApplySyntaxColouring(THTMLEdit *editor, bool on, const QColor &background);
void SetSyntaxKind(THTMLEdit *editor, TSyntaxKind kind);
// The editor's highlighter, or null while colouring is off.
TSyntaxHighlighter *SyntaxHighlighterOf(const THTMLEdit *editor);
