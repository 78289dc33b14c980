/*
 * Builds the exception once: the message in Czech, what() as UTF-8 of "message: path", and the
 * stack taken here.
 */
#include "io/io_error.h"

#include "io/stack_addresses.h"
#include "io/system_message.h"

EInOutError::EInOutError(QString path, QString systemMessage)
    : m_path(std::move(path)), m_message(CzechSystemMessage(systemMessage))
{
    m_what = text().toUtf8();
    m_stack = CaptureStackAddresses(0);
}

QString EInOutError::text() const
{
    return m_message + QStringLiteral(": ") + m_path;
}
