// Keyboard shortcuts: the stored text form, zkratky.dat and the menus.
#include "app/application.h"
#include "app/f_main.h"
#include "app_core/program_dir.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "settings/hotkey.h"
#include "settings/settings_command.h"
#include "settings/shortcuts.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs edit inside the settings dialog's modal loop, then presses button.
void WhileOpen(std::function<void()> edit, QPushButton *TForm13::*button)
{
    // The timer is set before the menu item is triggered because the trigger does not return until
    // the dialog closes; the zero-delay callback runs inside the dialog's own event loop, does the
    // edit, and then clicks the given button to end the loop.
    QTimer::singleShot(0, SettingsDialog(), [edit, button] {
        edit();
        (SettingsDialog()->*button)->click();
    });
    MainStripWindow()->Uivatelsk1->trigger();
}

QString Cell(int row)
{
    const QTableWidgetItem *item = SettingsDialog()->StringGrid1->item(row, 1);
    return item ? item->text() : QStringLiteral("<none>");
}

// Selects the row's shortcut cell both in the widget and through the dialog's handler, types the
// combination into the recorder and clicks Button3 to apply it to that row. The tests show that a
// refused combination leaves the cell empty and clears the recorder.
void Record(int row, QKeyCombination keys)
{
    SettingsDialog()->StringGrid1->setCurrentCell(row, 1);
    SettingsDialog()->StringGrid1SelectCell(row, 1);
    QTest::keyClick(SettingsDialog()->HotKey1, keys.key(), keys.keyboardModifiers());
    SettingsDialog()->Button3->click();
}

// The folder is created first because the fixture's program folder does not have to contain it
// yet.
void WriteLines(const QStringList &lines)
{
    QDir().mkpath(QFileInfo(Shortcuts::FilePath()).path());
    Shortcuts::Write(Shortcuts::FilePath(), lines);
}

} // namespace

