/*
 * Execute turns its argument into a URL, parsed as written when it starts with a listed scheme and
 * otherwise built from a path found on disk, and hands it to the opener. The opener is shared by
 * all CShell objects, while the working directory belongs to each one: Execute may fill it and
 * StartProgram reads it.
 */
#include "platform/gui/CShell.h"

#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/MsgBox.h"

#include <QCoreApplication>

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <utility>

namespace {

CShell::Opener& ReplacedOpener()
{
    static CShell::Opener opener;
    return opener;
}

} // namespace

CShell::Opener CShell::SetOpener(Opener opener)
{
    return std::exchange(ReplacedOpener(), std::move(opener));
}

int CShell::Execute(const QString& file)
{
    if (m_workingDirectory.isEmpty())
        m_workingDirectory = file;

    // A fixed list rather than any word before a colon, so that a path like "C:\notes.txt" is not
    // taken for a URL.
    static const QRegularExpression scheme(QStringLiteral("^(https?|ftp|mailto|file):"),
                                           QRegularExpression::CaseInsensitiveOption);
    QUrl url;
    if (scheme.match(file).hasMatch()) {
        url = QUrl(file, QUrl::TolerantMode);
        if (!url.isValid())
            return FileNotFound;
    } else {
        const QString path = CaseInsensitivePath(file);
        // An unresolvable path comes back empty, but one merely not found comes back as text,
        // hence both tests.
        if (path.isEmpty() || !QFileInfo::exists(path))
            return FileNotFound;
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    }
    const Opener& opener = ReplacedOpener();
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    return opened ? Succeeded : NoAssociation;
}

bool CShell::StartProgram(const QString& program, const QStringList& arguments)
{
    QString directory;
    // Execute may have stored a document or web address here; the directory then stays empty and
    // the program starts in the current one.
    if (QFileInfo(m_workingDirectory).isDir())
        directory = m_workingDirectory;
    return QProcess::startDetached(program, arguments, directory);
}

bool OpenAddress(const QString& address, MsgBox& messages, QWidget* owner)
{
    if (CShell().Execute(address) == CShell::Succeeded)
        return true;
    QString shown = address;
    if (shown.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        shown = shown.mid(7);
    messages.Show(owner,
                  QCoreApplication::translate("CShell", "Nothing on this computer opens this address:") + CrLf + CrLf
                      + shown + CrLf + CrLf
                      + QCoreApplication::translate("CShell",
                                                    "Copy it into your web browser or mail program to open it there."),
                  MsgBox::Icon::Information);
    return false;
}
