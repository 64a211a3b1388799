/*
 * Joins the command's words into a reference, settles on one installed commentary and prints its
 * entry on the reference's chapter. The reference is resolved through `bible`, whose current book
 * and chapter then choose the entry. `out` is touched only once the chapter has been read and
 * found, so every earlier exit leaves it as it was and puts a complaint on `err`.
 */
#include "CliCommentary.h"

#include "CliSay.h"

#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"
#include "settings/CommentaryCatalog.h"
#include "settings/WindowIni.h"
#include "settings/clsIni.h"

int RunCommentary(const QString& home, clsBible& bible, const QStringList& words, const std::optional<QString>& name,
                  QByteArray& out, QByteArray& err)
{
    const QString reference = words.join(QLatin1Char(' '));
    if (TrimSpaces(reference).isEmpty()) {
        Say(err, QCoreApplication::translate("Cli", "commentary needs a REFERENCE"));
        return CliExit::Failure;
    }
    const QList<CommentaryInfo> commentaries = ListCommentaries(home);
    if (commentaries.isEmpty()) {
        Say(err, QCoreApplication::translate("Cli", "no commentary is installed in %1").arg(home));
        return CliExit::Failure;
    }
    qsizetype index = -1;
    if (name.has_value()) {
        index = FindCommentary(commentaries, *name);
        if (index < 0) {
            QStringList names;
            for (const CommentaryInfo& commentary : commentaries)
                names.append(commentary.Name);
            Say(err, QCoreApplication::translate("Cli", "no commentary %1 in %2; installed: %3")
                         .arg(*name, home, names.join(QStringLiteral(", "))));
            return CliExit::Failure;
        }
    } else {
        // Without --name the saved choice decides. When window.ini cannot be opened, `saved` stays
        // empty and the choice rests on the list alone, which holds at least one commentary here.
        clsIni ini;
        QString saved;
        if (ini.Create(JoinPath(home, QStringLiteral("window.ini"), QStringLiteral("/"))))
            saved = WindowIni::Read(ini, WindowIni::ChosenCommentary);
        index = ChosenCommentary(commentaries, saved);
    }
    try {
        // This has to run before CurrentBook and CurrentChapter are read below, because they give
        // the place the reference led to.
        if (bible.Passagebystandard(reference).isEmpty())
            return NothingFound(
                err, QCoreApplication::translate("Cli", "no passage found for %1").arg(TrimSpaces(reference)));
        clsBible engine;
        const CommentaryChapter chapter =
            ReadCommentaryChapter(engine, home, commentaries.at(index), bible.CurrentBook(), bible.CurrentChapter());
        // The text's first line is cut off, so the complaint holds only what follows the first
        // line break.
        if (!chapter.Found)
            return NothingFound(err, chapter.Text.mid(chapter.Text.indexOf(CrLf) + CrLf.size()));
        out += chapter.Reference.toUtf8() + "\n";
        out += chapter.Text.toUtf8();
    } catch (const RuntimeError& error) {
        Say(err, QString::fromStdString(error.what()));
        return CliExit::Failure;
    }
    return CliExit::Ok;
}
