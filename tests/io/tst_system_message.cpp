// The system's error texts reach the user in Czech: Qt's Czech translation
// where it has the text, the program's own words for the other file errors.
#include "app_core/qt_translations.h"
#include "io/text_file.h"
#include "io/durable_file.h"
#include "io/io_error.h"
#include "io/system_message.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// The message a save fails with when the system answers code.
QString SaveFailure(const QString &path, int code)
{
    DurableFile::FaultHook = [code](DurableFile::TStage stage, const QString &) {
        return stage == DurableFile::TStage::Write ? code : 0;
    };
    QString message;
    try {
        DurableFile::Write(path, "text");
    } catch (const EInOutError &e) {
        message = e.systemMessage();
    }
    DurableFile::FaultHook = nullptr;
    return message;
}

QString ReadFailure(const QString &path)
{
    try {
        TextFile::Read(path);
    } catch (const EInOutError &e) {
        return e.systemMessage();
    }
    return {};
}

} // namespace

class TestSystemMessage : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Before Qt's translation is loaded (and on a machine without it).
    void theProgramsOwnCzech_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("czech");
        QTest::newRow("read-only file system") << EROFS << u"Systém souborů je jen pro čtení"_s;
        QTest::newRow("disk full") << ENOSPC << u"Na zařízení není volné místo"_s;
        QTest::newRow("quota") << EDQUOT << u"Překročena disková kvóta"_s;
        QTest::newRow("permission") << EACCES << u"Přístup odepřen"_s;
        QTest::newRow("input or output") << EIO << u"Chyba vstupu nebo výstupu zařízení"_s;
    }

    void theProgramsOwnCzech()
    {
        QFETCH(int, code);
        QFETCH(QString, czech);
        QCOMPARE(SaveFailure(dir.filePath(u"a.htm"_s), code), czech);
        QCOMPARE(SystemErrorText(code), czech);
    }

    void anUnknownErrorKeepsTheSystemsWordsAfterACzechLead()
    {
        QVERIFY(SystemErrorText(EHOSTDOWN).startsWith(u"Chyba systému č. %1 ("_s.arg(EHOSTDOWN)));
    }

    void messagesFromQtInEnglishBecomeCzech()
    {
        QCOMPARE(ReadFailure(dir.filePath(u"missing.htm"_s)), u"Soubor nebo složka neexistuje"_s);
        QCOMPARE(CzechSystemMessage(u"Soubor nelze zapsat"_s), u"Soubor nelze zapsat"_s);
    }

    void aMissingTranslationIsNoError()
    {
        QVERIFY(!InstallQtTranslations(dir.filePath(u"no-translations"_s)));
        QCOMPARE(QCoreApplication::translate("QIODevice", "Permission denied"), u"Permission denied"_s);
    }

    // With qt6-translations-l10n: Qt's own Czech, for the texts it has.
    void qtsCzechWhereItHasIt()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_cs.qm"_s))
            QSKIP("qt6-translations-l10n is not installed");
        QVERIFY(InstallQtTranslations());
        QCOMPARE(ReadFailure(dir.filePath(u"missing.htm"_s)),
                 u"Nepodařilo se najít žádný takový soubor nebo adresář"_s);
        QCOMPARE(SaveFailure(dir.filePath(u"a.htm"_s), ENOSPC), u"Na zařízení není žádný volný úložný prostor"_s);
        // What Qt's translation lacks still comes in the program's Czech.
        QCOMPARE(SaveFailure(dir.filePath(u"a.htm"_s), EROFS), u"Systém souborů je jen pro čtení"_s);
    }
};

QTEST_GUILESS_MAIN(TestSystemMessage)
#include "tst_system_message.moc"
