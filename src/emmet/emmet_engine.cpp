/*
 * Runs the bundled Emmet script in a QJSEngine that is loaded at most once. The script is wrapped
 * as a CommonJS module, and the glue in kGlue is evaluated against its exports; the glue's
 * extract, expand and snippets functions are kept as the global "vellomyEmmet". Extract, Expand
 * and KnownMarkupName all call through that object, and each one calls Load first. Expand asks the
 * glue to wrap every field in private-use marks, and TakeFieldMarks strips those marks and records
 * where the fields are.
 */
#include "emmet/emmet_engine.h"

#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Emmet writes each field through a function of ours; these marks (from the
// private use area) carry its number and extent through to TakeFieldMarks.
constexpr char16_t kFieldOpen = 0xE000;
constexpr char16_t kFieldName = 0xE001;
constexpr char16_t kFieldClose = 0xE002;

// The glue between the program and Emmet's exports, in the engine's own language.
const char kGlue[] = R"JS(
(function (emmet) {
    function field(index, placeholder) {
        return '\uE000' + index + '\uE001' + (placeholder || '') + '\uE002';
    }
    function plain(index, placeholder) { return placeholder || ''; }
    return {
        extract: function (line, pos, type) {
            var r = emmet.extract(line, pos, { type: type, lookAhead: false });
            return r ? [r.abbreviation, r.start, r.end] : null;
        },
        expand: function (abbr, type, inline, upper, xhtml, indent, baseIndent, charset, lang,
                          text, strict, marks) {
            var options = {
                'output.field': marks ? field : plain,
                'output.indent': indent,
                'output.baseIndent': baseIndent,
                'output.newline': '\n'
            };
            var config = { type: type, options: options,
                           variables: { charset: charset, lang: lang } };
            if (type === 'markup') {
                options['output.tagCase'] = upper ? 'upper' : 'lower';
                options['output.attributeCase'] = upper ? 'upper' : 'lower';
                options['output.selfClosingStyle'] = xhtml ? 'xhtml' : 'html';
                if (text && text.length)
                    config.text = text.length === 1 ? text[0] : text;
            } else {
                options['stylesheet.strictMatch'] = strict;
                if (inline)
                    config.context = { name: '@@property' };
            }
            return emmet['default'](abbr, config);
        },
        snippets: function () {
            return Object.keys(emmet.resolveConfig({ type: 'markup' }).snippets);
        }
    };
})
)JS";

// The three marks are consecutive code points, so this one range test matches exactly them.
bool IsMark(QChar c)
{
    return c.unicode() >= kFieldOpen && c.unicode() <= kFieldClose;
}

} // namespace

// Copies raw into out without the marks. An open mark reads its number up to the name mark, and
// the placeholder after it is copied as ordinary text. A close mark ends the most recently opened
// field, so fields can nest. Example: "a" E000 "2" E001 "x" E002 "b" E000 "1" E001 E002 gives
// "axb", with field 2 at (1, 1) and field 1 at (3, 0), returned as (3, 0) then (1, 1).
TEmmetResult TakeFieldMarks(const QString &raw)
{
    TEmmetResult result;
    result.ok = true;
    struct TOpen {
        qsizetype start;
        int index;
    };
    struct TNumbered {
        int index;
        int order;
        TEmmetField field;
    };
    QList<TOpen> open;
    QList<TNumbered> found;
    QString &out = result.text;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QChar(kFieldOpen)) {
            const qsizetype name = raw.indexOf(QChar(kFieldName), i + 1);
            // An open mark with no name mark after it ends the scan, and the rest of raw is
            // dropped.
            if (name < 0)
                break;
            // toInt gives 0 for text that is not a number, so such a field sorts first. The start
            // is taken in out's coordinates.
            open.append({out.size(), raw.mid(i + 1, name - i - 1).toInt()});
            // The loop's ++i then steps past the name mark itself.
            i = name;
        } else if (c == QChar(kFieldClose)) {
            // A close mark with nothing open is skipped; opens still unclosed at the end give no
            // field.
            if (open.isEmpty())
                continue;
            const TOpen o = open.takeLast();
            // The length is measured in out, so marks nested inside the field are not counted.
            found.append({o.index, int(found.size()), {o.start, out.size() - o.start}});
        } else {
            out.append(c);
        }
    }
    // Tab visits the fields by number, equal numbers in the order written.
    std::stable_sort(found.begin(), found.end(), [](const TNumbered &a, const TNumbered &b) {
        if (a.index != b.index)
            return a.index < b.index;
        return a.field.start < b.field.start;
    });
    for (const TNumbered &f : found)
        result.fields.append(f.field);
    return result;
}

