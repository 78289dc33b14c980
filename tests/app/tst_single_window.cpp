// "Jedno okno": the main strip, the work panel, the workspace and the
// refreshable preview in one window and back, with nothing they hold lost;
// its caption, its remembered sizes and the setting that switches it.
#include "app/application.h"
#include "app/f_main.h"
#include "app/single_window.h"
#include "settings_core/single_window_layout.h"
#include "documents_ui/document_commands.h"
#include "documents/document_session.h"
#include "editor/htmledit.h"
#include "preview_ui/refreshable_preview.h"
#include "scripted_dialogs.h"
#include "settings_core/ini_file.h"
#include "settings/settings_command.h"
#include "settings/userconfig.h"
#include "settings/window_settings.h"
#include "test_files.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"
#include "workspace/workarea.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

void Type(const QString &text)
{
    QTest::keyClicks(Form2->HTMLEditor1, text);
    QCoreApplication::processEvents();
}

SingleWindow::TSettings StoredSettings(const TWindowFixture &fx)
{
    const TReadResult<TIniFile> read = TIniFile::Read(fx.programDir() + u"/config.ini"_s);
    return SingleWindow::ReadSettings(read.value());
}

// Every part where the layout says: inside the one window, or a window of its own.
void VerifyParts(bool single)
{
    for (QWidget *part : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form3),
                          static_cast<QWidget *>(Form2), static_cast<QWidget *>(Form8)}) {
        QCOMPARE(part->isWindow(), !single);
        if (single)
            QCOMPARE(part->window(), static_cast<QWidget *>(SingleWindowHost()));
    }
    QCOMPARE(SingleWindowOn(), single);
    QVERIFY(Form1->isVisible());
    QVERIFY(Form2->isVisible());
    QVERIFY(Form3->isVisible());
}

} // namespace

class TestSingleWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

