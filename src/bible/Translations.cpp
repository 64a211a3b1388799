#include "bible/Translations.h"

#include "bible/TextFile.h"
#include "platform/CaseInsensitivePath.h"

#include <QDir>

bool ReadTranslationInfo(const QString& programFolder, const QString& folder, TranslationInfo& info)
{
    const QString path = JoinPath(JoinPath(programFolder, folder, QStringLiteral("/")), QStringLiteral("bible.dat"));
    if (!FileExists(path))
        return false;
    TextLineReader reader;
    if (!reader.Open(path))
        return false;
    info = TranslationInfo{};
    info.Folder = folder;
    QString* targets[] = {&info.Name, &info.OldTestamentName, &info.NewTestamentName};
    QString line;
    for (QString* target : targets) {
        if (!reader.ReadLine(line))
            break;
        *target = line;
    }
    return true;
}

QList<TranslationInfo> ListTranslations(const QString& programFolder)
{
    QList<TranslationInfo> found;
    const QString resolved = CaseInsensitivePath(programFolder);
    if (resolved.isEmpty())
        return found;
    const QDir folder(resolved);
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        if (entry == QLatin1String(".."))
            continue;
        // Hidden folders are never translations: among them the importer's
        // staging folders (".import-XXXXXX"), which hold a half-made one.
        if (entry.startsWith(QLatin1Char('.')) && entry != QLatin1String("."))
            continue;
        // The commentary and the notes are laid out as translations, and the
        // commentary names itself in a bible.dat, but neither is one.
        if (entry.compare(QLatin1String("ORV"), Qt::CaseInsensitive) == 0
            || entry.compare(QLatin1String("notes"), Qt::CaseInsensitive) == 0)
            continue;
        TranslationInfo info;
        if (ReadTranslationInfo(programFolder, entry, info))
            found.append(info);
    }
    return found;
}
