// The typed settings the rest of the program reads: each value follows what
// the settings dialog's control holds at that moment, digit fields turn into
// numbers with a sound fallback, and without the dialog the defaults hold.
#include "app/application.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "documents_ui/document_commands.h"
#include "preview/php_settings.h"
#include "scripted_dialogs.h"
#include "settings_core/config_values.h"
#include "settings/settings_reader.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A control of the dialog, by object name, and the reader of its value.
template<typename T>
struct TSetting {
    // Found with findChild, so it must match the control's object name exactly.
    const char *control;
    // Called with no arguments each time a value is checked. The tests rely on it reading the
    // control as it is at that moment.
    T (*read)();
};

// Every check box the program reads outside the dialog.
const TSetting<bool> kCheckSettings[] = {
    {"Openlastproject", UserSettings::OpenLastProject},
    {"Useuppercase", UserSettings::UpperCase},
    {"Usebasefonts", UserSettings::LoadAllFonts},
    {"insertsmallfilenames", UserSettings::LowerCaseFileNames},
    {"userelativepaths", UserSettings::RelativePaths},
    {"Useautosaveall", UserSettings::AutoSaveAll},
    {"usefulltruefalseparam", UserSettings::FullTrueFalseAttributes},
    {"Usecodefiller", UserSettings::CodeFiller},
    {"useparamseparator", UserSettings::ParamSeparator},
    {"uselinkedrename", UserSettings::LinkedRename},
    {"useautoendtag", UserSettings::AutoEndTag},
};

// Line edits whose readers must return the text as it stands, including empty text and leading or
// trailing spaces.
const TSetting<QString> kTextSettings[] = {
    {"defaultextension", UserSettings::DefaultExtension},
    {"Projectfolder", UserSettings::ProjectFolder},
    {"Filefolder", UserSettings::FileFolder},
};

// A linear search by control name. A name not in the table stops the run with qFatal, so a
// mistyped data row cannot pass by testing nothing.
template<typename T, std::size_t N>
T (*ReaderOf(const TSetting<T> (&table)[N], const QString &control))()
{
    for (const TSetting<T> &s : table) {
        if (control == QLatin1String(s.control))
            return s.read;
    }
    qFatal("no reader for %s", qPrintable(control));
}

// Only the two number fields are tested. "tabulsize" maps to TabSize and any other name to
// HistoryLength.
int ReadNumber(const QString &control)
{
    return control == u"tabulsize"_s ? UserSettings::TabSize() : UserSettings::HistoryLength();
}

} // namespace

class TestSettingsReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkBoxes_data();
    void checkBoxes();
    void textFields_data();
    void textFields();
    void numberFields_data();
    void numberFields();
    void letterTypedIntoNumberField_data();
    void letterTypedIntoNumberField();
    void markupStyle_data();
    void markupStyle();
    void phpSettings();
    void withoutTheDialogTheDefaultsHold();
    void emptyTabSizeFieldTypesTheDefault();
    void emptyHistoryFieldKeepsTheUndoHistory();

private:
    // findChild returns null for a missing name or a different widget type. Both are fatal here,
    // so a renamed or retyped control cannot make a row pass silently.
    template<typename W>
    W *Control(const QString &name) const
    {
        W *w = Form13->findChild<W *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // Set in each init. Its asked list lets the number tests check that reading a value shows no
    // message.
    TScriptedDialogs *m_dialogs = nullptr;
};

void TestSettingsReader::init()
{
    m_dialogs = InstallScriptedDialogs();
    // A new form in each test, so every control starts as the form builds it.
    Form13 = new TForm13;
}

void TestSettingsReader::cleanup()
{
    // Deleting null does nothing, so this also covers the tests that delete Form13 themselves.
    delete Form13;
    Form13 = nullptr;
}

void TestSettingsReader::checkBoxes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("checked");
    // Each check box gets one row for on and one for off, 22 rows for the 11 entries.
    for (const TSetting<bool> &s : kCheckSettings) {
        QTest::addRow("%s on", s.control) << QString::fromLatin1(s.control) << true;
        QTest::addRow("%s off", s.control) << QString::fromLatin1(s.control) << false;
    }
}

