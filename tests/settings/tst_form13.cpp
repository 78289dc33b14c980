// The settings dialog on its own: digit fields, OK's check, the extension
// table, the folder pickers and the move of values in and out.
#include "scripted_dialogs.h"
#include "settings/userconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// Each test gets a new dialog in init. cleanup deletes it before resetting SetDialogs.
class TestForm13 : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around every test function.
    void init();
    void cleanup();

    void digitField_data();
    void digitField();
    void okRejectsEmptyNumberField_data();
    void okRejectsEmptyNumberField();
    void okRebuildsFilterFromRows();
    void setValuesRebuildsTable();
    void valuesRoundTrip();
    void exactlyOneRadioPerPair_data();
    void exactlyOneRadioPerPair();
    void opensOnFirstTab();
    void folderPicker_data();
    void folderPicker();
    void vocabularyLinesKeepTheirCharacters_data();
    void vocabularyLinesKeepTheirCharacters();

private:
    // Maps a field name from the row data to its line edit.
    QLineEdit *Field(const QString &name) const;

    TForm13 *m_form = nullptr;
    TScriptedDialogs *m_dialogs = nullptr;
};

void TestForm13::init()
{
    // Messages the form shows are read back from asked, and file requests from requests.
    m_dialogs = InstallScriptedDialogs();
    m_form = new TForm13;
}

void TestForm13::cleanup()
{
    delete m_form;
    m_form = nullptr;
    SetDialogs(nullptr);
}

QLineEdit *TestForm13::Field(const QString &name) const
{
    // Any name other than "Historylength" gives the tab-size field.
    return name == u"Historylength" ? m_form->Historylength : m_form->tabulsize;
}

void TestForm13::digitField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("messages");
    // Each row runs for both fields, and the row name starts with the field's name.
    for (const QString &field : {u"Historylength"_s, u"tabulsize"_s}) {
        const QByteArray f = field.toLatin1();
        // A rejected key resets the field to "1" and shows one message. So "25x" ends as "1", and
        // "-3" becomes "1" on the minus sign, then "13" once 3 is typed.
        QTest::newRow(f + ": letter") << field << u"a"_s << u"1"_s << 1;
        QTest::newRow(f + ": digits then letter") << field << u"25x"_s << u"1"_s << 1;
        QTest::newRow(f + ": minus sign") << field << u"-3"_s << u"13"_s << 1;
        QTest::newRow(f + ": digits") << field << u"250"_s << u"250"_s << 0;
    }
}

void TestForm13::digitField()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, messages);
    QLineEdit *edit = Field(field);
    edit->clear();
    QVERIFY(m_dialogs->asked.isEmpty()); // an empty field passes
    // keyClicks types one key at a time, so each key is checked on its own.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(m_dialogs->asked.size(), messages);
    for (const QString &asked : m_dialogs->asked)
        QCOMPARE(asked, u"info: Je třeba zadat celé číslo!"_s);
}

void TestForm13::okRejectsEmptyNumberField_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("history length") << u"Historylength"_s;
    QTest::newRow("tab size") << u"tabulsize"_s;
}

void TestForm13::okRejectsEmptyNumberField()
{
    QFETCH(QString, field);
    // open() shows the dialog, so OK's outcome shows in both visibility and result.
    m_form->open();
    Field(field)->clear();
    // Button1 is OK. An empty number field keeps the dialog open and rejected.
    m_form->Button1->click();
    QCOMPARE(m_dialogs->asked, QStringList(
        u"info: Některá ze zadaných hodnot není korektní, zkontrolujte prosím nastavení"_s));
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Rejected));

    Field(field)->setText(u"4"_s);
    m_form->Button1->click();
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
}

void TestForm13::okRebuildsFilterFromRows()
{
    TConfigValues v;
    // Two name|pattern pairs give two rows.
    v.Filtr = u"A|*.a|B|*.b"_s;
    m_form->SetValues(v);
    QTableWidget *table = m_form->ValueListEditor1;
    QCOMPARE(table->rowCount(), 2);
    // A row with an emptied pattern is left out when OK rebuilds the filter.
    table->item(0, 1)->setText(QString()); // an emptied row is dropped
    // Button5 appends an empty row at the end.
    m_form->Button5->click();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(m_form->FilterRows().last(), (QPair<QString, QString>()));
    m_form->Button5->click(); // left empty
    // Row 2 is the first appended row. Row 3 stays empty.
    table->item(2, 0)->setText(u"C"_s);
    table->item(2, 1)->setText(u"*.c;*.cc"_s);

    // Until OK, the kept text is what was loaded.
    QCOMPARE(m_form->Values().Filtr, u"A|*.a|B|*.b"_s);
    m_form->open();
    m_form->Button1->click();
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    // A's row (empty pattern) and row 3 (empty) are dropped, leaving "B|*.b|C|*.c;*.cc".
    QCOMPARE(m_form->FilterText(), u"B|*.b|C|*.c;*.cc"_s);
    QCOMPARE(m_form->Values().Filtr, u"B|*.b|C|*.c;*.cc"_s);
}

