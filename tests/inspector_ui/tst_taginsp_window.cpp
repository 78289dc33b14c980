// The tag inspector on the real windows: following the caret, the editors
// over the value column and every edit written into the source.
#include "app/application.h"
#include "app/f_main.h"
#include "app_core/program_dir.h"
#include "colours_ui/palette.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "workspace/workspace_tabs.h"
#include "errorreport_ui/error_report.h"
#include "errorreport_ui/exception_dialog.h"
#include "io/io_error.h"
#include "inspector_ui/tag_hand_off.h"
#include "inspector_ui/taginsp_panel.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"
#include "after_paint_wait.h"
#include "test_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Scripted dialogs that also answer the colour dialog.
class TColourDialogs : public TScriptedDialogs
{
public:
    // Drives the tag inspector on the real main windows through TWindowFixture. Each test opens a
    // document, moves the caret or presses a row, then compares the inspector's rows and editors
    // and the source text. init builds a fresh fixture and installs TColourDialogs as the dialog
    // provider, so dialogs answer from scripted values and record what was asked. It also copies
    // the shipped Data tree into the fixture's program folder, where tests overwrite data files
    // freely, and sets lower-case names and bare boolean attributes. Assertions follow
    // WaitAfterPaint, by which time the inspector has followed the caret. colour is the colour
    // dialog's answer; left empty, colourChoices expects the value unchanged.
    std::optional<QColor> colour;
    // Calls the base first so the request is recorded (colourChoices checks that asked ends with
    // "color"), then answers with the scripted colour.
    std::optional<QColor> GetColor(const QColor &initial) override
    {
        TScriptedDialogs::GetColor(initial);
        return colour;
    }
};

void CopyTree(const QString &from, const QString &to)
{
    // Walks every file below from, including those in subfolders.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The relative path gets a leading '/' so that it appends to to. For example,
        // from/Taginspektor/p.if becomes to/Taginspektor/p.if.
        const QString target = to + QDir(from).relativeFilePath(file).prepend(u'/');
        // mkpath creates the missing subfolders first, since QFile::copy does not create folders.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

} // namespace

class TestTagInspector : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    // Non-owning: the object itself is moved into SetDialogs in init; the pointer lets tests queue
    // answers and read what was asked.
    TColourDialogs *dialogs = nullptr;

    THTMLEdit *ed() const { return WorkspaceWindow()->HTMLEditor1; }
    TTagInspector *insp() const { return WorkPanel()->Inspector; }
    // This is the copied data folder under the fixture, so rewriting files here leaves the shipped
    // data as it is.
    QString inspectorFolder() const { return fx->programDir() + u"/Data/Taginspektor/"_s; }

    // Opens a document with text and puts the caret at column of line.
    void open(const QByteArray &text, int line = 0, int column = 2)
    {
        // The default column 2 lands just after "<" and the first letter of the tag name, inside
        // the tag.
        OpenDocument(fx->writeDoc(u"page.htm"_s, text));
        caret(line, column);
    }
    void caret(int line, int column)
    {
        // The caret offset is the character index of the line's start plus the column.
        ed()->SetSelStart(ed()->LineIndex(line) + column);
        WaitAfterPaint();
    }
    QStringList rowNames() const
    {
        QStringList names;
        // Inspector rows are numbered from 1 to RowCount().
        for (int r = 1; r <= insp()->RowCount(); ++r)
            names << insp()->RowName(r);
        return names;
    }
    int rowOf(const QString &name) const
    {
        // A name that is not listed gives indexOf -1 and so row 0, which press rejects.
        return int(rowNames().indexOf(name)) + 1;
    }
    // A press on the value cell of the row, as the user makes it.
    void press(const QString &name)
    {
        const int row = rowOf(name);
        QVERIFY2(row > 0, qPrintable(name));
        QTableWidget *list = insp()->Valuelisteditor1;
        // The table counts rows from 0 and holds values in column 1; scrolling first makes the
        // cell's rect lie in the viewport before the click.
        list->scrollToItem(list->item(row - 1, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row - 1, 1)).center());
        // A press on the cell makes that row the inspector's current one.
        QCOMPARE(insp()->CurrentRow, row);
    }
    void typeKey(QWidget *w, Qt::Key key) { QTest::keyClick(w, key); }

    // A person's click into the source at column of line. X delivers the
    // press before the window manager's focus change, so the caret has
    // already moved when the work panel loses the focus.
    void clickIntoSource(int line, int column)
    {
        // The click point comes from a cursor placed at the target, one pixel right of its left
        // edge and at its vertical centre, so the caret lands exactly at the column.
        QTextCursor c = ed()->textCursor();
        c.setPosition(ed()->document()->findBlockByNumber(line).position() + column);
        const QRect at = ed()->cursorRect(c);
        QTest::mouseClick(ed()->viewport(), Qt::LeftButton, {}, QPoint(at.left() + 1, at.center().y()));
        // The active window changes only after the click, in the order described above.
        QApplication::setActiveWindow(WorkspaceWindow());
        WaitAfterPaint();
        // CaretPos is compared as (column, line).
        QCOMPARE(ed()->CaretPos(), QPoint(column, line));
    }
    // The same person's press on a row's value cell of the work panel.
    void pressOnPanel(const QString &name)
    {
        // The work panel becomes active before the press, as it would for a real user.
        QApplication::setActiveWindow(WorkPanel());
        press(name);
    }

