/*
 * Turns the --translations value, or the list of installed translations, into folder names and has
 * a CompareReader line up the reference's verses in them. Each name is first matched against the
 * installed folders, so the reader gets only names as they are spelled on disk. The table is
 * printed only when no translation reported an error and at least one verse was found.
 */
#include "CliCompare.h"

#include "CliSay.h"

#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "compare/CompareRows.h"

int RunCompare(const QString& home, const QStringList& words, const std::optional<QString>& translations,
               QByteArray& out, QByteArray& err)
{
    const bool named = translations.has_value();
    QStringList folders = named ? translations->split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
    const QString reference = words.join(QLatin1Char(' '));
    // Empty parts were skipped in the split: "KJV,,WEB" gives two folders, while "," gives none
    // and counts as a usage error.
    if (TrimSpaces(reference).isEmpty() || (named && folders.isEmpty())) {
        Say(err, QCoreApplication::translate("Cli", "compare needs a REFERENCE"));
        return CliExit::Failure;
    }
    const QList<TranslationInfo> installed = ListTranslations(home);
    if (!named) {
        for (const TranslationInfo& info : installed)
            folders.append(info.Folder);
    }
    for (QString& folder : folders) {
        // Typed names may carry spaces and any case: " kjv" becomes "KJV" when that is the
        // installed folder's name.
        folder = TrimSpaces(folder);
        bool found = false;
        for (const TranslationInfo& info : installed) {
            if (info.Folder.compare(folder, Qt::CaseInsensitive) == 0) {
                folder = info.Folder;
                found = true;
            }
        }
        if (!found) {
            QStringList names;
            for (const TranslationInfo& info : installed)
                names.append(info.Folder);
            Say(err, QCoreApplication::translate("Cli", "no translation %1 in %2; installed: %3")
                         .arg(folder, home, names.join(QStringLiteral(", "))));
            return CliExit::Failure;
        }
    }
    // Only reached without --translations, since an empty named list has already been turned away.
    if (folders.isEmpty()) {
        Say(err, QCoreApplication::translate("Cli", "no translation installed in %1").arg(home));
        return CliExit::Failure;
    }
    CompareReader reader(home);
    const CompareTable table = reader.Rows(folders, reference);
    for (const QString& error : table.Errors)
        Say(err, error);
    // One failed translation fails the whole command, even if others had verses; all the errors
    // are said first.
    if (!table.Errors.isEmpty())
        return CliExit::Failure;
    if (!table.HasVerses())
        return NothingFound(err,
                            QCoreApplication::translate("Cli", "no verse found for %1").arg(TrimSpaces(reference)));
    out += CompareTableText(table);
    return CliExit::Ok;
}