void TestSettingsReader::checkBoxes()
{
    QFETCH(QString, control);
    QFETCH(bool, checked);
    const auto read = ReaderOf(kCheckSettings, control);
    // From the other state, so the reader cannot pass by giving the default.
    Control<QCheckBox>(control)->setChecked(!checked);
    QCOMPARE(read(), !checked);
    Control<QCheckBox>(control)->setChecked(checked);
    QCOMPARE(read(), checked);
}

void TestSettingsReader::textFields_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    for (const TSetting<QString> &s : kTextSettings) {
        QTest::addRow("%s empty", s.control) << QString::fromLatin1(s.control) << QString();
        QTest::addRow("%s Czech", s.control) << QString::fromLatin1(s.control) << u"/home/Žluťoučký kůň/"_s;
        // The spaces around "php" must survive, so a reader that trims its text would fail this
        // row.
        QTest::addRow("%s spaces kept", s.control) << QString::fromLatin1(s.control) << u" php "_s;
    }
}

void TestSettingsReader::textFields()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    const auto read = ReaderOf(kTextSettings, control);
    Control<QLineEdit>(control)->setText(text);
    QCOMPARE(read(), text);
}

// The fallbacks are 5 for the tab size and 10 for the history. A value that does not fit in an int
// falls back too, for example 3000000000, which is above 2147483647. A leading zero is still read,
// so "007" gives 7.
void TestSettingsReader::numberFields_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // Held: set past the field's digit check, as no typing can leave it.
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("value");
    QTest::newRow("tab size 4") << u"tabulsize"_s << u"4"_s << false << 4;
    QTest::newRow("tab size 8") << u"tabulsize"_s << u"8"_s << false << 8;
    QTest::newRow("tab size 0") << u"tabulsize"_s << u"0"_s << false << 0;
    QTest::newRow("tab size leading zeros") << u"tabulsize"_s << u"007"_s << false << 7;
    QTest::newRow("tab size empty while retyped") << u"tabulsize"_s << QString() << false << 5;
    QTest::newRow("tab size too large for a number") << u"tabulsize"_s << u"99999999999"_s << false << 5;
    QTest::newRow("tab size letters") << u"tabulsize"_s << u"abc"_s << true << 5;
    QTest::newRow("tab size negative") << u"tabulsize"_s << u"-3"_s << true << 5;
    QTest::newRow("tab size with a space") << u"tabulsize"_s << u" 4"_s << true << 5;
    QTest::newRow("history 25") << u"Historylength"_s << u"25"_s << false << 25;
    QTest::newRow("history 0") << u"Historylength"_s << u"0"_s << false << 0;
    QTest::newRow("history empty while retyped") << u"Historylength"_s << QString() << false << 10;
    QTest::newRow("history too large for a number") << u"Historylength"_s << u"3000000000"_s << false << 10;
    QTest::newRow("history plus sign") << u"Historylength"_s << u"+4"_s << true << 10;
    QTest::newRow("history decimal") << u"Historylength"_s << u"2.5"_s << true << 10;
}

void TestSettingsReader::numberFields()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(bool, held);
    QFETCH(int, value);
    auto *field = Control<QLineEdit>(control);
    if (held) {
        // Blocking the field's signals lets text through that the digit check would otherwise
        // replace.
        const QSignalBlocker noCheck(field);
        field->setText(text);
    } else {
        field->setText(text);
    }
    // The field must keep the text exactly as set. The fallback therefore comes from the reader
    // and not from the field being changed.
    QCOMPARE(field->text(), text);
    QCOMPARE(ReadNumber(control), value);
    // A bad value is read quietly: the reader must never show a message.
    QVERIFY(m_dialogs->asked.isEmpty());
}

void TestSettingsReader::letterTypedIntoNumberField_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("tab size") << u"tabulsize"_s;
    QTest::newRow("history") << u"Historylength"_s;
}

