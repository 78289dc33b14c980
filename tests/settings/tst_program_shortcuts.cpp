/*
 * Tests the seven program buttons in the main window's third toolbar and the zastupci.dat file
 * behind them. The file holds a header line, then one line per button with a program path or
 * "none", each ending in CRLF. ProgramShortcuts reads, completes and assigns that file by path.
 * TShortcutButtons (Form1->Shortcuts) handles the popup actions, starts programs and builds the
 * pictures. Each test gets a fresh TWindowFixture with its own program and document folders, and
 * scripted dialogs whose asked list records the messages shown and whose openAnswers supply file
 * choices.
 */
#include "app/application.h"
#include "app/f_main.h"
#include "io/io_error.h"
#include "scripted_dialogs.h"
#include "settings_core/program_shortcuts.h"
#include "settings/shortcut_buttons.h"
#include "window_fixture.h"
#include "test_files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Puts CRLF after every line, including the last, as zastupci.dat is written; for example {"a",
// "b"} gives "a\r\nb\r\n".
QByteArray Lines(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &l : lines)
        bytes += l + "\r\n";
    return bytes;
}

// Renders the icon at 16x16 and reads pixel (8, 8), which is enough to tell a solid green or red
// picture from any other.
QRgb CentrePixel(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

} // namespace

