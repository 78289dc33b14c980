// Every reader that has a writer, over every valid file of the fuzz corpora
// and the golden files: the writer gives back the bytes read, byte for byte.
// Where the program has always normalised a file (listed below, with the
// reason), the normalised file is stable and holds every value read.
#include "file_formats.h"

#include "app_core/instance_request.h"
#include "checking/user_dictionary.h"
#include "imagemap_core/html_parser.h"
#include "imagemap_core/imagemap_model.h"

#include <QRegularExpression>
#include <QSet>

#include <QTest>

using namespace Qt::StringLiterals;
using namespace FileFormats;

namespace {

const QString kCorpus = QStringLiteral(FUZZ_CORPUS_DIR);
const QString kData = QStringLiteral(TEST_DATA_DIR);

// Readers beyond the program's settings files: they read bytes, not paths.
TFormat BytesFormat(const QString &fileName, std::function<std::optional<QStringList>(const QByteArray &)> read,
                    std::function<QByteArray(const QByteArray &)> write)
{
    return {fileName, [read, write](const QString &path, const QString &) {
                TOutcome o;
                const QByteArray bytes = ReadAll(path);
                const std::optional<QStringList> value = read(bytes);
                o.ok = value.has_value();
                o.text = o.ok ? value->join(u'\n') : u"failure"_s;
                if (o.ok) {
                    o.write = [bytes, write](const QString &p) {
                        WriteAll(p, write(bytes));
                        return ReadAll(p);
                    };
                }
                return o;
            }};
}

QStringList MapNames(const QByteArray &page)
{
    static const QRegularExpression map(u"<map\\s+name\\s*=\\s*\"([^\"]*)\""_s,
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = map.globalMatch(Codec::DecodeWin1250(page)); it.hasNext();)
        names << it.next().captured(1);
    names.removeDuplicates();
    return names;
}

QList<TImagemapinfo> ReadAreas(const QByteArray &page, const QString &name)
{
    THTMLParser parser;
    parser.OnError = [](const QString &, const QString &) {};
    return ImageMap::ReadMap(parser, page, name, Codec::TextEncoding::Windows1250).areas;
}

QString Describe(const Codec::TTextFormat &f)
{
    return u"%1 %2 %3 %4"_s.arg(EncodingName(f.encoding)).arg(int(f.lineEnd)).arg(f.finalBreak).arg(int(f.paragraphStandIn));
}

const QHash<QString, TFormat> &AllFormats()
{
    static const QHash<QString, TFormat> all = [] {
        QHash<QString, TFormat> f = Formats();
        f.insert(u"user dictionary"_s,
                 BytesFormat(
                     u"vlastni.dic"_s,
                     [](const QByteArray &b) { return std::optional<QStringList>(UserDictionary::Parse(b)); },
                     [](const QByteArray &b) { return UserDictionary::Format(UserDictionary::Parse(b)); }));
        f.insert(u"instance request"_s,
                 BytesFormat(
                     u"request"_s,
                     [](const QByteArray &b) -> std::optional<QStringList> {
                         QStringList paths;
                         if (InstanceRequest::Decode(b, &paths) != InstanceRequest::TDecode::Complete)
                             return std::nullopt;
                         return paths;
                     },
                     [](const QByteArray &b) {
                         QStringList paths;
                         InstanceRequest::Decode(b, &paths);
                         return InstanceRequest::Encode(paths);
                     }));
        // A page: read into the editor's text and written in the format read
        // from it. Bytes that do not decode (a stray byte after a mark) make
        // no valid page.
        f.insert(u"document"_s,
                 BytesFormat(
                     u"page.htm"_s,
                     [](const QByteArray &b) -> std::optional<QStringList> {
                         const Codec::TextEncoding e = Codec::DetectEncoding(b);
                         if (Codec::Encode(Codec::Decode(b, e), e) != b)
                             return std::nullopt;
                         Codec::TTextFormat format;
                         const QString text = Codec::DecodeDocument(b, &format);
                         return QStringList{Describe(format), text};
                     },
                     [](const QByteArray &b) {
                         Codec::TTextFormat format;
                         QString text = Codec::DecodeDocument(b, &format);
                         text.replace(u'\n', QChar::ParagraphSeparator);
                         return Codec::EncodeEditorText(text, format);
                     }));
        // A page's image maps, read and written back one by one as the map
        // editor does. The fuzz target's inputs start with two bytes of caret.
        f.insert(u"image map"_s,
                 BytesFormat(
                     u"page.htm"_s,
                     [](const QByteArray &b) -> std::optional<QStringList> {
                         QStringList areas;
                         for (const QString &name : MapNames(b.mid(2)))
                             for (const TImagemapinfo &a : ReadAreas(b.mid(2), name))
                                 areas << name + u": "_s + ImageMap::AreaLine(a, true);
                         if (areas.isEmpty())
                             return std::nullopt;
                         return areas;
                     },
                     [](const QByteArray &b) {
                         QString text = Codec::DecodeWin1250(b.mid(2));
                         for (const QString &name : MapNames(b.mid(2))) {
                             // The caret on the map's own start tag, as the editor has it.
                             const qsizetype at = text.indexOf(QRegularExpression(
                                 u"<map\\s+name\\s*=\\s*\""_s + QRegularExpression::escape(name) + u'"',
                                 QRegularExpression::CaseInsensitiveOption));
                             const bool upper = text.contains(u"<MAP"_s);
                             text = ImageMap::WriteMap(text, int(at) + 1, name, ReadAreas(b.mid(2), name), upper).text;
                         }
                         return b.left(2) + Codec::EncodeWin1250(text);
                     }));
        return f;
    }();
    return all;
}

// Where each format's files are: fuzz corpora and test data folders.
const QList<std::pair<QString, QString>> &Sources()
{
    static const QList<std::pair<QString, QString>> sources{
        {u"history"_s, kCorpus + u"/fuzz_history"_s},
        {u"project"_s, kCorpus + u"/fuzz_project_file"_s},
        {u"browsers"_s, kCorpus + u"/fuzz_browser_list"_s},
        {u"zastupci"_s, kCorpus + u"/fuzz_program_shortcuts"_s},
        {u"zkratky"_s, kCorpus + u"/fuzz_shortcut_file"_s},
        {u"palette"_s, kCorpus + u"/fuzz_palette"_s},
        {u"template"_s, kCorpus + u"/fuzz_template"_s},
        {u"ini"_s, kCorpus + u"/fuzz_ini_file"_s},
        {u"ini"_s, kData + u"/config"_s},
        {u"vocabulary"_s, kCorpus + u"/fuzz_vocabulary"_s},
        {u"user dictionary"_s, kCorpus + u"/fuzz_user_dictionary"_s},
        {u"instance request"_s, kCorpus + u"/fuzz_instance_request"_s},
        {u"document"_s, kCorpus + u"/fuzz_text_file"_s},
        {u"document"_s, kCorpus + u"/fuzz_gp_text_file"_s},
        {u"document"_s, kData + u"/text_kept"_s},
        {u"image map"_s, kCorpus + u"/fuzz_imagemap"_s},
    };
    return sources;
}

// Files the program has always rewritten in its own form, and why, and how
// the values read before are found again after.
enum class TKept {
    Same,     // the same values in the same order
    Among,    // in order among more: the writer adds what the reader stood in for
    Reordered // the same values, sorted anew
};
struct TNormalised {
    const char *why;
    TKept kept = TKept::Same;
};

const QHash<QString, TNormalised> &Normalised()
{
    static const QHash<QString, TNormalised> known{
        {u"history/full"_s, {"four projects in the file: the history keeps three, as it always has"}},
        {u"history/huge_count"_s, {"a count past the paths there are: the paths there are counted"}},
        {u"history/count_not_a_number.in"_s, {"a count that is no number reads as none: its paths are not the history's"}},
        {u"browsers/code_page_text_that_reads_as_utf8"_s,
         {"a line past the count is dropped; names not in the code page are written in UTF-8 with its mark"}},
        {u"browsers/czech_utf8"_s, {"a list saved in UTF-8 is written in the program's code page, which holds it"}},
        {u"browsers/fewer_than_counted.in"_s, {"the count says what the lines give"}},
        {u"zastupci/empty"_s, {"every button gets its line, \"none\" for no program"}},
        {u"zastupci/short"_s, {"every button gets its line, \"none\" for no program"}},
        {u"zastupci/short_file.in"_s, {"every button gets its line, \"none\" for no program"}},
        {u"zkratky/utf8_key_and_plus"_s, {"a list saved in UTF-8 is written in the code page with every function's line"}},
        {u"zkratky/enter_in_mixed_case"_s, {"lines end in CR LF; lines past the last function's go"}},
        {u"zkratky/utf16_mark_as_a_key"_s, {"a list saved in UTF-16 is written in UTF-8 with every function's line"}},
        {u"palette/short"_s, {"colours given as one number are written as three, the promised ones as black", TKept::Among}},
        {u"palette/fewer_than_counted.in"_s, {"the colours the count promises are written, the missing ones black", TKept::Among}},
        {u"palette/numbers_past_a_byte.in"_s, {"numbers past a byte are cut to 255, a negative count to what is there"}},
        {u"ini/line_feeds_only.in"_s, {"lines end in CR LF, as the program writes them"}},
        {u"vocabulary/unsorted.in"_s, {"the vocabulary is kept sorted, as the code assistant looks words up", TKept::Reordered}},
        {u"image map/small.htm"_s, {"the map's block is written in the map editor's form, an AREA a line"}},
        {u"user dictionary/blanks_and_repeats"_s, {"blanks around words, blank lines and repeats go"}},
        {u"user dictionary/mixed_breaks"_s, {"one LF after every word"}},
        {u"user dictionary/utf16"_s, {"written in UTF-8, one LF after every word"}},
        {u"user dictionary/utf8_mark"_s, {"written in UTF-8 without a mark, one LF after every word"}},
        {u"user dictionary/windows_1250"_s, {"written in UTF-8, one LF after every word"}},
        {u"document/utf8"_s, {"mixed line breaks: the page is written with the most common one"}},
        {u"document/mixed"_s, {"mixed line breaks: the page is written with the most common one"}},
    };
    return known;
}

// Files that read but are no valid file of their kind: kept for the fuzz
// targets, they hold text no file of the program can store.
const QSet<QString> &NotValid()
{
    static const QSet<QString> files{
        u"zastupci/utf16_half_pairs"_s, // halves of surrogate pairs: no program's path
    };
    return files;
}

// Whether every line of before (past its first, the header) comes in after, in order.
bool KeptInOrder(const QString &before, const QString &after)
{
    const QStringList b = before.split(u'\n').mid(2);
    const QStringList a = after.split(u'\n');
    qsizetype at = 0;
    for (const QString &line : b) {
        while (at < a.size() && a[at] != line)
            ++at;
        if (at == a.size())
            return false;
        ++at;
    }
    return true;
}

} // namespace

