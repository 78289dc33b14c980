// Emmet abbreviations through Emmet's own implementation (the npm package
// "emmet", its bundled dist/emmet.cjs built into the program), run in Qt's
// JavaScript engine, with the output in the user's markup style.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

class QJSEngine;

enum class TEmmetSyntax {
    Html,      // markup abbreviations: ul>li*3, !, lorem
    Css,       // a style sheet or a STYLE block: m10, p10-20
    InlineCss, // the value of a style attribute: one line
};

// How the expansion is written.
struct TEmmetStyle {
    bool upperCase = true;   // tag and attribute names ("Vkládat tagy velkými")
    bool xhtml = false;      // empty elements end in " />"
    QString indent = QStringLiteral("\t");
    QString charset = QStringLiteral("UTF-8"); // what "!" declares
    QString lang = QStringLiteral("cs");
};

// A place for the user to type: start and length in the expansion's text.
struct TEmmetField {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TEmmetField &) const = default;
};

struct TEmmetResult {
    bool ok = false;
    QString text;              // lines joined by "\n"
    QList<TEmmetField> fields; // in the order Tab visits them
    QString error;             // Czech, when !ok
};

struct TEmmetAbbreviation {
    QString text;
    qsizetype start = -1; // in the line given
    qsizetype end = -1;
    bool found() const { return start >= 0 && !text.isEmpty(); }
};

class TEmmetEngine
{
public:
    // scriptPath: the bundled Emmet (the program's resource by default).
    explicit TEmmetEngine(const QString &scriptPath = QStringLiteral(":/emmet/emmet.cjs"));
    ~TEmmetEngine();
    TEmmetEngine(const TEmmetEngine &) = delete;
    TEmmetEngine &operator=(const TEmmetEngine &) = delete;

    // The program's engine, loaded at its first use.
    static TEmmetEngine &Shared();

    // Loads the script once; false with *error when it cannot be run.
    bool Load(QString *error = nullptr);

    // The abbreviation that ends at column of line (Emmet's own extraction).
    TEmmetAbbreviation Extract(QStringView line, qsizetype column, TEmmetSyntax syntax);

    // abbreviation expanded; baseIndent goes before every line after the
    // first; wrapped, when given, is the text the abbreviation wraps (one
    // entry per line). strict: a style abbreviation that names no known
    // property gives an empty, failed result instead of a guess.
    TEmmetResult Expand(const QString &abbreviation, TEmmetSyntax syntax, const TEmmetStyle &style,
                        const QString &baseIndent = QString(), const QStringList &wrapped = {},
                        bool strict = false);

    // Whether a plain word is something Emmet knows for markup: an HTML
    // element, one of Emmet's snippets ("a:link", "link:css") or lorem.
    bool KnownMarkupName(const QString &name);

private:
    QString m_scriptPath;
    std::unique_ptr<QJSEngine> m_engine;
    bool m_tried = false;
    QString m_loadError;
    QStringList m_snippets;
};

// Takes the field marks of a raw expansion out of its text (exposed for tests).
TEmmetResult TakeFieldMarks(const QString &raw);
