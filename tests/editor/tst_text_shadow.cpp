// The editor's text shadow at work: it follows typing, pasting and undo in
// the real editor; the pause hands a version of it to the writer thread,
// whose file holds exactly that version while typing goes on; a failure of
// that write is told once; the undo history of small edits shares the page;
// a page over 64 MB opens with a notice.
#include "app/application.h"
#include "buffer/document_shadow.h"
#include "buffer/rope_codec.h"
#include "documents_ui/disk_watch.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "io/durable_file.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

THTMLEdit *Editor()
{
    return Form2->HTMLEditor1;
}

TDocumentShadow *Shadow()
{
    return TDocumentShadow::Of(Editor()->document());
}

// The 50 ms tick as the timer would run it, without waiting for it.
void Pause(int ms = 450)
{
    for (int t = 0; t < ms; t += 50)
        Form2->Timer2Timer();
}

void Type(const QString &text)
{
    QTest::keyClicks(Editor(), text);
    QCoreApplication::processEvents();
}

} // namespace

class TestTextShadow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    QStringList Infos() const { return fx->dialogs->asked.filter(QRegularExpression(u"^info: "_s)); }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        Form2->Timer2->stop(); // the test drives the ticks itself
    }
    void cleanup()
    {
        WorkingCopyWriter::WaitAll();
        DurableFile::FaultHook = nullptr;
        QCoreApplication::processEvents();
        fx.reset();
    }

    // Every way the user changes the text keeps the shadow equal to the
    // document's own text, and so does stepping back with "Zpět".
    void followsTheEditor()
    {
        OpenDocument(fx->writeDoc(u"a.htm"_s, "<P>one</P>\r\n<P>two</P>\r\n"));
        Pause();
        const auto same = [] { return Shadow()->Version().ToString() == Editor()->document()->toRawText(); };
        Editor()->SetSelStart(3);
        Type(u"abc"_s);
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTest::keyClick(Editor(), Qt::Key_Backspace);
        QTest::keyClick(Editor(), Qt::Key_Delete);
        QVERIFY(same());
        Pause();
        QGuiApplication::clipboard()->setText(QString::fromUcs4(U"x\U0001F600\r\ny"));
        Editor()->paste();
        Editor()->SetSelStart(0);
        Editor()->SetSelLength(5);
        Type(u"Z"_s);
        QVERIFY(same());
        Pause();
        Editor()->SetLine(1, u"<P>dvě</P>"_s);
        Editor()->ReplaceText(u"<P>one</P>\r\n<P>tři</P>"_s);
        QVERIFY(same());
        Pause();
        const QString before = Editor()->Text();
        Form2->Zpt1Click();
        QVERIFY(Editor()->Text() != before);
        QVERIFY(same());
        Form2->Zpt1Click();
        QVERIFY(same());
        QCOMPARE(Shadow()->Resyncs(), 0);
    }

    // The pause hands a version to the writer thread; typing goes on at
    // once, and the file holds the text of the pause, byte for byte in the
    // document's encoding, until the next pause writes the newer one.
    void thePauseWritesAVersionWhileTypingGoesOn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows-1250, CR LF") << QByteArray("<P>\xE8\x61j</P>\r\n<P>x</P>\r\n");
        QTest::newRow("UTF-8, LF, no final break") << QByteArray("<P>čaj</P>\n<P>\xF0\x9F\x98\x80</P>");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE<\0P\0>\0\r\0\n\0", 12);
    }
    void thePauseWritesAVersionWhileTypingGoesOn()
    {
        QFETCH(QByteArray, bytes);
        OpenDocument(fx->writeDoc(u"page.htm"_s, bytes));
        const QString wc = Docs.ActiveFile();
        const Codec::TTextFormat format = Docs.Active().Format;
        Editor()->SetSelStart(1);
        Editor()->insertPlainText(u"žluť"_s);
        Form2->UndoIdleMs = 1000; // a pause: this tick writes
        Form2->HandOverWorkingCopyAtPause();
        const TTextRope atPause = Shadow()->Version();
        QVERIFY(!Form2->WorkingCopyStale);
        for (int i = 0; i < 20; ++i)
            Type(u"q"_s); // on the user's thread while the writer works
        WorkingCopyWriter::WaitAll();
        const QByteArray expected = Codec::EncodeEditorText(atPause.ToString(), format);
        QCOMPARE(ReadBytes(wc), expected);
        QVERIFY(Form2->WorkingCopyStale);
        Pause();
        WorkingCopyWriter::WaitAll();
        QCOMPARE(ReadBytes(wc), Codec::EncodeEditorText(Editor()->RawText(), format));
    }

    // A write from the tick that fails is told once, shown in the status bar,
    // and tried again at the next pause; the text stays in the editor.
    void aFailedPauseWriteIsToldOnceAndTriedAgain()
    {
        OpenDocument(fx->writeDoc(u"a.htm"_s, "<P>alfa</P>\r\n"));
        const QString wc = Docs.ActiveFile();
        DurableFile::FaultHook = [wc](DurableFile::TStage stage, const QString &p) {
            return stage == DurableFile::TStage::Create && p == wc ? EROFS : 0;
        };
        Type(u"EDIT "_s);
        Pause();
        WorkingCopyWriter::WaitAll();
        QCoreApplication::processEvents();
        QCOMPARE(Infos().size(), 1);
        QVERIFY(DiskWatch::FailureText().contains(u"a.htm"_s));
        QVERIFY(Form2->WorkingCopyStale);
        QVERIFY(!WorkingCopyWriter::TakeUnwritten(wc)); // the editor holds the text, not the writer
        Type(u"MORE "_s);
        Pause();
        WorkingCopyWriter::WaitAll();
        QCoreApplication::processEvents();
        QCOMPARE(Infos().size(), 1);
        WorkingCopyWriter::WaitAll();
        DurableFile::FaultHook = nullptr;
        Pause();
        WorkingCopyWriter::WaitAll();
        QCoreApplication::processEvents();
        QCOMPARE(DiskWatch::FailureText(), QString());
        QCOMPARE(ReadBytes(wc), QByteArray("EDIT MORE <P>alfa</P>\r\n"));
    }

    // A hundred small edits of a long page, each with its pause: the history
    // holds the page once plus what was typed, and steps back exactly.
    void smallEditsOfALongPageShareIt()
    {
        QByteArray page;
        for (int i = 0; i < 40000; ++i)
            page += "<P>line " + QByteArray::number(i) + "</P>\r\n";
        Form13->Historylength->setText(u"100"_s);
        OpenDocument(fx->writeDoc(u"long.htm"_s, page));
        Pause();
        const QString original = Editor()->Text();
        const qsizetype length = Editor()->document()->characterCount();
        for (int i = 0; i < 100; ++i) {
            Editor()->SetSelStart(i * 7000 + 5);
            Type(u"x"_s);
            Pause();
        }
        QCOMPARE(Form2->UndoHistory.UndoPos(), 100);
        QVERIFY2(Form2->UndoHistory.StoredCharacters() < length + length / 20,
                 qPrintable(QString::number(Form2->UndoHistory.StoredCharacters())));
        for (int i = 0; i < 100; ++i)
            Form2->Zpt1Click();
        QCOMPARE(Editor()->Text(), original);
    }

    // Above 64 MB a page opens with a notice; above what the editor's
    // positions hold it is refused, before anything is read.
    void bigPagesOpenWithANotice()
    {
        QByteArray line = "<P>" + QByteArray(91, 'w') + "</P>\r\n"; // 100 bytes
        QByteArray page;
        page.reserve(65 * 1024 * 1024 + 200);
        while (page.size() < 65 * 1024 * 1024)
            page += line;
        const QString big = fx->writeDoc(u"big.htm"_s, page);
        page.clear();
        OpenDocument(big);
        QCOMPARE(Docs.OpenDocCount, 1);
        QCOMPARE(Infos(), QStringList{u"info: "_s + LargeDocumentNotice(big, 65 * 1024 * 1024)});
        QVERIFY(Infos().first().contains(u"je velký (65 MB); práce s ním může být pomalejší."_s));
        QCOMPARE(Editor()->LineCount(), 65 * 1024 * 1024 / 100 + 1);
        QCOMPARE(Editor()->Line(0).size(), 100 - 2);

        const QString huge = fx->writeDoc(u"huge.htm"_s, "x");
        QVERIFY(::truncate(QFile::encodeName(huge).constData(), 513ll * 1024 * 1024) == 0);
        OpenDocument(huge);
        QCOMPARE(Docs.OpenDocCount, 1);
        QVERIFY(Infos().last().contains(u"je příliš velký (více než 512 MB)"_s));
    }
};

QTEST_MAIN(TestTextShadow)
#include "tst_text_shadow.moc"
