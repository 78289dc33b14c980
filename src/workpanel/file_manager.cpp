/*
 * Runs a panel of three views: a box of volumes, a folder tree and a one-column list of the chosen
 * folder's files, with context menus to open, view, delete and inspect files and to create, delete
 * and inspect folders. The box sets the tree's root, and each change of the tree's current folder
 * lists that folder through WebFileList::Names. m_listed keeps the listed folder with a trailing
 * slash, and the four file actions build their paths as m_listed plus the selected name. The tree
 * shows its root as the only top node by hiding the root's siblings, and hides them again whenever
 * the model loads more.
 */
#include "workpanel/file_manager.h"

#include "shell/dialogs.h"
#include "shell/program_windows.h"
#include "documents_ui/document_commands.h"
#include "documents_ui/project_commands.h"
#include "workpanel/file_properties.h"
#include "workpanel_core/web_file_list.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractFileIconProvider>
#include <QFileSystemModel>
#include <QStyle>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStorageInfo>
#include <QTableWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString WithSeparator(const QString &folder)
{
    // Paths are built by appending names, so folders carry one trailing slash; "/" stays "/" and
    // an empty text becomes "/".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Volumes a user keeps files on: the root and what is mounted from a device.
bool IsUserVolume(const QStorageInfo &volume)
{
    if (!volume.isValid() || !volume.isReady())
        return false;
    // Mounts whose device is not a /dev/ path, such as memory or kernel file systems, are left
    // out.
    return volume.isRoot() || volume.device().startsWith("/dev/");
}

// The folder tree's pictures: the style's small folder and file, made once.
// The default provider looks each entry's icon up in the theme and its type
// in the MIME database, on the GUI thread, as the tree is filled.
class TSmallFileIcons : public QAbstractFileIconProvider
{
public:
    // The pixmaps are taken once here, and every icon call hands out one of the three.
    explicit TSmallFileIcons(const QStyle *style)
        : m_folder(style->standardPixmap(QStyle::SP_DirIcon)),
          m_file(style->standardPixmap(QStyle::SP_FileIcon)),
          m_drive(style->standardPixmap(QStyle::SP_DriveHDIcon))
    {
    }
    QIcon icon(IconType type) const override
    {
        return type == File ? m_file : type == Drive ? m_drive : m_folder;
    }
    QIcon icon(const QFileInfo &info) const override
    {
        // A root folder gets the drive picture.
        return info.isDir() ? (info.isRoot() ? m_drive : m_folder) : m_file;
    }
    // The type column is hidden; the default asks the MIME database per entry.
    QString type(const QFileInfo &info) const override
    {
        return info.isDir() ? QStringLiteral("Složka") : QStringLiteral("Soubor");
    }

private:
    const QIcon m_folder, m_file, m_drive;
};

} // namespace

TFileManager::TFileManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Spravcesouboru"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    ShellComboBox1 = new QComboBox(this);
    ShellComboBox1->setObjectName(QStringLiteral("ShellComboBox1"));
    ShellComboBox1->setAccessibleName(QStringLiteral("Jednotky a složky"));
    FillVolumes();
    layout->addWidget(ShellComboBox1);

    FolderModel = new QFileSystemModel(this);
    // The model only borrows the provider while m_icons keeps it. It is set before SetTreeRoot
    // makes the model load anything.
    m_icons = std::make_unique<TSmallFileIcons>(style());
    FolderModel->setIconProvider(m_icons.get());
    // Only folders go into the model; the file list is filled separately through WebFileList.
    FolderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Folders are created through the model so the tree shows them at once;
    // the view itself never renames or moves anything.
    FolderModel->setReadOnly(false);
    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setAccessibleName(QStringLiteral("Složky"));
    ShellTreeView1->setModel(FolderModel);
    ShellTreeView1->setHeaderHidden(true);
    // Only the name column stays visible.
    for (int c = 1; c < FolderModel->columnCount(); ++c)
        ShellTreeView1->hideColumn(c);
    ShellTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellTreeView1->setDragEnabled(false);
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ShellTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(ShellTreeView1, 1);

    StringGrid2 = new QTableWidget(1, 1, this);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setAccessibleName(QStringLiteral("Soubor"));
    StringGrid2->setHorizontalHeaderLabels({QStringLiteral("Soubor")});
    StringGrid2->verticalHeader()->hide();
    StringGrid2->horizontalHeader()->setStretchLastSection(true);
    // Rows are at least 15 pixels high, or the font's height plus 2 if that is more.
    StringGrid2->verticalHeader()->setDefaultSectionSize(qMax(15, StringGrid2->fontMetrics().height() + 2));
    StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // On screens under 768 pixels high the list is held at 140 pixels.
    if (const QScreen *screen = QGuiApplication::primaryScreen();
        screen && screen->availableGeometry().height() < 768)
        StringGrid2->setFixedHeight(140);
    layout->addWidget(StringGrid2, 1);

    BuildPopupMenus();
    // The connections must exist before SetTreeRoot, because its new current index is what lists
    // the files.
    ConnectViews();

    // "C:\" of the original design: the user's home folder.
    // Making the root current lists its files; list here only if it did not.
    SetTreeRoot(QDir::homePath());
    // If the home folder cannot become the root, m_root stays empty and SelectedFolder returns it.
    // WithSeparator then turns it into "/", so the files of "/" are listed.
    if (m_listed.isEmpty())
        ListFolderFiles(WithSeparator(SelectedFolder()));
}

