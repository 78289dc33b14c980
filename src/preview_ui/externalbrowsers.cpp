/*
 * Keeps a user-edited list of external browsers and opens the active document in one of them.
 * TForm7 edits the list in a grid: each change is made on the QList<TBrowser> that Browsers()
 * takes from the grid and is shown again through SetBrowsers, which puts a flagged placeholder row
 * in place of an empty list. The file is read again on every show and written only by OK.
 * ExternalPreview reads the same file and either starts the only browser directly or fills a popup
 * of at most five entries, whose actions pass their index to StartPreviewBrowser.
 */
#include "preview_ui/externalbrowsers.h"

#include "shell/dialogs.h"
#include "shell/program_windows.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy_writer.h"
#include "io/io_error.h"
#include "preview_ui/php_preview.h"

#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString &Placeholder()
{
    // "prohližeč" is the program's own spelling, kept as users know it.
    static const QString text = QStringLiteral("Není určen žádný externí prohližeč");
    return text;
}

// Holds the paths of the entries in the last popup shown, index k for action k; ExternalPreview
// refills it each time.
QStringList &BrowserPaths()
{
    static QStringList paths;
    return paths;
}

// Kept in a QPointer, so it reads null again if the menu is deleted, and PreviewPopup then makes a
// new one.
QPointer<QMenu> &PopupStore()
{
    static QPointer<QMenu> menu;
    return menu;
}

// The working copy is waited for before ExternalTarget. For a PHP page, ExternalTarget starts the
// server and returns its URL; for any other page it returns the working copy's path. An empty
// target means the PHP server failed and the user has already been told. The browser then starts
// detached, in its own program's folder.
void StartBrowser(const QString &program)
{
    if (!Docs.HasDocuments())
        return;
    // The browser reads the working copy itself: whole, with a big page's
    // journal folded in.
    WorkingCopyWriter::Wait(Docs.ActiveFile());
    // A PHP page goes through PHP's server, like the embedded preview.
    const QString target = PhpPreview::ExternalTarget(Docs.ActiveFile());
    if (target.isEmpty())
        return;
    // A browser removed or moved since it was listed is said, not ignored.
    const QString runnable = BrowserList::RunnableProgram(program);
    // A program that RunnableProgram cannot resolve is reported under the name as it was listed.
    if (runnable.isEmpty()) {
        Dialogs().Information(QStringLiteral("Prohlížeč nelze spustit: program „%1“ neexistuje.").arg(program));
        return;
    }
    // An argument list, never a shell line: paths with spaces stay whole.
    if (!QProcess::startDetached(runnable, {target}, QFileInfo(runnable).absolutePath()))
        Dialogs().Information(QStringLiteral("Prohlížeč „%1“ se nepodařilo spustit.").arg(program));
}

QPushButton *Button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    return b;
}

} // namespace

// The dialog stays above other windows. The two groups create every control that ConnectControls
// connects, so they have to be built first.
TForm7::TForm7(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Externí Prohlížeče"));
    setAccessibleName(windowTitle());
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(BuildBrowserList());
    outer->addWidget(BuildNewBrowser());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BrowserOk = Button(QStringLiteral("OK"), this);
    Browsercancel = Button(QStringLiteral("Storno"), this);
    buttons->addWidget(BrowserOk);
    buttons->addWidget(Browsercancel);
    outer->addLayout(buttons);
    ConnectControls();
}

// The group of the listed browsers with the buttons that order and remove them.
QGroupBox *TForm7::BuildBrowserList()
{
    auto *listBox = new QGroupBox(QStringLiteral("Seznam Prohlížečů (K dispozici pouze prvních pět)"), this);
    auto *listLayout = new QGridLayout(listBox);
    // Starts with one row, so the grid is never empty; SetBrowsers sets the real row count when
    // the dialog is shown.
    StringGrid1 = new QTableWidget(1, 2, listBox);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Název Prohlížeče"), QStringLiteral("Cesta")});
    StringGrid1->setColumnWidth(0, 176);
    StringGrid1->setColumnWidth(1, 227);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setAccessibleName(listBox->title());
    StringGrid1->setMinimumSize(420, 140);
    browserup = Button(QStringLiteral("Nahoru"), listBox);
    Browserdown = Button(QStringLiteral("Dolů"), listBox);
    Browserdelete = Button(QStringLiteral("Odebrat"), listBox);
    listLayout->addWidget(StringGrid1, 0, 0, 4, 1);
    listLayout->addWidget(browserup, 0, 1);
    listLayout->addWidget(Browserdown, 1, 1);
    listLayout->addWidget(Browserdelete, 2, 1);
    return listBox;
}

