// What every reader of the program's files gives back: the value, or a
// message in Czech naming the file (and the line, where one line is to
// blame), shown by the window as it stands.
#pragma once

#include <QString>

#include <utility>

template <typename T>
class TReadResult
{
public:
    // A read that succeeded.
    TReadResult(T value) : m_value(std::move(value)) {}

    // A read that failed. fallback is what the caller goes on with: what
    // could be read, or the program's own default for the file.
    static TReadResult Failure(QString path, QString message, int line = 0, T fallback = T{})
    {
        TReadResult r(std::move(fallback));
        r.m_ok = false;
        r.m_path = std::move(path);
        r.m_message = std::move(message);
        r.m_line = line;
        return r;
    }

    // A file the system would not give: reason is the system's own text (in
    // Czech), for a caller that words the failure its own way or passes it on
    // as an EInOutError.
    static TReadResult Unreadable(QString path, QString message, QString reason, T fallback = T{})
    {
        TReadResult r = Failure(std::move(path), std::move(message), 0, std::move(fallback));
        r.m_reason = std::move(reason);
        return r;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }

    // The value read, or the fallback of a failed read.
    const T &value() const & { return m_value; }
    T &value() & { return m_value; }
    T &&value() && { return std::move(m_value); }

    // Empty after a success.
    const QString &message() const { return m_message; }
    const QString &path() const { return m_path; }
    // The line (from 1) the failure was found on; 0 when it is the file's as
    // a whole (missing, unreadable, empty).
    int line() const { return m_line; }
    // The system's text (in Czech) of an unreadable file; empty otherwise.
    const QString &reason() const { return m_reason; }

private:
    T m_value;
    bool m_ok = true;
    QString m_path;
    QString m_message;
    int m_line = 0;
    QString m_reason;
};
