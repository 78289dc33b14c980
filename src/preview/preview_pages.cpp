/*
 * Builds the Czech HTML pages that the preview shows in place of a document: PHP not installed,
 * PHP's server failing to start, a page that only another kind of server runs, and a file type the
 * browser cannot show. Each public function writes its own body and hands it to Page, which wraps
 * it in one shared document with the title as both <title> and heading and, where asked, the
 * escaped source below it. The result is returned as UTF-8 bytes, matching the page's meta
 * charset.
 */
#include "preview/preview_pages.h"

namespace {

// The body is inserted as is, so callers escape every value they put into it; only the title and
// the source are escaped here. The source block is added only when withSource is true, so
// Unshowable, which passes neither, shows no source heading.
QString Page(const QString &title, const QString &body, const QString &source = QString(), bool withSource = false)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html><html lang=\"cs\"><head><meta charset=\"utf-8\"><title>%1</title><style>"
        "body{font-family:sans-serif;margin:1.5em;color:#222}"
        "h1{font-size:1.3em;color:#8b1a1a}h2{font-size:1.05em}"
        ".output,.source{background:#f4f4f4;border:1px solid #ccc;padding:.6em;white-space:pre-wrap;"
        "font-family:monospace;font-size:.9em}"
        "code{background:#eee;padding:0 .2em}"
        "</style></head><body><h1>%1</h1>")
                       .arg(title.toHtmlEscaped());
    html += body;
    if (withSource) {
        html += QStringLiteral("<h2>Zdrojový text stránky</h2><pre class=\"source\">") + source.toHtmlEscaped()
                + QStringLiteral("</pre>");
    }
    return html + QStringLiteral("</body></html>");
}

QString Output(const QString &text)
{
    return QStringLiteral("<pre class=\"output\">") + text.toHtmlEscaped() + QStringLiteral("</pre>");
}

// Returns the text from the last dot on, dot included: "index.asp" gives ".asp", "a.b.cfm" gives
// ".cfm", and a name without a dot gives an empty string.
QString Extension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

namespace PreviewPages {

QByteArray NoPhp(const QString &documentName, const QString &program, const QString &reason, const QString &source)
{
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside the document name is not
    // replaced in turn.
    const QString body =
        QStringLiteral("<p>Stránku <b>%1</b> zobrazí náhled tak, jak ji vykreslí PHP, ale program PHP "
                       "<code>%2</code> nelze spustit: PHP zřejmě není nainstalováno.</p>"
                       "<p>Nainstalujte balíček <b>php-cli</b> (například příkazem "
                       "<code>sudo apt install php-cli</code>) a náhled obnovte, nebo v nabídce Nastavení, "
                       "Uživatelská..., na kartě PHP zadejte cestu k programu PHP.</p>")
            .arg(documentName.toHtmlEscaped(), program.toHtmlEscaped())
        + QStringLiteral("<p>Důvod, který uvedl systém:</p>") + Output(reason);
    return Page(QStringLiteral("PHP není nainstalováno"), body, source, true).toUtf8();
}

QByteArray PhpFailed(const QString &documentName, const QString &program, const QString &output, const QString &source)
{
    // Empty output is replaced by a note, so the output box is never blank.
    const QString body =
        QStringLiteral("<p>Pro náhled stránky <b>%1</b> se nepodařilo spustit vestavěný webový server PHP "
                       "(<code>%2 -S</code>). Editor pracuje dál; po opravě stačí náhled obnovit.</p>"
                       "<p>Výstup PHP:</p>")
            .arg(documentName.toHtmlEscaped(), program.toHtmlEscaped())
        + Output(output.isEmpty() ? QStringLiteral("(PHP nic nevypsalo)") : output);
    return Page(QStringLiteral("Server PHP se nepodařilo spustit"), body, source, true).toUtf8();
}

QByteArray ServerOnly(const QString &documentName, const QString &source)
{
    const QString ext = Extension(documentName).toLower();
    // The lowered extension picks the server note by prefix: ".asp" or ".aspx" give the ASP note,
    // ".jsp" gives the Java one, and every other extension, an empty one included, gives the
    // ColdFusion one.
    const QString runner = ext.startsWith(QStringLiteral(".as"))
                               ? QStringLiteral("Stránky ASP provádí webový server Microsoft IIS (ASP, ASP.NET).")
                           : ext.startsWith(QStringLiteral(".js"))
                               ? QStringLiteral("Stránky JSP provádí server s Javou (například Apache Tomcat).")
                               : QStringLiteral("Stránky ColdFusion provádí server ColdFusion.");
    const QString body =
        QStringLiteral("<p>Stránka <b>%1</b> je typu <b>%2</b>. %3 Prohlížeč ani PHP ji spustit neumějí, "
                       "proto náhled ukazuje její zdrojový text.</p>")
            .arg(documentName.toHtmlEscaped(), ext.toHtmlEscaped(), runner.toHtmlEscaped());
    return Page(QStringLiteral("Tuto stránku náhled nespustí"), body, source, true).toUtf8();
}

QByteArray Unshowable(const QString &documentName, const QString &type)
{
    const QString body = QStringLiteral("<p>Soubor <b>%1</b> je typu <code>%2</code>, který prohlížeč neumí "
                                        "zobrazit. Náhled proto místo něj ukazuje tuto zprávu.</p>")
                             .arg(documentName.toHtmlEscaped(), type.toHtmlEscaped());
    return Page(QStringLiteral("Tento soubor náhled nezobrazí"), body).toUtf8();
}

} // namespace PreviewPages
