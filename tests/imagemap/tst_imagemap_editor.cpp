// The map windows on the real program: the editor driven with the mouse over
// its picture, the new-map dialog and the two main-window commands.
#include "app/application.h"
#include "app/f_main.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "imagemap/imagemap_commands.h"
#include "imagemap_core/imagemap_model.h"
#include "imagemap/imagemapcreate.h"
#include "imagemap/imagemapedit.h"
#include "inspector_ui/tag_hand_off.h"
#include "inspector_ui/taginsp_panel.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The page every test opens: "prvni" in capitals with one area and the picture obr/mapa.png that
// init makes, then "druha" in lower case, whose picture chybi.png is missing, with a circle, a
// named polygon and an area with neither shape nor alt. Saved bytes are compared with it, CRLF
// endings included.
const QByteArray Page = "<html><body>\r\n"
                        "<p>Úvod</p>\r\n"
                        "<img src=\"obr/mapa.png\" usemap=\"#prvni\">\r\n"
                        "<MAP NAME=\"prvni\">\r\n"
                        "     <AREA SHAPE=\"Rectangle\" ALT=\"Stará\" COORDS=\"1,2,3,4\" HREF=\"stara.htm\">\r\n"
                        "</MAP>\r\n"
                        "<img src=\"chybi.png\" usemap=\"#druha\">\r\n"
                        "<map name=\"druha\">\r\n"
                        "<area shape=\"circle\" coords=\"5,5,5\">\r\n"
                        "<area shape=\"poly\" alt=\"Tři\" coords=\"0,0,10,0,5,8\">\r\n"
                        "<area coords=\"1,1,2,2\">\r\n"
                        "</map>\r\n"
                        "</body></html>\r\n";

// The first-column text of each grid row, or an empty string where a row has no item.
QStringList Rows(const QTableWidget *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
    return rows;
}

} // namespace

class TestImagemapEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;
    // Path of the page init writes and opens; it is read back byte for byte after saving.
    QString doc;

    // The active document's editor in the workspace window.
    THTMLEdit *ed() const { return WorkspaceWindow()->HTMLEditor1; }

    // Caret to the start of the first line that holds text.
    void caretToLineWith(const QString &text)
    {
        // Lines count from zero; LineIndex turns a line number into its offset in the whole text,
        // which SetSelStart takes. A text found on no line marks the test failed.
        for (int i = 0; i < ed()->LineCount(); ++i) {
            if (ed()->Line(i).contains(text)) {
                ed()->SetSelStart(ed()->LineIndex(i));
                return;
            }
        }
        QFAIL("line not found");
    }

    // Runs body inside the modal loop of dialog, as soon as it is shown.
    void whileModal(QDialog *dialog, std::function<void()> body)
    {
        // The timer is owned by the dialog and fires with zero delay; arm it before the command
        // that opens the dialog, since body can only run inside the dialog's own loop.
        auto *timer = new QTimer(dialog);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, dialog, [dialog, body, timer] {
            // Ticks before the dialog is shown do nothing and the timer keeps firing.
            if (!dialog->isVisible())
                return;
            // Stopped before body runs, so a nested modal loop inside body, as when the new-map
            // dialog opens the editor, cannot fire it again.
            timer->stop();
            timer->deleteLater();
            body();
            // A body that closed the dialog leaves nothing to do; otherwise it is rejected so the
            // modal call returns and the test goes on.
            if (dialog->isVisible())
                dialog->reject();
        });
        timer->start();
    }

    void dragOnPicture(QPoint from, QPoint to)
    {
        // Press, a move to the midpoint, a move to the end and a release on Image1, in its own
        // pixel coordinates; the editor sees a drag in progress before the end point.
        TMapImage *image = MapEditor()->Image1;
        QTest::mousePress(image, Qt::LeftButton, {}, from);
        QTest::mouseMove(image, (from + to) / 2);
        QTest::mouseMove(image, to);
        QTest::mouseRelease(image, Qt::LeftButton, {}, to);
    }

