/*
 * Converts between the importer's text and the program's values: module listings, progress lines
 * and error output come in, an argument list goes out, and the module.dat files tell which folders
 * hold which module. The parsers report no errors; text they do not recognise is skipped or comes
 * back as Other. The functions share no state, but ImportedFolders relies on the map that
 * ImportedModules builds, where names differing only in case share one key.
 */
#include "library/SwordImport.h"

#include "bible/TextFile.h"
#include "bible/Translations.h"
#include "platform/CaseInsensitivePath.h"
#include "settings/CommentaryCatalog.h"

#include <QCoreApplication>

QList<SwordModule> ParseModuleListing(const QByteArray& output)
{
    QList<SwordModule> modules;
    const QString text = QString::fromUtf8(output);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        SwordModule module;
        // split() gives at least one element even for an empty line, so at(0) is valid; the later
        // fields use value(), which gives an empty string past the end. The empty piece after a
        // final newline is dropped by the name check.
        module.Name = fields.at(0).trimmed();
        if (module.Name.isEmpty())
            continue;
        module.Kind = fields.value(1).trimmed();
        module.Language = fields.value(2).trimmed();
        module.Versification = fields.value(3).trimmed();
        // Tabs inside the description were split too, so everything from the fifth field on is
        // joined again with tabs.
        module.Description = fields.mid(4).join(QLatin1Char('\t')).trimmed();
        modules.append(module);
    }
    return modules;
}

ImportProgressLine ParseProgressLine(const QString& line)
{
    ImportProgressLine parsed;
    QString text = line;
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    // This covers a line without a space (-1) and one that begins with a space (0); both stay
    // Other.
    if (space <= 0)
        return parsed;
    const QString word = text.left(space);
    const QString rest = text.mid(space + 1);
    bool ok = false;
    if (word == QLatin1String("books")) {
        const int count = rest.toInt(&ok);
        // A count of 0 is accepted here, while a book number below starts at 1, so "books 0" is a
        // Books line and "book 0" stays Other.
        if (ok && count >= 0) {
            parsed.What = ImportProgressLine::Kind::Books;
            parsed.Number = count;
        }
    } else if (word == QLatin1String("book")) {
        // Only the first space separates the number, so "book 9 1 Samuel" gives 9 and "1 Samuel".
        // Without a second space `gap` is -1, left(-1) returns the whole text, and "book 9" is
        // still read, with an empty name.
        const qsizetype gap = rest.indexOf(QLatin1Char(' '));
        const int number = rest.left(gap).toInt(&ok);
        if (ok && number > 0) {
            parsed.What = ImportProgressLine::Kind::Book;
            parsed.Number = number;
            parsed.Name = gap < 0 ? QString() : rest.mid(gap + 1);
        }
    } else if (word == QLatin1String("skipped") && !rest.isEmpty()) {
        parsed.What = ImportProgressLine::Kind::Skipped;
        parsed.Name = rest;
    } else if (word == QLatin1String("imported") && !rest.isEmpty()) {
        parsed.What = ImportProgressLine::Kind::Imported;
        parsed.Name = rest;
    }
    return parsed;
}

bool ValidImportFolderName(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Only ASCII letters and digits count, so "é" is refused, and with no dot or slash allowed the
    // name cannot be ".." or "a/b".
    for (const QChar c : folder) {
        const char16_t u = c.unicode();
        const bool allowed =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
        if (!allowed)
            return false;
    }
    for (const char* own : {"notes", "ORV", "strong", "commentaries"}) {
        if (folder.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

QStringList ImportArguments(const QString& module, const QString& folder, bool strongs, bool replace,
                            const QString& programFolder)
{
    // Each value is an element of its own, so a folder path with spaces stays one argument. The
    // program folder goes last and has no option name before it.
    QStringList arguments{QStringLiteral("--module"), module, QStringLiteral("--folder"), folder};
    if (strongs)
        arguments.append(QStringLiteral("--strongs"));
    if (replace)
        arguments.append(QStringLiteral("--replace"));
    arguments.append(QStringLiteral("--progress"));
    arguments.append(programFolder);
    return arguments;
}

QString ImporterMessage(const QByteArray& errorOutput)
{
    const QString prefix = QStringLiteral("quorvane-import: ");
    QString last;
    QString lastPrefixed;
    for (QString line : QString::fromUtf8(errorOutput).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        last = line;
        // Lines are trimmed before this test, so a bare "quorvane-import: " loses its last space
        // and does not count as prefixed. For "quorvane-import: no such module" followed by
        // "Aborted" the result is "no such module".
        if (line.startsWith(prefix))
            lastPrefixed = line.mid(prefix.size());
    }
    return lastPrefixed.isEmpty() ? last : lastPrefixed;
}

QString DefaultImporterPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane-import");
}

QMap<QString, QStringList> ImportedModules(const QString& programFolder)
{
    QMap<QString, QStringList> imported;
    // Translations are queued before commentaries, and this order decides both the spelling of a
    // key and the order of the folders under it. An MHCC entry made below exists before any
    // module.dat is read, so a later "mhcc" joins it.
    QList<std::pair<QString, QString>> folders; // (the folder under the program folder, its name)
    for (const TranslationInfo& info : ListTranslations(programFolder))
        folders.append({info.Folder, info.Folder});
    for (const CommentaryInfo& commentary : ListCommentaries(programFolder)) {
        // ORV has no module.dat: the library's import makes it from MHCC
        if (commentary.Folder == commentary.Name)
            imported[QStringLiteral("MHCC")].append(commentary.Folder);
        else
            folders.append({commentary.Folder, commentary.Name});
    }
    for (const auto& [folder, folderName] : folders) {
        const QString path =
            JoinPath(JoinPath(programFolder, folder, QStringLiteral("/")), QStringLiteral("module.dat"));
        if (!FileExists(path))
            continue;
        bool ok = false;
        const QStringList lines = ReadTextLines(path, &ok);
        const QString name = ok && !lines.isEmpty() ? lines.first().trimmed() : QString();
        // An unreadable or empty module.dat is treated like an absent one: the folder is left out
        // and the others are still read.
        if (name.isEmpty())
            continue;
        // the same module in another letter case joins the name met first
        QString key = name;
        // QMap compares its keys with regard to case, so they are searched one by one. With "KJV"
        // in one folder and "kjv" in a later one, both folders end up under "KJV".
        for (auto it = imported.cbegin(); it != imported.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                key = it.key();
        }
        imported[key].append(folderName);
    }
    return imported;
}

QStringList ImportedFolders(const QMap<QString, QStringList>& imported, const QString& module)
{
    // A direct lookup would miss "kjv" when the key is "KJV". In a map from ImportedModules at
    // most one key can match, so the first hit is the whole answer.
    for (auto it = imported.cbegin(); it != imported.cend(); ++it) {
        if (it.key().compare(module, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}