TEmmetEngine::TEmmetEngine(const QString &scriptPath) : m_scriptPath(scriptPath) {}

TEmmetEngine::~TEmmetEngine() = default;

// A function-local static built on first call with the default script path; the script itself
// loads on the first Load.
TEmmetEngine &TEmmetEngine::Shared()
{
    static TEmmetEngine engine;
    return engine;
}

bool TEmmetEngine::Load(QString *error)
{
    // m_tried makes this a single attempt. After a failure, every later call reports the same
    // m_loadError without reading the file again.
    if (!m_tried) {
        m_tried = true;
        QFile file(m_scriptPath);
        if (!file.open(QIODevice::ReadOnly)) {
            m_loadError = QStringLiteral("Emmet se nepodařilo načíst (%1): %2")
                              .arg(m_scriptPath, file.errorString());
        } else {
            const QString source = QString::fromUtf8(file.readAll());
            auto engine = std::make_unique<QJSEngine>();
            // The package is a CommonJS module: it fills "exports".
            QJSValue factory = engine->evaluate(
                QStringLiteral("(function (exports, module) {\n") + source + QStringLiteral("\n})"),
                m_scriptPath);
            QJSValue exports = engine->newObject();
            QJSValue module = engine->newObject();
            module.setProperty(QStringLiteral("exports"), exports);
            // When evaluation did not give a function (a syntax error gives an error value), that
            // value stands in as the result, so its error is reported below.
            QJSValue ran = factory.isCallable() ? factory.call({exports, module}) : factory;
            QJSValue glue = engine->evaluate(QString::fromUtf8(kGlue));
            // The glue gets module.property("exports") rather than the exports object created
            // above, so a module that assigns a new module.exports is still used.
            QJSValue api = ran.isError() || !glue.isCallable()
                               ? QJSValue()
                               : glue.call({module.property(QStringLiteral("exports"))});
            if (ran.isError() || api.isError() || !api.isObject()) {
                const QJSValue failure = ran.isError() ? ran : api;
                m_loadError = QStringLiteral("Emmet se nepodařilo spustit: %1").arg(failure.toString());
            } else {
                // The engine is kept only on success; a non-null m_engine is what every later Load
                // returns as true.
                engine->globalObject().setProperty(QStringLiteral("vellomyEmmet"), api);
                m_engine = std::move(engine);
            }
        }
    }
    if (!m_engine && error)
        *error = m_loadError;
    return bool(m_engine);
}

// Returns a default TEmmetAbbreviation (start -1, not found) when loading fails, the call throws,
// or the glue returns null because nothing was extracted. InlineCss is sent as "stylesheet", like
// Css.
TEmmetAbbreviation TEmmetEngine::Extract(QStringView line, qsizetype column, TEmmetSyntax syntax)
{
    TEmmetAbbreviation found;
    if (!Load())
        return found;
    QJSValue api = m_engine->globalObject().property(QStringLiteral("vellomyEmmet"));
    const QJSValue r = api.property(QStringLiteral("extract"))
                           .callWithInstance(api, {QJSValue(line.toString()), QJSValue(int(column)),
                                                   QJSValue(syntax == TEmmetSyntax::Html
                                                                ? QStringLiteral("markup")
                                                                : QStringLiteral("stylesheet"))});
    if (r.isError() || !r.isArray())
        return found;
    found.text = r.property(0).toString();
    found.start = r.property(1).toInt();
    found.end = r.property(2).toInt();
    return found;
}