private slots:
    void init()
    {
        // Each test starts from a fresh fixture with the page open as its only document.
        fx = std::make_unique<TWindowFixture>();
        QVERIFY(QDir(fx->docDir()).mkpath(u"obr"_s));
        // A 220 by 160 picture at obr/mapa.png under the document folder, the picture the first
        // map names; the editor later shows it at that size.
        QImage picture(220, 160, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(fx->docDir() + u"/obr/mapa.png"_s));
        doc = fx->writeDoc(u"mapy.htm"_s, Page);
        OpenDocument(doc);
        QCOMPARE(Docs.OpenDocCount, 1);
        // Tags come out in lower case unless a test turns capitals on, as newMapDialog does.
        SettingsDialog()->Useuppercase->setChecked(false);
    }
    void cleanup()
    {
        fx.reset();
    }

    void commandsNeedADocument()
    {
        // With no document each of the three ways into the map windows does nothing: the create
        // command is enabled yet opens no dialog, and no message is shown.
        CloseDocument();
        QVERIFY(!Docs.HasDocuments());
        QVERIFY(MainStripWindow()->VytvoitImageMapu1->isEnabled());
        MainStripWindow()->VytvoitImageMapu1->trigger();
        EditovatImageMapu1Click();
        OpenMapEditor(u"prvni"_s);
        QVERIFY(!NewMapDialog()->isVisible());
        QVERIFY(!MapEditor()->isVisible());
        QCOMPARE(fx->dialogs->asked, QStringList());
    }

    void editCommandIsDisabledBySwitchOpenAndClose()
    {
        // The edit command starts off; it is turned on by hand, and opening, switching to and
        // closing a document each turn it off again, SpeedButton3 with it after the open.
        QVERIFY(!MainStripWindow()->EditovatImageMapu1->isEnabled());
        MainStripWindow()->EditovatImageMapu1->setEnabled(true); // as the inspector does on a MAP tag
        QVERIFY(MainStripWindow()->SpeedButton3->isEnabled());
        const QString second = fx->writeDoc(u"b.htm"_s, "<html></html>\r\n");
        OpenDocument(second);
        QVERIFY(!MainStripWindow()->EditovatImageMapu1->isEnabled());
        QVERIFY(!MainStripWindow()->SpeedButton3->isEnabled());
        MainStripWindow()->EditovatImageMapu1->setEnabled(true);
        SelectDocument(0);
        QVERIFY(!MainStripWindow()->EditovatImageMapu1->isEnabled());
        MainStripWindow()->EditovatImageMapu1->setEnabled(true);
        CloseDocument();
        QVERIFY(!MainStripWindow()->EditovatImageMapu1->isEnabled());
    }

    void opensOnTheMapAtTheCaret()
    {
        caretToLineWith(u"<map name=\"druha\">"_s);
        // The text before the command, to prove the editor wrote nothing.
        const QString before = ed()->Text();
        // The second map's picture is missing: nothing opens.
        MainStripWindow()->EditovatImageMapu1->setEnabled(true);
        MainStripWindow()->EditovatImageMapu1->trigger();
        // The scripted dialogs record each message as its kind and text.
        QCOMPARE(fx->dialogs->asked, QStringList{u"info: Tento obrázek neexistuje"_s});
        QVERIFY(!MapEditor()->isVisible());

        // Its picture put in place, the editor lists the three areas.
        QVERIFY(QFile::copy(fx->docDir() + u"/obr/mapa.png"_s, fx->docDir() + u"/chybi.png"_s));
        // Proves the body ran: whileModal is armed first, then the trigger opens the modal editor.
        bool ran = false;
        whileModal(MapEditor(), [&] {
            ran = true;
            QCOMPARE(MapEditor()->windowTitle(), u"Editovat Image Mapu"_s);
            QCOMPARE(MapEditor()->Edit1->text(), u"druha"_s);
            // Rows are named by alt where there is one, otherwise Oblast and the area's place
            // counted from one, as for the circle and the area with no shape.
            QCOMPARE(Rows(MapEditor()->StringGrid1), (QStringList{u"Oblast1"_s, u"Tři"_s, u"Oblast3"_s}));
            QCOMPARE(MapEditor()->Image1->size(), QSize(220, 160));
            // The first area is shown: a circle, its outline over the picture.
            QCOMPARE(MapEditor()->Edit3->text(), u"5,5,5"_s);
            QVERIFY(MapEditor()->SpeedButton3->isChecked());
            // Coords 5,5,5 are centre 5,5 and radius 5, so the box runs from 0,0 and is 10 wide
            // and high.
            QCOMPARE(MapEditor()->Shape1->geometry(), QRect(0, 0, 10, 10));
            // Choosing the polygon presses the points button and lays the overlay.
            QTest::mouseClick(MapEditor()->StringGrid1->viewport(), Qt::LeftButton, {},
                              MapEditor()->StringGrid1->visualRect(
                                  MapEditor()->StringGrid1->model()->index(1, 0)).center());
            QCOMPARE(MapEditor()->Edit6->text(), u"Tři"_s);
            QVERIFY(MapEditor()->SpeedButton4->isChecked());
            QCOMPARE(MapEditor()->Image2->size(), QSize(220, 160));
            QVERIFY(MapEditor()->Shape1->isHidden());
            // The overlay is drawn in pure green; 5,0 lies on the polygon's first edge, from 0,0
            // to 10,0.
            QCOMPARE(MapEditor()->Image2->Picture.pixelColor(5, 0), QColor(0, 255, 0));
            // A rectangle area, then the circle: the next drag draws a circle.
            MapEditor()->StringGrid1->setCurrentCell(2, 0);
            QVERIFY(MapEditor()->SpeedButton2->isChecked());
            // The area with no shape is drawn as a rectangle, so the overlay shrinks to nothing.
            QCOMPARE(MapEditor()->Image2->size(), QSize(0, 0));
            // Coords 1,1,2,2 give a box from 1,1 that is 2-1 = 1 pixel each way.
            QCOMPARE(MapEditor()->Shape1->geometry(), QRect(1, 1, 1, 1));
            MapEditor()->StringGrid1->setCurrentCell(0, 0);
            QVERIFY(MapEditor()->SpeedButton3->isChecked());
            // From 30,30 to 50,40 is 20 wide and 10 high; the circle takes the width, so the
            // radius is 20/2 = 10 and the centre 30+10, 30+10 = 40,40.
            dragOnPicture(QPoint(30, 30), QPoint(50, 40));
            QVERIFY(MapEditor()->Shape1->Circle);
            QCOMPARE(MapEditor()->Edit3->text(), u"40,40,10"_s);
            QCOMPARE(MapEditor()->MapAreas[0].Coords, u"5,5,5"_s); // not stored without "Uložit"
            MapEditor()->Button4->click(); // Storno
        });
        // Opens the editor; the armed body runs in its loop, and Storno leaves the text as it was.
        MainStripWindow()->EditovatImageMapu1->trigger();
        QVERIFY(ran);
        QCOMPARE(ed()->Text(), before);
    }

    // Draw a rectangle and a polygon, give them links, insert; the block is
    // read back from the source and edited again; the text around it never
    // changes.
    void drawInsertReopenEdit()
    {
        caretToLineWith(u"<MAP NAME=\"prvni\">"_s);
        const QString text = ed()->Text();
        // The opening tag is 18 characters long, so headEnd is just past it and tailStart just
        // past the 6-character closing tag; the text outside these must survive the insert.
        const qsizetype headEnd = text.indexOf(u"<MAP NAME=\"prvni\">"_s) + 18;
        const qsizetype tailStart = text.indexOf(u"</MAP>"_s) + 6;

        whileModal(MapEditor(), [&] {
            QCOMPARE(Rows(MapEditor()->StringGrid1), QStringList{u"Stará"_s});
            QCOMPARE(MapEditor()->Edit2->text(), u"stara.htm"_s);
            // Remove the old area: the placeholder comes back.
            MapEditor()->Button2->click();
            QCOMPARE(Rows(MapEditor()->StringGrid1), QStringList{u"Žádné"_s});
            QVERIFY(MapEditor()->MapAreas.isEmpty());

            MapEditor()->Button1->click(); // "Nová Oblast"
            QCOMPARE(Rows(MapEditor()->StringGrid1), QStringList{u"Oblast1"_s});
            // From 10,20 to 60,70: coords in picture pixels and a box 50 by 50 at the press point.
            dragOnPicture(QPoint(10, 20), QPoint(60, 70));
            QCOMPARE(MapEditor()->Edit3->text(), u"10,20,60,70"_s);
            QVERIFY(MapEditor()->Shape1->isVisible());
            QCOMPARE(MapEditor()->Shape1->geometry(), QRect(10, 20, 50, 50));
            QVERIFY(MapEditor()->MapAreas[0].Coords.isEmpty()); // stored only by "Uložit"
            QTest::keyClicks(MapEditor()->Edit2, u"a.htm"_s);
            MapEditor()->Edit6->setText(u"Čtverec"_s);
            MapEditor()->Button5->click(); // "Uložit"
            // Saving renames the row after the new alt.
            QCOMPARE(Rows(MapEditor()->StringGrid1), QStringList{u"Čtverec"_s});

            MapEditor()->Button1->click();
            // The points tool: each left click on the overlay adds a point, and the right click
            // ends the polygon without adding one of its own.
            QTest::mouseClick(MapEditor()->SpeedButton4, Qt::LeftButton);
            QCOMPARE(MapEditor()->ShapeTool, u"Poly"_s);
            TMapImage *overlay = MapEditor()->Image2;
            QCOMPARE(overlay->size(), QSize(220, 160));
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(100, 100));
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(150, 100));
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(120, 140));
            QTest::mouseClick(overlay, Qt::RightButton, {}, QPoint(1, 1));
            QCOMPARE(MapEditor()->Edit3->text(), u"100,100,150,100,120,140"_s);
            // 125,100 is on the edge from 100,100 to 150,100.
            QCOMPARE(overlay->Picture.pixelColor(125, 100), QColor(0, 255, 0));
            QCOMPARE(overlay->Picture.pixelColor(110, 120), QColor(0, 255, 0)); // closing line
            QTest::keyClicks(MapEditor()->Edit2, u"b.htm"_s);
            // Gives the area nohref, written after its href.
            MapEditor()->CheckBox1->setChecked(true);
            MapEditor()->Button5->click();

            // A third area never stored: written with its defaults.
            MapEditor()->Button1->click();
            MapEditor()->Button3->click(); // "Vložit"
            // Vložit writes the block and closes the editor itself, so whileModal has nothing to
            // reject.
            QVERIFY(!MapEditor()->isVisible());
        });
        // The handler the edit command runs, called straight, with the caret on the MAP line.
        EditovatImageMapu1Click();

        const QString written = ed()->Text();
        QCOMPARE(written.left(headEnd), text.left(headEnd));
        const QString block =
            u"\r\n     <area shape=\"Rectangle\" alt=\"Čtverec\" coords=\"10,20,60,70\" href=\"a.htm\">"
            u"\r\n     <area shape=\"Poly\" alt=\"Oblast2\" coords=\"100,100,150,100,120,140\" href=\"b.htm\" nohref>"
            u"\r\n     <area shape=\"Rectangle\" alt=\"Oblast3\" coords=\"\">"
            u"\r\n</map>"_s;
        // The block replaces everything from the end of the opening tag to the end of its closing
        // tag: the opening tag keeps its capitals, the areas and closing tag come out lower case,
        // five spaces in, CRLF between; the never stored area keeps the shape Rectangle, the name
        // Oblast3 and empty coords.
        QCOMPARE(written.mid(headEnd, block.size()), block);
        QCOMPARE(written.mid(headEnd + block.size()), text.mid(tailStart));
        QCOMPARE(ed()->CaretPos().y(), 3);
        // The insert marks the document modified.
        QVERIFY(Docs.Active().Modified);

        // Reopened from the MAP tag: the areas come back; edit the link of
        // the polygon and move nothing else.
        whileModal(MapEditor(), [&] {
            QCOMPARE(Rows(MapEditor()->StringGrid1),
                     (QStringList{u"Čtverec"_s, u"Oblast2"_s, u"Oblast3"_s}));
            // The first area is selected on opening, so Shape1 shows the stored rectangle.
            QCOMPARE(MapEditor()->Shape1->geometry(), QRect(10, 20, 50, 50));
            MapEditor()->StringGrid1->setCurrentCell(1, 0);
            QCOMPARE(MapEditor()->Edit3->text(), u"100,100,150,100,120,140"_s);
            QVERIFY(MapEditor()->CheckBox1->isChecked());
            MapEditor()->Edit2->setText(u"c.htm"_s);
            // Only the polygon's link changes and nohref goes; its line loses nohref and the rest
            // stays as written the first time.
            MapEditor()->CheckBox1->setChecked(false);
            MapEditor()->Button5->click();
            MapEditor()->Button3->click();
        });
        EditovatImageMapu1Click();
        const QString again = ed()->Text();
        QVERIFY(again.contains(
            u"<area shape=\"Poly\" alt=\"Oblast2\" coords=\"100,100,150,100,120,140\" href=\"c.htm\">\r\n"_s));
        QCOMPARE(again.left(headEnd), text.left(headEnd));
        QVERIFY(again.endsWith(text.mid(tailStart)));

        // Saved, the file outside the block is the old file byte for byte.
        SaveCommand();
        const QByteArray saved = ReadBytes(doc);
        // Bytes are compared with Page, not with the editor's text, so the encoding and CRLF
        // endings outside the block are checked too; the tags are ASCII, so 18 and 6 hold in bytes
        // as well.
        const qsizetype byteHead = Page.indexOf("<MAP NAME=\"prvni\">") + 18;
        const qsizetype byteTail = Page.indexOf("</MAP>") + 6;
        QCOMPARE(saved.left(byteHead), Page.left(byteHead));
        QVERIFY(saved.endsWith(Page.mid(byteTail)));
    }

    // "Vložit" with no change on maps as pages write them: every attribute
    // the editor does not model stays, a default area stays default, and a
    // map without its own "</MAP>" takes nothing that follows it.
    void insertUnchangedKeepsThePage_data()
    {
        // page is the file written, mapLine the text the caret goes to, expected the whole file
        // after saving.
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("mapLine");
        QTest::addColumn<QByteArray>("expected");
        // The modelled attributes shape, alt, coords and href come first and quoted, each shape
        // name kept as written; the others follow with their values untouched, unquoted ones too,
        // and an area without alt gets none.
        QTest::newRow("attributes the editor does not model")
            << QByteArray("<html><body>\r\n"
                          "<img src=\"obr/mapa.png\" usemap=\"#obec\">\r\n"
                          "<map name=\"obec\">\r\n"
                          "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"a.htm\" alt=\"N\xc3\xa1ves\" target=_blank "
                          "onMouseOver=\"zvyrazni('k')\" id=\"k\" class=\"oblast\" title=\"Kostel\" tabindex=\"2\" "
                          "data-kind=\"church\">\r\n"
                          "<area shape=circle coords=\"5,5,5\" href=\"b.htm\" accesskey=\"b\">\r\n"
                          "<area nohref target=_top shape=poly coords=\"0,0,10,0,5,8\">\r\n"
                          "<area shape=default nohref>\r\n"
                          "</map>\r\n"
                          "<p>konec</p>\r\n"
                          "</body></html>\r\n")
            << u"<map name=\"obec\">"_s
            << QByteArray("<html><body>\r\n"
                          "<img src=\"obr/mapa.png\" usemap=\"#obec\">\r\n"
                          "<map name=\"obec\">\r\n"
                          "     <area shape=\"rect\" alt=\"N\xc3\xa1ves\" coords=\"1,2,3,4\" href=\"a.htm\" tabindex=\"2\" "
                          "target=_blank onMouseOver=\"zvyrazni('k')\" id=\"k\" class=\"oblast\" title=\"Kostel\" "
                          "data-kind=\"church\">\r\n"
                          "     <area shape=\"circle\" coords=\"5,5,5\" href=\"b.htm\" accesskey=\"b\">\r\n"
                          "     <area shape=\"poly\" coords=\"0,0,10,0,5,8\" nohref target=_top>\r\n"
                          "     <area shape=\"default\" nohref>\r\n"
                          "</map>\r\n"
                          "<p>konec</p>\r\n"
                          "</body></html>\r\n");
        // The expected bytes show a new block with its own closing tag right after the opening
        // tag, while the old area line stays below it and the second map is left as it was.
        QTest::newRow("map without its own closing tag")
            << QByteArray("<html><body>\r\n"
                          "<img src=\"obr/mapa.png\" usemap=\"#prvni\">\r\n"
                          "<map name=\"prvni\">\r\n"
                          "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"a.htm\">\r\n"
                          "<p>Odstavec mezi mapami</p>\r\n"
                          "<img src=\"obr/mapa.png\" usemap=\"#druha\">\r\n"
                          "<map name=\"druha\">\r\n"
                          "<area shape=\"circle\" coords=\"5,5,5\" href=\"b.htm\">\r\n"
                          "</map>\r\n"
                          "</body></html>\r\n")
            << u"<map name=\"prvni\">"_s
            << QByteArray("<html><body>\r\n"
                          "<img src=\"obr/mapa.png\" usemap=\"#prvni\">\r\n"
                          "<map name=\"prvni\">\r\n"
                          "     <area shape=\"rect\" coords=\"1,2,3,4\" href=\"a.htm\">\r\n"
                          "</map>\r\n"
                          "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"a.htm\">\r\n"
                          "<p>Odstavec mezi mapami</p>\r\n"
                          "<img src=\"obr/mapa.png\" usemap=\"#druha\">\r\n"
                          "<map name=\"druha\">\r\n"
                          "<area shape=\"circle\" coords=\"5,5,5\" href=\"b.htm\">\r\n"
                          "</map>\r\n"
                          "</body></html>\r\n");
    }
    void insertUnchangedKeepsThePage()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, mapLine);
        QFETCH(QByteArray, expected);
        // Each row writes and opens its own page beside the one init opened.
        const QString file = fx->writeDoc(u"obec.htm"_s, page);
        OpenDocument(file);
        caretToLineWith(mapLine);
        int rows = 0;
        whileModal(MapEditor(), [&] {
            rows = MapEditor()->StringGrid1->rowCount();
            MapEditor()->Button3->click(); // "Vložit", nothing changed
        });
        EditovatImageMapu1Click();
        // Zero here means the editor never showed.
        QVERIFY(rows > 0);
        // Saved first, so the comparison covers bytes and line endings.
        SaveCommand();
        QCOMPARE(ReadBytes(file), expected);
    }

    void circleDragAndToolSwitch()
    {
        caretToLineWith(u"<MAP NAME=\"prvni\">"_s);
        const QString before = ed()->Text();
        whileModal(MapEditor(), [&] {
            QTest::mouseClick(MapEditor()->SpeedButton3, Qt::LeftButton);
            QCOMPARE(MapEditor()->ShapeTool, u"Circle"_s);
            // Choosing another tool clears the coords field, though the area had 1,2,3,4.
            QVERIFY(MapEditor()->Edit3->text().isEmpty());
            // Wider than high: both sizes take the width.
            dragOnPicture(QPoint(20, 20), QPoint(60, 30));
            // From 20,20 to 60,30 is 40 wide, so the box is 40 by 40, the radius 20 and the centre
            // 20+20 = 40,40.
            QCOMPARE(MapEditor()->Shape1->geometry(), QRect(20, 20, 40, 40));
            QCOMPARE(MapEditor()->Edit3->text(), u"40,40,20"_s);
            QVERIFY(MapEditor()->Shape1->Circle);
            // Dragged up and left the circle keeps a positive radius.
            dragOnPicture(QPoint(100, 100), QPoint(80, 90));
            // From 100,100 to 80,90 is 20 wide, leftwards and upwards: radius 10, and the centre
            // 100-10, 100-10 = 90,90.
            QCOMPARE(MapEditor()->Edit3->text(), u"90,90,10"_s);
            MapEditor()->Button4->click();
        });
        EditovatImageMapu1Click();
        QCOMPARE(ed()->Text(), before); // Storno writes nothing
    }

    void unreadablePictureIsReported()
    {
        // Overwrites the picture with text: the file exists, so the message is the unreadable one,
        // not the missing one.
        fx->writeDoc(u"obr/mapa.png"_s, "no picture at all");
        caretToLineWith(u"<MAP NAME=\"prvni\">"_s);
        EditovatImageMapu1Click();
        // One info message naming the picture and that it cannot be loaded; the editor stays shut.
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked[0].startsWith(u"info: Obrázek "_s));
        QVERIFY(fx->dialogs->asked[0].contains(u"nelze načíst"_s));
        QVERIFY(!MapEditor()->isVisible());
    }

    void inspectorHandOffOpensTheNamedMap()
    {
        caretToLineWith(u"<MAP NAME=\"prvni\">"_s);
        bool ran = false;
        whileModal(MapEditor(), [&] {
            ran = true;
            // The map is found whatever the case of its name, and Edit1 shows the name as the
            // inspector passed it.
            QCOMPARE(MapEditor()->Edit1->text(), u"PRVNI"_s);
            QCOMPARE(Rows(MapEditor()->StringGrid1), QStringList{u"Stará"_s});
        });
        // The inspector's signal opens the editor; ran is checked once the emit has returned.
        emit WorkPanel()->Inspector->MapEditRequested(u"PRVNI"_s);
        QVERIFY(ran);
    }

    void newMapDialog()
    {
        caretToLineWith(u"<p>Úvod</p>"_s);
        ed()->SetSelStart(ed()->SelStart() + 3); // between "<p>" and "Úvod"
        // Capitals are on, so the tags inserted below come out upper case.
        SettingsDialog()->Useuppercase->setChecked(true);
        // The scripted file dialog answers the next open request with the picture's full path.
        fx->dialogs->openAnswers << QStringList{fx->docDir() + u"/obr/mapa.png"_s};
        bool editorRan = false;
        whileModal(NewMapDialog(), [&] {
            QCOMPARE(NewMapDialog()->windowTitle(), u"Vytvořit Novou Image Mapu"_s);
            // Button1 is enabled only while both a name and a picture are given.
            QVERIFY(!NewMapDialog()->Button1->isEnabled());
            QVERIFY(NewMapDialog()->ScrollBox1->isHidden());
            QTest::keyClicks(NewMapDialog()->Edit1, u"nova"_s);
            QVERIFY(!NewMapDialog()->Button1->isEnabled());
            NewMapDialog()->SpeedButton1->click();
            // The chosen file is written relative to the page's folder.
            QCOMPARE(NewMapDialog()->Edit2->text(), u"obr/mapa.png"_s);
            QVERIFY(NewMapDialog()->Button1->isEnabled());
            QVERIFY(NewMapDialog()->ScrollBox1->isVisible());
            QCOMPARE(NewMapDialog()->Image1->size(), QSize(220, 160));
            NewMapDialog()->Edit1->clear();
            QVERIFY(!NewMapDialog()->Button1->isEnabled());
            QTest::keyClicks(NewMapDialog()->Edit1, u"nova"_s);
            // The editor opens on the new, empty map once the dialog is gone.
            whileModal(MapEditor(), [&] {
                editorRan = true;
                QVERIFY(!NewMapDialog()->isVisible());
                QCOMPARE(MapEditor()->Edit1->text(), u"nova"_s);
                QCOMPARE(Rows(MapEditor()->StringGrid1), QStringList{u"Žádné"_s});
                QCOMPARE(MapEditor()->Image1->size(), QSize(220, 160));
                MapEditor()->Button1->click();
                dragOnPicture(QPoint(5, 5), QPoint(15, 25));
                MapEditor()->Button5->click();
                MapEditor()->Button3->click();
            });
            NewMapDialog()->Button1->click();
        });
        MainStripWindow()->VytvoitImageMapu1->trigger();
        QVERIFY(editorRan);
        // The IMG tag goes at the caret inside the paragraph, with ISMAP; the MAP block follows on
        // lines of its own after the caret's line, and the old lines move down.
        QCOMPARE(ed()->Line(1), u"<p><IMG SRC=\"obr/mapa.png\" USEMAP=\"#nova\" ISMAP>Úvod</p>"_s);
        QCOMPARE(ed()->Line(2), u"<MAP NAME=\"nova\">"_s);
        QCOMPARE(ed()->Line(3),
                 u"     <AREA SHAPE=\"Rectangle\" ALT=\"Oblast1\" COORDS=\"5,5,15,25\">"_s);
        QCOMPARE(ed()->Line(4), u"</MAP>"_s);
        QCOMPARE(ed()->Line(5), u"<img src=\"obr/mapa.png\" usemap=\"#prvni\">"_s);
        // The tags reached the working copy before the editor opened.
        QVERIFY(ReadBytes(Docs.ActiveFile()).contains("<MAP NAME=\"nova\">"));
    }

    void newMapWithMissingPictureKeepsTheTags()
    {
        // In Page this line also holds the closing html tag, so the IMG tag lands before both.
        caretToLineWith(u"</body>"_s);
        whileModal(NewMapDialog(), [&] {
            QTest::keyClicks(NewMapDialog()->Edit1, u"x"_s);
            QTest::keyClicks(NewMapDialog()->Edit2, u"nic.gif"_s);
            // A path to no file shows no preview, yet the click below still inserts the tags.
            QVERIFY(NewMapDialog()->ScrollBox1->isHidden());
            NewMapDialog()->Button1->click();
        });
        VytvoitImageMapu1Click();
        // The missing picture is reported after the tags are written; they stay in lower case with
        // an empty map.
        QCOMPARE(fx->dialogs->asked, QStringList{u"info: Tento obrázek neexistuje"_s});
        QVERIFY(!MapEditor()->isVisible());
        QVERIFY(ed()->Text().contains(u"<img src=\"nic.gif\" usemap=\"#x\" ismap></body></html>\r\n"
                                      u"<map name=\"x\">\r\n</map>"_s));
    }

    void newMapCancelInsertsNothing()
    {
        const QString before = ed()->Text();
        whileModal(NewMapDialog(), [&] {
            QTest::keyClicks(NewMapDialog()->Edit1, u"x"_s);
            QTest::keyClicks(NewMapDialog()->Edit2, u"obr/mapa.png"_s);
            // Button2 cancels: no text is inserted and no message shown.
            NewMapDialog()->Button2->click();
        });
        VytvoitImageMapu1Click();
        QCOMPARE(ed()->Text(), before);
        QCOMPARE(fx->dialogs->asked, QStringList());
    }
};

QTEST_MAIN(TestImagemapEditor)
#include "tst_imagemap_editor.moc"
