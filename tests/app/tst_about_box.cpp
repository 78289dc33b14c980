// The about box on the real windows, with memory figures put in place of the
// machine's, and the pictures of the splash and the about box.
#include "app_core/about_values.h"
#include "app/application.h"
#include "app/f_main.h"
#include "app/faboutvellomy.h"
#include "app/startup_splash.h"
#include "window_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
// Typed quint64 so that 2 * GiB below, 2147483648, stays exact instead of overflowing int.
constexpr quint64 GiB = 1024 * 1024 * 1024;
}

// Registered as the handler for the web and mail schemes, it records each URL that
// QDesktopServices would open, so no browser or mail program starts.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Must be a slot, since setUrlHandler reaches it by the method name "open".
    void open(const QUrl &url) { urls << url; }
};

// What ShowAbout reads from the box while it is up.
struct TShownValues {
    bool shown = false;
    bool modal = false;
    QString memory, use, date, version, title;
};

class TestAboutBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    // Runs "O Programu" and reads the box while it is up, then presses OK.
    TShownValues ShowAbout()
    {
        // The zero-delay timer is queued before the trigger, so it runs once events are processed
        // with the box shown; v is captured by reference, so the lambda must run before ShowAbout
        // returns, and clicking OK closes the box.
        TShownValues v;
        QTimer::singleShot(0, AboutVellomy, [&v] {
            v.shown = AboutVellomy->isVisible();
            v.modal = AboutVellomy->isModal();
            v.memory = AboutVellomy->Pamet->text();
            v.use = AboutVellomy->Vyuzito->text();
            v.date = AboutVellomy->Datum->text();
            v.version = AboutVellomy->Verze->text();
            v.title = AboutVellomy->windowTitle();
            AboutVellomy->Button1->click();
        });
        Form1->OProgramu1->trigger();
        return v;
    }

