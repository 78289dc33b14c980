#include "settings/shortcuts.h"

#include "shell/windows.h"
#include "shell/dialogs.h"
#include "shell/program_windows.h"
#include "settings/hotkey.h"
#include "settings/userconfig.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>

void SetCommandShortcut(const QString &command, const QKeySequence &sequence)
{
    // The commands are the main strip's actions.
    QWidget *strip = MainStripOrNull();
    if (!strip)
        return;
    auto *action = strip->findChild<QAction *>(command);
    if (!action)
        return;
    // The commands are reached from every window of the program, not only
    // from the main strip.
    action->setShortcutContext(Qt::ApplicationShortcut);
    if (action->isVisible()) {
        action->setShortcut(sequence);
        return;
    }
    const QString name = QStringLiteral("shortcut_") + command;
    auto *shortcut = strip->findChild<QShortcut *>(name);
    if (!shortcut) {
        shortcut = new QShortcut(strip);
        shortcut->setObjectName(name);
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    }
    shortcut->setKey(sequence);
    action->setShortcut(sequence); // shown nowhere, but read back by the list
}

QKeySequence CommandShortcut(const QString &command)
{
    QWidget *strip = MainStripOrNull();
    auto *action = strip ? strip->findChild<QAction *>(command) : nullptr;
    return action ? action->shortcut() : QKeySequence();
}

void ApplyShortcuts()
{
    QWidget *strip = MainStripOrNull();
    if (!strip)
        return;
    const TReadResult<QStringList> read = Shortcuts::Read(Shortcuts::FilePath());
    const QStringList &lines = read.value();
    // Told once: the settings dialog applies the file again each time it closes.
    static QString told;
    if (read.ok()) {
        told.clear();
    } else if (const QString error = read.message(); error != told) {
        told = error;
        // Once the start is done: the splash would stay on top of a box shown now.
        QTimer::singleShot(0, strip, [error] { Dialogs().Information(error); });
    }
    const auto &functions = Shortcuts::Functions();
    for (int k = 0; k < functions.size(); ++k)
        SetCommandShortcut(functions[k].command, Shortcuts::Parse(lines.value(k)));
}

void FillShortcutList()
{
    auto *strip = qobject_cast<QMainWindow *>(MainStripOrNull());
    if (!Form13 || !strip)
        return;
    const auto &functions = Shortcuts::Functions();
    QTableWidget *grid = Form13->StringGrid1;
    QSignalBlocker blocker(grid);
    grid->setRowCount(functions.size());
    for (int k = 0; k < functions.size(); ++k) {
        auto *label = new QTableWidgetItem(functions[k].label);
        auto *keys = new QTableWidgetItem(Shortcuts::Format(CommandShortcut(functions[k].command)));
        grid->setItem(k, 0, label);
        grid->setItem(k, 1, keys);
    }
    // Combinations pressed while recording must not run the commands they
    // belong to: the items right under the main menus give theirs up.
    if (QMenuBar *bar = strip->menuBar()) {
        for (QAction *top : bar->actions()) {
            QMenu *menu = top->menu();
            if (!menu)
                continue;
            for (QAction *item : menu->actions()) {
                if (item->menu() || item->isSeparator() || item->objectName().isEmpty())
                    continue;
                SetCommandShortcut(item->objectName(), QKeySequence());
            }
        }
    }
    Form13->HotKey1->SetHotKey(QKeySequence());
}

void SaveShortcuts()
{
    if (!Form13)
        return;
    QStringList lines;
    QTableWidget *grid = Form13->StringGrid1;
    for (int k = 0; k < Shortcuts::Functions().size(); ++k) {
        const QTableWidgetItem *item = grid->item(k, 1);
        lines << (item ? item->text() : QString());
    }
    Shortcuts::Write(Shortcuts::FilePath(), lines);
}