private slots:
    void cleanup()
    {
        fx.reset();
    }

    // Switching, either way and from either start, keeps the documents, the
    // editor's text, its undo steps and the preview's state.
    void switchingKeepsDocumentsAndText_data()
    {
        QTest::addColumn<bool>("startSingle");
        QTest::addColumn<bool>("preview");
        QTest::newRow("three windows, then one, then three") << false << false;
        QTest::newRow("three windows with the preview, then one, then three") << false << true;
        QTest::newRow("one window from config.ini, then three, then one") << true << false;
    }
    void switchingKeepsDocumentsAndText()
    {
        QFETCH(bool, startSingle);
        QFETCH(bool, preview);
        fx = std::make_unique<TWindowFixture>(false);
        if (startSingle)
            fx->writeConfig("[Okna]\r\nJednoOkno=1\r\n");
        fx->create();
        VerifyParts(startSingle);

        const QString a = fx->writeDoc(u"a.htm"_s, "<P>alfa</P>\r\n");
        const QString b = fx->writeDoc(u"b.htm"_s, "<P>beta</P>\r\n");
        OpenDocument(a);
        OpenDocument(b);
        Form2->TakeSnapshot();
        Type(u"xyz"_s);
        Form2->TakeSnapshot();
        if (preview)
            ObnovovanNvrh1Click();
        const QString text = Form2->HTMLEditor1->Text();
        QVERIFY(text.contains(u"xyz"_s));

        for (bool single : {!startSingle, startSingle}) {
            SetSingleWindow(single);
            VerifyParts(single);
            QCOMPARE(Docs.OpenDocCount, 2);
            QCOMPARE(Docs.ActiveDoc, 2);
            QCOMPARE(Form2->HTMLEditor1->Text(), text);
            QVERIFY(Docs.Active().Modified);
            QCOMPARE(Form8->isVisible(), preview);
            QVERIFY(Form1->ObnovovanNvrh1->isChecked() == preview);
        }
        // The undo steps taken before the moves still lead back.
        Form2->UndoStep();
        QVERIFY(!Form2->HTMLEditor1->Text().contains(u"xyz"_s));
        QVERIFY(Form2->HTMLEditor1->Text().contains(u"beta"_s));
    }

    void typingGoesOnInTheEditorAfterTheSwitch()
    {
        fx = std::make_unique<TWindowFixture>();
        OpenDocument(fx->writeDoc(u"a.htm"_s, "<P>alfa</P>\r\n"));
        Form2->HTMLEditor1->setFocus();
        // The window's own focus widget: what gets the keys when it is active.
        QWidget *editor = Form2->HTMLEditor1;
        SetSingleWindow(true);
        QCOMPARE(editor->window()->focusWidget(), editor);
        SetSingleWindow(false);
        QCOMPARE(editor->window(), static_cast<QWidget *>(Form2));
        QCOMPARE(editor->window()->focusWidget(), editor);
    }

    // The workspace sees the keys before its controls in the one window as
    // in its own: F1 on a tag opens the HTML help at it.
    void workspaceKeysWorkInTheOneWindow()
    {
        fx = std::make_unique<TWindowFixture>();
        OpenDocument(fx->writeDoc(u"a.htm"_s, "<TABLE border=1>\r\n"));
        SetSingleWindow(true);
        Form2->HTMLEditor1->SetSelStart(3);
        QTest::keyClick(Form2->HTMLEditor1, Qt::Key_F1);
        QCOMPARE(Form2->PageControl1->currentIndex(), 3);
    }

    // The window's caption is the strip's and the workspace's together, and
    // follows both.
    void captionFollowsBothParts()
    {
        fx = std::make_unique<TWindowFixture>();
        SetSingleWindow(true);
        TSingleWindow *host = SingleWindowHost();
        QCOMPARE(host->windowTitle(), u"Vellomy - Pracovní Plocha"_s);
        OpenDocument(fx->writeDoc(u"index.htm"_s, "<P>x</P>\r\n"));
        QCOMPARE(host->windowTitle(), u"Vellomy - Pracovní plocha - index.htm"_s);
        // What a project does to the strip's caption.
        Form1->setWindowTitle(u"Vellomy - web"_s);
        QCOMPARE(host->windowTitle(), u"Vellomy - web - Pracovní plocha - index.htm"_s);
        // Closing the last document gives the strip its plain caption back.
        CloseDocument();
        QCOMPARE(host->windowTitle(), u"Vellomy - Pracovni Plocha"_s);
        QCOMPARE(host->accessibleName(), host->windowTitle());
    }

    // The splitters and the window's size are kept in config.ini and come
    // back the next time the one window is made.
    void sizesStoredAndReadBack()
    {
        fx = std::make_unique<TWindowFixture>(false);
        fx->writeConfig("[Okna]\r\nJednoOkno=1\r\nJednoOknoPanel=300\r\n");
        fx->create();
        TSingleWindow *host = SingleWindowHost();
        QVERIFY(host);
        QCOMPARE(host->Columns->sizes().value(0), 300);
        host->showNormal();
        host->setGeometry(40, 50, 1200, 900);
        QCoreApplication::processEvents();
        const QRect geometry = host->geometry();
        ObnovovanNvrh1Click();
        QTRY_VERIFY(Form8->height() > 0);

        // The user moves the preview's handle (the offscreen platform drags nothing).
        QList<int> sizes = host->Column->sizes();
        sizes[0] += 80;
        sizes[1] -= 80;
        host->Column->setSizes(sizes);
        emit host->Column->splitterMoved(sizes[0], 1);
        const int previewHeight = host->Column->sizes().value(1);
        QCOMPARE(previewHeight, sizes[1]);

        SetSingleWindow(false);
        const SingleWindow::TSettings stored = StoredSettings(*fx);
        QCOMPARE(stored.panelWidth, 300);
        QCOMPARE(stored.previewHeight, previewHeight);
        QCOMPARE(stored.geometry, geometry);
        QVERIFY(!stored.maximized);

        // A fresh program over the same settings.
        DestroyWindows();
        CreateWindows();
        host = SingleWindowHost();
        QVERIFY(host);
        QCOMPARE(host->geometry(), geometry);
        QCOMPARE(host->Columns->sizes().value(0), 300);
        ObnovovanNvrh1Click();
        QTRY_COMPARE(host->Column->sizes().value(1), previewHeight);
    }

    // Closing the one window is closing the program: the question about an
    // unsaved document comes once, and Cancel keeps everything.
    void closingAsksOnce()
    {
        fx = std::make_unique<TWindowFixture>();
        const QString a = fx->writeDoc(u"a.htm"_s, "<P>alfa</P>\r\n");
        OpenDocument(a);
        SetSingleWindow(true);
        Type(u"x"_s);
        fx->dialogs->answers = {TAnswer::Cancel};
        QVERIFY(!SingleWindowHost()->close());
        QCOMPARE(fx->dialogs->asked, QStringList{u"confirm: Soubor "_s + a + u" se změnil.Uložit?"_s});
        QVERIFY(SingleWindowHost()->isVisible());
        QCOMPARE(Docs.OpenDocCount, 1);
    }

    // The setting "Jedno okno": on the tab "Obecné", read from and written to
    // config.ini, and applied at once by OK; "Storno" changes nothing.
    void settingSwitchesAtOnce_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Storno") << false;
    }
    void settingSwitchesAtOnce()
    {
        QFETCH(bool, ok);
        fx = std::make_unique<TWindowFixture>();
        const QString a = fx->writeDoc(u"a.htm"_s, "<P>alfa</P>\r\n");
        OpenDocument(a);
        Type(u"q"_s);
        QCheckBox *check = SingleWindowCheck(Form13);
        QVERIFY(check);
        QCOMPARE(check->text(), u"Jedno okno"_s);
        QVERIFY(Form13->TabSheet1->isAncestorOf(check));
        QVERIFY(!check->isChecked());

        QTimer::singleShot(0, Form13, [ok] {
            SingleWindowCheck(Form13)->setChecked(true);
            (ok ? Form13->Button1 : Form13->Button2)->click();
        });
        Uivatelsk1Click();
        QTRY_COMPARE(SingleWindowOn(), ok);
        QCOMPARE(SingleWindowChecked(Form13), ok);
        QCOMPARE(StoredSettings(*fx).on, ok);
        QVERIFY(Form2->HTMLEditor1->Text().contains(u"q"_s));
        if (!ok)
            return;

        // And back.
        QTimer::singleShot(0, Form13, [] {
            QVERIFY(SingleWindowCheck(Form13)->isChecked());
            SingleWindowCheck(Form13)->setChecked(false);
            Form13->Button1->click();
        });
        Uivatelsk1Click();
        QTRY_VERIFY(!SingleWindowOn());
        VerifyParts(false);
        QVERIFY(!StoredSettings(*fx).on);
    }
};

int main(int argc, char *argv[])
{
    // A screen of a desktop's size (the offscreen one is 800x600): the one
    // window and its splitters get room as they would at a user's.
    QTemporaryDir dir;
    const QString config = dir.filePath(u"screen.json"_s);
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1600, "height": 1200,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestSingleWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_single_window.moc"
