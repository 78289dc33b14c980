// The PHP preview in the windows: which server serves a page, what is shown
// when none can, and the status bar's note while a PHP page is previewed.
#pragma once

#include "preview/php_server.h"

#include <QByteArray>
#include <QUrl>

namespace PhpPreview {

// The settings of the moment: the settings dialog's controls.
TPhpSettings Settings();

// For a PHP page (a working copy or a file on disk): the address its server
// answers at, the server started when needed; or, when PHP cannot serve it,
// the Czech page that says why, with the page's source.
struct TAnswer {
    QUrl url;
    QByteArray page;
    QString reason; // PHP's own output, or the system's reason, when it failed
};
TAnswer Resolve(const QString &path);

// After a document was opened, chosen or closed: the servers learn which
// pages run from working copies, servers no open page needs stop, and the
// note follows the active document.
void DocumentsChanged();

// What an external browser is given for the active document: the server's
// address for a PHP page (empty, after a message, when PHP cannot serve it),
// else the working copy itself.
QString ExternalTarget(const QString &workingCopy);

} // namespace PhpPreview
