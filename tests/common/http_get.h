// A raw HTTP request, as a client that does not tidy its path sends it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

inline QByteArray HttpGet(int port, const QByteArray &path)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!s.waitForConnected(5000))
        return {};
    s.write("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    while (s.waitForReadyRead(5000))
        reply += s.readAll();
    return reply;
}
