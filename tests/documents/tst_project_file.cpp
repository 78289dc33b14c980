/*
 * Tests project files. Document paths are stored relative to the project's folder and resolved
 * back against it. The file holds a document count, one line per document, then free note lines,
 * each ending in CR LF. Read returns a TReadResult whose ok, message and value are checked; a
 * failing read names the project path and the reason, and a project that lists a missing document
 * fails, which is why round trips create real documents first.
 */
#include "documents/project_file.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProjectFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Creates a one-byte file at the cleaned path under the temporary folder; its result is used
    // as the document's path, so the project refers to documents that exist.
    QString touch(const QString &relative)
    {
        return WriteFileBytes(QDir::cleanPath(dir.path() + u'/' + relative), "x");
    }

private slots:
    // Paths near the project become relative, with .. for a folder above. A document under /srv
    // with the project under /home/u stays absolute instead of climbing to /, and a project at the
    // root gives a path without a leading slash.
    void relativePaths_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("stored");
        QTest::newRow("same folder") << QStringLiteral("/w/site.vpq") << QStringLiteral("/w/index.htm") << QStringLiteral("index.htm");
        QTest::newRow("sub-folder") << QStringLiteral("/w/site.vpq") << QStringLiteral("/w/css/a.htm") << QStringLiteral("css/a.htm");
        QTest::newRow("above") << QStringLiteral("/w/p/site.vpq") << QStringLiteral("/w/css/a.htm") << QStringLiteral("../css/a.htm");
        QTest::newRow("another root") << QStringLiteral("/home/u/site.vpq") << QStringLiteral("/srv/a.htm") << QStringLiteral("/srv/a.htm");
        QTest::newRow("project at the root") << QStringLiteral("/site.vpq") << QStringLiteral("/w/a.htm") << QStringLiteral("w/a.htm");
    }
    void relativePaths()
    {
        QFETCH(QString, project);
        QFETCH(QString, document);
        QFETCH(QString, stored);
        QCOMPARE(ProjectFile::RelativePath(project, document), stored);
        // ResolvePath must undo RelativePath for each row, giving back the original document path.
        QCOMPARE(ProjectFile::ResolvePath(project, stored), document);
    }

    void storedLinesWrittenElsewhere_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("resolved");
        // Backslashes count as separators, and relative lines resolve against /w/p, the project's
        // folder. A drive-letter path stays absolute, with its backslashes turned into slashes.
        QTest::newRow("windows separators") << QStringLiteral("..\\css\\a.htm") << QStringLiteral("/w/css/a.htm");
        QTest::newRow("mixed") << QStringLiteral("sub\\b/c.htm") << QStringLiteral("/w/p/sub/b/c.htm");
        QTest::newRow("drive letter kept") << QStringLiteral("D:\\css\\a.htm") << QStringLiteral("D:/css/a.htm");
        QTest::newRow("absolute") << QStringLiteral("/srv/a.htm") << QStringLiteral("/srv/a.htm");
    }
    void storedLinesWrittenElsewhere()
    {
        QFETCH(QString, stored);
        QFETCH(QString, resolved);
        QCOMPARE(ProjectFile::ResolvePath(QStringLiteral("/w/p/site.vpq"), stored), resolved);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QByteArray>("bytes");
        // Documents are created relative to the temporary folder while the project sits in p, so
        // p/index.htm is stored as index.htm and css/a.htm as ../css/a.htm. Note lines follow the
        // documents, and a blank note is kept as an empty line. The note with an accented letter
        // is compared as exactly the bytes given.
        QTest::newRow("no notes") << QStringList{QStringLiteral("p/index.htm")} << QStringList()
                                  << QByteArray("1\r\nindex.htm\r\n");
        QTest::newRow("one note line") << QStringList{QStringLiteral("p/index.htm"), QStringLiteral("css/a.htm")}
                                       << QStringList{QStringLiteral("Dokončit menu")}
                                       << QByteArray("2\r\nindex.htm\r\n../css/a.htm\r\nDokon\xE8it menu\r\n");
        QTest::newRow("many notes with blanks") << QStringList{QStringLiteral("p/sub/b.htm")}
                                                << QStringList{QStringLiteral("a"), QString(), QStringLiteral("3")}
                                                << QByteArray("1\r\nsub/b.htm\r\na\r\n\r\n3\r\n");
    }
    void roundTrip()
    {
        QFETCH(QStringList, documents);
        QFETCH(QStringList, notes);
        QFETCH(QByteArray, bytes);
        TProjectFile p;
        for (const QString &d : documents)
            p.documents << touch(d);
        p.notes = notes;
        // Every row creates a document under p first, so the project's folder exists before Write.
        const QString path = dir.path() + QStringLiteral("/p/site.vpq");
        ProjectFile::Write(path, p);
        QCOMPARE(ReadFileBytes(path), bytes);
        const TReadResult<TProjectFile> read = ProjectFile::Read(path);
        QVERIFY2(read.ok(), qPrintable(read.message()));
        const TProjectFile &back = read.value();
        QCOMPARE(back.documents, p.documents);
        QCOMPARE(back.notes, notes);
    }

    void badFilesAreNamedInTheMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        // Each failing row must name the file path and a reason. A first line that is not a count,
        // an empty file, and a count past the end share one message; zero documents gives another,
        // and a missing document is named by its stored line.
        QTest::newRow("first line no number") << QByteArray("index.htm\r\n") << QStringLiteral("není platný projekt");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("není platný projekt");
        QTest::newRow("count past the end") << QByteArray("3\r\na.htm\r\n") << QStringLiteral("není platný projekt");
        QTest::newRow("no documents") << QByteArray("0\r\nnotes\r\n") << QStringLiteral("neobsahuje žádné soubory");
        QTest::newRow("a document is gone") << QByteArray("1\r\ngone.htm\r\n") << QStringLiteral("gone.htm");
    }
    void badFilesAreNamedInTheMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        const QString path = dir.filePath(QStringLiteral("bad.vpq"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TReadResult<TProjectFile> read = ProjectFile::Read(path);
        QString error = read.message();
        QVERIFY(!read.ok());
        QVERIFY2(error.contains(path) && error.contains(says), qPrintable(error));
        // A project file that does not exist gives its own message.
        read = ProjectFile::Read(dir.filePath(QStringLiteral("none.vpq")));
        error = read.message();
        QVERIFY(!read.ok());
        QVERIFY(error.contains(QStringLiteral("nelze přečíst")));
    }
};

// Runs without an application object.
QTEST_APPLESS_MAIN(TestProjectFile)
#include "tst_project_file.moc"