TEmmetResult TEmmetEngine::Expand(const QString &abbreviation, TEmmetSyntax syntax,
                                  const TEmmetStyle &style, const QString &baseIndent,
                                  const QStringList &wrapped, bool strict)
{
    TEmmetResult failed;
    if (!Load(&failed.error))
        return failed;
    // Text that holds the marks itself is expanded without fields.
    const bool marks = std::none_of(abbreviation.begin(), abbreviation.end(), IsMark)
                       && std::none_of(wrapped.begin(), wrapped.end(), [](const QString &line) {
                              return std::any_of(line.begin(), line.end(), IsMark);
                          });
    // The glue passes one wrapped line as a string, several as an array, and none not at all.
    QJSValue text = m_engine->newArray(uint(wrapped.size()));
    for (qsizetype i = 0; i < wrapped.size(); ++i)
        text.setProperty(quint32(i), wrapped[i]);
    QJSValue api = m_engine->globalObject().property(QStringLiteral("vellomyEmmet"));
    const QJSValue r = api.property(QStringLiteral("expand"))
                           .callWithInstance(api, {QJSValue(abbreviation),
                                                   QJSValue(syntax == TEmmetSyntax::Html
                                                                ? QStringLiteral("markup")
                                                                : QStringLiteral("stylesheet")),
                                                   QJSValue(syntax == TEmmetSyntax::InlineCss),
                                                   QJSValue(style.upperCase), QJSValue(style.xhtml),
                                                   QJSValue(style.indent), QJSValue(baseIndent),
                                                   QJSValue(style.charset), QJSValue(style.lang),
                                                   text, QJSValue(strict), QJSValue(marks)});
    // The message comes from the JavaScript error's "message" property.
    if (r.isError()) {
        failed.error = QStringLiteral("Zkratku „%1“ nelze rozbalit: %2")
                           .arg(abbreviation, r.property(QStringLiteral("message")).toString());
        return failed;
    }
    // Without marks the text is used as it is, ok and with no fields.
    TEmmetResult result = marks ? TakeFieldMarks(r.toString()) : TEmmetResult{true, r.toString(), {}, {}};
    if (syntax == TEmmetSyntax::InlineCss) {
        // An attribute value stays on one line: the declarations side by side.
        for (QChar &c : result.text)
            if (c == u'\n')
                c = u' ';
    }
    // An empty expansion counts as failure, including a strict style abbreviation that Emmet
    // expands to nothing.
    if (result.text.isEmpty()) {
        result.ok = false;
        result.error = QStringLiteral("„%1“ není zkratka, kterou by Emmet znal.").arg(abbreviation);
    }
    return result;
}

// Checked in order of cost: lorem, a hyphenated custom element name, the fixed element list, and
// finally Emmet's snippet names. Example: "lorem10", "lipsum5-8" and "my-card" all pass before the
// list is read.
bool TEmmetEngine::KnownMarkupName(const QString &name)
{
    static const QRegularExpression lorem(QStringLiteral("^(lorem|lipsum)([a-z]*)(\\d*)(-\\d*)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (name.isEmpty())
        return false;
    if (lorem.match(name).hasMatch())
        return true;
    // Custom elements are named with a hyphen.
    const QString lower = name.toLower();
    if (lower.contains(u'-') && lower[0].isLetter())
        return true;
    static const char *const kElements[] = {
        "a", "abbr", "acronym", "address", "applet", "area", "article", "aside", "audio", "b",
        "base", "basefont", "bdi", "bdo", "big", "blockquote", "body", "br", "button", "canvas",
        "caption", "center", "cite", "code", "col", "colgroup", "data", "datalist", "dd", "del",
        "details", "dfn", "dialog", "dir", "div", "dl", "dt", "em", "embed", "fieldset",
        "figcaption", "figure", "font", "footer", "form", "frame", "frameset", "h1", "h2", "h3",
        "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html", "i", "iframe", "img", "input",
        "ins", "kbd", "label", "legend", "li", "link", "main", "map", "mark", "menu", "meta",
        "meter", "nav", "noframes", "noscript", "object", "ol", "optgroup", "option", "output",
        "p", "param", "picture", "pre", "progress", "q", "rp", "rt", "ruby", "s", "samp",
        "script", "search", "section", "select", "slot", "small", "source", "span", "strike",
        "strong", "style", "sub", "summary", "sup", "svg", "table", "tbody", "td", "template",
        "textarea", "tfoot", "th", "thead", "time", "title", "tr", "track", "tt", "u", "ul",
        "var", "video", "wbr"};
    for (const char *e : kElements)
        if (lower == QLatin1StringView(e))
            return true;
    // Snippet names are fetched on first need and cached. While loading fails or the list comes
    // back empty, the fetch is tried again on the next call.
    if (m_snippets.isEmpty() && Load()) {
        QJSValue api = m_engine->globalObject().property(QStringLiteral("vellomyEmmet"));
        const QJSValue keys = api.property(QStringLiteral("snippets")).callWithInstance(api);
        const int n = keys.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < n; ++i)
            m_snippets.append(keys.property(quint32(i)).toString());
    }
    // The lowered name is compared case-sensitively with the snippet keys as Emmet returned them.
    return m_snippets.contains(lower);
}
