/*
 * Tests helpers for file-dialog filter text, written as description|pattern pairs separated by
 * bars. AddExtensionFromFilter gives a name that has no extension the first pattern's extension
 * from the 1-based chosen entry. ToQtFilters turns the text into Qt's description-with-patterns
 * form, and IndexOfChosen maps a dialog's answer back to the entry's 1-based index.
 */
#include "documents/file_filter.h"

#include <QTest>

class TestFileFilter : public QObject
{
    Q_OBJECT

private slots:
    void addsTheChosenEntrysExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // Default holds three entries: HTML pages, scripts, and all files with the pattern *.*.
        const QString def = FileFilterText::Default();
        QTest::newRow("first entry") << QStringLiteral("index") << def << 1 << QStringLiteral("index.htm");
        QTest::newRow("second entry") << QStringLiteral("index") << def << 2 << QStringLiteral("index.php");
        // *.* names no extension, so the fallback passed as the last argument, txt, is used.
        QTest::newRow("wildcard entry") << QStringLiteral("index") << def << 3 << QStringLiteral("index.txt");
        // A name that already has an extension is returned unchanged, and a dot in a folder name
        // does not count as one.
        QTest::newRow("has an extension") << QStringLiteral("/w/page.html") << def << 2 << QStringLiteral("/w/page.html");
        QTest::newRow("dot only in the folder") << QStringLiteral("/w.x/page") << def << 1 << QStringLiteral("/w.x/page.htm");
        // With no bar there is no pattern to take, so the fallback applies. An index past the
        // three entries leaves the name with no extension at all.
        QTest::newRow("no bar in filter") << QStringLiteral("a") << QStringLiteral("*.htm") << 1 << QStringLiteral("a.txt");
        QTest::newRow("index past the entries") << QStringLiteral("a") << def << 7 << QStringLiteral("a");
        // The pattern's extension is used when it is as short as shtm; for one as long as abcdef
        // the fallback is used instead.
        QTest::newRow("long pattern") << QStringLiteral("a") << QStringLiteral("X|*.abcdef") << 1 << QStringLiteral("a.txt");
        QTest::newRow("five characters") << QStringLiteral("a") << QStringLiteral("X|*.shtm") << 1 << QStringLiteral("a.shtm");
        QTest::newRow("single pair") << QStringLiteral("a") << QStringLiteral("Styly|*.css") << 1 << QStringLiteral("a.css");
    }
    void addsTheChosenEntrysExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, filter);
        QFETCH(int, index);
        QFETCH(QString, expected);
        // txt is the extension used when the chosen entry yields none.
        QCOMPARE(AddExtensionFromFilter(fileName, filter, index, QStringLiteral("txt")), expected);
    }

    void qtFiltersKeepOrderAndPatterns()
    {
        // Semicolons between patterns become spaces inside the added parentheses, *.* becomes *,
        // and the description keeps its own pattern text. An empty filter text gives the single
        // entry * (*).
        const QStringList f = FileFilterText::ToQtFilters(FileFilterText::Default());
        QCOMPARE(f.size(), 3);
        QCOMPARE(f[0], QStringLiteral("Soubor HTML(*.htm;*.html) (*.htm *.html)"));
        QCOMPARE(f[1], QStringLiteral("Skriptové Soubory(*.php;*.js;*.vbs) (*.php *.js *.vbs)"));
        QCOMPARE(f[2], QStringLiteral("Všechny Soubory(*.*) (*)"));
        QCOMPARE(FileFilterText::ToQtFilters(QString()), QStringList{QStringLiteral("* (*)")});
    }

    // A dialog answers with an entry's Qt form, or, with the patterns hidden,
    // with its description alone.
    void theChosenEntryIsFound_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("index");
        // The answer may be the full Qt form, the description alone, or the description with a
        // trailing space. Text that matches no entry gives 0.
        QTest::newRow("Qt form") << QStringLiteral("Skriptové Soubory(*.php;*.js;*.vbs) (*.php *.js *.vbs)") << 2;
        QTest::newRow("shortened form") << QStringLiteral("Skriptové Soubory(*.php;*.js;*.vbs)") << 2;
        QTest::newRow("shortened, last entry") << QStringLiteral("Všechny Soubory(*.*)") << 3;
        QTest::newRow("shortened, spare space") << QStringLiteral("Soubor HTML(*.htm;*.html) ") << 1;
        QTest::newRow("no entry") << QStringLiteral("Obrázky") << 0;
    }

    void theChosenEntryIsFound()
    {
        QFETCH(QString, chosen);
        QFETCH(int, index);
        QCOMPARE(FileFilterText::IndexOfChosen(FileFilterText::Default(), chosen), index);
    }
};

// Runs without an application object.
QTEST_APPLESS_MAIN(TestFileFilter)
#include "tst_file_filter.moc"
