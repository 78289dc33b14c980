/*
 * Fills the work panel's "Hledání" page as a search runs. Begin resets it, AddFile queues each
 * file's hits, and a 150 ms single-shot timer batches them into a tree sorted by path. Finish
 * flushes what is left and enables the replace button. Retire clears everything once a replacement
 * has changed the files. m_files maps each path to its hits for Chosen and Activated, while the
 * tree items carry the path, hit index, match position and replacement in custom roles.
 * THitDelegate draws hit rows with the match marked. Double-click and Enter both end in Activated,
 * which emits HitActivated.
 */
#include "search_ui/search_results_page.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Custom item data roles, numbered from Qt::UserRole + 1 so they do not collide with Qt's own
// roles.
enum TRole {
    PathRole = Qt::UserRole + 1, // file items: the file's path
    HitRole,                     // hit items: the index of the hit in its file
    MarkStartRole,               // where the match starts in the shown text
    MarkLengthRole,
    ReplacementRole,             // replace mode: what takes the match's place
};

// Draws a hit's line with the match marked: on yellow when searching, struck
// through beside its replacement when replacing.
class THitDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only hit items carry MarkStartRole, so file items take the default painting.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Draws the standard item background and selection with the text cleared, then paints the
        // text itself piece by piece.
        if (!index.data(MarkStartRole).isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // Keeps 2 pixels of space on each side of the text area.
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
        const int start = index.data(MarkStartRole).toInt();
        const int length = index.data(MarkLengthRole).toInt();
        const QVariant replacement = index.data(ReplacementRole);
        const bool selected = opt.state & QStyle::State_Selected;
        const QColor ink = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);

        painter->save();
        painter->setClipRect(r);
        int x = r.left();
        // Draws one string from x, optionally on a coloured box and struck through, then moves x
        // right by its width.
        const auto piece = [&](const QString &s, const QColor &background, bool strike) {
            // Pieces that would start past the right edge are skipped. A piece that only crosses
            // the edge is cut off by the clip rectangle.
            if (s.isEmpty() || x > r.right())
                return;
            QFont f = opt.font;
            f.setStrikeOut(strike);
            painter->setFont(f);
            const QFontMetrics fm(f);
            const int w = fm.horizontalAdvance(s);
            const QRect box(x, r.top() + 1, w, r.height() - 2);
            if (background.isValid()) {
                painter->fillRect(box, background);
                painter->setPen(Qt::black);
            } else {
                painter->setPen(ink);
            }
            painter->drawText(QRect(x, r.top(), w, r.height()), Qt::AlignVCenter | Qt::AlignLeft, s);
            x += w;
        };
        // For example, with text "12: foo bar", start 4 and length 3, "12: " is drawn plain, "foo"
        // is marked, and " bar" follows. In replace mode, "foo" is struck through on red and
        // followed by its replacement on green.
        piece(text.left(start), {}, false);
        if (replacement.isValid()) {
            piece(text.mid(start, length), QColor(0xf4, 0xb6, 0xb6), true);
            piece(replacement.toString(), QColor(0xb9, 0xe8, 0xb0), false);
        } else {
            piece(text.mid(start, length), QColor(0xff, 0xe0, 0x60), false);
        }
        piece(text.mid(start + length), {}, false);
        painter->restore();
    }
};

// Enter on a hit opens it, as a double-click does.
class TEnterFilter : public QObject
{
public:
    // The filter is parented to the tree, so it is deleted with the tree.
    TEnterFilter(QTreeWidget *tree, std::function<void(QTreeWidgetItem *)> open)
        : QObject(tree), m_tree(tree), m_open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            // Returning true consumes the key, so the tree does not also handle Enter itself.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tree->currentItem()) {
                m_open(m_tree->currentItem());
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QTreeWidget *m_tree;
    std::function<void(QTreeWidgetItem *)> m_open;
};

} // namespace

