#include "bible/RuntimeError.h"

#include "bible/TextUtil.h"

RuntimeError::RuntimeError(int number, QString file) : RuntimeError(number, ErrorDescription(number), std::move(file))
{}

RuntimeError::RuntimeError(int number, QString description, QString file)
    : m_number(number), m_description(std::move(description)), m_file(std::move(file))
{
    QString text = EngineErrorText(m_number, m_description);
    if (!m_file.isEmpty())
        text = m_file + QStringLiteral(": ") + text;
    m_what = text.toStdString();
}

QString ErrorDescription(int number)
{
    switch (number) {
    case ErrorNumber::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrorNumber::Overflow: return QStringLiteral("Overflow");
    case ErrorNumber::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrorNumber::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrorNumber::FileNotFound: return QStringLiteral("File not found");
    case ErrorNumber::InputPastEndOfFile: return QStringLiteral("Input past end of file");
    case ErrorNumber::PathFileAccessError: return QStringLiteral("Path/File access error");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

QString EngineErrorText(int number, const QString& description)
{
    return QStringLiteral("Err #") + QString::number(number) + QStringLiteral(" ocurred") + QStringLiteral("(")
           + description + QStringLiteral(")");
}

QString EngineErrorMessage(const RuntimeError& error)
{
    return EngineErrorText(error.Number(), error.Description()) + CrLf + error.File();
}
