#include "editor/syntax_highlighter.h"

#include "buffer/line_joins.h"
#include "editor/htmledit.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// The colour of each class on a light and on a dark background; Plain keeps
// the user's text colour.
struct TClassColours {
    TSyntaxClass cls;
    QRgb light;
    QRgb dark;
    bool bold;
    bool italic;
};

constexpr TClassColours kColours[] = {
    {TSyntaxClass::Tag, 0x000080, 0x7FB4FF, true, false},
    {TSyntaxClass::AttributeName, 0x7F0055, 0xE6A0F0, false, false},
    {TSyntaxClass::AttributeValue, 0x0000C8, 0xFFD27F, false, false},
    {TSyntaxClass::Entity, 0x8B4500, 0xFF9F5F, false, false},
    {TSyntaxClass::Comment, 0x3F7F3F, 0x8FCF8F, false, true},
    {TSyntaxClass::Keyword, 0x00007F, 0x82AAFF, true, false},
    {TSyntaxClass::String, 0xA31515, 0xF0A070, false, false},
    {TSyntaxClass::Number, 0x098658, 0xB5CEA8, false, false},
    {TSyntaxClass::Variable, 0x6A0DAD, 0xD7A8FF, false, false},
    {TSyntaxClass::Selector, 0x800000, 0xFFB080, true, false},
    {TSyntaxClass::Property, 0x0451A5, 0x9CDCFE, false, false},
    {TSyntaxClass::Delimiter, 0xC00000, 0xFF6060, true, false},
};

// Lines read for their end state per step of a slice, and how long a slice
// may take: short enough not to delay a keystroke. A key that comes during
// a slice waits for its end; at 4 ms that was the slowest keys on a page of
// 200 MB, whose states are still being followed at each pause in typing.
constexpr int kSliceBlocks = 50;
constexpr int kSliceMs = 1;
// An edit follows the end states it changes this many lines past the view
// at once; the rest of the page follows in slices.
constexpr int kFollowAtOnce = 2000;
// Longer lines (minified pages) keep the plain colour: laying out a line of
// megabytes split into thousands of coloured runs would slow every keystroke
// on it. Their end state is still read, so the lines after them are right.
constexpr qsizetype kLongestColouredLine = 20000;
// Slices wait this long after the last edit: typing is never slowed by them.
constexpr int kQuietMs = 300;

// Kept on a coloured line: the state it was coloured from, under which
// palette and kind. A line without it has no colours of ours.
struct TColoured : QTextBlockUserData {
    quint32 generation = 0; // 0: an edit touched the line since
    int from = 0;
};

TColoured *ColouredData(const QTextBlock &block)
{
    return static_cast<TColoured *>(block.userData());
}

} // namespace

TSyntaxHighlighter::TSyntaxHighlighter(QObject *parent) : QObject(parent)
{
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &TSyntaxHighlighter::NextSlice);
    SetBackground(Qt::white);
}

TSyntaxHighlighter::~TSyntaxHighlighter()
{
    ClearFormats();
}

void TSyntaxHighlighter::setDocument(QTextDocument *document)
{
    if (m_doc == document)
        return;
    if (m_doc) {
        disconnect(m_doc, nullptr, this, nullptr);
        ClearFormats();
    }
    m_doc = document;
    if (m_doc)
        connect(m_doc, &QTextDocument::contentsChange, this, &TSyntaxHighlighter::Changed);
    Restart();
}

void TSyntaxHighlighter::SetView(QPlainTextEdit *view)
{
    if (m_view)
        m_view->viewport()->removeEventFilter(this);
    m_view = view;
    if (m_view)
        m_view->viewport()->installEventFilter(this);
    ColourShown();
}

bool TSyntaxHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    // Before the view paints, what it is about to show gets its colours.
    if (event->type() == QEvent::Paint && m_view && watched == m_view->viewport())
        ColourShown();
    return QObject::eventFilter(watched, event);
}

void TSyntaxHighlighter::ClearFormats()
{
    if (!m_doc)
        return;
    m_slices.stop();
    const bool busy = std::exchange(m_busy, true);
    // Only lines carrying our mark have formats: asking the others for their
    // layout would make one for each.
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        b.setUserState(-1);
        if (!b.userData())
            continue;
        b.setUserData(nullptr);
        if (!b.layout()->formats().isEmpty()) {
            b.layout()->clearFormats();
            m_doc->markContentsDirty(b.position(), b.length());
        }
    }
    m_statesThrough = -1;
    m_busy = busy;
}

