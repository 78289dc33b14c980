// The fixture pages of the checks (tests/data/checking), read as UTF-8.
#pragma once

#include <QFile>
#include <QString>

inline QByteArray CheckingFixtureBytes(const QString &name)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/checking/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString CheckingFixture(const QString &name)
{
    return QString::fromUtf8(CheckingFixtureBytes(name));
}