TSearchResultsPage::TSearchResultsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchResultsPage"));
    auto *layout = new QVBoxLayout(this);
    Summary = new QLabel(this);
    Summary->setWordWrap(true);
    Summary->setAccessibleName(QStringLiteral("Výsledek hledání"));
    layout->addWidget(Summary);

    Results = new QTreeWidget(this);
    Results->setObjectName(QStringLiteral("SearchResults"));
    Results->setAccessibleName(QStringLiteral("Nalezené výskyty"));
    Results->setHeaderHidden(true);
    Results->setUniformRowHeights(true);
    Results->setItemDelegate(new THitDelegate(Results));
    Results->setTextElideMode(Qt::ElideRight);
    layout->addWidget(Results, 1);

    auto *bottom = new QHBoxLayout;
    Progress = new QProgressBar(this);
    Progress->setAccessibleName(QStringLiteral("Průběh hledání"));
    Progress->setTextVisible(false);
    Progress->setMaximumHeight(14);
    StopButton = new QPushButton(QStringLiteral("Zastavit"), this);
    StopButton->setAccessibleName(StopButton->text());
    ReplaceButton = new QPushButton(QStringLiteral("&Nahradit označené"), this);
    ReplaceButton->setAccessibleName(QStringLiteral("Nahradit označené"));
    ReplaceButton->setToolTip(QStringLiteral("Provede nahrazení zaškrtnutých výskytů"));
    bottom->addWidget(Progress, 1);
    bottom->addWidget(StopButton);
    layout->addLayout(bottom);
    layout->addWidget(ReplaceButton);
    Progress->hide();
    StopButton->hide();
    ReplaceButton->hide();

    // Files are added to the list a few times a second, not one by one: a
    // tree view lays out its rows again for every expanded item.
    m_flushTimer = new QTimer(this);
    // Being single-shot, the timer fires once per batch. AddFile only starts it when it is not
    // already running, so there is at most one flush per 150 ms.
    m_flushTimer->setSingleShot(true);
    m_flushTimer->setInterval(150);
    connect(m_flushTimer, &QTimer::timeout, this, &TSearchResultsPage::Flush);
    connect(StopButton, &QPushButton::clicked, this, &TSearchResultsPage::StopRequested);
    connect(ReplaceButton, &QPushButton::clicked, this, &TSearchResultsPage::ReplaceRequested);
    connect(Results, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { Activated(item); });
    // Double-click and Enter both go through Activated, so they act alike on file and hit items.
    Results->installEventFilter(new TEnterFilter(Results, [this](QTreeWidgetItem *item) { Activated(item); }));
}

// The progress bar starts in busy mode (range 0..0) until SetProgress gives a total. The replace
// button stays disabled until Finish.
void TSearchResultsPage::Begin(const QString &caption, bool replaceMode, const QString &baseFolder)
{
    m_replace = replaceMode;
    m_base = baseFolder;
    m_files.clear();
    m_pending.clear();
    Results->clear();
    Summary->setText(caption);
    Progress->setRange(0, 0);
    Progress->show();
    StopButton->show();
    StopButton->setEnabled(true);
    ReplaceButton->setVisible(replaceMode);
    ReplaceButton->setEnabled(false);
}

void TSearchResultsPage::AddFile(const TFileHits &file)
{
    // Files are recorded at once in m_files but only reach the tree at the next Flush.
    m_files.insert(file.path, file);
    m_pending << file;
    if (!m_flushTimer->isActive())
        m_flushTimer->start();
}

// Also called from Finish, so stopping the timer here prevents a second, empty flush later.
void TSearchResultsPage::Flush()
{
    m_flushTimer->stop();
    if (m_pending.isEmpty())
        return;
    Results->setUpdatesEnabled(false);
    // std::exchange empties m_pending before the loop, so the loop works on its own copy of the
    // batch.
    for (const TFileHits &file : std::exchange(m_pending, {})) {
        // Files keep the order of their paths, whichever thread found them first.
        int lo = 0, hi = Results->topLevelItemCount();
        // A lower-bound binary search over the sorted top-level paths. For example, with "a" and
        // "c" in the tree, "b" gets lo = 1 and goes between them.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (Results->topLevelItem(mid)->data(0, PathRole).toString() < file.path)
                lo = mid + 1;
            else
                hi = mid;
        }
        Results->insertTopLevelItem(lo, FileItemFor(file));
    }
    // Expanding once per batch, with updates turned off, keeps the layout work to one pass per
    // flush.
    Results->expandAll();
    Results->setUpdatesEnabled(true);
}

