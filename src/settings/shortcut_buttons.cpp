/*
 * Builds a row of toolbar buttons, each of which starts a program or opens a file the user
 * assigned to it, plus one context menu to run, choose or clear an assignment. Assignments live in
 * a file under the program directory, read and written through ProgramShortcuts. The buttons keep
 * no assignment themselves, so RunShortcut and LoadShortcutIcons reread the file on every call. A
 * right-click stores the button's number in m_tag before the menu opens, and the three menu slots
 * act on that number. An icon is looked for first in a chosen desktop entry, then in any desktop
 * entry that starts the same program, and finally in the system's file icon.
 */
#include "settings/shortcut_buttons.h"

#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "documents_ui/document_commands.h"
#include "io/io_error.h"
#include "settings_core/program_shortcuts.h"

#include <QAction>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

// The picture a button has before any file is read: an outlined slot.
QIcon DesignedPicture(const QColor &colour)
{
    // A transparent 16×16 pixmap with a dotted 1-pixel rectangle from (1,1) to (14,14), leaving a
    // one-pixel margin on every side.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.drawRect(1, 1, 13, 13);
    return QIcon(pixmap);
}

struct TDesktopEntry {
    QString exec; // the program of the Exec line, unquoted
    QString tryExec;
    QString icon;
};

TDesktopEntry ReadDesktopEntry(const QString &path)
{
    TDesktopEntry entry;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    QTextStream in(&f);
    // Only keys inside the [Desktop Entry] group count. Any other group header, such as a desktop
    // action's, resets inMain, so that group's keys are ignored.
    bool inMain = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inMain = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Lines without '=', such as blank lines and most comments, carry no key and are skipped.
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QStringLiteral("Icon")) {
            entry.icon = value;
        } else if (key == QStringLiteral("TryExec")) {
            entry.tryExec = value;
        } else if (key == QStringLiteral("Exec")) {
            // splitCommand honours quoting, so a quoted path containing spaces stays one word.
            // Only the first word is kept, which drops field codes such as %U.
            QStringList words = QProcess::splitCommand(value);
            // "env NAME=value program …" starts program.
            if (!words.isEmpty() && words.first() == QStringLiteral("env")) {
                words.removeFirst();
                // Example: "env LANG=C gimp %U" loses "env" and "LANG=C", leaving "gimp".
                while (!words.isEmpty() && words.first().contains(u'='))
                    words.removeFirst();
            }
            if (!words.isEmpty())
                entry.exec = words.first();
        }
    }
    return entry;
}

QString CanonicalProgram(const QString &program)
{
    if (program.isEmpty())
        return {};
    // A bare name is looked up in PATH. canonicalFilePath resolves symlinks, so a link and its
    // target compare equal; the result is empty when nothing is found.
    const QString found = QFileInfo(program).isAbsolute() ? program
                                                          : QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

QIcon EntryIcon(const QString &name)
{
    if (name.isEmpty())
        return {};
    // An absolute icon path is loaded only when the file exists; any other name is taken as a
    // theme icon name.
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

// The icon named by the desktop entry that starts program, or none.
QIcon DesktopEntryIcon(const QString &program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    // A program path that does not exist has no canonical path, so no directory is scanned.
    if (wanted.isEmpty())
        return {};
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        // Subdirectories are searched too. The first matching entry whose icon loads wins.
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const TDesktopEntry entry = ReadDesktopEntry(it.next());
            if (entry.icon.isEmpty())
                continue;
            // The entry matches when either its Exec program or its TryExec program resolves to
            // the same file.
            if (CanonicalProgram(entry.exec) == wanted || CanonicalProgram(entry.tryExec) == wanted) {
                const QIcon icon = EntryIcon(entry.icon);
                if (!icon.isNull())
                    return icon;
            }
        }
    }
    return {};
}

} // namespace

TShortcutButtons::TShortcutButtons(QWidget *owner, QToolBar *bar, int buttonHeight) : QObject(owner)
{
    setObjectName(QStringLiteral("ShortcutButtons"));
    const QIcon designed = DesignedPicture(owner->palette().color(QPalette::Mid));
    Userprogramspopup = new QMenu(owner);
    Userprogramspopup->setObjectName(QStringLiteral("Userprogramspopup"));
    // The three actions are shared by all buttons; PreparePopup sets which button they act on.
    Spustit1 = Userprogramspopup->addAction(QStringLiteral("Spustit"), this, &TShortcutButtons::Spustit1Click);
    Spustit1->setObjectName(QStringLiteral("Spustit1"));
    ZvolitProgram1 = Userprogramspopup->addAction(QStringLiteral("Zvolit Program..."), this,
                                                  &TShortcutButtons::ZvolitProgram1Click);
    ZvolitProgram1->setObjectName(QStringLiteral("ZvolitProgram1"));
    Zruit1 = Userprogramspopup->addAction(QStringLiteral("Zrušit"), this, &TShortcutButtons::Zruit1Click);
    Zruit1->setObjectName(QStringLiteral("Zruit1"));

    // Buttons are numbered from 1, while ShortcutImageList and Buttons are 0-based, so button n
    // sits at index n-1.
    for (int n = 1; n <= ProgramShortcuts::ButtonCount; ++n) {
        ShortcutImageList << designed;
        auto *b = new QToolButton(bar);
        b->setObjectName(QStringLiteral("Zastupce%1").arg(n));
        b->setProperty("tag", n);
        b->setIcon(designed);
        b->setIconSize(QSize(16, 16));
        b->setAutoRaise(true);
        // Each button is one pixel wider than it is tall.
        b->setFixedSize(buttonHeight + 1, buttonHeight);
        b->setToolTip(QStringLiteral("Do těchto tlačítek si můžete umístit zástupce na vaše oblíbené "
                                     "programy(Stačí stisknou pravé tlačítko myši)"));
        b->setAccessibleName(QStringLiteral("Zástupce %1").arg(n));
        b->setAccessibleDescription(b->toolTip());
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // n is captured by value, so each button's lambdas keep that button's own number.
        connect(b, &QToolButton::clicked, this, [this, n] { RunShortcut(n); });
        connect(b, &QWidget::customContextMenuRequested, this, [this, b, n](const QPoint &at) {
            PreparePopup(n);
            // The menu position arrives in button coordinates and is mapped to global coordinates
            // for popup.
            Userprogramspopup->popup(b->mapToGlobal(at));
        });
        bar->addWidget(b);
        Buttons << b;
    }
}