// Most cases build a TWindowFixture and write the file themselves, so each case starts from its
// own shortcuts; fx.dialogs->asked collects every message the program would have shown.
class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs the stored spelling with its key sequence and is checked both ways. BkSp,
    // Ins, Del, PgDn and Enter are the file's own names, and the modifiers always come in the
    // order Shift, Ctrl, Alt.
    void textForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("sequence");
        QTest::newRow("ctrl letter") << QStringLiteral("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("shift ctrl") << QStringLiteral("Shift+Ctrl+A") << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A);
        QTest::newRow("alt function key") << QStringLiteral("Alt+F4") << QKeySequence(Qt::ALT | Qt::Key_F4);
        QTest::newRow("backspace") << QStringLiteral("Ctrl+BkSp") << QKeySequence(Qt::CTRL | Qt::Key_Backspace);
        QTest::newRow("insert") << QStringLiteral("Ctrl+Ins") << QKeySequence(Qt::CTRL | Qt::Key_Insert);
        QTest::newRow("delete") << QStringLiteral("Shift+Del") << QKeySequence(Qt::SHIFT | Qt::Key_Delete);
        // The stored name Enter stands for Key_Return, not the keypad Enter key.
        QTest::newRow("enter") << QStringLiteral("Shift+Enter") << QKeySequence(Qt::SHIFT | Qt::Key_Return);
        QTest::newRow("page down") << QStringLiteral("Ctrl+PgDn") << QKeySequence(Qt::CTRL | Qt::Key_PageDown);
        QTest::newRow("digit") << QStringLiteral("Ctrl+7") << QKeySequence(Qt::CTRL | Qt::Key_7);
        QTest::newRow("all three") << QStringLiteral("Shift+Ctrl+Alt+F12") << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_F12);
    }
    void textForm()
    {
        QFETCH(QString, text);
        QFETCH(QKeySequence, sequence);
        QCOMPARE(Shortcuts::Parse(text), sequence);
        // Formatting must give back exactly the stored text, so a written file keeps the spelling
        // of the shipped one.
        QCOMPARE(Shortcuts::Format(sequence), text);
    }

    void storedKeyNamesInAnyCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("sequence");
        // Key names are matched in any case, and a space after the plus sign is allowed; the
        // parsed key must still equal the normal spelling's key.
        QTest::newRow("enter in capitals is the main Enter") << QStringLiteral("Ctrl+ENTER") << QKeySequence(Qt::CTRL | Qt::Key_Return);
        QTest::newRow("enter mixed") << QStringLiteral("Ctrl+ENter") << QKeySequence(Qt::CTRL | Qt::Key_Return);
        QTest::newRow("enter after a space") << QStringLiteral("Ctrl+ Enter") << QKeySequence(Qt::CTRL | Qt::Key_Return);
        QTest::newRow("backspace in small letters") << QStringLiteral("Ctrl+bksp") << QKeySequence(Qt::CTRL | Qt::Key_Backspace);
        QTest::newRow("page down in capitals") << QStringLiteral("Ctrl+PGDN") << QKeySequence(Qt::CTRL | Qt::Key_PageDown);
    }
    void storedKeyNamesInAnyCase()
    {
        // A hand-edited file's key comes back from the settings dialog as the same key.
        QFETCH(QString, text);
        QFETCH(QKeySequence, sequence);
        QCOMPARE(Shortcuts::Parse(text), sequence);
        // Parse, then Format, then Parse again must give the same key. For example, "Ctrl+bksp"
        // becomes the sequence Ctrl+Backspace, is written as "Ctrl+BkSp", and reads back as the
        // same sequence.
        QCOMPARE(Shortcuts::Parse(Shortcuts::Format(Shortcuts::Parse(text))), sequence);
    }

    void unparsableTextIsNone()
    {
        // No input raises an error: an unknown name, an empty string, blanks or a lone surrogate
        // all give an empty sequence.
        QVERIFY(Shortcuts::Parse(QStringLiteral("Ctrl+Nothing")).isEmpty());
        QVERIFY(Shortcuts::Parse(QString()).isEmpty());
        QVERIFY(Shortcuts::Parse(QStringLiteral("  ")).isEmpty());
        QVERIFY(Shortcuts::Parse(QString(QChar(0xDEFF))).isEmpty()); // half a surrogate pair
    }

    // Line k of the file belongs to function k, so these fixed indexes pin the order. Entry 43
    // shows that a function's label and its command can differ: it is labelled "<TD>" but runs
    // "TR".
    void theListHasItsSixtyOneFunctions()
    {
        const auto &f = Shortcuts::Functions();
        QCOMPARE(f.size(), 61);
        QCOMPARE(f[0].command, QStringLiteral("Bookmark01"));
        QCOMPARE(f[10].command, QStringLiteral("P2"));
        QCOMPARE(f[43].label, QStringLiteral("<TD>"));
        QCOMPARE(f[43].command, QStringLiteral("TR"));
        QCOMPARE(f[53].command, QStringLiteral("BIG1"));
        QCOMPARE(f[60].command, QStringLiteral("Font"));
    }

    void theShippedFileParses()
    {
        const TReadResult<QStringList> read = Shortcuts::Read(QStringLiteral(SHIPPED_DATA_DIR "/Userconfig/zkratky.dat"));
        QVERIFY(read.ok());
        const QStringList &lines = read.value();
        QCOMPARE(lines.size(), 61);
        QSet<QString> seen;
        for (const QString &l : lines) {
            if (l.isEmpty())
                continue;
            QVERIFY2(!Shortcuts::Parse(l).isEmpty(), qPrintable(l));
            QVERIFY2(!seen.contains(l), qPrintable(l)); // no combination twice
            seen.insert(l);
        }
        QCOMPARE(lines[15], QStringLiteral("Ctrl+S"));
    }

    // A key the code page cannot hold (a Cyrillic letter on the user's
    // keyboard) is written so that it reads back, and the file's other
    // shortcuts are not all thrown away for it at the next start.
    void writtenKeysReadBack_data()
    {
        // The utf8 column says whether the written file must begin with a UTF-8 byte order mark.
        // The Czech letter fits the code page and the file stays without one; the Cyrillic letter
        // and the zero-width mark need the mark.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("a plain key stays in the code page") << QStringLiteral("Ctrl+S") << false;
        QTest::newRow("a Czech letter stays in the code page") << QStringLiteral("Ctrl+Ž") << false;
        QTest::newRow("a Cyrillic letter") << QStringLiteral("Ctrl+Ж") << true;
        QTest::newRow("a mark of no width") << QStringLiteral("Ctrl+\uFEFF") << true;
    }
    void writtenKeysReadBack()
    {
        QFETCH(QString, key);
        QFETCH(bool, utf8);
        // A row whose key Qt cannot parse is skipped instead of failing.
        if (Shortcuts::Parse(key).isEmpty())
            QSKIP("Qt takes no such key");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zkratky.dat"));
        QStringList lines = Shortcuts::ShippedLines();
        lines[20] = key;
        Shortcuts::Write(path, lines);
        const TReadResult<QStringList> read = Shortcuts::Read(path);
        QVERIFY2(read.ok(), qPrintable(read.message()));
        QCOMPARE(read.value(), lines);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // These three bytes are the UTF-8 byte order mark.
        QCOMPARE(f.readAll().startsWith("\xEF\xBB\xBF"), utf8);
    }

    void menusTakeTheFilesShortcuts()
    {
        TWindowFixture fx;
        QDir(fx.programDir()).mkpath(QStringLiteral("Userconfig"));
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("Alt+%1").arg(i);
        QFile f(Shortcuts::FilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is written by hand here with CRLF endings and Latin-1 bytes, without going
        // through Shortcuts::Write.
        f.write(ten.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        f.close();
        ApplyShortcuts();
        QCOMPARE(MainStripWindow()->findChild<QAction *>(QStringLiteral("Bookmark31"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_3));
        QVERIFY(MainStripWindow()->Ulozit->shortcut().isEmpty());

        // QStringList(61) holds 61 empty strings, so every function except 15 and 43 is left
        // without a shortcut.
        QStringList all(61);
        all[15] = QStringLiteral("Ctrl+S");
        all[43] = QStringLiteral("Ctrl+Alt+T");
        Shortcuts::Write(Shortcuts::FilePath(), all);
        // Write ends every line with CRLF, empty ones included, which gives 61 line ends for 61
        // lines.
        QCOMPARE(ReadBytes(Shortcuts::FilePath()).count("\r\n"), 61);
        ApplyShortcuts();
        QCOMPARE(MainStripWindow()->Ulozit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        // Ulozit's shortcut works across the whole application, not only when its own widget has
        // focus.
        QCOMPARE(MainStripWindow()->Ulozit->shortcutContext(), Qt::ApplicationShortcut);
        QCOMPARE(MainStripWindow()->findChild<QAction *>(QStringLiteral("TR"))->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
        // Applying a new file also takes away a shortcut that the earlier file had given, as with
        // Bookmark31 here.
        QVERIFY(MainStripWindow()->findChild<QAction *>(QStringLiteral("Bookmark31"))->shortcut().isEmpty());
        QVERIFY(fx.dialogs->asked.isEmpty());
    }

    // A file that cannot be used is named in one Czech message, and the
    // program runs with the shortcuts it ships with: Ctrl+S saves.
    void aDamagedFileFallsBackToTheShippedShortcuts_data()
    {
        // A null array means no file is written, and the non-null empty array writes an empty
        // file. The word "folder" is a marker that puts a directory at the file's path instead.
        // The picture row gives its length, 16, explicitly because its bytes contain NULs.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << QStringLiteral(" chybí.");
        QTest::newRow("empty") << QByteArray("") << QStringLiteral(" je prázdný.");
        QTest::newRow("a picture in its place") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                                                << QStringLiteral(" je poškozený (nejde o textový soubor).");
        QTest::newRow("a line that names no key")
            << QByteArray("Ctrl+0\r\nCtrl+1\r\n@@garbage@@\r\n")
            << QStringLiteral(" je poškozený (řádek 3: „@@garbage@@“ není klávesová zkratka).");
        QTest::newRow("a folder in its place") << QByteArray("folder") << QStringLiteral(" nelze načíst.");
    }

    void aDamagedFileFallsBackToTheShippedShortcuts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // The window is created only after the file has been prepared, so the load at startup sees
        // the damaged or missing file.
        TWindowFixture fx(false);
        const QString file = Shortcuts::FilePath();
        QFile::remove(file);
        if (bytes == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (!bytes.isNull()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        fx.create();

        // QTRY_COMPARE waits, because the message may arrive through the event loop after the
        // window has been created.
        QTRY_COMPARE(fx.dialogs->asked.size(), 1);
        const QString told = fx.dialogs->asked.first();
        QVERIFY2(told.contains(file), qPrintable(told));
        QVERIFY2(told.contains(reason), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Platí výchozí klávesové zkratky programu.")), qPrintable(told));
        const QStringList shipped = Shortcuts::ShippedLines();
        QCOMPARE(shipped[15], QStringLiteral("Ctrl+S"));
        // Every function's command must carry the shortcut from its own shipped line, not only the
        // save command.
        const auto &functions = Shortcuts::Functions();
        for (int k = 0; k < functions.size(); ++k)
            QCOMPARE(CommandShortcut(functions[k].command), Shortcuts::Parse(shipped[k]));

        // The settings dialog applies the file again as it closes: no second message.
        WhileOpen([] {}, &TForm13::Button2);
        // Lets any queued message arrive before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(MainStripWindow()->Ulozit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

        // The shortcut does its work: a page typed in is saved by Ctrl+S.
        const QString page = fx.writeDoc(QStringLiteral("a.htm"), "<p>a</p>\r\n");
        OpenDocument(page);
        QTest::keyClicks(WorkspaceWindow()->HTMLEditor1, QStringLiteral("x"));
        QTest::keyClick(WorkspaceWindow()->HTMLEditor1, Qt::Key_S, Qt::ControlModifier);
        // The typed "x" lands at the start of the page; the saved bytes keep the page's CRLF line
        // end.
        QCOMPARE(ReadBytes(page), QByteArray("x<p>a</p>\r\n"));
    }

    // The recorder adds Alt when a key comes without Ctrl or Alt, drops Meta, and gives an empty
    // result when only a modifier or lock key is pressed.
    void theRecorderAlwaysHoldsCtrlOrAlt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("plain letter") << int(Qt::Key_A) << int(Qt::NoModifier) << QStringLiteral("Alt+A");
        QTest::newRow("shift alone") << int(Qt::Key_A) << int(Qt::ShiftModifier) << QStringLiteral("Shift+Alt+A");
        QTest::newRow("ctrl kept") << int(Qt::Key_S) << int(Qt::ControlModifier) << QStringLiteral("Ctrl+S");
        QTest::newRow("three") << int(Qt::Key_F5) << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
                               << QStringLiteral("Shift+Ctrl+Alt+F5");
        QTest::newRow("plain function key") << int(Qt::Key_F3) << int(Qt::NoModifier) << QStringLiteral("Alt+F3");
        QTest::newRow("lone modifier") << int(Qt::Key_Control) << int(Qt::ControlModifier) << QString();
        QTest::newRow("lone Caps Lock") << int(Qt::Key_CapsLock) << int(Qt::NoModifier) << QString();
        QTest::newRow("lone Super") << int(Qt::Key_Super_L) << int(Qt::MetaModifier) << QString();
        QTest::newRow("lone Num Lock") << int(Qt::Key_NumLock) << int(Qt::NoModifier) << QString();
        QTest::newRow("meta dropped") << int(Qt::Key_Q) << int(Qt::MetaModifier | Qt::ControlModifier)
                                      << QStringLiteral("Ctrl+Q");
    }
    void theRecorderAlwaysHoldsCtrlOrAlt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, recorded);
        // The static conversion and a real key event on a recorder field must agree.
        QCOMPARE(Shortcuts::Format(THotKey::Recorded(key, Qt::KeyboardModifiers(modifiers))), recorded);
        THotKey field;
        QTest::keyClick(&field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Shortcuts::Format(field.HotKey()), recorded);
    }

    void recordingAndOkWriteTheFileAndTheMenus()
    {
        TWindowFixture fx;
        QStringList lines(61);
        // Row 39 starts by holding Ctrl+1, so the first attempt to give Ctrl+1 to row 4 below must
        // be refused.
        lines[39] = QStringLiteral("Ctrl+1"); // "<H1>"
        lines[15] = QStringLiteral("Ctrl+S");
        WriteLines(lines);
        ApplyShortcuts();

        WhileOpen([] {
            // The list shows every function with the command's shortcut, and
            // the direct menu items have given theirs up.
            QCOMPARE(SettingsDialog()->StringGrid1->rowCount(), 61);
            QCOMPARE(SettingsDialog()->StringGrid1->item(15, 0)->text(), QStringLiteral("Uložit"));
            QCOMPARE(Cell(15), QStringLiteral("Ctrl+S"));
            QCOMPARE(Cell(39), QStringLiteral("Ctrl+1"));
            QVERIFY(MainStripWindow()->Ulozit->shortcut().isEmpty());
            // Nested deeper, the tag commands keep theirs.
            QCOMPARE(MainStripWindow()->findChild<QAction *>(QStringLiteral("H11"))->shortcut(),
                     QKeySequence(Qt::CTRL | Qt::Key_1));

            // Panel1 shows the label of the selected row: row 0 at first, and row 20 after the
            // recording below.
            SettingsDialog()->PageControl1->setCurrentWidget(SettingsDialog()->TabSheet2);
            QCOMPARE(SettingsDialog()->Panel1->text(), QStringLiteral("Záložka 0"));

            Record(4, Qt::CTRL | Qt::Key_1); // held by "<H1>": refused
            QCOMPARE(Cell(4), QString());
            QVERIFY(SettingsDialog()->HotKey1->HotKey().isEmpty());
            // Column 0 is enough for Button4 to clear the selected row's shortcut.
            SettingsDialog()->StringGrid1->setCurrentCell(39, 0);
            SettingsDialog()->Button4->click(); // "Vynulovat" on "<H1>" frees it
            QCOMPARE(Cell(39), QString());
            Record(4, Qt::CTRL | Qt::Key_1);
            QCOMPARE(Cell(4), QStringLiteral("Ctrl+1"));
            Record(20, Qt::Key_W); // a plain key gets Alt
            QCOMPARE(Cell(20), QStringLiteral("Alt+W"));
            QCOMPARE(SettingsDialog()->Panel1->text(), QStringLiteral("Zavřít"));
            // Nothing reaches the menus before OK.
            QVERIFY(MainStripWindow()->findChild<QAction *>(QStringLiteral("Zavri"))->shortcut().isEmpty());
        }, &TForm13::Button1);

        // The refusal produced exactly one message during the whole session.
        QCOMPARE(fx.dialogs->asked, QStringList{QStringLiteral("info: Bohužel tato zkratka je již použita")});
        const QByteArray bytes = ReadBytes(Shortcuts::FilePath());
        QCOMPARE(bytes.count("\r\n"), 61);
        // Splitting on LF leaves the CR at the end of each line, so an emptied line, like 39 here,
        // reads as a lone CR.
        const QList<QByteArray> written = bytes.split('\n');
        QCOMPARE(written[4], QByteArray("Ctrl+1\r"));
        QCOMPARE(written[15], QByteArray("Ctrl+S\r"));
        QCOMPARE(written[20], QByteArray("Alt+W\r"));
        QCOMPARE(written[39], QByteArray("\r"));
        // Bookmark41 belongs to function 4, which now holds Ctrl+1; H11 lost it because row 39 was
        // emptied.
        QCOMPARE(MainStripWindow()->findChild<QAction *>(QStringLiteral("Bookmark41"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(MainStripWindow()->Ulozit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(MainStripWindow()->findChild<QAction *>(QStringLiteral("H11"))->shortcut().isEmpty());

        // Confirming again changes nothing.
        WhileOpen([] {}, &TForm13::Button1);
        // A second OK with no edits writes the same bytes and leaves the menus unchanged.
        QCOMPARE(ReadBytes(Shortcuts::FilePath()), bytes);
        QCOMPARE(MainStripWindow()->Ulozit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    }

    // With every row empty and nothing recorded, Button3 counts the empty combination as already
    // held by another row and shows the refusal message.
    void applyWithAnEmptyRecorderMatchesAnEmptyRow()
    {
        TWindowFixture fx;
        WriteLines(QStringList(61));
        ApplyShortcuts();
        WhileOpen([] {
            SettingsDialog()->StringGrid1->setCurrentCell(2, 0);
            SettingsDialog()->Button3->click();
        }, &TForm13::Button2);
        QCOMPARE(fx.dialogs->asked, QStringList{QStringLiteral("info: Bohužel tato zkratka je již použita")});
    }

    void stornoGivesTheMenusTheirOldShortcuts()
    {
        TWindowFixture fx;
        QStringList lines(61);
        lines[15] = QStringLiteral("Ctrl+S");
        WriteLines(lines);
        ApplyShortcuts();
        const QByteArray before = ReadBytes(Shortcuts::FilePath());
        // Button2 closes without applying: the change to Ctrl+U on row 15 reaches neither the file
        // nor the menu.
        WhileOpen([] { Record(15, Qt::CTRL | Qt::Key_U); }, &TForm13::Button2);
        QCOMPARE(ReadBytes(Shortcuts::FilePath()), before);
        QCOMPARE(MainStripWindow()->Ulozit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    }

    void hiddenCommandsAnswerTheirShortcuts()
    {
        TWindowFixture fx;
        StartSession({});
        QStringList lines(61);
        // The invisible Q1 action gets its key through a separate QShortcut child named
        // "shortcut_Q1", and that shortcut's activation triggers the action.
        lines[11] = QStringLiteral("Ctrl+Alt+P"); // "Přepnout na Náhled", a hidden command
        WriteLines(lines);
        ApplyShortcuts();
        QVERIFY(!MainStripWindow()->Q1->isVisible());
        auto *shortcut = MainStripWindow()->findChild<QShortcut *>(QStringLiteral("shortcut_Q1"));
        QVERIFY(shortcut);
        QCOMPARE(shortcut->key(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
        QSignalSpy spy(MainStripWindow()->Q1, &QAction::triggered);
        // The signal is emitted directly, so the check does not depend on key delivery to a
        // window.
        emit shortcut->activated();
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