// The group that adds a browser: its name, its program and "Uložit".
QGroupBox *TForm7::BuildNewBrowser()
{
    auto *addBox = new QGroupBox(QStringLiteral("Přidat Nový Externí Prohlížeč"), this);
    auto *addLayout = new QGridLayout(addBox);
    LabeledEdit1 = new QLineEdit(addBox);
    LabeledEdit1->setAccessibleName(QStringLiteral("Název Prohlížeče"));
    LabeledEdit2 = new QLineEdit(addBox);
    LabeledEdit2->setAccessibleName(QStringLiteral("Cesta k Prohlížeči"));
    SpeedButton1 = new QToolButton(addBox);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Vybrat Prohlížeč"));
    SpeedButton1->setAccessibleName(SpeedButton1->toolTip());
    Browseradd = Button(QStringLiteral("Uložit"), addBox);
    addLayout->addWidget(new QLabel(QStringLiteral("Název Prohlížeče"), addBox), 0, 0);
    addLayout->addWidget(LabeledEdit1, 1, 0);
    addLayout->addWidget(new QLabel(QStringLiteral("Cesta k Prohlížeči"), addBox), 0, 1);
    addLayout->addWidget(LabeledEdit2, 1, 1);
    addLayout->addWidget(SpeedButton1, 1, 2);
    addLayout->addWidget(Browseradd, 1, 3);
    return addBox;
}

void TForm7::ConnectControls()
{
    // Only the row of the new current cell is used; -1, sent when no cell is current, keeps the
    // last row.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            CurrentBrowserRow = row;
    });
    connect(browserup, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(Browserdown, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    connect(Browserdelete, &QPushButton::clicked, this, &TForm7::BrowserdeleteClick);
    connect(Browseradd, &QPushButton::clicked, this, &TForm7::BrowseraddClick);
    connect(BrowserOk, &QPushButton::clicked, this, &TForm7::BrowserOkClick);
    connect(Browsercancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        TFileRequest r;
        r.title = QStringLiteral("Vybrat Prohlížeč");
        r.defaultExtension = QStringLiteral("exe");
        r.filter = QStringLiteral("Aplikace(*.exe)|*.exe|Všechny soubory(*.*)|*.*");
        // Index 2 selects the second filter, all files.
        r.filterIndex = 2; // programs here have no extension
        const QStringList chosen = Dialogs().GetOpenFileNames(r);
        if (!chosen.isEmpty())
            LabeledEdit2->setText(chosen.first());
    });
}

QList<TBrowser> TForm7::Browsers() const
{
    QList<TBrowser> list;
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        const QTableWidgetItem *name = StringGrid1->item(r, 0);
        const QTableWidgetItem *path = StringGrid1->item(r, 1);
        // The placeholder is recognised by the flag SetBrowsers puts on it, not by its text, and
        // only when it is the single row. Missing cells read as empty strings.
        if (r == 0 && StringGrid1->rowCount() == 1 && name && name->data(Qt::UserRole).toBool())
            return {}; // the placeholder of an empty list
        list.append({name ? name->text() : QString(), path ? path->text() : QString()});
    }
    return list;
}

void TForm7::SetBrowsers(const QList<TBrowser> &browsers)
{
    // Example: four browsers give four rows, while none gives one placeholder row flagged in
    // Qt::UserRole. Rows beyond the count are dropped, and every shown cell gets a new item.
    StringGrid1->setRowCount(std::max<qsizetype>(1, browsers.size()));
    if (browsers.isEmpty()) {
        auto *item = new QTableWidgetItem(Placeholder());
        item->setData(Qt::UserRole, true);
        StringGrid1->setItem(0, 0, item);
        StringGrid1->setItem(0, 1, new QTableWidgetItem);
    }
    for (int r = 0; r < browsers.size(); ++r) {
        StringGrid1->setItem(r, 0, new QTableWidgetItem(browsers[r].name));
        StringGrid1->setItem(r, 1, new QTableWidgetItem(browsers[r].path));
    }
    // With three rows and the third one current, deleting it leaves two rows, and the clamp moves
    // the current row to 1.
    CurrentBrowserRow = std::clamp(CurrentBrowserRow, 0, int(StringGrid1->rowCount()) - 1);
}

void TForm7::nactiprohlizecezesouboru()
{
    // A failed read is reported, but the grid is still filled from the value the result holds, and
    // the current row goes back to the top.
    const TReadResult<QList<TBrowser>> read = BrowserList::Read(BrowserList::FilePath());
    if (!read.ok())
        Dialogs().Information(read.message());
    CurrentBrowserRow = 0;
    SetBrowsers(read.value());
}

void TForm7::showEvent(QShowEvent *event)
{
    // The list is reloaded on every show, so edits left behind by Storno are gone the next time.
    nactiprohlizecezesouboru();
    QDialog::showEvent(event);
}