QString TShortcutButtons::FilePath()
{
    return ProgramDir() + QStringLiteral("Userconfig/zastupci.dat");
}

void TShortcutButtons::PreparePopup(int n)
{
    m_tag = n;
    // The number is kept in three places: m_tag for the slots, a property on the menu, and the
    // data of each action.
    Userprogramspopup->setProperty("tag", n);
    for (QAction *a : {Spustit1, ZvolitProgram1, Zruit1})
        a->setData(n);
}

void TShortcutButtons::ShowPicture(int n, const QIcon &icon)
{
    // n must lie between 1 and ButtonCount to address both lists.
    ShortcutImageList[n - 1] = icon;
    Buttons.at(n - 1)->setIcon(icon);
}

QIcon TShortcutButtons::ProgramIcon(const QString &path)
{
    const QFileInfo info(path);
    // A chosen .desktop file supplies its own Icon first; if that gives nothing, the lookup falls
    // through.
    if (info.suffix() == QStringLiteral("desktop")) {
        const QIcon icon = EntryIcon(ReadDesktopEntry(path).icon);
        if (!icon.isNull())
            return icon;
    }
    const QIcon fromEntry = DesktopEntryIcon(path);
    if (!fromEntry.isNull())
        return fromEntry;
    // The last resort is the file-type icon the system gives for the path.
    return QFileIconProvider().icon(info);
}

void TShortcutButtons::LoadShortcutIcons()
{
    // Nothing changes on the buttons when the file cannot be read.
    const TReadResult<QStringList> read = ProgramShortcuts::Read(FilePath());
    // An unreadable file shows its message and leaves every button as it was.
    if (!read.ok()) {
        Dialogs().Information(read.message());
        return;
    }
    const QStringList &lines = read.value();
    for (int n = 1; n <= ProgramShortcuts::ButtonCount; ++n) {
        const QString value = ProgramShortcuts::Assignment(lines, n);
        QIcon icon;
        // An unassigned slot shows a bundled picture numbered after the button, for example
        // Data/Icons/3.bmp for button 3.
        if (value == ProgramShortcuts::None())
            icon = QIcon(ProgramDir() + QStringLiteral("Data/Icons/%1.bmp").arg(n));
        else if (QFileInfo(value).isFile())
            icon = ProgramIcon(value);
        // A picture that cannot be had leaves the old one.
        if (!icon.isNull() && !icon.pixmap(16, 16).isNull())
            ShowPicture(n, icon);
    }
}

void TShortcutButtons::RunShortcut(int n)
{
    const TReadResult<QStringList> read = ProgramShortcuts::Read(FilePath());
    if (!read.ok()) {
        Dialogs().Information(read.message());
        return;
    }
    // The file is reread on every click, so an assignment saved from the menu takes effect at
    // once.
    const QString value = ProgramShortcuts::Assignment(read.value(), n);
    if (value == ProgramShortcuts::None()) {
        Dialogs().Information(QStringLiteral("Není přiřazen žádný program!"));
        return;
    }
    const QFileInfo info(value);
    if (!info.isFile())
        return; // deleted or moved: nothing happens
    // A program starts with an empty argument list, never through a shell;
    // any other file opens in the program the desktop associates with it.
    const bool started = info.isExecutable()
                             ? QProcess::startDetached(info.absoluteFilePath(), QStringList())
                             : QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    // startDetached and openUrl both report failure as false, and either failure gets the same
    // message.
    if (!started)
        Dialogs().Information(QStringLiteral("Program ") + value + QStringLiteral(" se nepodařilo spustit."));
}

void TShortcutButtons::AssignShortcut(int n, const QString &value)
{
    // Writing errors come out as EInOutError; both menu slots that call this catch it.
    ProgramShortcuts::Assign(FilePath(), n, value);
}

void TShortcutButtons::Spustit1Click()
{
    RunShortcut(m_tag);
}

void TShortcutButtons::ZvolitProgram1Click()
{
    TFileRequest r;
    r.title = QStringLiteral("Vybrat Program");
    r.filter = QStringLiteral("Spustitelné soubory(*)|*");
    const QStringList chosen = Dialogs().GetOpenFileNames(r);
    // Cancelling, or choosing something that is not a regular file, leaves the assignment
    // unchanged.
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return;
    try {
        AssignShortcut(m_tag, chosen.first());
        // Reloading redraws all buttons from the file that was just written.
        LoadShortcutIcons();
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Zástupce programu se nepodařilo uložit."), e);
    }
}

void TShortcutButtons::Zruit1Click()
{
    try {
        // Clearing writes the None marker, after which LoadShortcutIcons shows the bundled picture
        // for this slot.
        AssignShortcut(m_tag, ProgramShortcuts::None());
        LoadShortcutIcons();
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Zástupce programu se nepodařilo uložit."), e);
    }
}