// The file list's and the folder tree's context menus.
void TFileManager::BuildPopupMenus()
{
    Popupspravcesoub = new QMenu(this);
    Popupspravcesoub->setObjectName(QStringLiteral("Popupspravcesoub"));
    Otevt1 = Popupspravcesoub->addAction(QStringLiteral("Otevřít"), this, &TFileManager::Otevt1Click);
    Zobrazit1 = Popupspravcesoub->addAction(QStringLiteral("Zobrazit..."), this, &TFileManager::Zobrazit1Click);
    Odstranit1 = Popupspravcesoub->addAction(QStringLiteral("Odstranit"), this, &TFileManager::Odstranit1Click);
    Vlastnosti3 = Popupspravcesoub->addAction(QStringLiteral("Vlastnosti..."), this,
                                              &TFileManager::Vlastnosti3Click);
    Popupfolders = new QMenu(this);
    Popupfolders->setObjectName(QStringLiteral("Popupfolders"));
    VytvoitAdres1 = Popupfolders->addAction(QStringLiteral("Vytvořit Adresář..."), this,
                                            &TFileManager::VytvoitAdres1Click);
    SmazatAdres1 = Popupfolders->addAction(QStringLiteral("Smazat Adresář"), this,
                                           &TFileManager::SmazatAdres1Click);
    Vlasnosti1 = Popupfolders->addAction(QStringLiteral("Vlasnosti..."), this, &TFileManager::Vlasnosti1Click);
}

void TFileManager::ConnectViews()
{
    connect(ShellComboBox1, &QComboBox::activated, this, &TFileManager::ShellComboBox1Click);
    // Every change of the tree's current folder, by mouse or keyboard, relists the files.
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ShellTreeView1Click(); });
    connect(ShellTreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // A right click selects the folder the menu then acts on.
        const QModelIndex index = ShellTreeView1->indexAt(at);
        if (index.isValid())
            ShellTreeView1->setCurrentIndex(index);
        Popupfolders->popup(ShellTreeView1->viewport()->mapToGlobal(at));
    });
    connect(StringGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // rowAt gives -1 below the last row; the menu still opens and acts on the current row.
        const int row = StringGrid2->rowAt(at.y());
        if (row >= 0)
            StringGrid2->setCurrentCell(row, 0);
        Popupspravcesoub->popup(StringGrid2->viewport()->mapToGlobal(at));
    });
    connect(StringGrid2, &QTableWidget::cellDoubleClicked, this, [this] { Otevt1Click(); });
    // Siblings of the root that the model loads later stay hidden.
    connect(FolderModel, &QFileSystemModel::rowsInserted, this,
            [this](const QModelIndex &parentIndex) {
                // Only rows added directly under the view's root index, which is the root's
                // parent, can be siblings of the root.
                if (parentIndex == ShellTreeView1->rootIndex())
                    ShowOnlyRootAtTop();
            });
}

// Members are destroyed after this body, but children only in QWidget's destructor. Without the
// explicit delete the model would outlive m_icons.
TFileManager::~TFileManager()
{
    // The model and its gathering thread use the icon provider to the end.
    delete FolderModel;
    FolderModel = nullptr;
}

void TFileManager::FillVolumes()
{
    // The style's 16-pixel pictures: the full icons read every size of them.
    const QIcon folderIcon(style()->standardPixmap(QStyle::SP_DirIcon));
    const QIcon driveIcon(style()->standardPixmap(QStyle::SP_DriveHDIcon));
    // Each item's data is the folder that ShellComboBox1Click hands to SetTreeRoot; the home
    // folder always comes first.
    ShellComboBox1->addItem(folderIcon, QStringLiteral("Domovská složka"), QDir::homePath());
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!IsUserVolume(volume))
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.displayName();
        // A volume named Data at /mnt/data shows as "Data (/mnt/data)"; one whose name is its root
        // path shows the path alone.
        ShellComboBox1->addItem(driveIcon,
                                name == root ? root : name + QStringLiteral(" (") + root + u')', root);
    }
}

