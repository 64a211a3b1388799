#include "CliDictionary.h"

#include "CliLookup.h"

#include "library/DictionaryFile.h"
#include "platform/CaseInsensitivePath.h"

int RunDictionary(const QString& translationFolder, const QStringList& words, QByteArray& out, QByteArray& err)
{
    const QString path = JoinPath(translationFolder, QStringLiteral("Dictionary.dat"), QStringLiteral("/"));
    return RunLookupCommand(QStringLiteral("dictionary needs a WORD"), QStringLiteral("no dictionary entry found for "),
                            words, out, err, [&path](const QString& word) {
                                const DictionaryLookup lookup = FindDictionaryWord(path, word);
                                CliLookup found{lookup.Problem, {}};
                                if (lookup.Found)
                                    found.Lines =
                                        QStringList{lookup.Entry.DefinitionText()} + lookup.Entry.ReferenceList();
                                return found;
                            });
}