void TestSettingsReader::letterTypedIntoNumberField()
{
    QFETCH(QString, control);
    auto *field = Control<QLineEdit>(control);
    field->clear();
    // Typing a letter into the empty field triggers the digit check, which shows DigitsMessage
    // once, as the last comparison checks.
    QTest::keyClicks(field, u"x"_s);
    // The field's own check makes it "1", and the reader reads that.
    QCOMPARE(field->text(), u"1"_s);
    QCOMPARE(ReadNumber(control), 1);
    QCOMPARE(m_dialogs->asked, QStringList{u"info: "_s + TForm13::DigitsMessage()});
}

void TestSettingsReader::markupStyle_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("strong");
    QTest::addColumn<bool>("em");
    QTest::addColumn<bool>("slash");
    QTest::newRow("the defaults") << true << false << false << false;
    QTest::newRow("lower case") << false << false << false << false;
    QTest::newRow("STRONG") << true << true << false << false;
    QTest::newRow("EM") << true << false << true << false;
    QTest::newRow("XHTML slash") << false << true << true << true;
}

// Each radio pair is set by checking one of its two buttons: usestrong or RadioButton3, and useem
// or RadioButton2. MarkupStyle must reflect all four flags and both align texts, and UpperCase
// must agree with its upperCase flag.
void TestSettingsReader::markupStyle()
{
    QFETCH(bool, upper);
    QFETCH(bool, strong);
    QFETCH(bool, em);
    QFETCH(bool, slash);
    Form13->Useuppercase->setChecked(upper);
    (strong ? Form13->usestrong : Form13->RadioButton3)->setChecked(true);
    (em ? Form13->useem : Form13->RadioButton2)->setChecked(true);
    Form13->usedivonendoftag->setChecked(slash);
    Form13->aligncenter1->setText(u"<DIV class=\"stred\">"_s);
    Form13->aligncenter2->setText(u"</DIV>"_s);
    // The align texts are set to non-default values, so the comparisons below show they are read
    // from the controls.
    const TMarkupStyle style = UserSettings::MarkupStyle();
    QCOMPARE(style.upperCase, upper);
    QCOMPARE(style.useStrong, strong);
    QCOMPARE(style.useEm, em);
    QCOMPARE(style.slashEnd, slash);
    QCOMPARE(style.alignCentreOpen, u"<DIV class=\"stred\">"_s);
    QCOMPARE(style.alignCentreClose, u"</DIV>"_s);
    QCOMPARE(UserSettings::UpperCase(), upper);
}

void TestSettingsReader::phpSettings()
{
    TPhpSettings s;
    s.program = u"/opt/php 8/bin/php"_s;
    s.projectRoot = false;
    s.options = u"display_errors=1 memory_limit=64M"_s;
    // SetPhpValues fills the PHP controls, and Php() must give back an equal struct. The program
    // path contains a space and the options contain two settings.
    Form13->SetPhpValues(s);
    QCOMPARE(UserSettings::Php(), s);
    // phproot index 0 must read as using the project root, after the struct above set it to false.
    Form13->phproot->setCurrentIndex(0);
    QVERIFY(UserSettings::Php().projectRoot);
}