void TFileManager::ShowOnlyRootAtTop()
{
    const QModelIndex root = FolderModel->index(m_root);
    // The view's root index is the root's parent, so the rows under top are the root and its
    // siblings; all but the root's row get hidden.
    const QModelIndex top = root.parent();
    // Rows hidden for an earlier root come back: under "/" every folder is
    // listed, not only the way to the home folder.
    if (m_hiddenUnder.isValid() && m_hiddenUnder != QPersistentModelIndex(top)) {
        for (int r = 0; r < FolderModel->rowCount(m_hiddenUnder); ++r)
            ShellTreeView1->setRowHidden(r, m_hiddenUnder, false);
    }
    // A persistent index, so it stays valid while the model adds rows.
    m_hiddenUnder = top;
    for (int r = 0; r < FolderModel->rowCount(top); ++r)
        ShellTreeView1->setRowHidden(r, top, r != root.row());
}

bool TFileManager::SetTreeRoot(const QString &folder)
{
    const QFileInfo info(folder);
    // Empty or non-folder text returns false with root, tree and list unchanged.
    if (folder.isEmpty() || !info.isDir())
        return false;
    QString path = QDir::cleanPath(info.absoluteFilePath());
    // m_root must be set before ShowOnlyRootAtTop, which finds the root through it.
    m_root = path;
    FolderModel->setRootPath(path);
    const QModelIndex root = FolderModel->index(path);
    // The root itself is the tree's top node, as in a shell tree.
    ShellTreeView1->setRootIndex(root.parent());
    ShowOnlyRootAtTop();
    ShellTreeView1->expand(root);
    // Making the root current lists its files through currentChanged, but no signal comes when it
    // is already current. That is why the constructor and ShellComboBox1Click also list.
    ShellTreeView1->setCurrentIndex(root);
    return true;
}

bool TFileManager::SelectFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Only the root or folders below it are accepted; the slash stops /home/a from matching
    // /home/ab.
    if (!QFileInfo(path).isDir() || !(path == m_root || path.startsWith(WithSeparator(m_root))))
        return false;
    const QModelIndex index = FolderModel->index(path);
    if (!index.isValid())
        return false;
    ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->scrollTo(index);
    // Listed here too, since the tree sends no signal when the folder was already current.
    ListFolderFiles(WithSeparator(path));
    return true;
}

QString TFileManager::SelectedFolder() const
{
    const QModelIndex index = ShellTreeView1->currentIndex();
    // With no current item the root is reported.
    return index.isValid() ? FolderModel->filePath(index) : m_root;
}

void TFileManager::ListFolderFiles(const QString &folder)
{
    // folder must end in a slash, as the file actions append names to it.
    m_listed = folder;
    const QStringList names = WebFileList::Names(folder);
    StringGrid2->clearContents();
    // An empty folder still gets one blank row. Its empty name makes every file action return
    // without doing anything.
    StringGrid2->setRowCount(int(qMax<qsizetype>(1, names.size())));
    for (int r = 0; r < StringGrid2->rowCount(); ++r) {
        auto *item = new QTableWidgetItem(r < names.size() ? names.at(r) : QString());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        StringGrid2->setItem(r, 0, item);
    }
    StringGrid2->setCurrentCell(0, 0);
}

QStringList TFileManager::ListedNames() const
{
    QStringList names;
    for (int r = 0; r < StringGrid2->rowCount(); ++r)
        names << (StringGrid2->item(r, 0) ? StringGrid2->item(r, 0)->text() : QString());
    return names;
}

bool TFileManager::SelectFile(const QString &name)
{
    // Picks the first row with exactly this name; rows keep the order WebFileList returned.
    const qsizetype row = ListedNames().indexOf(name);
    if (row < 0)
        return false;
    StringGrid2->setCurrentCell(int(row), 0);
    return true;
}

QString TFileManager::SelectedName() const
{
    // With no current row, currentRow is -1, item returns null and the name is empty.
    const QTableWidgetItem *item = StringGrid2->item(StringGrid2->currentRow(), 0);
    return item ? item->text() : QString();
}

void TFileManager::ShellComboBox1Click(int index)
{
    const QString folder = ShellComboBox1->itemData(index).toString();
    const QString previous = m_root;
    // A root that fails, such as a volume unmounted since the box was filled, puts the previous
    // root back.
    if (!SetTreeRoot(folder)) {
        SetTreeRoot(previous);
        return;
    }
    // Listed again for when the root was already current and no signal came.
    ListFolderFiles(WithSeparator(folder));
}

void TFileManager::ShellTreeView1Click()
{
    ListFolderFiles(WithSeparator(SelectedFolder()));
}

