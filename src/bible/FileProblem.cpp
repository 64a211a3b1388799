/*
 * Turns the outcome of reading a data file into a FileProblem, and that into the sentence a user
 * reads. ProblemOf sorts a reader's state into missing or unreadable, FileProblemText words the
 * result and FeatureDisabledMessage builds on that wording. ProblemOf never answers Damaged, since
 * a reader's state says nothing about the contents; code that has judged them makes that one
 * itself.
 */
#include "bible/FileProblem.h"

#include <QCoreApplication>

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

#include <QFileInfo>

namespace {

// How a window names the file (such as "'stories.dat'"), with the file's name
// in the letter case of the disk when the file is there under another case.
QString ShownOnDisk(const QString& shownName, const QString& path)
{
    const QString written = QFileInfo(DisplayPath(path)).fileName();
    const QString onDisk = QFileInfo(DisplayPathOnDisk(path)).fileName();
    // The last match counts, so the same word earlier in the text stays untouched. With
    // "'stories.dat'" shown and Stories.DAT on disk, `at` is 1 and the 11 characters from there
    // are replaced, which keeps the quotes.
    const qsizetype at = written.isEmpty() ? -1 : shownName.lastIndexOf(written, -1, Qt::CaseInsensitive);
    if (at < 0 || written == onDisk || written.compare(onDisk, Qt::CaseInsensitive) != 0)
        return shownName;
    return QString(shownName).replace(at, written.size(), onDisk);
}

} // namespace

FileProblem FileProblem::Missing(const QString& path)
{
    return FileProblem{Kind::Missing, path, QCoreApplication::translate("FileProblem", "No such file")};
}

FileProblem FileProblem::Unreadable(const QString& path, const QString& reason)
{
    return FileProblem{Kind::Unreadable, path, reason};
}

FileProblem FileProblem::Damaged(const QString& path, const QString& reason)
{
    return FileProblem{Kind::Damaged, path, reason};
}

std::optional<FileProblem> ProblemOf(const TextLineReader& reader, const QString& path)
{
    if (reader.IsOpen() && !reader.Failed())
        return std::nullopt;
    // A reader that opened and failed later falls through to Unreadable, even though part of the
    // file was read.
    if (!reader.IsOpen() && reader.Missing())
        return FileProblem::Missing(path);
    return FileProblem::Unreadable(path, reader.ErrorString());
}

QString FileProblemText(const FileProblem& problem, const QString& shownName)
{
    const QString name = shownName.isEmpty() ? DisplayPathOnDisk(problem.Path) : ShownOnDisk(shownName, problem.Path);
    if (problem.What == FileProblem::Kind::Missing)
        return QCoreApplication::translate("FileProblem", "%1 is missing").arg(name);
    // Both values go in through one arg call, so a "%2" inside a file name is not taken for the
    // place of the reason.
    if (problem.What == FileProblem::Kind::Damaged)
        return QCoreApplication::translate("FileProblem", "%1 is damaged (%2)").arg(name, problem.Reason);
    if (problem.Reason.isEmpty())
        return QCoreApplication::translate("FileProblem", "%1 cannot be read").arg(name);
    return QCoreApplication::translate("FileProblem", "%1 cannot be read (%2)").arg(name, problem.Reason);
}

QString FeatureDisabledMessage(const FileProblem& problem, const QString& shownName)
{
    return QCoreApplication::translate("FileProblem", "%1.  Feature will be disabled.")
               .arg(FileProblemText(problem, shownName))
           + CrLf + QCoreApplication::translate("FileProblem", "Reinstall the program to restore it");
}
