// config.ini and the vocabulary file through the settings dialog: what a
// start loads, what a save writes, and what a save must never destroy.
#include "app/application.h"
#include "app_core/program_dir.h"
#include "io/codec.h"
#include "documents_ui/project.h"
#include "io/io_error.h"
#include "scripted_dialogs.h"
#include "settings_core/ini_file.h"
#include "settings/load_config.h"
#include "settings/userconfig.h"
#include "settings/window_settings.h"
#include "read_into.h"
#include "test_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test gets a new temporary folder set as the program folder, a new settings form and reset
// globals. The only files present are therefore those the test itself writes, and values cannot
// carry over from an earlier test.
class TestLoadConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startWithoutConfig();
    void editedConfigFillsControls();
    void lastOpenType_data();
    void lastOpenType();
    void saveKeepsConverterFolder();
    void vocabularySortedByBytes();
    void missingVocabularyIsCreated();
    void garbledVocabularyIsNotOverwritten();
    void unreadableConfigIsNotReplaced();

private:
    // Every file these tests read or write goes through this function, so nothing outside the
    // temporary folder is touched.
    QString Path(const QString &relative) const { return m_dir->filePath(relative); }
    void WriteFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray ReadFile(const QString &relative) const;

    // Replaced in each init. The previous folder and its files are removed when the old
    // QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLoadConfig::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Must come before LoadConfig, which finds config.ini and the vocabulary file under this
    // folder.
    SetProgramDir(m_dir->path());
    InstallScriptedDialogs();
    Form13 = new TForm13;
    // The project, the filter and the last open type are globals that SaveConfig reads. A test
    // that changed them, such as lastOpenType, must not affect the next test.
    CurrentProject = TProjekt();
    FileFilter = FileFilterText::Default();
    LastOpenType.clear();
}

void TestLoadConfig::cleanup()
{
    delete Form13;
    Form13 = nullptr;
    // Undoes the dialogs installed in init, so every test starts with its own.
    SetDialogs(nullptr);
}

void TestLoadConfig::WriteFile(const QString &relative, const QByteArray &bytes) const
{
    WriteFileBytes(Path(relative), bytes);
}

QByteArray TestLoadConfig::ReadFile(const QString &relative) const
{
    return ReadFileBytes(Path(relative));
}