void TestSettingsReader::withoutTheDialogTheDefaultsHold()
{
    // Every control changed away from its default first: nothing of it may
    // be remembered once the dialog is gone.
    for (const TSetting<bool> &s : kCheckSettings)
        Control<QCheckBox>(QString::fromLatin1(s.control))->toggle();
    Form13->defaultextension->setText(u"php"_s);
    Form13->tabulsize->setText(u"2"_s);
    // Once Form13 is deleted and nulled, every reader must fall back to fixed defaults instead of
    // the toggled values.
    delete Form13;
    Form13 = nullptr;

    // Default-built TConfigValues give the reference values. The history 10, tab size 5 and
    // extension "htm" are checked as literals.
    const TConfigValues d;
    QCOMPARE(UserSettings::HistoryLength(), 10);
    QCOMPARE(UserSettings::TabSize(), 5);
    QCOMPARE(UserSettings::OpenLastProject(), d.Otevritpristartuprojekt);
    QCOMPARE(UserSettings::UpperCase(), d.Vkladatvelka);
    QCOMPARE(UserSettings::LoadAllFonts(), d.Pouzivatzakladni);
    QCOMPARE(UserSettings::LowerCaseFileNames(), d.Vkladatfilenamymalyli);
    QCOMPARE(UserSettings::RelativePaths(), d.pozivatrelatinicesty);
    QCOMPARE(UserSettings::AutoSaveAll(), d.automatickyukladat);
    QCOMPARE(UserSettings::FullTrueFalseAttributes(), d.Usefulltruefalseparam);
    QCOMPARE(UserSettings::CodeFiller(), d.Pouzivat);
    QCOMPARE(UserSettings::ParamSeparator(), d.useparamsep);
    QCOMPARE(UserSettings::LinkedRename(), d.Prejmenovatparovytag);
    QCOMPARE(UserSettings::AutoEndTag(), d.Doplnitkoncovytag);
    QCOMPARE(UserSettings::DefaultExtension(), u"htm"_s);
    QCOMPARE(UserSettings::ProjectFolder(), QString());
    QCOMPARE(UserSettings::FileFolder(), QString());
    const TMarkupStyle style = UserSettings::MarkupStyle();
    QCOMPARE(style.upperCase, d.Vkladatvelka);
    QCOMPARE(style.useStrong, d.useStrong);
    QCOMPARE(style.useEm, d.useEm);
    QCOMPARE(style.slashEnd, d.useSlashAtEndOfTag);
    QCOMPARE(style.alignCentreOpen, d.centertext1);
    QCOMPARE(style.alignCentreClose, d.centertext2);
    // With no dialog the PHP settings must equal a default-built TPhpSettings.
    QCOMPARE(UserSettings::Php(), TPhpSettings());
}

void TestSettingsReader::emptyTabSizeFieldTypesTheDefault()
{
    // The whole program this time: a tab typed into the editor while the tab
    // size field is empty becomes the default five spaces and one, where a
    // plain toInt() made it a single space.
    delete Form13;
    Form13 = nullptr;
    // The fixture builds the whole program, including a new Form13. Form13 is deleted first so
    // that the fixture creates its own.
    TWindowFixture fx;
    const QString doc = fx.writeDoc(u"a.htm"_s, "<P>text</P>\r\n");
    OpenDocument(doc);
    THTMLEdit *ed = Form2->HTMLEditor1;
    Form2->activateWindow();
    ed->setFocus();
    // Cleared on the fixture's own form, which is the one the editor reads while it types.
    Form13->tabulsize->clear();
    ed->SetWantTabs(true);
    // The cursor goes to the start of the line, so the inserted spaces come before the existing
    // text.
    ed->SetSelStart(0);
    QTest::keyClick(ed, Qt::Key_Tab);
    QCOMPARE(ed->Line(0), u"      <P>text</P>"_s);
}

void TestSettingsReader::emptyHistoryFieldKeepsTheUndoHistory()
{
    // While the user retypes the history length, the snapshots go on: an
    // empty field read as 0 would throw the whole undo history away.
    delete Form13;
    Form13 = nullptr;
    TWindowFixture fx;
    OpenDocument(fx.writeDoc(u"a.htm"_s, "<P>one</P>\r\n"));
    THTMLEdit *ed = Form2->HTMLEditor1;
    for (const char *text : {"<P>two</P>", "<P>three</P>"}) {
        ed->ReplaceText(QString::fromLatin1(text));
        Form2->TakeSnapshot();
    }
    // Two edits with snapshots must leave at least one step, or the +1 below could not show that
    // the history was kept.
    const int steps = Form2->UndoHistory.UndoPos();
    QVERIFY(steps >= 1);
    // The field is cleared only after those steps exist, so the next snapshot runs while the
    // history length is empty.
    Form13->Historylength->clear();
    ed->ReplaceText(u"<P>four</P>"_s);
    Form2->TakeSnapshot();
    // The count grows by exactly one. The empty field neither trimmed the earlier steps nor
    // stopped the new snapshot.
    QCOMPARE(Form2->UndoHistory.UndoPos(), steps + 1);
}

QTEST_MAIN(TestSettingsReader)
#include "tst_settings_reader.moc"