private slots:
    void init() { fx = std::make_unique<TWindowFixture>(); }
    // Clears the injected memory figures and the default locale, so the next test starts from the
    // machine's own.
    void cleanup()
    {
        fx.reset();
        SetMemoryStatusSource({});
        QLocale::setDefault(QLocale::system());
    }

    void showsTheFiguresOfTheMoment()
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        // The second figure is a quarter of the first and the box shows 75 %, the used share; 1
        // GiB is 1073741824 bytes, or 1048576 KB.
        SetMemoryStatusSource([] { return TMemoryStatus{GiB, GiB / 4}; });
        QVERIFY(Form1->OProgramu1->isEnabled());
        const TShownValues first = ShowAbout();
        QVERIFY(first.shown);
        QVERIFY(first.modal);
        QCOMPARE(first.title, u"O Programu Vellomy"_s);
        // The separator is read from the locale, not written out, because it is whatever the Czech
        // locale uses between digit groups.
        const QString sep = QLocale().groupSeparator();
        QCOMPARE(first.memory, u"1"_s + sep + u"048"_s + sep + u"576 KB"_s);
        QCOMPARE(first.use, u"75 %"_s);
        QCOMPARE(first.version, ProductVersionString());
        // Three dots mean a version of four parts.
        QCOMPARE(first.version.count(u'.'), 3);
        // The date shown is the executable's modification time, formatted for the current locale.
        const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
        QCOMPARE(first.date, GeneralDateTimeText(built, QLocale()));
        QVERIFY(first.date.contains(QLocale().toString(built.date(), QLocale::ShortFormat)));
        QVERIFY(!AboutVellomy->isVisible());

        // Computed again at every showing, not kept from the first.
        QLocale::setDefault(QLocale::c());
        // Under the C locale the separator is a comma: 2 GiB is 2097152 KB, and a fifth free gives
        // 80 % used.
        SetMemoryStatusSource([] { return TMemoryStatus{2 * GiB, 2 * GiB / 5}; });
        const TShownValues second = ShowAbout();
        QCOMPARE(second.memory, u"2,097,152 KB"_s);
        QCOMPARE(second.use, u"80 %"_s);
    }

    void unknownMemoryIsSaidSo()
    {
        // A default TMemoryStatus is shown as unknown in both fields rather than as a number.
        SetMemoryStatusSource([] { return TMemoryStatus{}; });
        const TShownValues v = ShowAbout();
        QCOMPARE(v.memory, u"nezjištěno"_s);
        QCOMPARE(v.use, u"nezjištěno"_s);
    }

    void holdsItsCaptionsAndAcknowledgements()
    {
        // Collects the text of every label in the box, so the check holds wherever the layout
        // places them.
        const QStringList captions = [] {
            QStringList out;
            for (const QLabel *l : AboutVellomy->findChildren<QLabel *>())
                out << l->text();
            return out;
        }();
        for (const QString &caption : {u"Naprogramoval:"_s, u"Verze Programu:"_s, u"Vytvořeno Dne:"_s,
                                       u"Velikost Fyzické Paměti:"_s, u"Využito:"_s})
            QVERIFY2(captions.contains(caption), qPrintable(caption));
        // Label8 is styled as a link: underlined, with a pointing hand.
        QVERIFY(AboutVellomy->Label8->text().startsWith(u"Aktualizace na "_s));
        QVERIFY(AboutVellomy->Label8->font().underline());
        QCOMPARE(AboutVellomy->Label8->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(AboutVellomy->Podpora->text(), SupportAddress());
        QVERIFY(!AboutVellomy->Autor->text().isEmpty());
        QVERIFY(AboutVellomy->Memo1->isReadOnly());
        QVERIFY(!AboutVellomy->Memo1->toPlainText().isEmpty());
        QCOMPARE(AboutVellomy->Button1->text(), u"OK"_s);
    }

    void linksOpenThePageAndAMail()
    {
        TUrlCatcher catcher;
        // The same catcher receives the https, http and mailto URLs.
        for (const QString scheme : {u"https"_s, u"http"_s, u"mailto"_s})
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        AboutVellomy->show();
        QTest::mouseClick(AboutVellomy->Label8, Qt::LeftButton);
        QTest::mouseClick(AboutVellomy->Podpora, Qt::LeftButton);
        // Another button does nothing.
        QTest::mouseClick(AboutVellomy->Podpora, Qt::RightButton);
        AboutVellomy->hide();
        // Unregistered before the checks, so a failing QCOMPARE, which returns at once, cannot
        // leave handlers pointing at the destroyed catcher.
        for (const QString scheme : {u"https"_s, u"http"_s, u"mailto"_s})
            QDesktopServices::unsetUrlHandler(scheme);
        // Only the two left clicks count: the page from Label8, then the mail to the support
        // address.
        QCOMPARE(catcher.urls.size(), 2);
        QVERIFY(catcher.urls[0].host().contains(u"vellomy"_s));
        QVERIFY(AboutVellomy->Label8->text().endsWith(catcher.urls[0].host()));
        // The mail link carries an empty subject and body.
        QCOMPARE(catcher.urls[1].toString(), u"mailto:"_s + SupportAddress() + u"?subject=&body="_s);
    }

    void picturesAreThere()
    {
        // Both pictures are drawn for the program and built into it.
        QCOMPARE(Form14->Image1->geometry(), QRect(0, 0, 400, 250));
        // The picture is scaled to fill the label's 400 by 250 area.
        QVERIFY(Form14->Image1->hasScaledContents());
        const QPixmap splash = Form14->Image1->pixmap();
        QVERIFY(!splash.isNull());
        QCOMPARE(splash.size(), QSize(400, 250));
        // The about box's picture is decoded when the box is first shown.
        AboutVellomy->show();
        QCOMPARE(AboutVellomy->Image1->pixmap().size(), QSize(420, 96));
        AboutVellomy->hide();
        // The version and the address lie over the picture.
        QVERIFY(Form14->Label1->geometry().top() >= 70 && Form14->Label1->geometry().left() == 336);
        QCOMPARE(Form14->Label2->text(), SupportAddress());
        // The address has to end above the picture's lower edge at 250.
        QVERIFY(Form14->Label2->geometry().bottom() < 250);
    }
};

// Creates the application and runs each private slot as a test, with init before it and cleanup
// after it.
QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
