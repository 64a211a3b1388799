/*
 * Looks up the joined words in a translation's Dictionary.dat and prints the definition followed
 * by its references.
 */
#include "CliDictionary.h"

#include "bible/TextUtil.h"
#include "library/DictionaryFile.h"
#include "platform/CaseInsensitivePath.h"

namespace {

void Say(QByteArray& err, const QString& text)
{
    err += "quorvane-cli: " + text.toUtf8() + "\n";
}

} // namespace

int RunDictionary(const QString& translationFolder, const QStringList& words, QByteArray& out, QByteArray& err)
{
    const QString word = words.join(QLatin1Char(' '));
    // Words made only of spaces are refused before the file is looked at.
    if (TrimSpaces(word).isEmpty()) {
        Say(err, QStringLiteral("dictionary needs a WORD"));
        return 2;
    }
    const QString path = JoinPath(translationFolder, QStringLiteral("Dictionary.dat"), QStringLiteral("/"));
    const DictionaryLookup lookup = FindDictionaryWord(path, word);
    // File problems leave with 2 inside the switch, so Found is consulted only for a file that was
    // read, and a word that is not there returns 1 without a message.
    switch (lookup.State) {
    case StudyListState::Missing: Say(err, DisplayPath(path) + QStringLiteral(" is missing")); return 2;
    case StudyListState::Unreadable:
        Say(err, DisplayPath(path) + QStringLiteral(" cannot be read (") + lookup.Error + QStringLiteral(")"));
        return 2;
    case StudyListState::Read: break;
    }
    if (!lookup.Found)
        return 1;
    out += lookup.Entry.DefinitionText().toUtf8() + "\n";
    for (const QString& reference : lookup.Entry.ReferenceList())
        out += reference.toUtf8() + "\n";
    return 0;
}
