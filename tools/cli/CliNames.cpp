/*
 * Hands RunLookupCommand the messages for names and a lookup in names.dat, and leaves the joining,
 * checking and printing to it.
 */
#include "CliNames.h"

#include "CliLookup.h"

#include "library/BibleNames.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>

int RunNames(const QString& home, const QStringList& words, QByteArray& out, QByteArray& err)
{
    const QString path = JoinPath(home, QStringLiteral("names.dat"), QStringLiteral("/"));
    return RunLookupCommand(QCoreApplication::translate("Cli", "names needs a NAME"),
                            QCoreApplication::translate("Cli", "no Bible name found for %1"), words, out, err,
                            [&path](const QString& name) {
                                // `path` can be captured by reference because RunLookupCommand
                                // calls the lookup before it returns. A name that is not found
                                // leaves Lines empty, which gives exit code 1.
                                const BibleNameLookup lookup = FindBibleName(path, name);
                                CliLookup found{lookup.Problem, {}};
                                if (lookup.Found)
                                    found.Lines = QStringList{lookup.Definition()};
                                return found;
                            });
}
