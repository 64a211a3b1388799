/*
 * Looks up the joined words in names.dat of the program folder and prints the meaning found.
 */
#include "CliNames.h"

#include "bible/TextUtil.h"
#include "library/BibleNames.h"
#include "platform/CaseInsensitivePath.h"

namespace {

void Say(QByteArray& err, const QString& text)
{
    err += "quorvane-cli: " + text.toUtf8() + "\n";
}

} // namespace

int RunNames(const QString& home, const QStringList& words, QByteArray& out, QByteArray& err)
{
    const QString name = words.join(QLatin1Char(' '));
    // A blank name is a usage error and ends the call before the file is consulted.
    if (TrimSpaces(name).isEmpty()) {
        Say(err, QStringLiteral("names needs a NAME"));
        return 2;
    }
    const QString path = JoinPath(home, QStringLiteral("names.dat"), QStringLiteral("/"));
    const BibleNameLookup lookup = FindBibleName(path, name);
    // Only the Read state gets past the switch, so a return of 1 below means the file was read and
    // lacks the name, not that the file failed.
    switch (lookup.State) {
    case NamesFileState::Missing: Say(err, DisplayPath(path) + QStringLiteral(" is missing")); return 2;
    case NamesFileState::Unreadable:
        Say(err, DisplayPath(path) + QStringLiteral(" cannot be read (") + lookup.Error + QStringLiteral(")"));
        return 2;
    case NamesFileState::Read: break;
    }
    if (!lookup.Found)
        return 1;
    out += lookup.Definition().toUtf8() + "\n";
    return 0;
}
