// Input made to hurt: each document or project opens or is refused with a
// message, and nothing else changes.
#include "app/application.h"
#include "documents_ui/document_commands.h"
#include "documents/document_table.h"
#include "documents/history.h"
#include "documents_ui/project_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray Page(int approxBytes)
{
    // The row carries bytes above 0x7F, so the page built from it is not plain ASCII.
    QByteArray line = "<TR><TD CLASS=\"c\"><A HREF=\"a.htm\">Odkaz \xE8\xED\xB9</A></TD><TD>123</TD></TR>\r\n";
    QByteArray page = "<HTML><BODY><TABLE>\r\n";
    page.reserve(approxBytes + 256);
    // The loop stops at the first row that reaches approxBytes, so the result can run past it by
    // up to one row plus the closing tags; reserving 256 extra bytes lets the loop grow the buffer
    // without repeated reallocation.
    while (page.size() < approxBytes)
        page += line;
    return page + "</TABLE></BODY></HTML>\r\n";
}

} // namespace

class TestHostileInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

private slots:
    // A new fixture for every test function and data row, so recorded dialogs, open documents and
    // files never carry over between rows.
    void init() { fx = std::make_unique<TWindowFixture>(); }
    void cleanup() { fx.reset(); }

    // Each row gives the raw file bytes, whether the open must succeed, and text that a refusal
    // message must contain; only the NUL row expects a refusal.
    void documents_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        // The length 13 is passed explicitly so the embedded NUL and the bytes after it stay in
        // the data; the char pointer constructor alone would stop at the NUL.
        QTest::newRow("NUL bytes") << QByteArray("<P>a\0b</P>\r\n", 13) << false << QStringLiteral("není textový soubor");
        QTest::newRow("invalid UTF-8") << QByteArray("<P>\xC3\x28 \xE2\x82 \xFF\xFE</P>\r\n") << true << QString();
        QTest::newRow("a line of 5 MB") << QByteArray(5 * 1024 * 1024, 'x') << true << QString();
        QByteArray tags;
        for (int i = 0; i < 100000; ++i)
            tags += "<P CLASS=\"x\"><B>" + QByteArray::number(i) + "</B></P>\r\n";
        QTest::newRow("100 000 lines of tags") << tags << true << QString();
        QTest::newRow("50 MB") << Page(50 * 1024 * 1024) << true << QString();
        QTest::newRow("empty") << QByteArray() << true << QString();
        QTest::newRow("only line breaks") << QByteArray(100000, '\r') << true << QString();
    }
    void documents()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        // A second document with typed, unsaved text is opened first, so the end of the test can
        // show that the hostile open did not disturb it.
        const QString other = fx->writeDoc(QStringLiteral("other.htm"), "<P>kept</P>\r\n");
        OpenDocument(other);
        Form2->HTMLEditor1->SetSelText(QStringLiteral("typed "));
        const QString path = fx->writeDoc(QStringLiteral("hostile.htm"), bytes);
        OpenDocument(path);
        QCOMPARE(ReadBytes(path), bytes); // opening never writes the document
        if (opens) {
            QCOMPARE(Docs.OpenDocCount, 2);
            // An accepted document gets a working copy holding exactly the same bytes as the file.
            QCOMPARE(ReadBytes(WorkingCopyName(path)), bytes);
            QCOMPARE(fx->dialogs->asked, QStringList());
            // Switches the editor back to the other document, so the final check reads the same
            // text in both branches.
            SelectDocument(0);
        } else {
            QCOMPARE(Docs.OpenDocCount, 1);
            QCOMPARE(fx->dialogs->asked.size(), 1);
            QVERIFY2(fx->dialogs->asked[0].contains(message), qPrintable(fx->dialogs->asked[0]));
            // A refused open must not leave a working copy behind.
            QVERIFY(!QFile::exists(WorkingCopyName(path)));
        }
        QCOMPARE(Form2->HTMLEditor1->Text(), QStringLiteral("typed <P>kept</P>"));
    }

    void aProjectOfTenThousandOddNames()
    {
        // The folder name holds quotes and a semicolon, and each document name below adds quotes,
        // an apostrophe and a non-ASCII letter.
        const QString folder = fx->docDir() + QStringLiteral("/a \"quoted\" folder; rm -rf x");
        QVERIFY(QDir().mkpath(folder));
        // Project layout as used here: a count line, then one path per line relative to the
        // project's folder.
        QByteArray project = "10000\r\n";
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("str\u00e1nka \"%1\" 'x';.htm").arg(i);
            QFile f(folder + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<P>" + QByteArray::number(i) + "</P>\r\n");
            project += (QStringLiteral("a \"quoted\" folder; rm -rf x/") + name).toUtf8() + "\r\n";
        }
        // The file starts with a UTF-8 byte order mark, matching the UTF-8 paths written after it.
        const QString vpq = fx->writeDoc(QStringLiteral("big.vpq"), "\xEF\xBB\xBF" + project);
        QVERIFY(OpenProject(vpq));
        QCOMPARE(Docs.OpenDocCount, 10000);
        QCOMPARE(fx->dialogs->asked, QStringList());
        QVERIFY(Form2->HTMLEditor1->Text().startsWith(QStringLiteral("<P>")));
    }

    void garbageProjectsAndHistory_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // sizeof counts the terminating NUL, hence the minus one; giving the length keeps the
        // embedded NULs.
        static const char garbage[] = "\x01\x02\xFF\xFE garbage \0\0\r\n\r";
        QTest::newRow("random bytes") << QByteArray(garbage, sizeof garbage - 1);
        QTest::newRow("huge count") << QByteArray("2147483647\r\na.htm\r\n");
        QTest::newRow("negative count") << QByteArray("-5\r\n");
        QTest::newRow("binary") << QByteArray(4096, '\0');
    }
    void garbageProjectsAndHistory()
    {
        QFETCH(QByteArray, bytes);
        const QString kept = fx->writeDoc(QStringLiteral("kept.htm"), "<P>kept</P>\r\n");
        OpenDocument(kept);
        const QString vpq = fx->writeDoc(QStringLiteral("bad.vpq"), bytes);
        // The refusal must produce exactly one message naming the project file, keep the one open
        // document, and leave the project file's bytes untouched.
        QVERIFY(!OpenProject(vpq));
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY2(fx->dialogs->asked[0].contains(vpq), qPrintable(fx->dialogs->asked[0]));
        QCOMPARE(Docs.OpenDocCount, 1);
        QCOMPARE(ReadBytes(vpq), bytes);

        const QString dat = fx->writeDoc(QStringLiteral("history.dat"), bytes);
        // The same bytes read as a history file must still give a result whose counts stay within
        // 4 projects and 8 files, and rebuilding the menu paths from it must not fail.
        Thistorie history = Thistorie::Read(dat).value();
        QVERIFY(history.ProjectCount <= 4 && history.FileCount <= 8);
        history.RefreshMenuPaths();
    }
};

QTEST_MAIN(TestHostileInput)
#include "tst_hostile_input.moc"
