// A big page's pause writes journalled beside its working copy: after a
// kill, recovery gives exactly the bytes a whole write of the newest text
// gives; a torn or foreign journal leaves what is sound; whoever reads the
// copy finds it whole, and closing takes the journal along.
#include "buffer/rope_codec.h"
#include "buffer/text_rope.h"
#include "documents/working_copy.h"
#include "documents/working_copy_journal.h"
#include "documents/working_copy_writer.h"
#include "io/durable_file.h"
#include "io/io_error.h"
#include "whole_string_encoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;
namespace W = WorkingCopyWriter;
namespace J = WorkingCopyJournal;

namespace {

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QChar kBreak = QChar::ParagraphSeparator;

// A page of some two thousand characters, lines of Czech text.
QString Page()
{
    QString page;
    for (int i = 0; i < 40; ++i)
        page += u"<P>Řádek %1: žluťoučký kůň úpěl</P>"_s.arg(i) + kBreak;
    return page + u"</BODY>"_s;
}

struct TEdit {
    qsizetype pos; // -1: from the end
    qsizetype removed;
    QString inserted;
};

// The edits every format goes through, one pause write each.
QList<TEdit> Edits()
{
    const QString pair = u"\U0001F600"_s; // a surrogate pair
    return {
        {100, 0, u"vloženo"_s},                // insert
        {300, 12, {}},                        // delete
        {500, 5, u"nahrazeno"_s},             // replace
        {0, 0, u"<!-- začátek -->"_s},       // at the start
        {-1, 0, kBreak + u"konec"_s},        // at the end
        {-5, 5, {}},                          // delete at the end
        {700, 0, pair + u"a"_s + kBreak},     // a pair and a line break
        {701, 1, u"\U0001F601"_s.mid(1)},     // the pair's second half alone (the change cuts the pair)
        {0, 3, {}},                           // delete at the start
    };
}

TTextRope Applied(const TTextRope &text, const TEdit &e)
{
    const qsizetype pos = e.pos < 0 ? text.Length() + e.pos + (e.removed ? 0 : 1) : e.pos;
    return text.Replaced(std::min(pos, text.Length()), e.removed, e.inserted);
}

// What the whole-string encoding of the old program writes for raw.
QByteArray WholeBytes(const QString &raw, const Codec::TTextFormat &format)
{
    return WholeString::EncodeEditorText(raw, format);
}

} // namespace

class TestWorkingCopyJournal : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int written = 0;

    QString path(const QString &name) const { return dir.filePath(name); }

    // Hands version over as a pause write and waits until it is done,
    // without anything reading the copy (which would fold the journal).
    void PauseWrite(const QString &wc, const TTextRope &version, const Codec::TTextFormat &format)
    {
        QCoreApplication::processEvents(); // what earlier writes told is counted first
        const int before = written;
        W::Enqueue(wc, version, format, /*atPause=*/true);
        QTRY_VERIFY(written > before);
    }

    // Writes the page whole, then each edit at a pause; the versions in order.
    QList<TTextRope> TypeEdits(const QString &wc, const Codec::TTextFormat &format)
    {
        QList<TTextRope> versions{TTextRope(Page())};
        W::Enqueue(wc, versions.back(), format); // the base, as a switch writes it
        W::Wait(wc);
        for (const TEdit &e : Edits()) {
            versions << Applied(versions.back(), e);
            PauseWrite(wc, versions.back(), format);
        }
        return versions;
    }

