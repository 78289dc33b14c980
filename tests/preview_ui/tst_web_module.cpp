// The web views load the engine as a module the first time they are shown.
// This test links no engine, as the program does not: a module that cannot
// be used leaves a Czech message where the page would be, and the real one
// shows pages in a process that has never linked the engine.
#include "preview_ui/web_browser.h"
#include "preview_ui/web_view_module.h"
#include "translator/dhtml_safe.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestWebModule : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The message shown in place of the view, empty when there is none.
    static QString FailureText(QWidget *host)
    {
        const auto *label = host->findChild<QLabel *>(u"WebViewFailure"_s);
        return label && label->isVisible() ? label->text() : QString();
    }

private slots:
    void aModuleThatCannotBeUsedIsReportedInPlace_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QVERIFY(m_dir.isValid());
        const QString garbage = m_dir.filePath(u"libvellomy_web.so"_s);
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a library");
        f.close();
        QTest::newRow("missing") << m_dir.filePath(u"nothing.so"_s) << u"chybí, program není nainstalován celý"_s;
        QTest::newRow("not a library") << garbage << u"se nepodařilo načíst"_s;
        // A real library without the module's entry point.
        QTest::newRow("another library")
            << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + u"/libQt6Network.so.6"_s
            << u"nepatří k této verzi programu"_s;
    }

    void aModuleThatCannotBeUsedIsReportedInPlace()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        WebModule::UseModulePath(path);

        TWebBrowser browser;
        browser.Navigate(m_dir.filePath(u"a.htm"_s));
        browser.resize(400, 300);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QCOMPARE(browser.ViewWidget(), nullptr);
        const QString text = FailureText(&browser);
        QVERIFY2(text.startsWith(u"Náhled nelze zobrazit."_s), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        // The commands carry on without a view.
        browser.Navigate(m_dir.filePath(u"b.htm"_s));
        browser.Refresh();
        QCOMPARE(browser.LocalPath(), m_dir.filePath(u"b.htm"_s));

        TDHTMLSafe visual;
        visual.resize(400, 300);
        visual.show();
        visual.SetDocumentHTML(u"<BODY><P>a</P></BODY>"_s);
        QCOMPARE(visual.ViewWidget(), nullptr);
        QTRY_VERIFY(FailureText(&visual).contains(reason));
        QCOMPARE(visual.ExecCommand(DECMD::BOLD), QVariant());
        QCOMPARE(visual.QueryStatus(DECMD::BOLD), int(DECMDF::NOTSUPPORTED));
        QVERIFY(!visual.Ready());
    }

    // The real module, in a process that did not link the engine and so had
    // no OpenGL context made at start: the page is shown and its script talks
    // to the program through the web channel.
    void theRealModuleShowsThePage()
    {
        WebModule::UseModulePath(QString());
        TDHTMLSafe visual;
        visual.resize(600, 400);
        visual.show();
        visual.SetDocumentHTML(u"<HTML><BODY><P>Dobrý den</P></BODY></HTML>"_s);
        QVERIFY(visual.ViewWidget());
        QVERIFY(visual.ViewWidget()->inherits("QWebEngineView"));
        QCOMPARE(FailureText(&visual), QString());
        QTRY_VERIFY_WITH_TIMEOUT(visual.Ready(), 60000);
        QVERIFY2(visual.DocumentHTML().contains(u"Dobrý den"_s), qPrintable(visual.DocumentHTML()));
    }
};

QTEST_MAIN(TestWebModule)
#include "tst_web_module.moc"