void TSyntaxHighlighter::Changed(int position, int, int added)
{
    if (m_busy || !m_doc)
        return;
    m_sinceEdit.start();
    const int count = m_doc->blockCount();
    const int delta = count - m_blockCount;
    m_blockCount = count;
    QTextBlock block = m_doc->findBlock(std::max(0, position));
    // A piece's state depends on the start of the piece after it.
    if (const TLineJoins *joins = TLineJoins::Of(m_doc); joins && joins->IsContinuation(block))
        block = block.previous();
    const int first = block.blockNumber();
    const QTextBlock lastBlock = m_doc->findBlock(std::min(position + added, m_doc->characterCount() - 1));
    const int last = std::max(first, lastBlock.blockNumber());
    // The lines the edit touched lose their colours' claim.
    const QTextBlock afterLast = m_doc->findBlockByNumber(last).next();
    for (QTextBlock b = block; b.isValid() && b != afterLast; b = b.next())
        if (TColoured *data = ColouredData(b))
            data->generation = 0;
    if (m_statesThrough < first - 1) {
        // The edit lies past the known states: it changes none of them.
        ColourShown();
        return;
    }
    // The states after the edit were right before it (moved by the lines it
    // added or removed); following from the edit stops where a line ends as
    // it did before.
    const int keptThrough = m_statesThrough + delta;
    const auto [shownFirst, shownLast] = ShownBlocks();
    const int bound = std::max(first, shownLast) + kFollowAtOnce;
    const bool busy = std::exchange(m_busy, true);
    int state = StartState(block);
    int n = first;
    m_statesThrough = first - 1;
    for (; block.isValid(); block = block.next(), ++n) {
        // A new text or a long paste is followed only a little past the view.
        if (n > bound || (n > last && n > keptThrough))
            break;
        const int before = block.userState();
        state = ReadBlock(block, state, n >= shownFirst && n <= shownLast);
        m_statesThrough = n;
        if (n > last && state == before) {
            m_statesThrough = std::max(n, keptThrough);
            break;
        }
    }
    m_busy = busy;
    if (m_statesThrough < count - 1)
        m_slices.start(0);
    // The rest of the view is coloured as it is painted (the viewport's
    // paint event), not at each keystroke as well.
    if (!m_view)
        ColourShown();
}

int TSyntaxHighlighter::StartState(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    return previous.isValid() ? previous.userState() : -1;
}

bool TSyntaxHighlighter::IsCurrent(const QTextBlock &block, int n) const
{
    const TColoured *data = ColouredData(block);
    return data && data->generation == m_generation && n - 1 <= m_statesThrough && data->from == StartState(block);
}

QPair<int, int> TSyntaxHighlighter::ShownBlocks() const
{
    const int count = m_doc ? m_doc->blockCount() : 0;
    if (!m_view)
        return {0, count - 1};
    // A line of the view shows at most one line of the text, so a screen's
    // worth of lines from the first one shown covers the view. The plain
    // text view's scroll bar counts the lines laid out, from the top one
    // shown (a look-up in the document's line counts, where asking for the
    // position at the view's corner lays out and hit-tests at each paint).
    const int top = m_view->verticalScrollBar()->value();
    const int first = std::max(0, m_view->document()->findBlockByLineNumber(top).blockNumber());
    const int screen = m_view->viewport()->height() / std::max(1, m_view->fontMetrics().lineSpacing()) + 1;
    return {std::max(0, first - screen), std::min(count - 1, first + 2 * screen)};
}

void TSyntaxHighlighter::KnowStatesThrough(int last)
{
    if (!m_doc || m_statesThrough >= last)
        return;
    QTextBlock block = m_doc->findBlockByNumber(m_statesThrough + 1);
    int state = StartState(block);
    for (; block.isValid() && m_statesThrough < last; block = block.next()) {
        state = ReadBlock(block, state, false);
        ++m_statesThrough;
    }
}

void TSyntaxHighlighter::ColourShown()
{
    if (!m_doc || m_busy)
        return;
    const auto [first, last] = ShownBlocks();
    if (last < first)
        return;
    const bool busy = std::exchange(m_busy, true);
    KnowStatesThrough(last);
    QTextBlock block = m_doc->findBlockByNumber(first);
    for (int n = first; n <= last && block.isValid(); ++n, block = block.next())
        if (!IsCurrent(block, n))
            ReadBlock(block, StartState(block), true);
    m_busy = busy;
}

int TSyntaxHighlighter::ReadBlock(QTextBlock &block, int start, bool colour)
{
    const QString text = block.text();
    const qsizetype n = text.size();
    // The pieces of a very long line are read as one line: the state runs
    // on across each join, and so does a step that a join cuts.
    const TLineJoins *joins = TLineJoins::Of(m_doc);
    const bool continues = joins && joins->ContinuesOnNext(block);
    const bool piece = continues || (joins && joins->IsContinuation(block));
    QString following;
    for (QTextBlock b = block; continues && following.size() < 4096 && joins->ContinuesOnNext(b);) {
        b = b.next();
        following += b.text();
    }
    if (m_classes.size() < size_t(n + following.size()))
        m_classes.resize(size_t(n + following.size()) + 256);
    const int state = piece ? ClassifyPiece(text, following, start, m_kind, m_classes.data())
                            : ClassifyLine(text, start, m_kind, m_classes.data());
    block.setUserState(state);
    if (!colour)
        return state;
    // One format range per run of a class; a line cut into pieces for its
    // length is longer than kLongestColouredLine too.
    QList<QTextLayout::FormatRange> ranges;
    qsizetype at = n > kLongestColouredLine || piece ? n : 0;
    while (at < n) {
        const TSyntaxClass c = m_classes[size_t(at)];
        qsizetype stop = at + 1;
        while (stop < n && m_classes[size_t(stop)] == c)
            ++stop;
        if (c != TSyntaxClass::Plain)
            ranges.append({int(at), int(stop - at), m_formats[size_t(c)]});
        at = stop;
    }
    TColoured *data = ColouredData(block);
    // A line never coloured and plain still has no layout: none is made.
    if (data || !ranges.isEmpty()) {
        QTextLayout *layout = block.layout();
        if (layout->formats() != ranges) {
            layout->setFormats(ranges);
            // The line's text, not its end: marking the end too would have
            // the next line laid out again for nothing.
            m_doc->markContentsDirty(block.position(), std::max(1, block.length() - 1));
        }
    }
    if (!data) {
        data = new TColoured;
        block.setUserData(data);
    }
    data->generation = m_generation;
    data->from = start;
    return state;
}