private slots:
    void initTestCase()
    {
        W::SetWrittenHandler([this](const QString &) { ++written; });
    }
    void init()
    {
        W::SetJournalLimits(64, -1);
    }
    void cleanup()
    {
        W::DiscardAll();
        W::SetJournalLimits(1024 * 1024, 2000);
        DurableFile::FaultHook = nullptr;
    }

    void recoveryGivesTheNewestBytes_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("lineEnd");
        QTest::addColumn<bool>("finalBreak");
        QTest::newRow("windows-1250, CR LF") << int(Codec::TextEncoding::Windows1250) << int(Codec::LineEnd::CrLf) << true;
        QTest::newRow("utf-8, LF") << int(Codec::TextEncoding::Utf8) << int(Codec::LineEnd::Lf) << true;
        QTest::newRow("utf-8 with a mark, no last break")
            << int(Codec::TextEncoding::Utf8Bom) << int(Codec::LineEnd::CrLf) << false;
        QTest::newRow("utf-16 LE, CR LF") << int(Codec::TextEncoding::Utf16Le) << int(Codec::LineEnd::CrLf) << true;
        QTest::newRow("utf-16 BE, CR") << int(Codec::TextEncoding::Utf16Be) << int(Codec::LineEnd::Cr) << true;
    }
    void recoveryGivesTheNewestBytes()
    {
        QFETCH(int, encoding);
        QFETCH(int, lineEnd);
        QFETCH(bool, finalBreak);
        Codec::TTextFormat format{Codec::TextEncoding(encoding)};
        format.lineEnd = Codec::LineEnd(lineEnd);
        format.finalBreak = finalBreak;
        const QString wc = path(u"~$r%1.htm~"_s.arg(QString::fromUtf8(QTest::currentDataTag())).remove(u' ').remove(u','));
        const QList<TTextRope> versions = TypeEdits(wc, format);

        // Every pause went to the journal: the copy still holds the base.
        QCOMPARE(Bytes(wc), WholeBytes(versions.front().ToString(), format));
        QVERIFY(QFileInfo(J::JournalName(wc)).isFile());
        W::ForgetJournals(); // killed

        const J::TRecovery r = J::Recover(wc);
        QCOMPARE(r.kind, J::TRecovery::Applied);
        QCOMPARE(r.records, int(Edits().size()));
        const QString newest = versions.back().ToString();
        QCOMPARE(Bytes(wc), WholeBytes(newest, format));
        QCOMPARE(Bytes(wc), Codec::EncodeEditorText(newest, format));
        QVERIFY(!QFileInfo::exists(J::JournalName(wc)));
        QCOMPARE(J::Recover(wc).kind, J::TRecovery::NoJournal);
    }

    // A kill part-way through a record, a record spoilt, a journal of an
    // older copy: recovery applies what is sound and never what is not.
    void recoveryKeepsWhatIsSound_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("applied"); // records; -1: the copy is left as it was
        QTest::newRow("last record torn") << u"torn"_s << int(Edits().size()) - 1;
        QTest::newRow("third record's characters spoilt") << u"checksum"_s << 2;
        QTest::newRow("second record's length spoilt") << u"length"_s << 1;
        QTest::newRow("header torn") << u"header"_s << -1;
        QTest::newRow("journal of another copy") << u"other base"_s << -1;
        QTest::newRow("copy written again after the journal") << u"newer base"_s << -1;
    }
    void recoveryKeepsWhatIsSound()
    {
        QFETCH(QString, fault);
        QFETCH(int, applied);
        const Codec::TTextFormat format{Codec::TextEncoding::Utf8};
        const QString wc = path(u"~$s%1.htm~"_s.arg(QString::fromUtf8(QTest::currentDataTag())).remove(u' ').remove(u'\''));
        const QString journal = J::JournalName(wc);
        const QList<TTextRope> versions = TypeEdits(wc, format);
        W::ForgetJournals();

        QByteArray j = Bytes(journal);
        const qsizetype firstRecord = 48;
        const qsizetype secondRecord = firstRecord + 16 + 24 + 2 * Edits().at(0).inserted.size();
        const qsizetype thirdRecord = secondRecord + 16 + 24 + 2 * Edits().at(1).inserted.size();
        QByteArray copy = Bytes(wc);
        if (fault == u"torn"_s) {
            j.chop(3);
        } else if (fault == u"checksum"_s) {
            j[thirdRecord + 16 + 24 + 2] = char(j[thirdRecord + 16 + 24 + 2] ^ 0x20); // a letter's case
        } else if (fault == u"length"_s) {
            j[secondRecord] = char(j[secondRecord] + 2);
        } else if (fault == u"header"_s) {
            j.truncate(20);
        } else if (fault == u"other base"_s) {
            const QString other = path(u"~$other%1.htm~"_s.arg(qstrlen(QTest::currentDataTag())));
            W::Enqueue(other, TTextRope(Page() + u"jiná"_s), format);
            W::Wait(other);
            PauseWrite(other, TTextRope(Page() + u"jiná!"_s), format);
            W::ForgetJournals();
            j = Bytes(J::JournalName(other));
        } else if (fault == u"newer base"_s) {
            copy = WholeBytes(versions.back().ToString() + u"x"_s, format);
            Put(wc, copy);
        }
        Put(journal, j);

        const J::TRecovery r = J::Recover(wc);
        if (applied < 0) {
            QCOMPARE(r.kind, J::TRecovery::Unused);
            QCOMPARE(Bytes(wc), copy);
        } else {
            QCOMPARE(r.kind, J::TRecovery::Applied);
            QCOMPARE(r.records, applied);
            QCOMPARE(Bytes(wc), WholeBytes(versions.at(applied).ToString(), format));
        }
        QVERIFY(!QFileInfo::exists(journal));
    }

    // Whoever reads the copy finds it whole: waiting folds the journal in.
    void readersFindTheCopyWhole_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Wait") << u"Wait"_s;
        QTest::newRow("WaitAll") << u"WaitAll"_s;
        QTest::newRow("TakeUnwritten") << u"TakeUnwritten"_s;
        QTest::newRow("Flush") << u"Flush"_s;
        QTest::newRow("typing stopped") << u"idle"_s;
        QTest::newRow("a switch's write") << u"Enqueue"_s;
    }
    void readersFindTheCopyWhole()
    {
        QFETCH(QString, how);
        const Codec::TTextFormat format{Codec::TextEncoding::Windows1250};
        const QString wc = path(u"~$w%1.htm~"_s.arg(how));
        const QList<TTextRope> versions = TypeEdits(wc, format);
        QVERIFY(W::JournalPending(wc));
        QCOMPARE(W::PendingText(wc).value_or(QString()), versions.back().ToString()); // what the copy will hold
        if (how == u"Wait"_s) {
            W::Wait(wc);
        } else if (how == u"WaitAll"_s) {
            W::WaitAll();
        } else if (how == u"TakeUnwritten"_s) {
            QVERIFY(!W::TakeUnwritten(wc));
        } else if (how == u"Flush"_s) {
            W::Flush(wc);
        } else if (how == u"idle"_s) {
            W::SetJournalLimits(64, 50);
            PauseWrite(wc, versions.back(), format); // wakes the writer to look at the clock
            QTRY_VERIFY(!QFileInfo::exists(J::JournalName(wc)));
        } else {
            W::Enqueue(wc, versions.back(), format);
            W::Wait(wc);
        }
        QCOMPARE(Bytes(wc), WholeBytes(versions.back().ToString(), format));
        QVERIFY(!QFileInfo::exists(J::JournalName(wc)));
        QVERIFY(!W::JournalPending(wc));
        QVERIFY(!W::PendingText(wc));
    }

    // The journal never outlives its copy, nor applies to a copy written
    // otherwise.
    void theJournalGoesWithItsCopy_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("closed") << u"delete"_s;
        QTest::newRow("reloaded from the file") << u"discard"_s;
        QTest::newRow("written now") << u"write now"_s;
        QTest::newRow("written now with the base's very bytes") << u"write base"_s;
    }
    void theJournalGoesWithItsCopy()
    {
        QFETCH(QString, how);
        const Codec::TTextFormat format{Codec::TextEncoding::Utf8};
        const QString wc = path(u"~$g%1.htm~"_s.arg(how).remove(u' ').remove(u'\''));
        const QList<TTextRope> versions = TypeEdits(wc, format);
        QVERIFY(QFileInfo::exists(J::JournalName(wc)));
        const QByteArray base = WholeBytes(versions.front().ToString(), format);
        QByteArray expected;
        if (how == u"delete"_s) {
            DeleteWorkingCopy(wc);
        } else if (how == u"discard"_s) {
            W::Discard(wc);
            expected = base;
        } else if (how == u"write now"_s) {
            expected = "<P>jiný</P>";
            W::WriteNow(wc, expected);
        } else {
            expected = base;
            W::WriteNow(wc, expected);
        }
        W::ForgetJournals();
        QCOMPARE(Bytes(wc), expected);
        QVERIFY(!QFileInfo::exists(J::JournalName(wc)));
        QCOMPARE(J::Recover(wc).kind, J::TRecovery::NoJournal);
    }

    // Bytes equal to the journal's base would take its records too: a write
    // of them that a kill (here a failure) stops half-way must not leave
    // the journal to revive the older text.
    void theBasesVeryBytesNeverReviveTheJournal()
    {
        const Codec::TTextFormat format{Codec::TextEncoding::Utf8};
        const QString wc = path(u"~$same.htm~"_s);
        const QList<TTextRope> versions = TypeEdits(wc, format);
        const QByteArray base = WholeBytes(versions.front().ToString(), format);
        DurableFile::FaultHook = [&](DurableFile::TStage stage, const QString &p) {
            return stage == DurableFile::TStage::Rename && p == wc ? EIO : 0;
        };
        QVERIFY_THROWS_EXCEPTION(EInOutError, W::WriteNow(wc, base));
        DurableFile::FaultHook = nullptr;
        W::ForgetJournals();
        QCOMPARE(J::Recover(wc).kind, J::TRecovery::NoJournal);
        QCOMPARE(Bytes(wc), base);
    }

    // A change of more than a sixteenth of the page, a page under the
    // threshold, a page whose bytes do not read back as its text (a
    // character Windows-1250 lacks): written whole, no journal.
    void writtenWholeWhenAJournalDoesNotFit_data()
    {
        QTest::addColumn<qint64>("threshold");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("encoding");
        QTest::newRow("large change") << qint64(64) << Page().left(400) << int(Codec::TextEncoding::Utf8);
        QTest::newRow("small page") << qint64(1024 * 1024) << u"x"_s << int(Codec::TextEncoding::Utf8);
        QTest::newRow("character the code page lacks")
            << qint64(64) << u"x"_s << int(Codec::TextEncoding::Windows1250);
    }
    void writtenWholeWhenAJournalDoesNotFit()
    {
        QFETCH(qint64, threshold);
        QFETCH(QString, change);
        QFETCH(int, encoding);
        W::SetJournalLimits(threshold, -1);
        const Codec::TTextFormat format{Codec::TextEncoding(encoding)};
        const QString wc = path(u"~$x%1.htm~"_s.arg(QString::fromUtf8(QTest::currentDataTag())).remove(u' '));
        TTextRope version(Page() + u"Ж"_s);
        W::Enqueue(wc, version, format);
        W::Wait(wc);
        version = version.Replaced(10, 0, change);
        PauseWrite(wc, version, format);
        QCOMPARE(Bytes(wc), WholeBytes(version.ToString(), format));
        QVERIFY(!QFileInfo::exists(J::JournalName(wc)));
    }

    // A failed append leaves no record half-written that counts: the change
    // is written whole instead.
    void aFailedJournalWriteGoesWhole()
    {
        const Codec::TTextFormat format{Codec::TextEncoding::Utf8};
        const QString wc = path(u"~$f.htm~"_s);
        TTextRope version(Page());
        W::Enqueue(wc, version, format);
        W::Wait(wc);
        DurableFile::FaultHook = [&](DurableFile::TStage stage, const QString &p) {
            return stage == DurableFile::TStage::Sync && p == J::JournalName(wc) ? ENOSPC : 0;
        };
        version = version.Replaced(5, 0, u"x"_s);
        PauseWrite(wc, version, format);
        QCOMPARE(Bytes(wc), WholeBytes(version.ToString(), format));
        QVERIFY(!QFileInfo::exists(J::JournalName(wc)));
    }

    // Save As writes the document itself through the writer: a file of the
    // user's that merely has a journal's name beside it stays.
    void aDocumentHasNoJournal()
    {
        const QString doc = path(u"page.htm"_s);
        const QString neighbour = J::JournalName(doc);
        Put(neighbour, "the user's own");
        W::WriteNow(doc, "<P>a</P>");
        W::Discard(doc);
        QCOMPARE(Bytes(neighbour), QByteArray("the user's own"));
    }

    void theJournalIsHiddenLikeItsCopy()
    {
        const QString name = ExtractFileName(J::JournalName(u"/d/~$index.htm~"_s));
        QVERIFY(name.startsWith(u"~$"_s));
        QVERIFY(name.endsWith(u'~'));
    }
};

QTEST_GUILESS_MAIN(TestWorkingCopyJournal)
#include "tst_working_copy_journal.moc"
