/*
 * Supplies RunLookupCommand with the dictionary's two messages and a lookup in Dictionary.dat; the
 * shared function does the joining, checking and printing. The not-found message is passed with
 * its %1 still open, to be filled there.
 */
#include "CliDictionary.h"

#include "CliLookup.h"

#include "library/DictionaryFile.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>

int RunDictionary(const QString& translationFolder, const QStringList& words, QByteArray& out, QByteArray& err)
{
    const QString path = JoinPath(translationFolder, QStringLiteral("Dictionary.dat"), QStringLiteral("/"));
    return RunLookupCommand(QCoreApplication::translate("Cli", "dictionary needs a WORD"),
                            QCoreApplication::translate("Cli", "no dictionary entry found for %1"), words, out, err,
                            [&path](const QString& word) {
                                const DictionaryLookup lookup = FindDictionaryWord(path, word);
                                CliLookup found{lookup.Problem, {}};
                                // A word that is not found leaves Lines empty, which
                                // RunLookupCommand reports as nothing found.
                                if (lookup.Found)
                                    found.Lines =
                                        QStringList{lookup.Entry.DefinitionText()} + lookup.Entry.ReferenceList();
                                return found;
                            });
}
