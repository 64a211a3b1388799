#pragma once

#include <QString>

#include <exception>
#include <string>

// A run-time failure with the classic error number and description
// ("Err #53 ocurred(File not found)"). Engines throw it where the caller's
// window reports errors in its own way; nothing below the windows shows it.
class RuntimeError : public std::exception {
public:
    RuntimeError(int number, QString file = QString());
    RuntimeError(int number, QString description, QString file);

    int Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    // The file the failure concerns, as a display path; empty when none.
    const QString& File() const { return m_file; }

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    QString m_file;
    std::string m_what;
};

// Standard description of a run-time error number ("Type mismatch" for 13).
QString ErrorDescription(int number);

// The engine's form of an unexpected error: "Err #" + number + " ocurred" +
// "(" + description + ")".
QString EngineErrorText(int number, const QString& description);

// What a window shows for an engine error: EngineErrorText, CR LF, the file
// it concerns ("" when none).
QString EngineErrorMessage(const RuntimeError& error);

namespace ErrorNumber {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int InputPastEndOfFile = 62;
constexpr int PathFileAccessError = 75;
} // namespace ErrorNumber