void TestForm13::setValuesRebuildsTable()
{
    m_form->Button5->click(); // a row left over from an earlier opening
    TConfigValues v;
    v.Filtr = u"Text(*.txt)|*.txt"_s;
    m_form->SetValues(v);
    // The parentheses in the name do not split the pair, and the leftover row is gone.
    QCOMPARE(m_form->FilterRows(), (QList<QPair<QString, QString>>{{u"Text(*.txt)"_s, u"*.txt"_s}}));

    v.Filtr.clear();
    m_form->SetValues(v);
    // An empty filter gives no rows, and OK then writes an empty filter text.
    QCOMPARE(m_form->ValueListEditor1->rowCount(), 0);
    m_form->open();
    m_form->Button1->click();
    QCOMPARE(m_form->FilterText(), QString());
}

void TestForm13::valuesRoundTrip()
{
    const TConfigValues defaults;
    m_form->SetValues(defaults);
    QCOMPARE(m_form->Values(), defaults);
    QCOMPARE(m_form->bgcolor->currentText(), u"Bílá"_s);
    QCOMPARE(m_form->Textcolor->currentText(), u"Černá"_s);

    TConfigValues v;
    v.Delka = u"3"_s;
    v.Otevritpristartuprojekt = true;
    v.Projekty = u"/p/"_s;
    v.Soubory = u"/s/"_s;
    v.Filtr = u"A|*.a"_s;
    v.Posledniotevrtyp = u"projekt"_s;
    v.Pouzivat = false;
    v.Cislovatradky = false;
    v.Vkladatvelka = false;
    v.Pouzivatzakladni = true;
    v.Vkladatfilenamymalyli = true;
    v.pozivatrelatinicesty = false;
    v.automatickyukladat = true;
    v.defaultpripona = u"php"_s;
    v.wordwrap = true;
    v.usetab = true;
    v.centertext1 = u"<CENTER>"_s;
    v.centertext2 = u"</CENTER>"_s;
    v.useStrong = true;
    v.useEm = true;
    v.useparamsep = false;
    v.Tabsize = u"12"_s;
    // Read as 0x00BBGGRR, 0x800000 has only blue at 0x80. It matches a standard entry, shown as
    // "Tmavomodrá".
    v.BgColor = 0x800000;
    v.TextColor = 0x123456; // no standard colour: shown as an extra entry
    v.Usefulltruefalseparam = true;
    v.useSlashAtEndOfTag = true;
    m_form->SetValues(v);
    QCOMPARE(m_form->Values(), v);
    QCOMPARE(m_form->bgcolor->currentText(), u"Tmavomodrá"_s);
    // A colour none of the sixteen is shown in its HTML form (0x00BBGGRR stored).
    QCOMPARE(m_form->Textcolor->currentText(), u"#563412"_s);
    // Every background entry carries an icon, and none shows a "cl" prefix.
    for (int i = 0; i < m_form->bgcolor->count(); ++i) {
        QVERIFY(!m_form->bgcolor->itemIcon(i).isNull());
        QVERIFY(!m_form->bgcolor->itemText(i).startsWith(u"cl"_s));
    }

    // Back to a standard colour: the extra entry goes again.
    m_form->SetValues(defaults);
    // Only the 16 standard entries remain.
    QCOMPARE(m_form->Textcolor->count(), 16);
    QCOMPARE(m_form->Values(), defaults);
}

void TestForm13::exactlyOneRadioPerPair_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("true then false") << true << false;
    QTest::newRow("false then true") << false << true;
    QTest::newRow("false twice") << false << false;
}