class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void writtenAsRead_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        QList<std::pair<QString, QString>> files;
        for (const auto &[format, dir] : Sources()) {
            for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files, QDir::Name))
                files.append({format, f.absoluteFilePath()});
        }
        // The golden cases: each folder is a format's, each .in a file as found.
        for (const QFileInfo &d : QDir(kData + u"/golden"_s).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QFileInfo &f : QDir(d.absoluteFilePath()).entryInfoList({u"*.in"_s}, QDir::Files, QDir::Name))
                files.append({d.fileName(), f.absoluteFilePath()});
        }
        QHash<QString, int> valid;
        for (const auto &[format, file] : files) {
            QVERIFY2(AllFormats().contains(format), qPrintable(format));
            QTemporaryDir dir;
            const QString path = dir.filePath(AllFormats()[format].fileName);
            WriteAll(path, ReadAll(file));
            if (!AllFormats()[format].run(path, dir.path()).ok || NotValid().contains(format + u'/' + QFileInfo(file).fileName()))
                continue; // not a valid file: nothing to write back
            ++valid[format];
            const QString name = format + u'/' + QFileInfo(file).dir().dirName() + u'/' + QFileInfo(file).fileName();
            QTest::newRow(qPrintable(name)) << format << file;
        }
        for (auto it = AllFormats().begin(); it != AllFormats().end(); ++it)
            QVERIFY2(valid.value(it.key()) >= 1, qPrintable(u"no valid file of "_s + it.key()));
    }
    void writtenAsRead()
    {
        QFETCH(QString, format);
        QFETCH(QString, file);
        const TFormat &f = AllFormats()[format];
        const QByteArray x = ReadAll(file);
        QTemporaryDir first;
        const QString path = first.filePath(f.fileName);
        WriteAll(path, x);
        const TOutcome read = f.run(path, first.path());
        QVERIFY(read.ok);
        const QByteArray y = read.write(first.filePath(u"written-"_s + f.fileName));
        if (y == x)
            return;
        const QString key = format + u'/' + QFileInfo(file).fileName();
        QVERIFY2(Normalised().contains(key),
                 qPrintable(u"%1 changed on writing:\n%2\n---\n%3"_s.arg(key, QString::fromLatin1(x.toHex(' ')),
                                                                        QString::fromLatin1(y.toHex(' ')))));
        // The normalised file reads as the same values and writes back unchanged.
        QTemporaryDir second;
        const QString again = second.filePath(f.fileName);
        WriteAll(again, y);
        const TOutcome reread = f.run(again, second.path());
        QVERIFY(reread.ok);
        switch (Normalised()[key].kept) {
        case TKept::Same:
            QCOMPARE(reread.text, read.text);
            break;
        case TKept::Among:
            QVERIFY2(KeptInOrder(read.text, reread.text), qPrintable(read.text + u"---\n"_s + reread.text));
            break;
        case TKept::Reordered: {
            QStringList before = read.text.split(u'\n'), after = reread.text.split(u'\n');
            before.sort();
            after.sort();
            QCOMPARE(after, before);
            break;
        }
        }
        QCOMPARE(reread.write(second.filePath(u"written-"_s + f.fileName)), y);
    }
};

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_round_trip.moc"
