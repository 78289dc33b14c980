// "Uložit Jako..." through the real QFileDialog (not the scripted one): the
// extension follows the filter entry the user picked in the dialog itself.
#include "app/application.h"
#include "shell/dialogs.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "workspace/workarea.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Plays the user at the dialog once it is up: picks the entry with the
// keyboard in the file-type box, types the name and presses Enter.
void AnswerSaveDialog(int entriesDown, const QString &name, QString *failure)
{
    // The lambda runs inside the nested event loop of the modal dialog that SaveAsCommand opens.
    // Until that dialog is the active modal widget, it arms a fresh 50 ms timer each time, so a
    // dialog that takes a while to appear is still found.
    QTimer::singleShot(50, qApp, [=] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dlg) {
            // A timer that fires before the dialog is shown is not a failure; it simply polls
            // again.
            AnswerSaveDialog(entriesDown, name, failure); // not shown yet
            return;
        }
        QComboBox *types = nullptr;
        for (QComboBox *box : dlg->findChildren<QComboBox *>()) {
            // The file-type box is taken to be the visible combo whose entry count equals the
            // number of name filters. Hidden boxes and boxes with another count are skipped, and
            // if several match, the last one found wins.
            if (box->count() == dlg->nameFilters().size() && box->isVisible())
                types = box;
        }
        auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Without a rejection the dialog would stay open and SaveAsCommand would never return.
        // Rejecting it and recording the reason lets the test fail with a message instead of
        // hanging.
        if (!types || !edit) {
            *failure = QStringLiteral("the dialog has no file-type box or name field");
            dlg->reject();
            return;
        }
        // The box gets focus first so that the Down presses move its current entry as the keyboard
        // would. For example, entriesDown 2 moves from the entry current at opening to the third
        // one.
        types->setFocus();
        for (int i = 0; i < entriesDown; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        edit->setFocus();
        // Clearing first keeps any text the dialog placed in the field from prefixing the typed
        // name.
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        // If the dialog is still up after Enter, the name was not accepted, so the test records
        // that and closes the dialog itself.
        if (dlg->isVisible()) {
            *failure = QStringLiteral("Enter did not accept the dialog");
            dlg->reject();
        }
    });
}

} // namespace

class TestSaveAsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        // A bare typed name must resolve inside docDir(), where the test later looks for the saved
        // file.
        Form13->Filefolder->setText(fx->docDir());
        SetDialogs(std::make_unique<TQtDialogs>());
        fx->dialogs = nullptr; // the real dialogs answer now
    }
    void cleanup() { fx.reset(); }

    // Each row gives the number of Down presses in the file-type box, the name typed, and the file
    // expected on disk. The third entry adds no extension of its own, so the default .htm is
    // applied. An extension typed by the user is kept whatever entry is chosen.
    void theExtensionFollowsTheChosenEntry_data()
    {
        QTest::addColumn<int>("entriesDown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("Soubor HTML") << 0 << QStringLiteral("index3") << QStringLiteral("index3.htm");
        QTest::newRow("Skriptové Soubory") << 1 << QStringLiteral("index3") << QStringLiteral("index3.php");
        QTest::newRow("Všechny Soubory: the default extension") << 2 << QStringLiteral("index3")
                                                              << QStringLiteral("index3.htm");
        QTest::newRow("a typed extension stays") << 1 << QStringLiteral("index3.js") << QStringLiteral("index3.js");
    }

    void theExtensionFollowsTheChosenEntry()
    {
        QFETCH(int, entriesDown);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // The page holds PHP text under an .htm name, and the saved bytes must match exactly,
        // including the CR LF.
        const QString page = fx->writeDoc(QStringLiteral("page.htm"), "<?php echo 1; ?>\r\n");
        OpenDocument(page);
        QCOMPARE(Docs.OpenDocCount, 1);

        QString failure;
        // The timer has to be armed before SaveAsCommand, because that call blocks in the modal
        // dialog until the dialog closes.
        AnswerSaveDialog(entriesDown, typed, &failure);
        SaveAsCommand();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        const QString expected = fx->docDir() + u'/' + saved;
        QCOMPARE(DocumentPath(Docs.ActiveFile()), expected);
        QCOMPARE(ReadBytes(expected), QByteArray("<?php echo 1; ?>\r\n"));
        // Exactly one index3* file must exist, so saving did not also leave a copy under another
        // extension.
        const QStringList others = QDir(fx->docDir()).entryList({QStringLiteral("index3*")}, QDir::Files);
        QCOMPARE(others, QStringList{saved});
        // The workspace caption follows the new name.
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Pracovní plocha - ") + saved);
    }
};

QTEST_MAIN(TestSaveAsDialog)
#include "tst_save_as_dialog.moc"
