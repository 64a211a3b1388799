/*
 * Turns an address or a path into a URL for the desktop to open, and starts programs detached from
 * this one. Both use the same working directory: Execute fills it when it is empty, and
 * StartProgram reads it.
 */
#include "platform/gui/CShell.h"

#include "platform/CaseInsensitivePath.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

int CShell::Execute(const QString& file)
{
    if (m_workingDirectory.isEmpty())
        m_workingDirectory = file;

    // Text without one of these schemes at its start, such as "C:\x", is looked up as a path.
    static const QRegularExpression scheme(QStringLiteral("^(https?|ftp|mailto|file):"),
                                           QRegularExpression::CaseInsensitiveOption);
    QUrl url;
    if (scheme.match(file).hasMatch()) {
        url = QUrl(file, QUrl::TolerantMode);
        if (!url.isValid())
            return FileNotFound;
    } else {
        const QString path = CaseInsensitivePath(file);
        if (path.isEmpty() || !QFileInfo::exists(path))
            return FileNotFound;
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    }
    return QDesktopServices::openUrl(url) ? Succeeded : NoAssociation;
}

bool CShell::StartProgram(const QString& program, const QStringList& arguments)
{
    QString directory;
    // After Execute has stored a document's path here, it names no folder; the directory stays
    // empty and the program starts in the current one.
    if (QFileInfo(m_workingDirectory).isDir())
        directory = m_workingDirectory;
    return QProcess::startDetached(program, arguments, directory);
}
