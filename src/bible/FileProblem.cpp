#include "bible/FileProblem.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"

FileProblem FileProblem::Missing(const QString& path)
{
    return FileProblem{Kind::Missing, path, QStringLiteral("No such file")};
}

FileProblem FileProblem::Unreadable(const QString& path, const QString& reason)
{
    return FileProblem{Kind::Unreadable, path, reason};
}

std::optional<FileProblem> ProblemOf(const TextLineReader& reader, const QString& path)
{
    if (reader.IsOpen() && !reader.Failed())
        return std::nullopt;
    if (!reader.IsOpen() && reader.Missing())
        return FileProblem::Missing(path);
    return FileProblem::Unreadable(path, reader.ErrorString());
}

QString FileProblemText(const FileProblem& problem, const QString& shownName)
{
    const QString name = shownName.isEmpty() ? DisplayPath(problem.Path) : shownName;
    if (problem.What == FileProblem::Kind::Missing)
        return name + QStringLiteral(" is missing");
    return name + QStringLiteral(" cannot be read")
           + (problem.Reason.isEmpty() ? QString() : QStringLiteral(" (") + problem.Reason + QStringLiteral(")"));
}

QString FeatureDisabledMessage(const FileProblem& problem, const QString& shownName)
{
    return FileProblemText(problem, shownName) + QStringLiteral(".  Feature will be disabled.") + CrLf
           + QStringLiteral("Reinstall the program to restore it");
}
