// Naming the settings dialog's controls.
#pragma once

#include <QString>

// The member name as object name for tests and screen readers, the caption as
// the accessible name.
template<typename W>
W *Named(W *widget, const QString &objectName, const QString &caption)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(caption);
    return widget;
}
