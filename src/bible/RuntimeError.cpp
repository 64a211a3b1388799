/*
 * Turns run-time error numbers into an exception with translated text, and formats that text for
 * windows to show. The constructors build the full message once and keep it, so what() only
 * returns a stored pointer. EngineErrorText supplies the wording for both the exception and the
 * window message.
 */
#include "bible/RuntimeError.h"

#include <QCoreApplication>

#include "bible/TextUtil.h"

RuntimeError::RuntimeError(int number, QString file) : RuntimeError(number, ErrorDescription(number), std::move(file))
{}

RuntimeError::RuntimeError(int number, QString description, QString file)
    : m_number(number), m_description(std::move(description)), m_file(std::move(file))
{
    QString text = EngineErrorText(m_number, m_description);
    // With a file the text reads like "a.dat: Err #53 ocurred(File not found)"; without one it
    // starts at "Err".
    if (!m_file.isEmpty())
        text = m_file + QStringLiteral(": ") + text;
    m_what = text.toStdString();
}

QString ErrorDescription(int number)
{
    switch (number) {
    case ErrorNumber::InvalidProcedureCall:
        return QCoreApplication::translate("RuntimeError", "Invalid procedure call or argument");
    case ErrorNumber::Overflow: return QCoreApplication::translate("RuntimeError", "Overflow");
    case ErrorNumber::SubscriptOutOfRange: return QCoreApplication::translate("RuntimeError", "Subscript out of range");
    case ErrorNumber::TypeMismatch: return QCoreApplication::translate("RuntimeError", "Type mismatch");
    case ErrorNumber::FileNotFound: return QCoreApplication::translate("RuntimeError", "File not found");
    case ErrorNumber::InputPastEndOfFile: return QCoreApplication::translate("RuntimeError", "Input past end of file");
    case ErrorNumber::PathFileAccessError: return QCoreApplication::translate("RuntimeError", "Path/File access error");
    default: return QCoreApplication::translate("RuntimeError", "Application-defined or object-defined error");
    }
}

QString EngineErrorText(int number, const QString& description)
{
    // Both values go in through a single arg() call, so a description that itself contains "%1" is
    // inserted as it stands.
    return QCoreApplication::translate("RuntimeError", "Err #%1 ocurred(%2)").arg(QString::number(number), description);
}

QString EngineErrorMessage(const RuntimeError& error)
{
    // The line break is added even when File() is empty.
    return EngineErrorText(error.Number(), error.Description()) + CrLf + error.File();
}
