// Carrying out a replacement the user has seen in the result list: the text
// is searched again and changed only where it still holds the matches shown,
// and only at the ticked ones.
#pragma once

#include "search/file_search.h"

#include <QList>
#include <QString>
#include <optional>

namespace ReplaceInFiles {

// text with the ticked hits (ticked[i] for preview[i]) replaced; none when
// text no longer holds exactly the previewed matches. *count gets the
// number of replacements.
std::optional<QString> ReplacedText(const QString &text, const TTextMatcher &matcher, const QString &with,
                                    const QList<TLineHit> &preview, const QList<bool> &ticked, int *count);

// The same for a file that is not open: read, checked, and written back
// through the durable writer in its own encoding with its own line ends and
// permissions. Returns what went wrong, in Czech, or an empty text; a file
// that cannot be written is left exactly as it was.
QString ReplaceInFile(const QString &path, const TTextMatcher &matcher, const QString &with,
                      const QList<TLineHit> &preview, const QList<bool> &ticked, int *count);

} // namespace ReplaceInFiles
