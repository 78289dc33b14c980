// The palette window and the palette editor on the real windows.
#include "app/application.h"
#include "app/f_main.h"
#include "app_core/program_dir.h"
#include "colours_ui/colour_image.h"
#include "colours_ui/edit_palette.h"
#include "colours_ui/palette.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "templates/savetemplate.h"
#include "window_fixture.h"
#include "test_files.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Queues the steps on a zero-delay timer, so they run from the event loop once the caller has gone
// on to open the dialog. The dialog is the timer's context object, so nothing runs if it is
// destroyed first. Rejecting afterwards closes a window the steps left open, so the call that
// opened it can return and the test can go on.
void WhileOpen(QDialog *dialog, std::function<void()> steps)
{
    QTimer::singleShot(0, dialog, [dialog, steps] {
        steps();
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Packs red into the lowest byte, green into the next and blue into the third, e.g. Rgb(18, 52,
// 86) == 0x563412. Each part must be 0–255, or it spills into its neighbour.
TColor Rgb(int r, int g, int b)
{
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}

// Encodes k in red (low part) and green (high part) with blue fixed at 9, so counts up to 65535
// stay distinct. For example, k = 300 gives red 44, green 1, blue 9, and Numbered(0) is shown as
// "#000009".
TColor Numbered(int k)
{
    return Rgb(k % 256, k / 256, 9);
}

// Palette file bytes listing Numbered(0) to Numbered(count - 1) in order, so a cell's colour tells
// which entry it shows.
QByteArray NumberedPalette(int count)
{
    QList<TColor> colours;
    for (int k = 0; k < count; ++k)
        colours << Numbered(k);
    return PaletteFile::Format(colours);
}

// The starting value is returned if PixelAt leaves c untouched. Its top byte is set, so it never
// equals an Rgb value.
TColor Pixel(const TColourImage *image, int x, int y)
{
    TColor c = 0xFFFFFFFF;
    image->PixelAt(QPoint(x, y), &c);
    return c;
}

// Number of the colour shown in the window's first cell.
int FirstShown()
{
    // Inverse of Numbered: red plus green times 256. It is only meaningful while the window shows
    // a palette built by NumberedPalette.
    const TColor c = Pixel(PaletteWindow()->Image1, 4, 4);
    return int((c & 0xFF) + ((c >> 8) & 0xFF) * 256);
}

} // namespace

// Each test gets its own TWindowFixture from init, dropped again in cleanup. Palettes, documents
// and recorded messages therefore never carry over, and counts of fx->dialogs->asked start at
// zero.
class TestPaletteWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    QString palettePath(const QString &name) const { return PaletteFolder() + name + u".vpq"_s; }

    void writePalette(const QString &name, const QByteArray &bytes)
    {
        // Palette files as the tests write them: a count line, then one "r g b" line per colour,
        // each ended by CRLF.
        WriteFileBytes(palettePath(name), bytes);
    }

    // The palette window open on target while steps run; Storno afterwards.
    void withPalette(const QString &target, std::function<void()> steps)
    {
        // Queued before ShowPaletteWindow, so the steps run from the event loop after the window
        // has been opened on target.
        WhileOpen(PaletteWindow(), steps);
        ShowPaletteWindow(target);
    }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
    }
    void cleanup()
    {
        fx.reset();
    }

    // Cells are 10 px squares filled down the first column: y = 45 falls in the fifth cell, (200,
    // 100, 50). The cell at y = 55 is past the fifth colour, and the one at x = 15 is in the
    // second column, so both stay black.
    void fiveColoursDownTheFirstColumn()
    {
        writePalette(u"pet"_s, "5\r\n255 0 0\r\n0 255 0\r\n0 0 255\r\n1 2 3\r\n200 100 50\r\n");
        withPalette(u"Rich"_s, [] {
            QCOMPARE(PaletteWindow()->ComboBox1->currentText(), u"pet"_s);
            QCOMPARE(PaletteWindow()->PaletteCount, 5);
            QCOMPARE(Pixel(PaletteWindow()->Image1, 5, 5), Rgb(255, 0, 0));
            QCOMPARE(Pixel(PaletteWindow()->Image1, 5, 45), Rgb(200, 100, 50));
            QCOMPARE(Pixel(PaletteWindow()->Image1, 5, 55), TColor(0));
            QCOMPARE(Pixel(PaletteWindow()->Image1, 15, 5), TColor(0));
            // The first cell's colour is shown at once.
            QCOMPARE(PaletteWindow()->Edit1->text(), u"Red"_s);
            QCOMPARE(Pixel(PaletteWindow()->Image2, 25, 25), Rgb(255, 0, 0));
            // With five colours forward cannot move, since 5 < 1 + 360. Back is already at the
            // first colour, so ViewStart stays 1 and the grid is drawn the same.
            const QImage before = PaletteWindow()->Image1->Image();
            PaletteWindow()->SpeedButton2->click();
            PaletteWindow()->SpeedButton1->click();
            QCOMPARE(PaletteWindow()->ViewStart, 1);
            QCOMPARE(PaletteWindow()->Image1->Image(), before);
        });
    }

    // ViewStart counts from 1, so the first cell shows colour ViewStart - 1. Each forward step
    // adds 26 while ViewStart + 360 does not exceed the count: from 1 + 360 = 361 ≤ 400 to 27,
    // from 27 + 360 = 387 ≤ 400 to 53, then refused.
    void scrollingMovesBy26()
    {
        writePalette(u"velka"_s, NumberedPalette(400));
        withPalette(u"Rich"_s, [] {
            QCOMPARE(FirstShown(), 0);
            PaletteWindow()->SpeedButton2->click();
            QCOMPARE(PaletteWindow()->ViewStart, 27);
            QCOMPARE(FirstShown(), 26);
            PaletteWindow()->SpeedButton2->click();
            QCOMPARE(PaletteWindow()->ViewStart, 53);
            QCOMPARE(FirstShown(), 52);
            PaletteWindow()->SpeedButton2->click(); // 400 < 53 + 360
            QCOMPARE(PaletteWindow()->ViewStart, 53);
            // Back goes 53, 27, 1 and stops at 1 on the third click.
            PaletteWindow()->SpeedButton1->click();
            PaletteWindow()->SpeedButton1->click();
            PaletteWindow()->SpeedButton1->click();
            QCOMPARE(PaletteWindow()->ViewStart, 1);
            QCOMPARE(FirstShown(), 0);
        });
    }

    void clickAndTypedValues()
    {
        writePalette(u"p"_s, "2\r\n0 0 128\r\n18 52 86\r\n");
        withPalette(u"Rich"_s, [] {
            // (5, 15) is the second cell of the first column, (18, 52, 86). It has no name, so it
            // is shown as hex.
            QTest::mouseClick(PaletteWindow()->Image1, Qt::LeftButton, {}, QPoint(5, 15));
            QCOMPARE(PaletteWindow()->Edit1->text(), u"#123456"_s);
            QTest::mouseClick(PaletteWindow()->Image1, Qt::LeftButton, {}, QPoint(10, 5)); // the outline
            QCOMPARE(PaletteWindow()->Edit1->text(), u"Black"_s);
            // Typed text is recognised as it is entered: a colour name is recased and a hex value
            // uppercased, and the preview takes the colour.
            PaletteWindow()->Edit1->clear();
            QTest::keyClicks(PaletteWindow()->Edit1, u"navy"_s);
            QCOMPARE(PaletteWindow()->Edit1->text(), u"Navy"_s);
            QCOMPARE(Pixel(PaletteWindow()->Image2, 1, 1), Rgb(0, 0, 128));
            PaletteWindow()->Edit1->clear();
            QTest::keyClicks(PaletteWindow()->Edit1, u"#1a2b3c"_s);
            QCOMPARE(PaletteWindow()->Edit1->text(), u"#1A2B3C"_s);
            // The trailing "x" leaves the text as typed, and the preview keeps the last colour
            // that was recognised.
            QTest::keyClicks(PaletteWindow()->Edit1, u"x"_s); // neither form: left alone
            QCOMPARE(PaletteWindow()->Edit1->text(), u"#1A2B3Cx"_s);
            QCOMPARE(Pixel(PaletteWindow()->Image2, 1, 1), Rgb(0x1A, 0x2B, 0x3C));
        });
    }

    void richInsertsIntoTheSourceEditor_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inserted");
        // Names are recased and hex uppercased while the uppercase setting is on; with it off, the
        // value goes into the document in lowercase.
        QTest::newRow("name") << true << u"aqua"_s << u"Aqua"_s;
        QTest::newRow("hex") << true << u"#c0dcc0"_s << u"#C0DCC0"_s;
        QTest::newRow("lower-case setting") << false << u"red"_s << u"red"_s;
    }
    void richInsertsIntoTheSourceEditor()
    {
        QFETCH(bool, upper);
        QFETCH(QString, typed);
        QFETCH(QString, inserted);
        writePalette(u"p"_s, "1\r\n1 2 3\r\n");
        OpenDocument(fx->writeDoc(u"a.htm"_s, "<BODY>\r\n"));
        SettingsDialog()->Useuppercase->setChecked(upper);
        // Offset 6 is just past "<BODY>", so the inserted value ends that line.
        WorkspaceWindow()->HTMLEditor1->SetSelStart(6);
        WhileOpen(PaletteWindow(), [typed] {
            QCOMPARE(PaletteWindow()->PaletteTarget, u"Rich"_s);
            PaletteWindow()->Edit1->clear();
            QTest::keyClicks(PaletteWindow()->Edit1, typed);
            PaletteWindow()->Button3->click();
        });
        // Opening the window through this action sets the target to "Rich". Button3 inserts at the
        // caret and closes the window.
        MainStripWindow()->ZPalety1->trigger();
        QVERIFY(!PaletteWindow()->isVisible());
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Line(0), u"<BODY>"_s + inserted);
    }

    void workspaceButtonAndStorno()
    {
        writePalette(u"p"_s, "1\r\n1 2 3\r\n");
        OpenDocument(fx->writeDoc(u"a.htm"_s, "x\r\n"));
        // Preset to another target, so `opened` shows that the workspace button sets "Rich"
        // itself.
        PaletteWindow()->PaletteTarget = u"Combo"_s;
        bool opened = false;
        WhileOpen(PaletteWindow(), [&] {
            opened = PaletteWindow()->PaletteTarget == u"Rich"_s;
            PaletteWindow()->Button4->click(); // Storno
        });
        WorkspaceWindow()->findChild<QToolButton *>(u"SpeedButton17"_s)->click();
        QVERIFY(opened);
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), u"x"_s);
        // Only a colour is sent: a half-typed value gets a message and the window stays.
        WhileOpen(PaletteWindow(), [] {
            // Only three hex digits, so it is neither a full hex value nor a name.
            PaletteWindow()->Edit1->setText(u"#12"_s);
            PaletteWindow()->Button3->click();
            QVERIFY(PaletteWindow()->isVisible());
        });
        MainStripWindow()->ZPalety1->trigger();
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), u"x"_s);
        // The one message is the refusal of "#12"; closing with Storno added none.
        QCOMPARE(fx->dialogs->asked.size(), 1);
    }

    void otherTargetsGoToTheirSignals_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("Combo") << u"Combo"_s;
        QTest::newRow("Pozadi") << u"Pozadi"_s;
        QTest::newRow("Pismo") << u"Pismo"_s;
        QTest::newRow("Odkaz") << u"Odkaz"_s;
    }
    void otherTargetsGoToTheirSignals()
    {
        QFETCH(QString, target);
        writePalette(u"p"_s, "1\r\n0 128 128\r\n");
        OpenDocument(fx->writeDoc(u"a.htm"_s, "x\r\n"));
        QStringList got;
        // A local context object, so these connections and their references to `got` go away when
        // the test returns.
        QObject listener;
        // "Combo" goes out through ColourForInspector with the colour only. Every other target
        // goes through ColourForTranslator, which also carries the target. (0, 128, 128) is sent
        // as "Teal".
        connect(PaletteWindow(), &TForm9::ColourForInspector, &listener, [&](const QString &c) { got << u"Combo "_s + c; });
        connect(PaletteWindow(), &TForm9::ColourForTranslator, &listener,
                [&](const QString &t, const QString &c) { got << t + u' ' + c; });
        withPalette(target, [] { PaletteWindow()->Button3->click(); });
        QCOMPARE(got, QStringList{target + u" Teal"_s});
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Text(), u"x"_s);
        // With nobody listening nothing happens.
        disconnect(PaletteWindow(), &TForm9::ColourForInspector, nullptr, nullptr);
        // Together with the line before, removes every connection to both signals, so the second
        // send reaches no one.
        disconnect(PaletteWindow(), &TForm9::ColourForTranslator, nullptr, nullptr);
        withPalette(target, [] { PaletteWindow()->Button3->click(); });
        QCOMPARE(got.size(), 1);
    }

    void newPaletteThroughTheNamePrompt()
    {
        writePalette(u"b"_s, "1\r\n1 1 1\r\n");
        writePalette(u"c"_s, "2\r\n1 1 1\r\n2 2 2\r\n");
        withPalette(u"Rich"_s, [] {
            // Palettes are listed as b, c, so index 1 is c. The select handler is called directly
            // so the choice takes effect.
            PaletteWindow()->ComboBox1->setCurrentIndex(1);
            PaletteWindow()->ComboBox1Select();
            WhileOpen(NamePrompt(), [] {
                QCOMPARE(NamePrompt()->Label1->text(), u"Název Palety:"_s);
                QCOMPARE(NamePrompt()->windowTitle(), u"Vytvořit Paletu"_s);
                QCOMPARE(NamePrompt()->Edit2->text(), QString());
                // A name taken: refused, the prompt stays.
                NamePrompt()->Edit2->setText(u"c"_s);
                NamePrompt()->Button1->click();
                QVERIFY(NamePrompt()->isVisible());
                NamePrompt()->Edit2->clear();
                NamePrompt()->Button1->click();
                QVERIFY(NamePrompt()->isVisible());
                NamePrompt()->Edit2->setText(u"a nová"_s);
                NamePrompt()->Button1->click();
            });
            // Opens the name prompt that the queued steps above answer. Afterwards the list has
            // three palettes and c is still chosen.
            PaletteWindow()->Button1->click();
            QCOMPARE(PaletteWindow()->ComboBox1->count(), 3);
            QCOMPARE(PaletteWindow()->ComboBox1->currentText(), u"c"_s); // the palette chosen before
        });
        QCOMPARE(ReadBytes(palettePath(u"a nová"_s)), QByteArray("0\r\n"));
        QCOMPARE(ReadBytes(palettePath(u"c"_s)), QByteArray("2\r\n1 1 1\r\n2 2 2\r\n"));
        // Two messages in all, the first refusing the name that was already taken.
        QCOMPARE(fx->dialogs->asked.size(), 2);
        QVERIFY(fx->dialogs->asked[0].contains(u"již existuje"_s));
    }

    void lastChoiceKeptAndNoPalettes()
    {
        withPalette(u"Rich"_s, [] {
            // With no palettes the list is empty, the editor button is disabled and the colour
            // shown is black.
            QCOMPARE(PaletteWindow()->ComboBox1->count(), 0);
            QVERIFY(!PaletteWindow()->Button2->isEnabled());
            QCOMPARE(PaletteWindow()->Edit1->text(), u"Black"_s);
        });
        writePalette(u"a"_s, "0\r\n");
        writePalette(u"b"_s, "1\r\n9 9 9\r\n");
        withPalette(u"Rich"_s, [] {
            PaletteWindow()->ComboBox1->setCurrentIndex(1);
            PaletteWindow()->ComboBox1Select();
        });
        // The palette chosen last is chosen again on the next opening.
        withPalette(u"Rich"_s, [] { QCOMPARE(PaletteWindow()->ComboBox1->currentText(), u"b"_s); });
    }

    void aDamagedPaletteGetsAMessage()
    {
        writePalette(u"zla"_s, "tri barvy\r\n");
        // A first line that is no count leaves the palette empty, with one message.
        withPalette(u"Rich"_s, [] { QCOMPARE(PaletteWindow()->PaletteCount, 0); });
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked[0].contains(u"není platná paleta"_s));
    }

    void editorAddsAndSaves()
    {
        writePalette(u"p"_s, NumberedPalette(320));
        withPalette(u"Rich"_s, [] {
            WhileOpen(PaletteEditor(), [] {
                QCOMPARE(PaletteEditor()->PaletteCount, 320);
                QCOMPARE(PaletteEditor()->Edit1->text(), u"#000009"_s); // the first cell
                // The grid shows colours from the start; forward moves one column.
                QCOMPARE(Pixel(PaletteEditor()->Image1, 4, 14), Numbered(1));
                // The editor grid has 10 cells per column, and forward moves one column. It is
                // allowed while count > EditOffset + 300: 320 > 10 + 300 gives 20, and 320 > 20 +
                // 300 fails.
                PaletteEditor()->SpeedButton2->click();
                QCOMPARE(PaletteEditor()->EditOffset, 10);
                QCOMPARE(Pixel(PaletteEditor()->Image1, 4, 4), Numbered(10));
                PaletteEditor()->SpeedButton2->click();
                PaletteEditor()->SpeedButton2->click(); // 320 > 20 + 300 is false
                QCOMPARE(PaletteEditor()->EditOffset, 20);
                PaletteEditor()->Edit2->setText(u"1"_s);
                PaletteEditor()->Edit3->setText(u"2"_s);
                PaletteEditor()->Edit4->setText(u"3"_s);
                // Edit2, Edit3 and Edit4 are red, green and blue. The new colour is appended after
                // the last one, whatever part of the grid is in view.
                PaletteEditor()->Button1->click();
                QCOMPARE(PaletteEditor()->PaletteCount, 321);
                QCOMPARE(PaletteEditor()->EditOffset, 20); // the view stays
                PaletteEditor()->Button4->click();
            });
            // Opens the editor the queued steps above work in. Its Button4 writes the palette, and
            // the window then reads the file again.
            PaletteWindow()->Button2->click();
            QCOMPARE(PaletteWindow()->PaletteCount, 321); // redrawn from the file
        });
        QList<TColor> expected;
        for (int k = 0; k < 320; ++k)
            expected << Numbered(k);
        expected << Rgb(1, 2, 3);
        QCOMPARE(ReadBytes(palettePath(u"p"_s)), PaletteFile::Format(expected));
    }

    void editorFields()
    {
        writePalette(u"p"_s, "1\r\n10 20 30\r\n");
        withPalette(u"Rich"_s, [] {
            WhileOpen(PaletteEditor(), [] {
                QCOMPARE(PaletteEditor()->Edit1->text(), u"#0A141E"_s);
                QCOMPARE(PaletteEditor()->Edit2->text(), u"10"_s);
                PaletteEditor()->Edit1->clear();
                QTest::keyClicks(PaletteEditor()->Edit1, u"navy"_s);
                QCOMPARE(PaletteEditor()->Edit1->text(), u"Navy"_s);
                QCOMPARE(PaletteEditor()->Edit2->text(), u"0"_s);
                QCOMPARE(PaletteEditor()->Edit3->text(), u"0"_s);
                QCOMPARE(PaletteEditor()->Edit4->text(), u"128"_s);
                // Red over 255 sets every field over 255 to 255.
                PaletteEditor()->Edit4->setText(u"400"_s);
                PaletteEditor()->Edit2->clear();
                // After "300" in red, red and the blue that was set to 400 both become 255. With
                // green at 0 that is (255, 0, 255), named Fuchsia.
                QTest::keyClicks(PaletteEditor()->Edit2, u"300"_s);
                QCOMPARE(PaletteEditor()->Edit2->text(), u"255"_s);
                QCOMPARE(PaletteEditor()->Edit4->text(), u"255"_s);
                QCOMPARE(PaletteEditor()->Edit1->text(), u"Fuchsia"_s);
                // Green over 255 is left as typed, nothing shown.
                PaletteEditor()->Edit3->clear();
                QTest::keyClicks(PaletteEditor()->Edit3, u"999"_s);
                QCOMPARE(PaletteEditor()->Edit3->text(), u"999"_s);
                // Each keystroke updates the preview: "99" showed 0x63 in green, and "999" is out
                // of range, so nothing changes.
                QCOMPARE(PaletteEditor()->Edit1->text(), u"#FF63FF"_s); // as "99" showed it
                // The spectrum: a click shows its pixel, points outside are ignored.
                QTest::mousePress(PaletteEditor()->Image2, Qt::LeftButton, {}, QPoint(0, 5)); // (0, 0) would mean the centre
                // A press starts tracking and shows the pixel under it; release ends tracking.
                QCOMPARE(PaletteEditor()->Edit2->text(), u"127"_s);
                QVERIFY(PaletteEditor()->SpectrumTracking);
                QTest::mouseRelease(PaletteEditor()->Image2, Qt::LeftButton, {}, QPoint(0, 5));
                QVERIFY(!PaletteEditor()->SpectrumTracking);
            });
            PaletteWindow()->Button2->click();
        });
    }

    void editorRefusesWhatIsNoNumber_data()
    {
        QTest::addColumn<QString>("green");
        QTest::addColumn<QString>("message");
        // Each case records exactly one message. An empty field gets its own text, and any value
        // other than a whole number 0–255 gets the range text.
        QTest::newRow("empty") << QString() << u"info: Zadejte prosím číslenou hodnotu!"_s;
        QTest::newRow("word") << u"zelena"_s
                              << u"info: Červená, zelená i modrá složka musí být celé číslo od 0 do 255!"_s;
        QTest::newRow("negative") << u"-5"_s
                                  << u"info: Červená, zelená i modrá složka musí být celé číslo od 0 do 255!"_s;
        QTest::newRow("too big") << u"256"_s
                                 << u"info: Červená, zelená i modrá složka musí být celé číslo od 0 do 255!"_s;
    }
    void editorRefusesWhatIsNoNumber()
    {
        QFETCH(QString, green);
        QFETCH(QString, message);
        writePalette(u"p"_s, "0\r\n");
        withPalette(u"Rich"_s, [green] {
            WhileOpen(PaletteEditor(), [green] {
                PaletteEditor()->Edit3->setText(green);
                PaletteEditor()->Button1->click();
                // The refused colour is not added, so saving writes the empty palette back as
                // "0\r\n".
                QCOMPARE(PaletteEditor()->PaletteCount, 0);
                PaletteEditor()->Button4->click();
            });
            PaletteWindow()->Button2->click();
        });
        QCOMPARE(fx->dialogs->asked, QStringList{message});
        QCOMPARE(ReadBytes(palettePath(u"p"_s)), QByteArray("0\r\n"));
    }

    void editorRemovesClearsAndCancels()
    {
        writePalette(u"p"_s, "3\r\n1 1 1\r\n2 2 2\r\n3 3 3\r\n");
        withPalette(u"Rich"_s, [] {
            // Storno writes nothing.
            WhileOpen(PaletteEditor(), [] {
                // Button3 empties the list in the editor only; Button5 closes without writing, so
                // the next session still finds three colours.
                PaletteEditor()->Button3->click();
                QCOMPARE(PaletteEditor()->PaletteCount, 0);
                PaletteEditor()->Button5->click();
            });
            PaletteWindow()->Button2->click();
            // Remove the second colour; a cell past the end removes nothing.
            WhileOpen(PaletteEditor(), [] {
                QCOMPARE(PaletteEditor()->PaletteCount, 3);
                // SelectedCell counts from 1, down each column of 10: (4, 14) is row 1 of column
                // 0, cell 2.
                QTest::mouseClick(PaletteEditor()->Image1, Qt::LeftButton, {}, QPoint(4, 14));
                QCOMPARE(PaletteEditor()->SelectedCell, 2);
                PaletteEditor()->Button2->click();
                QCOMPARE(PaletteEditor()->PaletteCount, 2);
                // (24, 4) is column 2, row 0: 2 * 10 + 0 + 1 = 21. That is past the two colours
                // left, so nothing is removed.
                QTest::mouseClick(PaletteEditor()->Image1, Qt::LeftButton, {}, QPoint(24, 4));
                QCOMPARE(PaletteEditor()->SelectedCell, 21);
                PaletteEditor()->Button2->click();
                QCOMPARE(PaletteEditor()->PaletteCount, 2);
                PaletteEditor()->Button4->click();
            });
            PaletteWindow()->Button2->click();
        });
        QCOMPARE(ReadBytes(palettePath(u"p"_s)), QByteArray("2\r\n1 1 1\r\n3 3 3\r\n"));
        withPalette(u"Rich"_s, [] {
            WhileOpen(PaletteEditor(), [] {
                PaletteEditor()->Button3->click();
                PaletteEditor()->Button4->click();
            });
            PaletteWindow()->Button2->click();
        });
        // Clearing and then saving leaves a palette with a count of zero.
        QCOMPARE(ReadBytes(palettePath(u"p"_s)), QByteArray("0\r\n"));
    }

    void shippedPalettesRead()
    {
        const QString shipped = QStringLiteral(TEST_DATA_DIR "/../../data/Data/Palety");
        const QStringList names = PaletteFile::Names(shipped);
        QVERIFY(names.contains(u"Bezpečné webové barvy"_s));
        // Every palette shipped with the program must parse, with a colour list as long as its
        // stated count and at least one colour.
        for (const QString &name : names) {
            QFile f(PaletteFile::PathOf(shipped, name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            TPalette p;
            QVERIFY2(PaletteFile::Parse(f.readAll(), &p), qPrintable(name));
            QCOMPARE(p.Colours.size(), p.Count);
            QVERIFY(p.Count > 0);
        }
        QFile web(PaletteFile::PathOf(shipped, u"Bezpečné webové barvy"_s));
        QVERIFY(web.open(QIODevice::ReadOnly));
        TPalette p;
        PaletteFile::Parse(web.readAll(), &p);
        QCOMPARE(p.Count, 216);
        // The web-safe palette holds 216 colours, all different.
        QCOMPARE(QSet<TColor>(p.Colours.begin(), p.Colours.end()).size(), 216);
    }
};

// Creates the application object and runs each slot in turn, with init and cleanup around it.
QTEST_MAIN(TestPaletteWindows)
#include "tst_palette_windows.moc"