void TSyntaxHighlighter::Restart()
{
    ++m_generation;
    m_statesThrough = -1;
    if (!m_doc) {
        m_slices.stop();
        return;
    }
    m_blockCount = m_doc->blockCount();
    ColourShown();
    if (m_statesThrough < m_blockCount - 1)
        m_slices.start(0);
    else
        m_slices.stop();
}

void TSyntaxHighlighter::NextSlice()
{
    QTextDocument *doc = m_doc;
    if (doc && m_sinceEdit.isValid() && m_sinceEdit.elapsed() < kQuietMs) {
        m_slices.start(int(kQuietMs - m_sinceEdit.elapsed()) + 1);
        return;
    }
    m_slices.setInterval(0);
    QElapsedTimer clock;
    clock.start();
    const bool busy = std::exchange(m_busy, true);
    while (doc && m_statesThrough < doc->blockCount() - 1 && clock.elapsed() < kSliceMs)
        KnowStatesThrough(std::min(m_statesThrough + kSliceBlocks, doc->blockCount() - 1));
    m_busy = busy;
    if (!doc || m_statesThrough >= doc->blockCount() - 1)
        m_slices.stop();
}

void TSyntaxHighlighter::Finish()
{
    m_slices.stop();
    if (!m_doc)
        return;
    const bool busy = std::exchange(m_busy, true);
    KnowStatesThrough(m_doc->blockCount() - 1);
    int n = 0;
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next(), ++n)
        if (!IsCurrent(block, n))
            ReadBlock(block, StartState(block), true);
    m_busy = busy;
}

int TSyntaxHighlighter::ColouredLines() const
{
    int coloured = 0;
    int n = 0;
    if (m_doc)
        for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next(), ++n)
            coloured += IsCurrent(block, n) ? 1 : 0;
    return coloured;
}

void TSyntaxHighlighter::SetKind(TSyntaxKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Restart();
}

void TSyntaxHighlighter::SetBackground(const QColor &background)
{
    // Relative luminance, as contrast is judged: yellow is light, navy dark.
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double luminance = 0.2126 * lin(background.redF()) + 0.7152 * lin(background.greenF())
                             + 0.0722 * lin(background.blueF());
    const bool dark = luminance < 0.18;
    if (dark == m_dark && m_formats[size_t(TSyntaxClass::Tag)].hasProperty(QTextFormat::ForegroundBrush))
        return;
    m_dark = dark;
    for (const TClassColours &c : kColours) {
        QTextCharFormat f;
        f.setForeground(QColor::fromRgb(dark ? c.dark : c.light));
        if (c.bold)
            f.setFontWeight(QFont::Bold);
        f.setFontItalic(c.italic);
        m_formats[size_t(c.cls)] = f;
    }
    Restart();
}

TSyntaxHighlighter *SyntaxHighlighterOf(const THTMLEdit *editor)
{
    return editor ? editor->findChild<TSyntaxHighlighter *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ApplySyntaxColouring(THTMLEdit *editor, bool on, const QColor &background)
{
    if (!editor)
        return;
    TSyntaxHighlighter *h = SyntaxHighlighterOf(editor);
    if (!on) {
        delete h; // takes its formats off the document
        return;
    }
    if (!h) {
        h = new TSyntaxHighlighter(editor);
        h->SetKind(editor->property("vellomySyntaxKind").isValid()
                       ? TSyntaxKind(editor->property("vellomySyntaxKind").toInt()) : TSyntaxKind::Html);
        h->SetBackground(background);
        h->SetView(editor);
        h->setDocument(editor->document());
        return;
    }
    h->SetBackground(background);
}

void SetSyntaxKind(THTMLEdit *editor, TSyntaxKind kind)
{
    if (!editor)
        return;
    // Kept on the editor so that colouring switched on later knows it.
    editor->setProperty("vellomySyntaxKind", int(kind));
    if (TSyntaxHighlighter *h = SyntaxHighlighterOf(editor)) {
        // A new text follows: colour it from its start again (a new kind
        // restarts by itself).
        if (h->Kind() == kind)
            h->Restart();
        else
            h->SetKind(kind);
    }
}
