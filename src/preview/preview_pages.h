// The Czech pages the preview shows instead of a document it cannot render:
// why, what to do, and the page's source as text where it helps.
#pragma once

#include <QByteArray>
#include <QString>

namespace PreviewPages {

// PHP cannot be started: how to install it or where to set it.
QByteArray NoPhp(const QString &documentName, const QString &program, const QString &reason, const QString &source);
// PHP started but gave no server: PHP's own output.
QByteArray PhpFailed(const QString &documentName, const QString &program, const QString &output, const QString &source);
// A page for another server (.asp and the like).
QByteArray ServerOnly(const QString &documentName, const QString &source);
// A file of a type the browser does not display.
QByteArray Unshowable(const QString &documentName, const QString &type);

} // namespace PreviewPages