void TFileManager::Otevt1Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    const QString path = m_listed + name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // Takes the extension from the last dot, lower-cased: Web.VPQ gives .vpq and opens as a
    // project, and a name without a dot opens as a document.
    const QString ext = dot < 0 ? QString() : name.mid(dot).toLower();
    if (ext == QStringLiteral(".vpq"))
        OpenProject(path);
    else
        OpenDocument(path);
}

void TFileManager::Zobrazit1Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    // openUrl returns false when no program handles the file, which is when the message is shown.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_listed + name)))
        Dialogs().Information(QStringLiteral("Soubor ") + name
                              + QStringLiteral(" nemá přiřazený program, kterým by se dal zobrazit."));
}

void TFileManager::Odstranit1Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    if (Dialogs().Confirm(QStringLiteral("Opravdu chcete soubor ") + name + QStringLiteral(" smazat?"),
                          TButtons::YesNo)
        != TAnswer::Yes)
        return;
    const QString path = m_listed + name;
    // A failed remove is reported only if the file still exists, so one already gone counts as
    // deleted. The list is refreshed either way.
    if (!QFile::remove(path) && QFileInfo::exists(path))
        Dialogs().Information(QStringLiteral("Soubor ") + name + QStringLiteral(" se nepodařilo smazat."));
    ListFolderFiles(m_listed);
}

void TFileManager::Vlastnosti3Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    // The properties window is given MainStripOrNull's result when it has one, otherwise this
    // panel's top-level window.
    ShowProperties(MainStripOrNull() ? MainStripOrNull() : window(), m_listed + name);
}

void TFileManager::VytvoitAdres1Click()
{
    // With no AskFolderName set the menu item does nothing; an empty optional means the question
    // was cancelled.
    if (!AskFolderName)
        return;
    if (const std::optional<QString> name = AskFolderName())
        CreateFolder(*name);
}

bool TFileManager::CreateFolder(const QString &name)
{
    // An empty name returns false with no message.
    if (name.isEmpty())
        return false;
    const QString parent = SelectedFolder();
    const QString path = WithSeparator(parent) + name;
    // The path is built first only for the messages; / . and .. are refused before the existence
    // check.
    if (name.contains(u'/') || name == QStringLiteral(".") || name == QStringLiteral("..")) {
        Dialogs().Information(QStringLiteral("Název adresáře nesmí obsahovat znak / ani být . nebo ..!"));
        return false;
    }
    if (QFileInfo::exists(path)) {
        Dialogs().Information(QStringLiteral("Adresář ") + path + QStringLiteral(" již existuje!"));
        return false;
    }
    const QModelIndex parentIndex = FolderModel->index(parent);
    // Made through the model so the new folder appears in the tree at once; an invalid index means
    // it failed.
    const QModelIndex created = FolderModel->mkdir(parentIndex, name);
    if (!created.isValid()) {
        Dialogs().Information(QStringLiteral("Adresář ") + path + QStringLiteral(" se nepodařilo vytvořit."));
        return false;
    }
    // Expanded so the new folder is shown.
    ShellTreeView1->expand(parentIndex);
    return true;
}

void TFileManager::SmazatAdres1Click()
{
    const QString folder = SelectedFolder();
    if (folder.isEmpty())
        return;
    if (folder == m_root) {
        // The tree would lose the folder it stands on.
        Dialogs().Information(QStringLiteral("Adresář ") + folder
                              + QStringLiteral(" je kořenem stromu, nelze jej smazat."));
        return;
    }
    if (Dialogs().Confirm(QStringLiteral("Opravdu chcete smazat adresář ") + folder + u'?', TButtons::YesNo)
        != TAnswer::Yes)
        return;
    // Taken before the delete, as the current index goes invalid once its folder is gone.
    const QModelIndex parentIndex = ShellTreeView1->currentIndex().parent();
    if (!DeleteFolderToRecycleBin(folder))
        Dialogs().Information(QStringLiteral("Adresář ") + folder
                              + QStringLiteral(" se nepodařilo přesunout do koše."));
    // The parent takes the place of the folder that went away.
    if (parentIndex.isValid())
        ShellTreeView1->setCurrentIndex(parentIndex);
    // Listed whether or not the move succeeded.
    ListFolderFiles(WithSeparator(SelectedFolder()));
}

void TFileManager::Vlasnosti1Click()
{
    ShowProperties(window(), SelectedFolder());
}

void ShowProperties(QWidget *window, const QString &path)
{
    ShowFileProperties(path, window);
}

bool DeleteFolderToRecycleBin(const QString &folder)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers the move; false comes back when the folder could not be moved to the
    // trash.
    const bool moved = QFile::moveToTrash(folder);
    QGuiApplication::restoreOverrideCursor();
    return moved;
}
