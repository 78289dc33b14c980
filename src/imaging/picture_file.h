// Pictures for the program's picture controls (GIF, PNG, JPEG, bitmap),
// decoded by Qt's image plugins at their own size.
#pragma once

#include "io/read_result.h"

#include <QImage>
#include <QString>

namespace PictureFile {

// The filter of the picture-open dialog, in the stored "desc|*.a;*.b" form.
QString OpenFilter();

// Decodes path. A file that is no picture that can be read fails with a
// Czech message naming it and a null image.
TReadResult<QImage> Read(const QString &path);

} // namespace PictureFile
