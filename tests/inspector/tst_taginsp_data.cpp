// The shipped inspector data: every listed element has a definition file
// that reads without error and uses only editors the program knows.
#include "inspector/tag_definition.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reads the shipped inspector data from SHIPPED_DATA_DIR and checks it without any windows. The
// data checked is the element index, one definition file per element, the sorted list of check
// attributes and the base font list. Index and Rows build every path from kProgram. ElementRows
// turns the index into QTest data rows, so each per-element test runs once for each listed name.
// Definitions are parsed with ParseTagDefinition, and the tests then check the rows' names, editor
// kinds, dialog words, choices and order.
const QString kProgram = QStringLiteral(SHIPPED_DATA_DIR "/");

QStringList Index()
{
    // Each line of the index file is taken as one element name, and the list keeps the file's
    // order.
    return TagData::ReadLines(TagData::IndexPath(kProgram));
}

QList<TDefinitionRow> Rows(const QString &name)
{
    // The definition is looked up under the inspector folder by element name, so an element
    // missing from disk shows up here as a parse or read failure for that row.
    const QString path = TagData::DefinitionPath(TagData::InspectorFolder(kProgram), name);
    // The third argument is a callback returning {"F"}; editorsOfTypicalAttributes expects the
    // font face row's first choice to be "F", which is this callback's value.
    return ParseTagDefinition(TagData::ReadLines(path), path, [] { return QStringList{u"F"_s}; });
}