class TestProgramShortcuts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    // Lives as long as the test object, so the folder that the XDG variables point at exists for
    // every test function.
    QTemporaryDir dataHome;

    TShortcutButtons *sb() { return Form1->Shortcuts; }
    // Resolves under the fixture's program folder, which is rebuilt in each init, so each test
    // starts without this file unless it writes one.
    QString datPath() { return fx->programDir() + u"/Userconfig/zastupci.dat"_s; }
    void writeDat(const QByteArray &bytes)
    {
        WriteFileBytes(datPath(), bytes);
    }
    // Writes a shell script that stores its own argument count in "<script>.ran" and makes it
    // executable for the owner, so a test can see whether it ran and with how many arguments.
    QString script(const QString &name)
    {
        const QString path = fx->docDir() + u'/' + name;
        fx->writeDoc(name, "#!/bin/sh\necho \"$#\" > \"$0.ran\"\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

private slots:
    void initTestCase()
    {
        // Desktop entries of these tests only.
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        // Points at a folder that is never created, so no system-wide desktop entry can supply an
        // icon or program.
        qputenv("XDG_DATA_DIRS", dataHome.path().toLocal8Bit() + "/none");
    }
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    // The toolbar's buttons must be exactly ShortcutButtons in the same order, tagged 1 to 7 from
    // left to right, all enabled. The shared popup must offer start, choose and cancel in that
    // order.
    void sevenButtonsLeftToRight()
    {
        QCOMPARE(Form1->ShortcutButtons.size(), 7);
        QList<QToolButton *> inBar;
        for (QAction *a : Form1->ToolBar3->actions())
            if (auto *b = qobject_cast<QToolButton *>(Form1->ToolBar3->widgetForAction(a)))
                inBar << b;
        QCOMPARE(inBar, Form1->ShortcutButtons);
        for (int n = 1; n <= 7; ++n) {
            QCOMPARE(inBar.at(n - 1)->property("tag").toInt(), n);
            QVERIFY(inBar.at(n - 1)->isEnabled());
        }
        QStringList items;
        for (QAction *a : sb()->Userprogramspopup->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{u"Spustit"_s, u"Zvolit Program..."_s, u"Zrušit"_s}));
    }

    void fileRoundTrip()
    {
        const QString path = fx->docDir() + u"/z/zastupci.dat"_s;
        // No file yet: every button without a program.
        const QStringList fresh = ProgramShortcuts::Read(path).value();
        QCOMPARE(fresh.size(), 8);
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(ProgramShortcuts::Assignment(fresh, n), u"none"_s);
        ProgramShortcuts::Assign(path, 3, u"/opt/gimp"_s);
        QCOMPARE(ReadBytes(path), Lines({"Vellomy - z\xE1stupci program\xF9", "none", "none", "/opt/gimp", "none",
                                         "none", "none", "none"}));
        QCOMPARE(ProgramShortcuts::Assignment(ProgramShortcuts::Read(path).value(), 3), u"/opt/gimp"_s);
        // A short file is completed; its first line stays as it was.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The header holds the byte 0x9A and only two lines follow. After the next Assign the
        // header must come back unchanged, byte for byte.
        f.write("moje \x9A\r\n/a\r\n");
        f.close();
        // Assigning button 7 first pads the short file with "none" up to eight lines and then
        // replaces the last line with /b.
        ProgramShortcuts::Assign(path, 7, u"/b"_s);
        QCOMPARE(ReadBytes(path), Lines({"moje \x9A", "/a", "none", "none", "none", "none", "none", "/b"}));
    }

    void cancelOnButtonFiveWritesLineSix()
    {
        const QByteArray before = Lines({"head", "/p1", "/p2", "/p3", "/p4", "/p5", "/p6", "/p7"});
        writeDat(before);
        // Preparing the popup for a button stores that number twice: as the cancel action's data
        // and as the popup's tag property.
        sb()->PreparePopup(5);
        QCOMPARE(sb()->Zruit1->data().toInt(), 5);
        QCOMPARE(sb()->Userprogramspopup->property("tag").toInt(), 5);
        // Cancel replaces only button 5's line with "none". That line is the sixth line of the
        // file because the header comes first, and the lines of the other buttons keep their
        // paths.
        sb()->Zruit1Click();
        QCOMPARE(ReadBytes(datPath()), Lines({"head", "/p1", "/p2", "/p3", "/p4", "none", "/p6", "/p7"}));
    }

    void chooseProgram_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled changes nothing") << false;
    }
    // Button 2's picture sits at index 1 of ShortcutImageList. The title of the file dialog is
    // checked in both rows. When an answer is queued, the path goes to the third line and a new
    // picture is built and put on the button. When no answer is queued, the dialog counts as
    // cancelled and the file and the picture stay as they were.
    void chooseProgram()
    {
        QFETCH(bool, confirmed);
        const QByteArray before = Lines({"head", "none", "none", "none", "none", "none", "none", "none"});
        writeDat(before);
        const QString program = script(u"prog.sh"_s);
        const qint64 iconBefore = sb()->ShortcutImageList.at(1).cacheKey();
        if (confirmed)
            fx->dialogs->openAnswers << QStringList{program};
        sb()->PreparePopup(2);
        sb()->ZvolitProgram1Click();
        QCOMPARE(fx->dialogs->requests.first().title, u"Vybrat Program"_s);
        if (confirmed) {
            QCOMPARE(ReadBytes(datPath()),
                     Lines({"head", "none", program.toUtf8(), "none", "none", "none", "none", "none"}));
            QVERIFY(sb()->ShortcutImageList.at(1).cacheKey() != iconBefore);
            QCOMPARE(Form1->ShortcutButtons.at(1)->icon().cacheKey(), sb()->ShortcutImageList.at(1).cacheKey());
        } else {
            QCOMPARE(ReadBytes(datPath()), before);
            QCOMPARE(sb()->ShortcutImageList.at(1).cacheKey(), iconBefore);
        }
    }

    void clickStartsTheProgram()
    {
        // The space in the file name checks that the path reaches the process as one piece. The
        // ".ran" file holding "0" shows that nothing was added to the command.
        const QString program = script(u"run me.sh"_s);
        writeDat(Lines({"head", "none", program.toUtf8(), "none", "none", "none", "none", "none"}));
        Form1->ShortcutButtons.at(1)->click();
        // QTRY polls because the script runs as a separate process and may finish after click()
        // returns.
        QTRY_VERIFY(QFile::exists(program + u".ran"_s));
        QTRY_COMPARE(ReadBytes(program + u".ran"_s), QByteArray("0\n")); // no arguments
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    // An unassigned button tells the user so. A path that does not exist starts nothing and shows
    // no message at all.
    void clickOnUnassignedOrMissing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("none") << QByteArray("none") << QStringList{u"info: Není přiřazen žádný program!"_s};
        QTest::newRow("program gone: nothing") << QByteArray("/no/such/program") << QStringList();
    }
    void clickOnUnassignedOrMissing()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, asked);
        writeDat(Lines({"head", line, "none", "none", "none", "none", "none", "none"}));
        fx->dialogs->asked.clear();
        sb()->PreparePopup(1);
        sb()->Spustit1Click();
        QCOMPARE(fx->dialogs->asked, asked);
    }

    void missingFileMeansNoPrograms()
    {
        QVERIFY(!QFile::exists(datPath()));
        // Without the file, button 7 behaves as unassigned and shows the same message as a "none"
        // line.
        Form1->ShortcutButtons.at(6)->click();
        QCOMPARE(fx->dialogs->asked, QStringList{u"info: Není přiřazen žádný program!"_s});
    }

    void unreadableFileIsToldAndStartsNothing()
    {
        // A folder by the file's name exists and cannot be read as a file.
        QVERIFY(QDir().mkpath(datPath()));
        const QIcon before = Form1->ShortcutButtons.at(0)->icon();
        fx->dialogs->asked.clear();
        sb()->LoadShortcutIcons();
        Form1->ShortcutButtons.at(0)->click();
        // Two messages are expected: one from LoadShortcutIcons and one from the click. Each must
        // start with the load failure text and name the file's path, and the first button's
        // picture must stay unchanged.
        QCOMPARE(fx->dialogs->asked.size(), 2);
        for (const QString &said : std::as_const(fx->dialogs->asked))
            QVERIFY2(said.startsWith(u"info: Zástupce programů se nepodařilo načíst.\n"_s) && said.contains(datPath()),
                     qPrintable(said));
        QCOMPARE(CentrePixel(Form1->ShortcutButtons.at(0)->icon()), CentrePixel(before));
        // Assigning a program cannot replace what could not be read.
        QVERIFY_THROWS_EXCEPTION(EInOutError, ProgramShortcuts::Assign(datPath(), 1, u"/bin/true"_s));
    }

    void picturesFromTheFile()
    {
        // Button 3 without a program shows Data/Icons/3.bmp; button 4's
        // program is named by a desktop entry and shows that entry's icon.
        QDir(fx->programDir()).mkpath(u"Data/Icons"_s);
        QImage green(16, 16, QImage::Format_RGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(fx->programDir() + u"/Data/Icons/3.bmp"_s, "BMP"));
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const QString iconPath = fx->docDir() + u"/red.png"_s;
        QVERIFY(red.save(iconPath));
        const QString program = script(u"editor.sh"_s);
        QDir(dataHome.path()).mkpath(u"applications"_s);
        QFile entry(dataHome.path() + u"/applications/editor.desktop"_s);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=\"" + program.toUtf8()
                    + "\" %F\nIcon=" + iconPath.toUtf8() + "\n");
        entry.close();
        // Button 1 names a program that does not exist, button 3 is unassigned and button 4 names
        // the script that the desktop entry's Exec line runs.
        writeDat(Lines({"head", "/no/such", "none", "none", program.toUtf8(), "none", "none", "none"}));
        const qint64 first = sb()->ShortcutImageList.at(0).cacheKey();
        sb()->LoadShortcutIcons();
        QCOMPARE(CentrePixel(sb()->ShortcutImageList.at(2)), QColor(Qt::green).rgb());
        QCOMPARE(CentrePixel(sb()->ShortcutImageList.at(3)), QColor(Qt::red).rgb());
        QCOMPARE(sb()->ShortcutImageList.at(0).cacheKey(), first); // a missing program keeps its picture
        // A program no entry names gets the system's icon for the file.
        QVERIFY(!TShortcutButtons::ProgramIcon(script(u"plain.sh"_s)).isNull());
    }

    // Checks the data folder shipped with the program, two levels above the test data. It must
    // have exactly eight CRLF lines, all seven buttons unassigned and a loadable N.bmp for each
    // button.
    void shippedDataHasEveryButton()
    {
        const QString data = QStringLiteral(TEST_DATA_DIR) + u"/../../data/"_s;
        const QStringList lines = ProgramShortcuts::Read(data + u"Userconfig/zastupci.dat"_s).value();
        QCOMPARE(ReadBytes(data + u"Userconfig/zastupci.dat"_s).count("\r\n"), 8);
        for (int n = 1; n <= 7; ++n) {
            QCOMPARE(ProgramShortcuts::Assignment(lines, n), u"none"_s);
            const QImage picture(data + u"Data/Icons/%1.bmp"_s.arg(n));
            QVERIFY2(!picture.isNull(), qPrintable(QString::number(n)));
        }
    }
};

QTEST_MAIN(TestProgramShortcuts)
#include "tst_program_shortcuts.moc"