// Builds a file item and one child per hit. In replace mode all items start ticked, and the file
// item's tick follows its children.
QTreeWidgetItem *TSearchResultsPage::FileItemFor(const TFileHits &file) const
{
    // The trailing slash is needed so that base "/w" does not claim "/w2/x". For example,
    // "/w/src/a.php" with 3 hits shows as "src/a.php (3)".
    const QString shown = !m_base.isEmpty() && file.path.startsWith(m_base + u'/')
                              ? QDir(m_base).relativeFilePath(file.path)
                              : QDir::toNativeSeparators(file.path);
    auto *top = new QTreeWidgetItem;
    top->setText(0, QStringLiteral("%1 (%2)").arg(shown).arg(file.hits.size()));
    top->setToolTip(0, file.path);
    top->setData(0, PathRole, file.path);
    QFont bold = Results->font();
    bold.setBold(true);
    top->setFont(0, bold);
    if (m_replace) {
        top->setFlags(top->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        top->setCheckState(0, Qt::Checked);
    }
    for (int k = 0; k < file.hits.size(); ++k) {
        const TLineHit &h = file.hits[k];
        const QString prefix = QStringLiteral("%1: ").arg(h.line + 1);
        // The panel is narrow: indentation goes, and a long start of the line
        // gives way to the match.
        QString preview = h.preview;
        int column = h.previewColumn;
        qsizetype lead = 0;
        // Only whitespace before the match is removed, and column moves left by the same count.
        while (lead < column && preview[lead].isSpace())
            ++lead;
        preview.remove(0, lead);
        column -= int(lead);
        // For example, column 50 keeps the preview from index 30 with "…" in front, so the match
        // now starts at 1 + 20 = 21.
        if (column > 30) {
            preview = QStringLiteral("…") + preview.mid(column - 20);
            column = 21;
        }
        // One tab becomes one space, so the column computed above still points at the match.
        preview.replace(u'\t', u' ');
        auto *item = new QTreeWidgetItem(top);
        item->setText(0, prefix + preview);
        item->setToolTip(0, h.preview.trimmed());
        item->setData(0, HitRole, k);
        item->setData(0, MarkStartRole, int(prefix.size()) + column);
        item->setData(0, MarkLengthRole, h.previewLength);
        if (m_replace) {
            item->setData(0, ReplacementRole, h.replacement);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
        }
    }
    return top;
}

// A negative total puts the bar back into busy mode.
void TSearchResultsPage::SetProgress(int done, int total)
{
    if (total < 0) {
        Progress->setRange(0, 0);
        return;
    }
    // A total of 0 becomes a range of 0..1, because 0..0 would put the bar into busy mode instead
    // of showing it finished.
    Progress->setRange(0, std::max(total, 1));
    Progress->setValue(done);
}

void TSearchResultsPage::Finish(const QString &summary)
{
    // Flushes first, so every pending file is in the tree before the count below decides whether
    // replacing is possible.
    Flush();
    Summary->setText(summary);
    Progress->hide();
    StopButton->hide();
    ReplaceButton->setEnabled(m_replace && Results->topLevelItemCount() > 0);
}

// Stopping the timer and clearing m_pending keeps files queued before the replacement from showing
// up in the emptied list.
void TSearchResultsPage::Retire(const QString &summary)
{
    m_files.clear();
    m_pending.clear();
    m_flushTimer->stop();
    Results->clear();
    Summary->setText(summary);
    ReplaceButton->hide();
}

// One entry per file item, in tree order, which is sorted by path.
QList<TSearchResultsPage::TChosen> TSearchResultsPage::Chosen() const
{
    QList<TChosen> chosen;
    for (int i = 0; i < Results->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = Results->topLevelItem(i);
        TChosen c;
        c.file = m_files.value(top->data(0, PathRole).toString());
        // The ticks are sized by the file's hit count and indexed by each child's HitRole, so they
        // line up with file.hits.
        c.ticked.resize(c.file.hits.size());
        for (int k = 0; k < top->childCount(); ++k) {
            QTreeWidgetItem *hit = top->child(k);
            c.ticked[hit->data(0, HitRole).toInt()] = hit->checkState(0) == Qt::Checked;
        }
        chosen << c;
    }
    return chosen;
}

QTreeWidgetItem *TSearchResultsPage::FileItem(const QString &path) const
{
    for (int i = 0; i < Results->topLevelItemCount(); ++i) {
        if (Results->topLevelItem(i)->data(0, PathRole).toString() == path)
            return Results->topLevelItem(i);
    }
    return nullptr;
}

// Activating a file item opens its first hit, while a hit item opens its own. Paths not in m_files
// and files with no hits are ignored.
void TSearchResultsPage::Activated(QTreeWidgetItem *item)
{
    if (!item)
        return;
    QTreeWidgetItem *top = item->parent() ? item->parent() : item;
    const QString path = top->data(0, PathRole).toString();
    const auto file = m_files.constFind(path);
    if (file == m_files.cend() || file->hits.isEmpty())
        return;
    // QList::value returns a default-constructed TLineHit if k is out of range.
    const int k = item->parent() ? item->data(0, HitRole).toInt() : 0;
    emit HitActivated(path, file->hits.value(k));
}