// One test row per element of the index.
void ElementRows()
{
    // The row tag is the element name itself, so a failure report names the element whose file is
    // at fault.
    QTest::addColumn<QString>("name");
    for (const QString &name : Index())
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace

class TestTagInspectorData : public QObject
{
    Q_OBJECT

private slots:
    void indexListsTheElementsOnce()
    {
        // The help pages carry one anchor per element of this list.
        const QStringList expected =
            u"a abbr acronym address applet area b base basefont bdo big blockquote body br button "
            "caption center cite code col colgroup dd del dfn dir div dl dt em fieldset font form "
            "frame frameset h1 h2 h3 h4 h5 h6 head hr html i iframe img input ins isindex kbd label "
            "legend li link map menu meta noframes noscript object ol optgroup option p param pre q "
            "s samp script select small span strike strong style sub sup table tbody td textarea "
            "tfoot th thead title tr tt u ul var "
            "article aside audio bdi canvas data datalist details dialog embed figcaption figure "
            "footer header hgroup main mark meter nav output picture progress rp rt ruby search section "
            "slot source summary template time track video wbr "
            "bgsound marquee nobr noembed"_s.split(u' ');
        QStringList index = Index();
        // Size and set are both compared. With "p" listed twice and "q" left out, the sizes still
        // match but the sets differ. With "p" listed twice as an extra line, the sets match but
        // the size is one too many. Together the two checks prove that each expected name appears
        // exactly once.
        QCOMPARE(index.size(), expected.size());
        QCOMPARE(QSet<QString>(index.cbegin(), index.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
    }

    // Uses the same per-element rows as the other data tests.
    void everyElement_data() { ElementRows(); }
    void everyElement()
    {
        QFETCH(QString, name);
        // The file name is spelled out with the .if suffix, so the failure message gives the exact
        // file that is expected next to the index.
        const QString path = TagData::InspectorFolder(kProgram) + name + u".if"_s;
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        const QList<TDefinitionRow> rows = Rows(name);
        // A definition file that reads as no rows at all counts as broken.
        QVERIFY(!rows.isEmpty());
        // The check index is read once per element row and compared against every row of that
        // element below.
        const QStringList checks = TagData::ReadLines(TagData::CheckIndexPath(kProgram));
        QSet<QString> names;
        for (const TDefinitionRow &r : rows) {
            // Each row name is used as an attribute name in the tag, so it must be non-empty and a
            // single word.
            QVERIFY2(!r.Name.isEmpty() && !r.Name.contains(u' '), qPrintable(name + u": "_s + r.Name));
            // The set collects the names seen so far; a second row with the same name fails here.
            QVERIFY2(!names.contains(r.Name), qPrintable(name + u": twice "_s + r.Name));
            names.insert(r.Name);
            // A button row names the dialog it opens; only dialog words the program knows are
            // accepted.
            if (r.Kind == TRowKind::Button)
                QVERIFY2(KnownDialogKinds().contains(r.DialogKind), qPrintable(name + u": "_s + r.DialogKind));
            // A drop-down needs at least one choice, and no choice may be an empty line.
            if (r.Kind == TRowKind::Combo)
                QVERIFY2(!r.Choices.isEmpty() && !r.Choices.contains(QString()), qPrintable(name + u": "_s + r.Name));
            // A yes/no row must be known as a check attribute, or it would be written name="Ano".
            QCOMPARE(checks.contains(r.Name.toLower()), r.Kind == TRowKind::Checkbox);
        }
    }

    // Every element offers the global attributes after its own, each with its
    // own editor, and the event handlers last.
    void globalAttributesAfterOwn_data() { ElementRows(); }
    void globalAttributesAfterOwn()
    {
        QFETCH(QString, name);
        const QList<TDefinitionRow> rows = Rows(name);
        // byName keeps only the last row of a duplicated name; duplicates are already rejected by
        // everyElement.
        QHash<QString, TDefinitionRow> byName;
        QStringList order;
        for (const TDefinitionRow &r : rows) {
            byName.insert(r.Name, r);
            order << r.Name;
        }
        // These are the 16 global attributes every element must list, each paired with the editor
        // kind it must use.
        const QList<std::pair<QString, TRowKind>> globals = {
            {u"id"_s, TRowKind::Text},          {u"class"_s, TRowKind::Text},
            {u"hidden"_s, TRowKind::Checkbox},  {u"tabindex"_s, TRowKind::Text},
            {u"accesskey"_s, TRowKind::Text},   {u"contenteditable"_s, TRowKind::Combo},
            {u"draggable"_s, TRowKind::Combo},  {u"spellcheck"_s, TRowKind::Combo},
            {u"translate"_s, TRowKind::Combo},  {u"inert"_s, TRowKind::Checkbox},
            {u"popover"_s, TRowKind::Combo},    {u"itemscope"_s, TRowKind::Checkbox},
            {u"role"_s, TRowKind::Combo},       {u"aria-label"_s, TRowKind::Text},
            {u"aria-hidden"_s, TRowKind::Combo}, {u"aria-live"_s, TRowKind::Combo}};
        for (const auto &[attribute, kind] : globals) {
            // QVERIFY2 returns from the test on failure, so the value lookup below only runs for a
            // name that is present.
            QVERIFY2(byName.contains(attribute), qPrintable(attribute));
            QCOMPARE(byName.value(attribute).Kind, kind);
        }
        // The role drop-down must offer the landmark value "navigation" among its choices.
        QVERIFY(byName.value(u"role"_s).Choices.contains(u"navigation"_s));
        // Own rows (neither global nor events) all come before the first global one.
        const qsizetype firstGlobal = order.indexOf(u"id"_s);
        // From "id" on, every row must be an event handler, an aria- attribute, one of the 16
        // globals or one of moreGlobals. Any other row is an own attribute placed after the
        // globals.
        for (qsizetype i = firstGlobal; i < order.size(); ++i) {
            const QString &n = order[i];
            const bool global = std::any_of(globals.begin(), globals.end(),
                                            [&n](const auto &g) { return g.first == n; });
            if (n.startsWith(u"on"_s) || global || n.startsWith(u"aria-"_s))
                continue;
            // This list is static, so it is split once for all element rows, not once per row
            // name.
            static const QStringList moreGlobals = u"style title lang dir autofocus autocapitalize enterkeyhint "
                                                   "inputmode writingsuggestions nonce slot is itemtype itemprop "
                                                   "itemid itemref"_s.split(u' ');
            QVERIFY2(moreGlobals.contains(n), qPrintable(name + u": own row after the globals: "_s + n));
        }
        // Event handlers last.
        bool inEvents = false;
        // inEvents latches at the first name starting with "on", and every later name must also
        // start with "on". For example, the order onclick, title fails at title.
        for (const QString &n : order) {
            inEvents = inEvents || n.startsWith(u"on"_s);
            QVERIFY2(!inEvents || n.startsWith(u"on"_s), qPrintable(name + u": after the events: "_s + n));
        }
    }

    // Every boolean attribute of the current standard is a check attribute.
    void booleanAttributesAreChecks()
    {
        // The check index is the same file that everyElement compares Checkbox rows against.
        const QStringList checks = TagData::ReadLines(TagData::CheckIndexPath(kProgram));
        for (const QString &b : u"allowfullscreen alpha async autofocus autoplay checked controls default defer "
                                "disabled formnovalidate inert ismap itemscope loop multiple muted nomodule "
                                "novalidate open playsinline readonly required reversed selected "
                                "shadowrootclonable shadowrootdelegatesfocus shadowrootserializable"_s.split(u' '))
            QVERIFY2(checks.contains(b), qPrintable(b));
        // The check index must stay in sorted order; sort() compares case-sensitively, so a new
        // line has to go in at its sorted place.
        QStringList sorted = checks;
        sorted.sort();
        QCOMPARE(checks, sorted);
    }

    // The parts of the program that read row 1 rely on what it holds.
    void firstRows_data()
    {
        // Each row names an element and the attribute its definition must put first.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("first");
        QTest::newRow("img previews its src") << u"img"_s << u"src"_s;
        QTest::newRow("map names the map") << u"map"_s << u"name"_s;
    }
    void firstRows()
    {
        QFETCH(QString, element);
        QFETCH(QString, first);
        // Only the first row's name is compared, not its editor kind.
        QCOMPARE(Rows(element).first().Name, first);
    }

    void editorsOfTypicalAttributes_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("editor"); // kind, then dialog word or first choice
        QTest::newRow("a href") << u"a"_s << u"href"_s << u"button openhtml"_s;
        QTest::newRow("script src") << u"script"_s << u"src"_s << u"button openjavascript"_s;
        QTest::newRow("body background") << u"body"_s << u"background"_s << u"button picturedialog"_s;
        QTest::newRow("form action") << u"form"_s << u"action"_s << u"button openhtml"_s;
        QTest::newRow("object data") << u"object"_s << u"data"_s << u"button openhtml"_s;
        QTest::newRow("video poster") << u"video"_s << u"poster"_s << u"button picturedialog"_s;
        QTest::newRow("audio src") << u"audio"_s << u"src"_s << u"button opensound"_s;
        QTest::newRow("map editor") << u"map"_s << u"[mapa]"_s << u"button openmapedit"_s;
        QTest::newRow("body bgcolor") << u"body"_s << u"bgcolor"_s << u"combo Vlastní..."_s;
        QTest::newRow("font face") << u"font"_s << u"face"_s << u"combo F"_s;
        QTest::newRow("td valign") << u"td"_s << u"valign"_s << u"combo top"_s;
        QTest::newRow("a target") << u"a"_s << u"target"_s << u"combo _blank"_s;
        QTest::newRow("form method") << u"form"_s << u"method"_s << u"combo get"_s;
        QTest::newRow("area shape") << u"area"_s << u"shape"_s << u"combo rect"_s;
        QTest::newRow("iframe scrolling") << u"iframe"_s << u"scrolling"_s << u"combo auto"_s;
        QTest::newRow("p dir") << u"p"_s << u"dir"_s << u"combo ltr"_s;
        QTest::newRow("input checked") << u"input"_s << u"checked"_s << u"checkbox"_s;
        QTest::newRow("option selected") << u"option"_s << u"selected"_s << u"checkbox"_s;
        QTest::newRow("video controls") << u"video"_s << u"controls"_s << u"checkbox"_s;
        QTest::newRow("div id") << u"div"_s << u"id"_s << u"text"_s;
        QTest::newRow("section class") << u"section"_s << u"class"_s << u"text"_s;
    }
    void editorsOfTypicalAttributes()
    {
        QFETCH(QString, element);
        QFETCH(QString, attribute);
        QFETCH(QString, editor);
        for (const TDefinitionRow &r : Rows(element)) {
            if (r.Name != attribute)
                continue;
            // Encodes the row's editor the way the data column spells it. For example, a Combo row
            // with choices {"top", ...} gives "combo top", and a Button row with dialog word
            // openhtml gives "button openhtml". Every kind other than Text, Checkbox and Button
            // falls to the combo branch.
            const QString got = r.Kind == TRowKind::Text       ? u"text"_s
                                : r.Kind == TRowKind::Checkbox ? u"checkbox"_s
                                : r.Kind == TRowKind::Button   ? u"button "_s + r.DialogKind
                                                               : u"combo "_s + r.Choices.first();
            QCOMPARE(got, editor);
            // Only the first row with the attribute's name is compared.
            return;
        }
        // Reached only when no row of the element carries that name.
        QFAIL("attribute not listed");
    }

    void inputTypesIncludeCurrentOnes()
    {
        // The type row of input must offer every input type listed below, in any order; extra
        // choices are allowed.
        for (const TDefinitionRow &r : Rows(u"input"_s)) {
            if (r.Name == u"type"_s) {
                for (const char *t : {"text", "password", "checkbox", "radio", "submit", "reset", "file",
                                      "hidden", "image", "button", "color", "date", "datetime-local",
                                      "email", "month", "number", "range", "search", "tel", "time",
                                      "url", "week"})
                    QVERIFY2(r.Choices.contains(QString::fromLatin1(t)), t);
                // The first row named "type" decides the result.
                return;
            }
        }
        // Reached only when input has no type row at all.
        QFAIL("no type row");
    }

    void baseFontsListed()
    {
        // The base font list must contain both common fonts and no blank line.
        const QStringList fonts = TagData::ReadLines(TagData::BaseFontsPath(kProgram));
        QVERIFY(fonts.contains(u"Arial"_s));
        QVERIFY(fonts.contains(u"Times New Roman"_s));
        QVERIFY(!fonts.contains(QString()));
    }
};

// GUI-less main: these tests only read files, so no widgets are created.
QTEST_GUILESS_MAIN(TestTagInspectorData)
#include "tst_taginsp_data.moc"