void TForm7::BrowseraddClick()
{
    // Both fields must hold more than spaces, yet the texts are stored untrimmed and added after
    // the last browser. The placeholder disappears because Browsers() returns no entry for it.
    if (LabeledEdit1->text().trimmed().isEmpty()) {
        Dialogs().Information(QStringLiteral("Musíte vyplnit pole Název Prohlížeče"));
        return;
    }
    if (LabeledEdit2->text().trimmed().isEmpty()) {
        Dialogs().Information(QStringLiteral("Musíte vyplnit pole Cesta k Prohlížeči"));
        return;
    }
    QList<TBrowser> list = Browsers();
    list.append({LabeledEdit1->text(), LabeledEdit2->text()});
    SetBrowsers(list);
    LabeledEdit1->clear();
    LabeledEdit2->clear();
}

void TForm7::BrowserdeleteClick()
{
    QList<TBrowser> list = Browsers();
    if (list.isEmpty() || CurrentBrowserRow < 0 || CurrentBrowserRow >= list.size())
        return;
    list.removeAt(CurrentBrowserRow);
    SetBrowsers(list);
}

void TForm7::MoveCurrent(int by)
{
    QList<TBrowser> list = Browsers();
    // by is -1 for Nahoru and 1 for Dolů. Example: with three browsers and row 0 current, Dolů
    // swaps rows 0 and 1 and makes row 1 current, while Nahoru from row 0 gives -1 and does
    // nothing.
    const int to = CurrentBrowserRow + by;
    if (list.isEmpty() || to < 0 || to >= list.size())
        return;
    list.swapItemsAt(CurrentBrowserRow, to);
    CurrentBrowserRow = to;
    SetBrowsers(list);
    // SetBrowsers rebuilds the items, so the selection is put back on the moved row.
    StringGrid1->setCurrentCell(to, 0);
}

void TForm7::BrowserOkClick()
{
    // A write error keeps the dialog open with the list unsaved; only a successfully written file
    // closes it with accept.
    try {
        BrowserList::Write(BrowserList::FilePath(), Browsers());
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Seznam prohlížečů se nepodařilo uložit."), e);
        return;
    }
    accept();
}

QMenu *PreviewPopup()
{
    auto &menu = PopupStore();
    // The five hidden entries, the most the popup shows, are made once; entry k starts browser k.
    if (!menu) {
        menu = new QMenu(MainStripOrNull());
        for (int k = 0; k < 5; ++k) {
            QAction *a = menu->addAction(QString(), menu, [k] { StartPreviewBrowser(k); });
            a->setObjectName(QStringLiteral("Previewpopup%1").arg(k + 1));
            a->setVisible(false);
        }
    }
    return menu;
}

void ExternalPreview()
{
    const TReadResult<QList<TBrowser>> read = BrowserList::Read(BrowserList::FilePath());
    // An unreadable list is reported before anything else, even when no document is open.
    if (!read.ok()) {
        Dialogs().Information(read.message());
        return;
    }
    const QList<TBrowser> &browsers = read.value();
    if (!Docs.HasDocuments())
        return;
    // The working copy is stored first, so the browser reads the current text; if storing fails,
    // nothing starts.
    if (!StoreActiveWorkingCopy())
        return;
    // A single browser starts without a menu; an empty list shows no menu and starts nothing.
    if (browsers.size() == 1) {
        StartBrowser(browsers[0].path);
        return;
    }
    QMenu *menu = PreviewPopup();
    BrowserPaths().clear();
    const QList<QAction *> items = menu->actions();
    // Every entry is hidden first, so entries left from a longer earlier list do not stay visible.
    for (QAction *a : items)
        a->setVisible(false);
    for (int k = 0; k < browsers.size() && k < 5; ++k) {
        BrowserPaths() << browsers[k].path;
        items[k]->setText(browsers[k].name);
        items[k]->setVisible(true);
    }
    if (!browsers.isEmpty())
        menu->popup(QCursor::pos());
}

void StartPreviewBrowser(int k)
{
    // An index outside the last popup's paths is ignored.
    if (k >= 0 && k < BrowserPaths().size())
        StartBrowser(BrowserPaths()[k]);
}

void FillBrowserListOnFirstStart(bool firstStart)
{
    if (!firstStart)
        return;
    const QString path = BrowserList::FilePath();
    const TReadResult<QList<TBrowser>> read = BrowserList::Read(path);
    const bool readable = read.ok();
    // A readable list that holds browsers is the user's own, and an existing file that cannot be
    // read is left as it is. Only a missing file or an empty list is filled with what Detect
    // finds.
    if ((readable && !read.value().isEmpty()) || (!readable && QFileInfo::exists(path)))
        return; // the user's own list, or a file that must not be replaced
    const QList<TBrowser> found = BrowserList::Detect();
    if (found.isEmpty())
        return;
    try {
        BrowserList::Write(path, found);
    } catch (const EInOutError &) {
        // A read-only program folder: the list stays empty and can be filled by hand.
    }
}
