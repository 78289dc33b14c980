// The settings dialog opened from the main window: OK saves and applies,
// Storno leaves everything as it was.
#include "app/application.h"
#include "app/f_main.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/load_config.h"
#include "settings/settings_command.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Runs edit inside the dialog's modal loop, then presses button.
void WhileOpen(std::function<void()> edit, QPushButton *TForm13::*button)
{
    // The timer is queued before the trigger on the line below opens the dialog, so edit and the
    // button press run inside the dialog's modal loop. The dialog is the timer's context object,
    // so the callback is dropped if the dialog no longer exists.
    QTimer::singleShot(0, SettingsDialog(), [edit, button] {
        edit();
        (SettingsDialog()->*button)->click();
        if (SettingsDialog()->isVisible()) // OK refused: leave with Storno
            SettingsDialog()->Button2->click();
    });
    // The main window's menu action is the route a user takes to open the settings dialog.
    MainStripWindow()->Uivatelsk1->trigger();
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        // An empty session gives the dialog its starting values before any test opens it.
        StartSession({});
    }
    void cleanup() { fx.reset(); }

    // One control of each kind is changed, then OK is pressed. The changes must reach the open
    // editor and config.ini at once. "Tmavomodrá" must be stored as clNavy and show as the colour
    // (0, 0, 0x80).
    void okSavesAndAppliesEveryKindOfControl()
    {
        WhileOpen([] {
            QCOMPARE(SettingsDialog()->PageControl1->currentIndex(), 0);
            SettingsDialog()->usewordwrap->setChecked(true);           // a check box applied to the editor
            SettingsDialog()->tabulsize->setText(QStringLiteral("3")); // a digit field
            SettingsDialog()->usestrong->setChecked(true);             // a radio pair
            SettingsDialog()->bgcolor->setCurrentText(QStringLiteral("Tmavomodrá")); // a colour box, stored as its identifier
            SettingsDialog()->defaultextension->setText(QStringLiteral("html"));  // a text field
        }, &TForm13::Button1);
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->palette().color(QPalette::Base), QColor(0, 0, 0x80));
        const QByteArray ini = ReadBytes(fx->programDir() + QStringLiteral("/config.ini"));
        QVERIFY(ini.contains("wordwrap=1\r\n"));
        QVERIFY(ini.contains("Tabsize=3\r\n"));
        QVERIFY(ini.contains("use<STRONG>=1\r\n"));
        QVERIFY(ini.contains("BgColor=clNavy\r\n"));
        QVERIFY(ini.contains("defaultpripona=html\r\n"));

        // A new start finds the values.
        DestroyWindows();
        CreateWindows();
        StartSession({});
        QVERIFY(SettingsDialog()->usewordwrap->isChecked());
        QCOMPARE(SettingsDialog()->tabulsize->text(), QStringLiteral("3"));
        QVERIFY(SettingsDialog()->usestrong->isChecked());
        QCOMPARE(SettingsDialog()->defaultextension->text(), QStringLiteral("html"));
    }

    void stornoLeavesEverythingAsItWas()
    {
        const bool upper = SettingsDialog()->Useuppercase->isChecked();
        WhileOpen([] {
            SettingsDialog()->Useuppercase->toggle();
            SettingsDialog()->tabulsize->setText(QStringLiteral("7"));
            SettingsDialog()->PageControl1->setCurrentIndex(3);
        }, &TForm13::Button2);
        // Storno must restore every edited control, including the tab size back to its default
        // "5", and must not create config.ini.
        QCOMPARE(SettingsDialog()->Useuppercase->isChecked(), upper);
        QCOMPARE(SettingsDialog()->tabulsize->text(), QStringLiteral("5"));
        QVERIFY(!QFile::exists(fx->programDir() + QStringLiteral("/config.ini")));
        // It opens on the first tab again.
        WhileOpen([] { QCOMPARE(SettingsDialog()->PageControl1->currentIndex(), 0); }, &TForm13::Button2);
    }

    void okWithAnEmptyNumberIsRefused()
    {
        // An empty number field makes OK show the message and keep the dialog open. WhileOpen then
        // leaves with Storno, which restores the field to "10" and writes no file.
        WhileOpen([] { SettingsDialog()->Historylength->clear(); }, &TForm13::Button1);
        QCOMPARE(fx->dialogs->asked,
                 QStringList{QStringLiteral("info: Některá ze zadaných hodnot není korektní, zkontrolujte prosím nastavení")});
        QVERIFY(!QFile::exists(fx->programDir() + QStringLiteral("/config.ini")));
        QCOMPARE(SettingsDialog()->Historylength->text(), QStringLiteral("10"));
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
