#include "CliCompare.h"

#include "CliSay.h"

#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "compare/CompareRows.h"

int RunCompare(const QString& home, const QStringList& words, QByteArray& out, QByteArray& err)
{
    QStringList rest = words;
    QStringList folders;
    bool named = false;
    if (!rest.isEmpty() && rest.first() == QLatin1String("--translations")) {
        if (rest.size() < 2) {
            Say(err, QStringLiteral("--translations needs a value"));
            return 2;
        }
        folders = rest.at(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        rest = rest.mid(2);
        named = true;
    } else if (!rest.isEmpty() && rest.first() == QLatin1String("--")) {
        rest.removeFirst();
    }
    const QString reference = rest.join(QLatin1Char(' '));
    if (TrimSpaces(reference).isEmpty() || (named && folders.isEmpty())) {
        Say(err, QStringLiteral("compare needs a REFERENCE"));
        return 2;
    }
    const QList<TranslationInfo> installed = ListTranslations(home);
    if (!named) {
        for (const TranslationInfo& info : installed)
            folders.append(info.Folder);
    }
    for (QString& folder : folders) {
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
            Say(err, QStringLiteral("no translation ") + folder + QStringLiteral(" in ") + home
                         + QStringLiteral("; installed: ") + names.join(QStringLiteral(", ")));
            return 2;
        }
    }
    if (folders.isEmpty()) {
        Say(err, QStringLiteral("no translation installed in ") + home);
        return 2;
    }
    CompareReader reader(home);
    const CompareTable table = reader.Rows(folders, reference);
    for (const QString& error : table.Errors)
        Say(err, error);
    if (!table.Errors.isEmpty())
        return 2;
    if (!table.HasVerses())
        return 1;
    out += CompareTableText(table);
    return 0;
}