void TestLoadConfig::startWithoutConfig()
{
    // With an empty folder every control must show its default, and the filter table must hold
    // three rows.
    LoadConfig();
    QVERIFY(!Form13->Openlastproject->isChecked());
    QCOMPARE(Form13->ValueListEditor1->rowCount(), 3);
    QCOMPARE(FileFilter, FileFilterText::Default());
    QCOMPARE(Form13->bgcolor->currentText(), u"Bílá"_s);
    QCOMPARE(Form13->Textcolor->currentText(), u"Černá"_s);
    QCOMPARE(Form13->tabulsize->text(), u"5"_s);
    QCOMPARE(Form13->Historylength->text(), u"10"_s);
    QVERIFY(Form13->RadioButton3->isChecked());
    QVERIFY(!Form13->usestrong->isChecked());
    QVERIFY(!SingleWindowChecked(Form13));

    // The first save is compared byte for byte with the golden file plus two sections. Any new
    // key, any change of key order or a line ending other than CRLF must be reflected in
    // new_defaults.ini.
    SaveConfig();
    QFile golden(QStringLiteral(CONFIG_DATA_DIR "/new_defaults.ini"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // The PHP preview's section and the windows' switch (three windows by
    // default) follow the settings of the golden file.
    QCOMPARE(ReadFile(u"config.ini"_s),
             golden.readAll() + QByteArray("\r\n[PHP]\r\nProgram=php\r\nKoren=projekt\r\nVolby=\r\n"
                                           "\r\n[Okna]\r\nJednoOkno=0\r\n"));
}

void TestLoadConfig::editedConfigFillsControls()
{
    QVERIFY(QFile::copy(QStringLiteral(CONFIG_DATA_DIR "/edited.ini"), Path(u"config.ini"_s)));
    // The edited values all differ from the defaults tested above, so each check proves that a
    // value was read and not just left in place. For example, usestrong is checked here but
    // unchecked by default.
    LoadConfig();
    QVERIFY(Form13->usestrong->isChecked());
    QVERIFY(!Form13->RadioButton3->isChecked());
    QVERIFY(Form13->RadioButton2->isChecked());
    QCOMPARE(Form13->bgcolor->currentText(), u"Tmavomodrá"_s);
    QCOMPARE(Form13->Textcolor->currentText(), u"Žlutá"_s);
    QCOMPARE(Form13->aligncenter1->text(), u"<DIV ALIGN=\"CENTER\">"_s);
    QCOMPARE(Form13->ValueListEditor1->rowCount(), 1);
    QCOMPARE(Form13->ValueListEditor1->item(0, 0)->text(), u"Stránky(*.htm)"_s);
    // The single row's text and its pattern are joined with "|" to form FileFilter.
    QCOMPARE(FileFilter, u"Stránky(*.htm)|*.htm"_s);
    QCOMPARE(LastOpenType, u"projekt"_s);
}

void TestLoadConfig::lastOpenType_data()
{
    QTest::addColumn<bool>("projectOpen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("project open") << true << u"projekt"_s;
    QTest::newRow("no project") << false << QString();
}

void TestLoadConfig::lastOpenType()
{
    QFETCH(bool, projectOpen);
    QFETCH(QString, expected);
    // The stored "jiny" is never expected back: a save writes the value from whether a project is
    // open.
    WriteFile(u"config.ini"_s, "[Soubory]\r\nPosledniotevrtyp=jiny\r\n");
    LoadConfig();
    CurrentProject.IsOpen = projectOpen;
    SaveConfig();
    TIniFile ini;
    QVERIFY(ReadInto(ini, TIniFile::Read(Path(u"config.ini"_s))));
    // In the row without a project the key must still be there with an empty value. A missing key
    // would read as "<missing>" and fail the comparison.
    QVERIFY(ini.ValueExists(u"Soubory"_s, u"Posledniotevrtyp"_s));
    QCOMPARE(ini.ReadString(u"Soubory"_s, u"Posledniotevrtyp"_s, u"<missing>"_s), expected);
}

void TestLoadConfig::saveKeepsConverterFolder()
{
    WriteFile(u"config.ini"_s,
              Codec::EncodeWin1250(u"; můj soubor\r\n[Konvertor]\r\nOutput=/převody/\r\n"_s));
    LoadConfig();
    Form13->tabulsize->setText(u"9"_s);
    SaveConfig();
    TIniFile ini;
    QVERIFY(ReadInto(ini, TIniFile::Read(Path(u"config.ini"_s))));
    // The comment must still open the file after the save, and the accented text must read back
    // unchanged.
    QCOMPARE(ini.Lines().first(), u"; můj soubor"_s);
    QCOMPARE(ini.ReadString(u"Konvertor"_s, u"Output"_s, QString()), u"/převody/"_s);
    QCOMPARE(ini.ReadString(u"Editor"_s, u"Tabsize"_s, QString()), u"9"_s);
}

void TestLoadConfig::vocabularySortedByBytes()
{
    const QString vocabulary = u"Data/Codefiller/tags.vcq"_s;
    // "č" is 0xE8 in the code page: after every ASCII letter.
    WriteFile(vocabulary, Codec::EncodeWin1250(u"b;/;htmltag\r\nčára;/;userdefined\r\n"
                                               u"B;/;htmltag\r\npoznámka bez oddělovače\r\n"
                                               u"<A>;/;htmltag\r\n\r\nb;/;htmlparam\r\n"_s));
    // The file mixes case, a line without ";/;", an empty line and two lines that differ only in
    // their last field.
    LoadConfig();
    // The memo shows the file unchanged.
    QCOMPARE(Form13->VocabularyLines().first(), u"b;/;htmltag"_s);
    QCOMPARE(Form13->VocabularyLines().size(), 7);
    SaveConfig();
    // The save sorts by encoded bytes. The empty line comes first, then "<" (0x3C), "B" (0x42),
    // "b" (0x62) and "p" (0x70), and "htmlparam" comes before "htmltag". All seven lines are kept.
    QCOMPARE(ReadFile(vocabulary),
             Codec::EncodeWin1250(u"\r\n<A>;/;htmltag\r\nB;/;htmltag\r\nb;/;htmlparam\r\n"
                                  u"b;/;htmltag\r\npoznámka bez oddělovače\r\nčára;/;userdefined\r\n"_s));
}

void TestLoadConfig::missingVocabularyIsCreated()
{
    LoadConfig();
    // A missing vocabulary file is not an error: the memo is simply left empty.
    QVERIFY(Form13->VocabularyLines().isEmpty());
    Form13->SetVocabularyLines({u"z;/;htmltag"_s, u"a;/;htmltag"_s});
    SaveConfig();
    // The save creates the file even though it did not exist. Its lines are sorted and every line,
    // including the last, ends in CRLF.
    QCOMPARE(ReadFile(u"Data/Codefiller/tags.vcq"_s), QByteArray("a;/;htmltag\r\nz;/;htmltag\r\n"));
}

void TestLoadConfig::garbledVocabularyIsNotOverwritten()
{
    const QByteArray garbled("\x00\x01\x02;/;htmltag\r\n\x00", 17);
    WriteFile(u"Data/Codefiller/tags.vcq"_s, garbled);
    LoadConfig();
    // The loader does not accept this content and leaves the memo empty.
    QVERIFY(Form13->VocabularyLines().isEmpty());
    SaveConfig();
    // The empty memo must not be written over a file that could not be loaded, so the file keeps
    // its original bytes.
    QCOMPARE(ReadFile(u"Data/Codefiller/tags.vcq"_s), garbled);
    // config.ini itself is still written.
    QVERIFY(QFile::exists(Path(u"config.ini"_s)));
}

void TestLoadConfig::unreadableConfigIsNotReplaced()
{
    // A folder by the file's name: it exists and cannot be read.
    QVERIFY(QDir().mkpath(Path(u"config.ini"_s)));
    LoadConfig(); // the defaults, quietly
    QCOMPARE(Form13->tabulsize->text(), u"5"_s);
    // LoadConfig did not raise, but SaveConfig must raise EInOutError and leave the folder in
    // place, so an unreadable config.ini is never replaced by a new file.
    QVERIFY_THROWS_EXCEPTION(EInOutError, SaveConfig());
    QVERIFY(QFileInfo(Path(u"config.ini"_s)).isDir());
}

QTEST_MAIN(TestLoadConfig)
#include "tst_load_config.moc"
