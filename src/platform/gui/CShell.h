#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class MsgBox;
class QUrl;
class QWidget;

// Opens a document, a web address or a "mailto:" link with the desktop's
// default handler, and starts programs with an argument list (never through
// a shell command line).
class CShell {
public:
    // Results of Execute as the classic shell call gives them: above 32 is
    // success.
    static constexpr int Succeeded = 42;
    static constexpr int FileNotFound = 2;
    static constexpr int NoAssociation = 31;

    // Show command: 0 hidden, 1 normal. Stored as 16 bits.
    int WindowState() const { return m_windowState; }
    void SetWindowState(qint32 value) { m_windowState = static_cast<qint16>(value); }
    const QString& WorkingDirectory() const { return m_workingDirectory; }
    void SetWorkingDirectory(const QString& value) { m_workingDirectory = value; }
    const QString& Parameters() const { return m_parameters; }
    void SetParameters(const QString& value) { m_parameters = value; }

    // Opens `file` with its default handler: a web address (http, https,
    // ftp), a "mailto:" link, a "file:" URL or a path (written with "\" or "/",
    // found without regard to case). When WorkingDirectory is "", it becomes
    // `file` (and stays so for later calls). Does not wait; shows nothing on
    // failure; returns Succeeded, FileNotFound or NoAssociation.
    int Execute(const QString& file);

    // What hands a URL to the desktop: QDesktopServices::openUrl, unless
    // SetOpener replaced it. True when something took the URL.
    using Opener = std::function<bool(const QUrl&)>;
    // Replaces, for every CShell of the program, what hands URLs to the
    // desktop (an empty one puts QDesktopServices back) and returns the one
    // replaced: a test's desktop on which nothing opens an address.
    static Opener SetOpener(Opener opener);

    // Starts a program with its arguments (no shell involved), in
    // WorkingDirectory when that names a folder. True when it started.
    bool StartProgram(const QString& program, const QStringList& arguments);

private:
    qint16 m_windowState = 0;
    QString m_workingDirectory;
    QString m_parameters;
};

// Opens a web address or a "mailto:" link as CShell::Execute does; when
// nothing on this computer opens it, a message box (over `owner`) says so
// and names the address, so that the user can open it by hand. True when it
// opened.
bool OpenAddress(const QString& address, MsgBox& messages, QWidget* owner);