void TestForm13::exactlyOneRadioPerPair()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    TConfigValues v;
    // The first call sets a starting state and the second must override it. In each pair,
    // usestrong/RadioButton3 and useem/RadioButton2, exactly one button ends checked.
    v.useStrong = first;
    v.useEm = !first;
    m_form->SetValues(v);
    v.useStrong = second;
    v.useEm = !second;
    m_form->SetValues(v);
    QCOMPARE(m_form->usestrong->isChecked(), second);
    QCOMPARE(m_form->RadioButton3->isChecked(), !second);
    QCOMPARE(m_form->useem->isChecked(), !second);
    QCOMPARE(m_form->RadioButton2->isChecked(), second);
}

void TestForm13::opensOnFirstTab()
{
    QStringList tabs;
    for (int i = 0; i < m_form->PageControl1->count(); ++i)
        tabs << m_form->PageControl1->tabText(i);
    // The seven tabs in their order.
    QCOMPARE(tabs, QStringList({u"Obecné"_s, u"Klávesové Zkratky"_s, u"Code Filler"_s,
                                u"Soubory a Adresáře"_s, u"Editor Kódu"_s, u"PHP"_s, u"Kontrola"_s}));
    // A tab other than the first is chosen, so the test can see open() return to tab 0.
    m_form->PageControl1->setCurrentIndex(3);
    m_form->open();
    QCOMPARE(m_form->PageControl1->currentIndex(), 0);
}

void TestForm13::folderPicker_data()
{
    QTest::addColumn<bool>("projectFolder");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("project folder") << true << QStringList(u"/home/u/projekty/none.txt"_s)
                                    << u"/home/u/projekty/"_s;
    QTest::newRow("file folder") << false << QStringList(u"/home/u/www/index.htm"_s) << u"/home/u/www/"_s;
    QTest::newRow("cancelled") << true << QStringList() << u"/stary/"_s;
}

void TestForm13::folderPicker()
{
    QFETCH(bool, projectFolder);
    QFETCH(QStringList, answer);
    QFETCH(QString, expected);
    QLineEdit *field = projectFolder ? m_form->Projectfolder : m_form->Filefolder;
    field->setText(u"/stary/"_s);
    // Scripted answer for the next file request. An empty list acts as a cancel.
    m_dialogs->openAnswers << answer;
    (projectFolder ? m_form->SpeedButton1 : m_form->SpeedButton2)->click();
    // The chosen file's folder with a trailing slash. A cancel keeps the old text.
    QCOMPARE(field->text(), expected);
    QCOMPARE(m_dialogs->requests.size(), 1);
    const TFileRequest &r = m_dialogs->requests.first();
    // The picker asks for "none.txt" without requiring that it exist, starting in the field's
    // current folder.
    QCOMPARE(r.fileName, u"none.txt"_s);
    QVERIFY(!r.mustExist);
    QCOMPARE(r.initialDir, u"/stary/"_s);
    if (projectFolder)
        QCOMPARE(r.filter, u"Soubor VPQ(*.vpq)|*.vpq|Všechny soubory(*.*)|*.*"_s);
}

void TestForm13::vocabularyLinesKeepTheirCharacters_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QStringList kept{u"<B></B>;/;htmltag"_s, QString(), u"a\u00A0b;/;userdefined"_s, u"\tx"_s};
    QTest::newRow("no-break space, tab, empty line") << kept << kept;
    QTest::newRow("none") << QStringList() << QStringList();
    // No lines and a single empty line both read back as an empty list, while two empty lines are
    // both kept.
    QTest::newRow("one empty line is no text") << QStringList{QString()} << QStringList();
    QTest::newRow("two empty lines") << QStringList{QString(), QString()} << QStringList{QString(), QString()};
    // U+2028 ends a line when the lines are read back.
    QTest::newRow("a soft line break ends a line")
        << QStringList{u"a\u2028b"_s, u"c"_s} << QStringList{u"a"_s, u"b"_s, u"c"_s};
}

// The memo is filled only when the dialog is shown: before that and after
// it the lines read the same.
void TestForm13::vocabularyLinesKeepTheirCharacters()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    m_form->SetVocabularyLines(lines);
    QCOMPARE(m_form->VocabularyLines(), expected);
    m_form->show();
    QCOMPARE(m_form->VocabularyLines(), expected);
    m_form->SetVocabularyLines(lines); // while shown: straight into the memo
    QCOMPARE(m_form->Memo1->document()->blockCount(), std::max(1, int(lines.size())));
    QCOMPARE(m_form->VocabularyLines(), expected);
    m_form->hide();
}

QTEST_MAIN(TestForm13)
#include "tst_form13.moc"