private slots:
    void init()
    {
        // A fresh fixture per test, so windows, documents and settings do not carry over between
        // tests.
        fx = std::make_unique<TWindowFixture>();
        auto d = std::make_unique<TColourDialogs>();
        dialogs = d.get();
        // Ownership goes to SetDialogs, and dialogs keeps the raw pointer for the test's use.
        SetDialogs(std::move(d));
        // Copying the data tree gives each test its own data files to overwrite or remove.
        CopyTree(QStringLiteral(SHIPPED_DATA_DIR "/Data"), fx->programDir() + u"/Data"_s);
        // Names are written in lower case, and check attributes are written bare. Tests that need
        // other settings set them again.
        SettingsDialog()->Useuppercase->setChecked(false);
        SettingsDialog()->usefulltruefalseparam->setChecked(false);
        WorkspaceWindow()->activateWindow();
    }
    void cleanup()
    {
        fx.reset();
    }

    void caretInATagShowsItsAttributes()
    {
        open("<p>x</p>\r\n<IMG SRC=\"a.gif\" ALT=\"a=b\" WIDTH=50 ISMAP>\r\n", 1, 5);
        QVERIFY(insp()->Valuelisteditor1->isEnabled());
        QCOMPARE(insp()->RowName(1), u"src"_s);
        QCOMPARE(insp()->RowValue(1), u"a.gif"_s);
        QCOMPARE(insp()->RowValue(rowOf(u"alt"_s)), u"a=b"_s);
        QCOMPARE(insp()->RowValue(rowOf(u"width"_s)), u"50"_s);
        // A bare check attribute lists as "Ano".
        QCOMPARE(insp()->RowValue(rowOf(u"ismap"_s)), u"Ano"_s);
        // border is one of the img rows but is not in the tag, so its value is empty.
        QCOMPARE(insp()->RowValue(rowOf(u"border"_s)), QString());
        // InspectedAttributeNames holds the same names, in the same order, as the rows.
        QCOMPARE(InspectedAttributeNames, rowNames());
        // LastTag1 keeps the tag text between the brackets, written as it appears in the source.
        QCOMPARE(LastTag1, u"IMG SRC=\"a.gif\" ALT=\"a=b\" WIDTH=50 ISMAP"_s);
        QCOMPARE(insp()->Valuelisteditor1->horizontalHeaderItem(0)->text(), u"Vlastnost"_s);
        QCOMPARE(insp()->Valuelisteditor1->horizontalHeaderItem(1)->text(), u"Hodnota"_s);
    }

    void caretPlaces_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("first"); // name of the first row, empty for none
        // "<b>x</b> <a href="y">z</a> <blink>"
        QTest::newRow("right after >") << 3 << u"id"_s;
        QTest::newRow("end tag") << 6 << QString();
        QTest::newRow("right after <") << 10 << u"href"_s;
        QTest::newRow("between tags") << 8 << QString();
        QTest::newRow("unknown tag") << 29 << QString();
    }
    void caretPlaces()
    {
        QFETCH(int, column);
        QFETCH(QString, first);
        open("<b>x</b> <a href=\"y\">z</a> <blink>\r\n", 0, column);
        // RowName(1) is asked only when the list has rows.
        QCOMPARE(insp()->RowCount() > 0 ? insp()->RowName(1) : QString(), first);
        if (first.isEmpty())
            QVERIFY(InspectedAttributeNames.isEmpty());
    }

    void aSelectionClearsAndDisables()
    {
        // The caret starts inside the tag, so the list is filled before the selection is made.
        open("<p align=\"left\">text</p>\r\n", 0, 3);
        QVERIFY(insp()->RowCount() > 0);
        // Selecting four characters from offset 1 clears the list, disables it and empties
        // LastTag1.
        ed()->SetSelStart(1);
        ed()->SetSelLength(4);
        WaitAfterPaint();
        QCOMPARE(insp()->RowCount(), 0);
        QVERIFY(!insp()->Valuelisteditor1->isEnabled());
        QVERIFY(LastTag1.isEmpty());
    }

    void typingRewritesTheTagAtEveryKeystroke()
    {
        open("<p>x</p>\r\n<img src=\"a.gif\" alt=\"ab\"> tail\r\n", 1, 5);
        press(u"alt"_s);
        QVERIFY(insp()->Edit2->isVisible());
        QCOMPARE(insp()->Edit2->text(), u"ab"_s);
        typeKey(insp()->Edit2, Qt::Key_End);
        QTest::keyClick(insp()->Edit2, 'c');
        QCOMPARE(ed()->Line(1), u"<img src=\"a.gif\" alt=\"abc\"> tail"_s);
        QTest::keyClick(insp()->Edit2, 'd');
        QCOMPARE(ed()->Line(1), u"<img src=\"a.gif\" alt=\"abcd\"> tail"_s);
        QCOMPARE(insp()->RowValue(rowOf(u"alt"_s)), u"abcd"_s);
        QVERIFY(insp()->Edit2->isVisible()); // the editor stays open between keystrokes
        QCOMPARE(ed()->Line(0), u"<p>x</p>"_s);
        // Writes from the inspector mark the document as modified.
        QCOMPARE(Docs.Active().Modified, true);

        // Emptying the value removes the attribute; the next key adds it at the end.
        for (int i = 0; i < 4; ++i)
            typeKey(insp()->Edit2, Qt::Key_Backspace);
        // Four backspaces empty "abcd", and the empty value removes alt together with its name and
        // the space before it.
        QCOMPARE(ed()->Line(1), u"<img src=\"a.gif\"> tail"_s);
        QTest::keyClick(insp()->Edit2, 'z');
        // The next key writes alt again at the end of the tag, as in an absent attribute.
        QCOMPARE(ed()->Line(1), u"<img src=\"a.gif\" alt=\"z\"> tail"_s);
        QCOMPARE(ed()->Text().count(u"alt="_s), 1);
    }

    void enterOpensTheCurrentRow()
    {
        open("<img src=\"a.gif\" alt=\"q\">\r\n", 0, 3);
        QTableWidget *list = insp()->Valuelisteditor1;
        // setCurrentCell counts rows from 0, so rowOf minus one selects alt's value cell.
        list->setCurrentCell(rowOf(u"alt"_s) - 1, 1);
        QTest::keyClick(list, Qt::Key_Return);
        // Return opens the editor of the current row without a mouse press.
        QCOMPARE(insp()->CurrentRow, rowOf(u"alt"_s));
        QVERIFY(insp()->Edit2->isVisible());
        QCOMPARE(insp()->Edit2->text(), u"q"_s);
    }

    void absentAttributeAppended_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("result");
        // A new attribute goes at the end of the tag, before a closing " />" if there is one. With
        // upper case on, both the name and the document's original names stay in upper case.
        QTest::newRow("plain") << QByteArray("<img src=\"a.gif\">") << false << u"<img src=\"a.gif\" alt=\"x\">"_s;
        QTest::newRow("before />") << QByteArray("<img src=\"a.gif\" />") << false
                                   << u"<img src=\"a.gif\" alt=\"x\" />"_s;
        QTest::newRow("upper case") << QByteArray("<IMG SRC=\"a.gif\">") << true
                                    << u"<IMG SRC=\"a.gif\" ALT=\"x\">"_s;
    }
    void absentAttributeAppended()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, upper);
        QFETCH(QString, result);
        SettingsDialog()->Useuppercase->setChecked(upper);
        open(line + "\r\n", 0, 3);
        press(u"alt"_s);
        QTest::keyClick(insp()->Edit2, 'x');
        QCOMPARE(ed()->Line(0), result);
    }

    void caseOfARewrittenName()
    {
        SettingsDialog()->Useuppercase->setChecked(false);
        open("<IMG SRC=\"a.gif\" ALT=\"q\">\r\n", 0, 3);
        press(u"alt"_s);
        typeKey(insp()->Edit2, Qt::Key_End);
        QTest::keyClick(insp()->Edit2, 'r');
        // Only the rewritten attribute's name follows the lower-case setting; SRC and IMG keep
        // their case.
        QCOMPARE(ed()->Line(0), u"<IMG SRC=\"a.gif\" alt=\"qr\">"_s);
    }

    void unquotedValueIsReplacedWhole()
    {
        open("<td width=50 align=left>x</td>\r\n", 0, 3);
        press(u"width"_s);
        QCOMPARE(insp()->Edit2->text(), u"50"_s);
        typeKey(insp()->Edit2, Qt::Key_End);
        QTest::keyClick(insp()->Edit2, '0');
        // An unquoted value is replaced whole and written in double quotes; align=left next to it
        // is left unquoted.
        QCOMPARE(ed()->Line(0), u"<td width=\"500\" align=left>x</td>"_s);
        QTest::keyClick(insp()->Edit2, '%');
        QCOMPARE(ed()->Line(0), u"<td width=\"500%\" align=left>x</td>"_s);
    }

    void checkAttributes_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("shownChecked");
        QTest::addColumn<QString>("afterClick");
        // In the shownChecked cases nowrap is present, bare or in full form, and a click removes
        // it wherever it stands. In the absent cases a click adds it, bare or as nowrap="nowrap"
        // depending on full.
        QTest::newRow("bare in the middle off") << QByteArray("<td nowrap width=\"5\">") << false << true
                                                << u"<td width=\"5\">"_s;
        QTest::newRow("bare last off") << QByteArray("<td width=\"5\" nowrap>") << false << true
                                       << u"<td width=\"5\">"_s;
        QTest::newRow("full form off") << QByteArray("<td nowrap=\"nowrap\" width=\"5\">") << false << true
                                       << u"<td width=\"5\">"_s;
        QTest::newRow("absent on, bare") << QByteArray("<td width=\"5\">") << false << false
                                         << u"<td width=\"5\" nowrap>"_s;
        QTest::newRow("absent on, full") << QByteArray("<td width=\"5\">") << true << false
                                         << u"<td width=\"5\" nowrap=\"nowrap\">"_s;
    }
    void checkAttributes()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, full);
        QFETCH(bool, shownChecked);
        QFETCH(QString, afterClick);
        SettingsDialog()->usefulltruefalseparam->setChecked(full);
        open(line + "\r\n", 0, 3);
        QCOMPARE(insp()->RowValue(rowOf(u"nowrap"_s)), shownChecked ? u"Ano"_s : u"Ne"_s);
        press(u"nowrap"_s);
        QVERIFY(insp()->CheckBox1->isVisible());
        QVERIFY(!insp()->Edit2->isVisible());
        QCOMPARE(insp()->CheckBox1->isChecked(), shownChecked);
        // The click lands 8 pixels from the left edge, at half height, where the box of the check
        // box is.
        QTest::mouseClick(insp()->CheckBox1, Qt::LeftButton, {}, QPoint(8, insp()->CheckBox1->height() / 2));
        QCOMPARE(ed()->Line(0), afterClick);
        // Space toggles back, and the row shows its first state again.
        QTest::keyClick(insp()->CheckBox1, Qt::Key_Space); // and back
        QCOMPARE(insp()->RowValue(rowOf(u"nowrap"_s)), shownChecked ? u"Ano"_s : u"Ne"_s);
    }

    void comboChoices()
    {
        open("<p align=\"left\">x</p>\r\n", 0, 3);
        press(u"align"_s);
        QComboBox *combo = insp()->ComboBox1;
        QVERIFY(combo->isVisible());
        QCOMPARE(combo->currentText(), u"left"_s);
        // The align drop-down of p offers four choices.
        QCOMPARE(combo->count(), 4);
        // Typing is a change like any other.
        combo->lineEdit()->selectAll();
        // Text typed into the drop-down is written at each key, even when it is not one of the
        // choices.
        QTest::keyClicks(combo->lineEdit(), u"ri"_s);
        QCOMPARE(ed()->Line(0), u"<p align=\"ri\">x</p>"_s);
        combo->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated in Qt, so the test emits it the way a user
        // pick would; index 1 is "center".
        emit combo->activated(1);
        QCOMPARE(ed()->Line(0), u"<p align=\"center\">x</p>"_s);
    }

    void colourChoices()
    {
        open("<body bgcolor=\"White\" text=\"Black\">\r\n", 0, 3);
        press(u"bgcolor"_s);
        QComboBox *combo = insp()->ComboBox1;
        // The colour drop-down holds 19 entries, with the custom entry first.
        QCOMPARE(combo->count(), 19);
        QCOMPARE(combo->itemText(0), u"Vlastní..."_s);
        const auto pick = [&](const QString &choice) {
            // After each pick the drop-down closes, so every pick presses the row again and opens
            // the list before choosing.
            press(u"bgcolor"_s);
            insp()->ComboBox1DropDown();
            const int index = combo->findText(choice);
            QVERIFY(index >= 0);
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        };
        pick(u"Red"_s);
        QCOMPARE(ed()->Line(0), u"<body bgcolor=\"Red\" text=\"Black\">"_s);
        QCOMPARE(insp()->RowValue(rowOf(u"bgcolor"_s)), u"Red"_s); // read again from the source
        QVERIFY(!combo->isVisible());

        // Picking the separator line writes nothing.
        pick(u"------------"_s);
        QCOMPARE(ed()->Line(0), u"<body bgcolor=\"Red\" text=\"Black\">"_s);

        dialogs->colour = QColor(0x12, 0x34, 0x56);
        pick(u"Vlastní..."_s);
        QCOMPARE(dialogs->asked.last(), u"color"_s);
        // The dialog's colour is written as "#" plus two upper-case hex digits per channel: (0x12,
        // 0x34, 0x56) gives #123456.
        QCOMPARE(ed()->Line(0), u"<body bgcolor=\"#123456\" text=\"Black\">"_s);

        dialogs->colour.reset();
        // With no scripted colour the dialog counts as cancelled, and the value stays.
        pick(u"Vlastní..."_s);
        QCOMPARE(ed()->Line(0), u"<body bgcolor=\"#123456\" text=\"Black\">"_s);
    }

    void paletteChoiceAndItsColour()
    {
        open("<font color=\"Red\">x</font>\r\n", 0, 3);
        const int row = rowOf(u"color"_s);
        press(u"color"_s);
        QComboBox *combo = insp()->ComboBox1;
        insp()->ComboBox1DropDown();
        const int index = combo->findText(u"Z Palety..."_s);
        combo->setCurrentIndex(index);
        bool shown = false;
        // The timer fires only once the event loop runs again. shown being true after the emit
        // means the palette ran its own event loop while open, and the lambda closes it through
        // reject.
        QTimer::singleShot(0, PaletteWindow(), [&] {
            shown = PaletteWindow()->isVisible();
            PaletteWindow()->reject();
        });
        emit combo->activated(index);
        QVERIFY(shown);
        // While the palette is open, the inspector remembers that the combo and this row wait for
        // the colour.
        QCOMPARE(PaletteWindow()->PaletteTarget, u"Combo"_s);
        QCOMPARE(insp()->PaletteRow, row);
        QCOMPARE(ed()->Line(0), u"<font color=\"Red\">x</font>"_s);

        // What the palette window does with "Vložit".
        PaletteWindow()->SendColour(u"#00FF00"_s);
        QCOMPARE(ed()->Line(0), u"<font color=\"#00FF00\">x</font>"_s);
        QCOMPARE(insp()->RowValue(row), u"#00FF00"_s);
        QCOMPARE(insp()->CurrentRow, row);
        QVERIFY(combo->isVisible()); // the row's editor is open again
    }

    void fontRowOffersTheShortList()
    {
        // With the base fonts setting off, the face row lists basefonts.dat, which is rewritten
        // here with two names.
        SettingsDialog()->Usebasefonts->setChecked(false);
        WriteFileBytes(fx->programDir() + u"/Data/basefonts.dat"_s, "First\r\nSecond\r\n");
        open("<font face=\"Arial\">x</font>\r\n", 0, 3);
        press(u"face"_s);
        QCOMPARE(insp()->ComboBox1->count(), 2);
        QCOMPARE(insp()->ComboBox1->itemText(0), u"First"_s);
    }

    void fileDialogsWriteThePath_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("small");
        QTest::addColumn<QString>("value"); // "%1" is the document folder
        // With small on, the whole relative path is written in lower case. A full path keeps the
        // case the dialog returned; "%1" is replaced by the document folder below.
        QTest::newRow("relative, small") << true << true << u"obr/pic.gif"_s;
        QTest::newRow("relative") << true << false << u"Obr/Pic.GIF"_s;
        QTest::newRow("full path") << false << false << u"%1/Obr/Pic.GIF"_s;
    }
    void fileDialogsWriteThePath()
    {
        QFETCH(bool, relative);
        QFETCH(bool, small);
        QFETCH(QString, value);
        SettingsDialog()->userelativepaths->setChecked(relative);
        SettingsDialog()->insertsmallfilenames->setChecked(small);
        open("<img src=\"a.gif\">\r\n", 0, 3);
        press(u"src"_s);
        QVERIFY(insp()->Edit1->isVisible());
        QVERIFY(insp()->Button1->isVisible());
        // The queued answer is the path the scripted open dialog returns for the next request.
        dialogs->openAnswers << QStringList{fx->docDir() + u"/Obr/Pic.GIF"_s};
        QTest::mouseClick(insp()->Button1, Qt::LeftButton);
        // The dialog starts in the document's folder, and the picture filter includes PNG.
        QCOMPARE(dialogs->requests.last().initialDir, QFileInfo(fx->docDir()).absoluteFilePath());
        QVERIFY(dialogs->requests.last().filter.contains(u"*.png"_s));
        const QString expected = value.arg(fx->docDir());
        QCOMPARE(ed()->Line(0), u"<img src=\""_s + expected + u"\">"_s);

        // Cancelling changes nothing.
        QTest::mouseClick(insp()->Button1, Qt::LeftButton);
        QCOMPARE(ed()->Line(0), u"<img src=\""_s + expected + u"\">"_s);
    }

    void scriptDialogFilter()
    {
        // With Filefolder set, the script dialog starts in that folder.
        SettingsDialog()->Filefolder->setText(fx->docDir());
        open("<script src=\"a.js\"></script>\r\n", 0, 3);
        press(u"src"_s);
        QTest::mouseClick(insp()->Button1, Qt::LeftButton);
        // The filter pairs a description with its patterns, separated by "|", in the order given
        // here.
        QCOMPARE(dialogs->requests.last().filter,
                 u"Soubory Skriptů(*.js;*.php*;*.vb)|*.js;*.php*;*.vb|Všechny soubory(*.*)|*.*"_s);
        QCOMPARE(dialogs->requests.last().initialDir, fx->docDir());
    }

    void mapTagsEnableTheMapCommand()
    {
        open("<map name=\"m1\">\r\n<p>x</p>\r\n", 0, 3);
        // Both map commands become enabled while the caret is inside a map tag.
        QVERIFY(MainStripWindow()->EditovatImageMapu1->isEnabled());
        QVERIFY(MainStripWindow()->SpeedButton3->isEnabled());
        QString asked;
        // Only what the inspector asks for: the editor itself is the map tests' part.
        disconnect(insp(), &TTagInspector::MapEditRequested, nullptr, nullptr);
        connect(insp(), &TTagInspector::MapEditRequested, this, [&asked](const QString &name) { asked = name; });
        press(u"[mapa]"_s);
        QTest::keyClick(insp()->Edit1, 'q'); // that row takes no typing
        QCOMPARE(insp()->Edit1->text(), QString());
        QCOMPARE(ed()->Line(0), u"<map name=\"m1\">"_s);
        // The button sends the map's name attribute, here "m1".
        QTest::mouseClick(insp()->Button1, Qt::LeftButton);
        QCOMPARE(asked, u"m1"_s);
        caret(1, 2);
        QVERIFY(!MainStripWindow()->EditovatImageMapu1->isEnabled());
        QVERIFY(!MainStripWindow()->SpeedButton3->isEnabled());
    }

    void pictureOfAnImgTag()
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(fx->docDir() + u"/pic.png"_s));
        // broken.png has an image extension but holds plain text.
        fx->writeDoc(u"broken.png"_s, "not a picture");
        open("<img src=\"pic.png\"> <img src=\"broken.png\"> <p>\r\n", 0, 3);
        QVERIFY(insp()->Image1->isVisible());
        QVERIFY(!insp()->Image1->pixmap().isNull());
        // Column 23 lies inside the second img, whose file cannot be read as a picture, so text
        // replaces the pixmap.
        caret(0, 23);
        QVERIFY(insp()->Image1->isVisible());
        QCOMPARE(insp()->Image1->text(), u"Obrázek nelze zobrazit"_s);
        // Column 44 is inside the p tag, so the picture area is hidden.
        caret(0, 44);
        QVERIFY(!insp()->Image1->isVisible());
    }

    void editorsNarrowWithTenRows()
    {
        const QString folder = inspectorFolder();
        // A made-up index with two elements: nine.if lists rows a1 to a9, and ten.if lists one
        // more row, a10.
        WriteFileBytes(folder + u"index.if"_s, "nine\r\nten\r\n");
        QByteArray nine, ten;
        for (int i = 1; i <= 9; ++i)
            nine += "text a" + QByteArray::number(i) + "\r\n";
        ten = nine + "text a10\r\n";
        WriteFileBytes(folder + u"nine.if"_s, nine);
        WriteFileBytes(folder + u"ten.if"_s, ten);
        // The list at its smallest, nine rows: a tenth needs the scroll bar.
        WorkPanel()->Split->setSizes({10000, 0});
        WaitAfterPaint();
        open("<nine> <ten>\r\n", 0, 3);
        QCOMPARE(insp()->RowCount(), 9);
        const int wide = insp()->EditorWidth();
        // Column 9 is inside <ten>; the scroll bar takes width, so the editor gets narrower.
        caret(0, 9);
        QCOMPARE(insp()->RowCount(), 10);
        QVERIFY(insp()->EditorWidth() < wide);
        // The editor lies over the value column of the pressed row.
        press(u"a10"_s);
        QTableWidget *list = insp()->Valuelisteditor1;
        // The editor's top matches row index 9 (a10, counted from 0), and its left edge matches
        // the start of the value column.
        QCOMPARE(insp()->Edit2->geometry().top(), list->visualItemRect(list->item(9, 1)).top());
        QCOMPARE(insp()->Edit2->geometry().left(), list->columnViewportPosition(1));
    }

    void dataFilesReadAtEveryUse()
    {
        open("<p align=\"left\">x</p> <p align=\"right\">\r\n", 0, 3);
        QVERIFY(insp()->RowCount() > 0);
        // The overwritten index lists only "a", so p is no longer defined.
        WriteFileBytes(inspectorFolder() + u"index.if"_s, "a\r\n");
        // Column 24 is inside the second p tag, which is written differently from the first, so
        // its rows are read again and come out empty.
        caret(0, 24);
        QCOMPARE(insp()->RowCount(), 0);
    }

    void brokenDataFilesReachTheReport()
    {
        open("<p>x</p>\r\n", 1, 0);
        WriteFileBytes(inspectorFolder() + u"p.if"_s, "text id\r\ncombo align\r\n");
        try {
            // InspectTag is called directly with the tag text, so the exception reaches the test
            // instead of the error report.
            insp()->InspectTag(u"p "_s);
            QFAIL("no error");
        } catch (const ETagDefinitionError &e) {
            QCOMPARE(e.line(), 2);
            QVERIFY(e.path().endsWith(u"p.if"_s));
        }
        // Without index.if the read fails with EInOutError, and the list is left empty.
        QFile::remove(inspectorFolder() + u"index.if"_s);
        QVERIFY_THROWS_EXCEPTION(EInOutError, insp()->InspectTag(u"p "_s));
        QCOMPARE(insp()->RowCount(), 0);
    }

    void brokenFileOnTheCaretsWayIsReported()
    {
        // noModalLoop keeps the report dialog from blocking, so the test can read it and close it.
        TErrorReportTesting::noModalLoop = true;
        WriteFileBytes(inspectorFolder() + u"p.if"_s, "text id\r\nbutton src\r\n");
        open("<p>x</p>\r\n", 0, 2);
        QPointer<TExceptionDialog> dialog = TErrorReportTesting::lastDialog;
        QVERIFY(dialog);
        // The report text is filled in later, so the test waits until it is ready.
        QTRY_VERIFY(dialog->ReportReady());
        const QString report = dialog->DetailsMemo->toPlainText();
        QVERIFY2(report.contains(u"Chybný řádek 2 v souboru "_s), qPrintable(report.left(400)));
        QVERIFY(report.contains(u"p.if"_s));
        dialog->reject();
        QTRY_VERIFY(!ErrorReportShowing());
        QVERIFY(Docs.HasDocuments()); // the document opened all the same
        QCOMPARE(ed()->Line(0), u"<p>x</p>"_s);
    }

    // A missing index.if is named once, in Czech, not in the error report;
    // typing goes on, the list stays empty, and it fills once the file is back.
    void aMissingIndexIsToldOnce()
    {
        TErrorReportTesting::noModalLoop = true;
        // Cleared so that the check below can tell whether any report dialog was created.
        TErrorReportTesting::lastDialog = nullptr;
        const QString index = inspectorFolder() + u"index.if"_s;
        QVERIFY(QFile::rename(index, index + u".away"_s));
        open("<p align=\"left\">x</p> <b>y</b> <p align=\"right\">\r\n", 0, 3);
        caret(0, 24);
        // Column 30 is the space after </b>. The two keys type " a" there, which is the text
        // expected below.
        caret(0, 30);
        typeKey(ed(), Qt::Key_Space);
        typeKey(ed(), Qt::Key_A);
        caret(0, 3);
        WaitAfterPaint();

        // Across the caret moves and typing over three tags, exactly one message is asked for.
        QCOMPARE(dialogs->asked.size(), 1);
        const QString told = dialogs->asked.first();
        QVERIFY2(told.startsWith(u"info: Soubor inspektoru tagů "_s + index
                                 + u" chybí nebo jej nelze přečíst. Inspektor tagů zůstane prázdný, dokud soubor "
                                   u"nebude zpět.\n"_s),
                 qPrintable(told));
        QVERIFY(!TErrorReportTesting::lastDialog);
        QVERIFY(!ErrorReportShowing());
        QCOMPARE(ed()->Line(0), u"<p align=\"left\">x</p> <b>y</b> a <p align=\"right\">"_s);
        QCOMPARE(insp()->RowCount(), 0);

        // Once index.if is back, column 36 inside the second p (shifted by the typed " a") fills
        // the list again without a second message.
        QVERIFY(QFile::rename(index + u".away"_s, index));
        caret(0, 36);
        QVERIFY(insp()->RowCount() > 0);
        QCOMPARE(dialogs->asked.size(), 1);
    }

    void otherTabsUpdateTheCellOnly()
    {
        open("<img src=\"a.gif\" alt=\"x\">\r\n", 0, 3);
        press(u"alt"_s);
        // Shown by the program (F1), so the change of tab runs no handling.
        ShowWorkspaceTabQuietly(3);
        QTest::keyClick(insp()->Edit2, Qt::Key_End);
        QTest::keyClick(insp()->Edit2, 'y');
        QCOMPARE(insp()->RowValue(rowOf(u"alt"_s)), u"xy"_s);
        // The typed key updates only the listed cell; the source keeps its old value.
        QCOMPARE(ed()->Line(0), u"<img src=\"a.gif\" alt=\"x\">"_s);
    }

    void translatorEditorIsInspectedToo()
    {
        open("<p>x</p>\r\n", 0, 1);
        WorkspaceWindow()->PageControl1->setCurrentIndex(2);
        // The tab change is handled explicitly after setting the index, so the inspector follows
        // the second editor.
        WorkspaceWindow()->PageControl1Change(2);
        THTMLEdit *code = WorkspaceWindow()->HTMLEditor2;
        code->SetText(u"<P ALIGN=\"left\">text</P>"_s);
        code->SetSelStart(3);
        WaitAfterPaint();
        QCOMPARE(insp()->RowValue(rowOf(u"align"_s)), u"left"_s);
        QVERIFY(!MainStripWindow()->EditovatImageMapu1->isEnabled());
        press(u"align"_s);
        insp()->ComboBox1->lineEdit()->selectAll();
        QTest::keyClicks(insp()->ComboBox1->lineEdit(), u"right"_s);
        // The edit goes into the second editor, with the name in lower case per the setting, and
        // the first editor's text stays unchanged.
        QCOMPARE(code->Line(0), u"<P align=\"right\">text</P>"_s);
        QCOMPARE(ed()->Line(0), u"<p>x</p>"_s);
    }

    // A ">" inside a quoted value is part of the value, for reading the
    // list and for writing back, with either kind of quote.
    void bracketInsideQuotes_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("shown");   // the row's value as listed
        QTest::addColumn<QString>("edited");  // the row edited to "Ma"
        QTest::addColumn<QString>("result");
        // Column 12 is inside "<img". Column 3 is inside "<a". Column 14 lies after the ">" inside
        // 'a > b' and still counts as inside the img tag. The edited row may differ from the
        // listed row, as title is added and href is replaced.
        QTest::newRow("apostrophes, attribute added")
            << QByteArray("<p>x</p> <img src=\"a.gif\" alt='Mapa obce > n\xc3\xa1ves'> text") << 12 << u"alt"_s
            << u"Mapa obce > náves"_s << u"title"_s
            << u"<p>x</p> <img src=\"a.gif\" alt='Mapa obce > náves' title=\"Ma\"> text"_s;
        QTest::newRow("double quotes, value replaced")
            << QByteArray("<a title=\"1>2\" href=\"x\">link</a>") << 3 << u"title"_s << u"1>2"_s << u"href"_s
            << u"<a title=\"1>2\" href=\"Ma\">link</a>"_s;
        QTest::newRow("caret after the bracket in the value")
            << QByteArray("<img alt='a > b' src=\"q.gif\">") << 14 << u"src"_s << u"q.gif"_s << u"src"_s
            << u"<img alt='a > b' src=\"Ma\">"_s;
    }
    void bracketInsideQuotes()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, column);
        QFETCH(QString, row);
        QFETCH(QString, shown);
        QFETCH(QString, edited);
        QFETCH(QString, result);
        open(line + "\r\n<p>y</p>\r\n", 0, column);
        QVERIFY(insp()->RowCount() > 0);
        QCOMPARE(insp()->RowValue(rowOf(row)), shown);
        press(edited);
        // Button rows open Edit1 next to the button; other text rows open Edit2.
        QLineEdit *editor = insp()->Edit2->isVisible() ? insp()->Edit2 : insp()->Edit1;
        editor->selectAll();
        QTest::keyClicks(editor, u"Ma"_s);
        // The whole text is compared, so the second line must also stay untouched.
        QCOMPARE(ed()->Text(), result + u"\r\n<p>y</p>"_s);
    }

    // Brackets typed into a value reach the page as typed: PHP in a value
    // keeps working. Only the double quote, which would end the value, is
    // written as a reference.
    void typedValueKeepsItsBrackets_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("php block") << u"<?php echo $u ?>"_s << u"<?php echo $u ?>"_s;
        QTest::newRow("php short echo") << u"<?= $u ?>"_s << u"<?= $u ?>"_s;
        // Only the double quote is written as &quot; because it would end the value.
        QTest::newRow("double quote") << u"a\"b"_s << u"a&quot;b"_s;
    }
    void typedValueKeepsItsBrackets()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        open("<p>x</p>\r\n<a href=\"old.htm\">odkaz</a>\r\n", 1, 3);
        press(u"href"_s);
        insp()->Edit1->selectAll();
        QTest::keyClicks(insp()->Edit1, typed);
        const QString line = u"<a href=\""_s + written + u"\">odkaz</a>"_s;
        QCOMPARE(ed()->Text(), u"<p>x</p>\r\n"_s + line);
        // Read back, the value is what was typed.
        caret(0, 1);
        caret(1, 3);
        // The read-back value is compared only for input without a double quote.
        if (!typed.contains(u'"'))
            QCOMPARE(insp()->RowValue(rowOf(u"href"_s)), typed);
        SaveCommand();
        // Saved bytes are UTF-8 with CRLF line ends, and the value is as written.
        QCOMPARE(ReadBytes(fx->docDir() + u"/page.htm"_s), (u"<p>x</p>\r\n"_s + line + u"\r\n"_s).toUtf8());
    }

    // A row editor writes into the tag it was opened for, and only what the
    // user changed there; whatever takes the caret elsewhere closes it.
    void rowEditorStaysWithItsTag_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");    // empty: nothing typed
        QTest::addColumn<QString>("away");     // how the caret leaves the tag
        QTest::addColumn<QString>("firstArea"); // line 3 afterwards
        QTest::newRow("drop-down untouched, click into the next area")
            << u"shape"_s << QString() << u"click"_s << u"<area shape=\"circle\" coords=\"5,5,5\" href=\"a.htm\">"_s;
        QTest::newRow("drop-down typed, click into the next area")
            << u"shape"_s << u"rect"_s << u"click"_s << u"<area shape=\"rect\" coords=\"5,5,5\" href=\"a.htm\">"_s;
        QTest::newRow("drop-down typed, click into the DOCTYPE")
            << u"shape"_s << u"poly"_s << u"doctype"_s << u"<area shape=\"poly\" coords=\"5,5,5\" href=\"a.htm\">"_s;
        QTest::newRow("text typed, click into the next area")
            << u"alt"_s << u"kruh"_s << u"click"_s
            << u"<area shape=\"circle\" coords=\"5,5,5\" href=\"a.htm\" alt=\"kruh\">"_s;
        QTest::newRow("typed after the caret moved to a tag written the same")
            << u"coords"_s << QString() << u"twin"_s << u"<area shape=\"circle\" coords=\"5,5,5\" href=\"a.htm\">"_s;
        QTest::newRow("typed after switching to another document")
            << u"coords"_s << QString() << u"document"_s << u"<area shape=\"circle\" coords=\"5,5,5\" href=\"a.htm\">"_s;
    }
    void rowEditorStaysWithItsTag()
    {
        QFETCH(QString, row);
        QFETCH(QString, typed);
        QFETCH(QString, away);
        QFETCH(QString, firstArea);
        const QByteArray page = "<!DOCTYPE html>\r\n"
                                "<html><body><img src=\"m.gif\" usemap=\"#m\">\r\n"
                                "<map name=\"m\">\r\n"
                                "<area shape=\"circle\" coords=\"5,5,5\" href=\"a.htm\">\r\n"
                                "<area shape=default nohref>\r\n"
                                "</map>\r\n"
                                "<area shape=\"circle\" coords=\"5,5,5\" href=\"a.htm\">\r\n"
                                "</body></html>\r\n";
        const QString path = fx->writeDoc(u"mapa.htm"_s, page);
        OpenDocument(path);
        clickIntoSource(3, 3);
        QCOMPARE(insp()->RowName(1), u"shape"_s);
        pressOnPanel(row);
        // The test picks whichever editor the row opened: the drop-down's line edit, Edit2 or
        // Edit1.
        QWidget *editor = insp()->ComboBox1->isVisible() ? static_cast<QWidget *>(insp()->ComboBox1->lineEdit())
                          : insp()->Edit2->isVisible()  ? static_cast<QWidget *>(insp()->Edit2)
                                                        : insp()->Edit1;
        QVERIFY(editor->hasFocus());
        QVERIFY(WorkPanel()->isActiveWindow());
        if (!typed.isEmpty()) {
            // Ctrl+A selects the value, so the typed text replaces it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, typed);
        }
        QString expected = QString::fromUtf8(page);
        expected.replace(u"<area shape=\"circle\" coords=\"5,5,5\" href=\"a.htm\">\r\n<area shape=default"_s,
                         firstArea + u"\r\n<area shape=default"_s);
        if (away == u"click"_s) {
            clickIntoSource(4, 8);
        } else if (away == u"doctype"_s) {
            clickIntoSource(0, 5);
        } else if (away == u"twin"_s) {
            caret(6, 3); // the same tag text further down: the list stays
            QTest::keyClicks(editor, u"9"_s);
        } else {
            // A second document with the same page; the key typed after switching must not change
            // it.
            const QString other = fx->writeDoc(u"druhy.htm"_s, page);
            OpenDocument(other);
            caret(3, 3);
            QTest::keyClicks(editor, u"9"_s);
            QCOMPARE(ed()->Text() + u"\r\n"_s, QString::fromUtf8(page)); // nothing went into the other document
            // Back to the first document, whose text is compared next.
            SelectDocument(0);
        }
        QCOMPARE(ed()->Text() + u"\r\n"_s, expected);
        // The document counts as modified only when the user typed something.
        QCOMPARE(Docs.Active().Modified, !typed.isEmpty());
        SaveCommand();
        QCOMPARE(ReadBytes(path), expected.toUtf8());
    }

    // Typing a value back to what it was puts the tag back as it was
    // written, letter case and quotes included.
    void valueTypedBackRestoresTheTag()
    {
        open("<p>x</p>\r\n<TD ALIGN=left WIDTH='50'>y</TD>\r\n", 1, 3);
        press(u"width"_s);
        typeKey(insp()->Edit2, Qt::Key_End);
        QTest::keyClick(insp()->Edit2, '0');
        // The rewrite uses the lower-case name and double quotes.
        QCOMPARE(ed()->Line(1), u"<TD ALIGN=left width=\"500\">y</TD>"_s);
        typeKey(insp()->Edit2, Qt::Key_Backspace);
        // Once the value is back to "50", the original WIDTH='50' returns, with its case and
        // apostrophes.
        QCOMPARE(ed()->Line(1), u"<TD ALIGN=left WIDTH='50'>y</TD>"_s);
    }

    // A tag with more rows than fit: scrolled down, then the caret goes to
    // another tag, whose list starts at its first row.
    void newTagListStartsAtTheTop()
    {
        open("<img src=\"a.gif\" alt=\"1\">\r\n<area shape=\"rect\">\r\n", 0, 3);
        QTableWidget *list = insp()->Valuelisteditor1;
        // img lists more rows than VisibleRows, so the list can scroll.
        QVERIFY(insp()->RowCount() > TTagInspector::VisibleRows);
        list->scrollToBottom();
        QVERIFY(list->verticalScrollBar()->value() > 0);
        caret(1, 3);
        QCOMPARE(insp()->RowName(1), u"shape"_s);
        // The new tag's list starts scrolled to the top, with row 0 visible.
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(list->rowAt(0), 0);
        QVERIFY(!list->visualItemRect(list->item(0, 0)).isEmpty());
    }

    void tabChangeClears()
    {
        open("<p align=\"left\">x</p>\r\n", 0, 3);
        QVERIFY(insp()->RowCount() > 0);
        // Handling a change to tab 1 clears the rows and InspectedAttributeNames.
        WorkspaceWindow()->PageControl1Change(1);
        QCOMPARE(insp()->RowCount(), 0);
        QVERIFY(InspectedAttributeNames.isEmpty());
    }
};

// A full application main, because the tests need real widgets and windows.
QTEST_MAIN(TestTagInspector)
#include "tst_taginsp_window.moc"
