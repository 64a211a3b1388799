#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class clsBible;

// The topics commands over topics.dat of the program folder `home`:
//   topics QUERY...  the names of the topics that hold every word of the
//                    query (the topics window's search), one per line;
//   topic NAME...    the references field of the first topic of that name
//                    (compared without regard to case), on one line, then the
//                    text of every reference in order, as the window shows it.
// `command` is "topics" or "topic", `words` what follows it (joined by single
// spaces). Exit code: 0 when something was found, 1 when no topic matched or
// none has that name (one line on `err` says so), 2 on a usage error, when topics.dat is missing or
// cannot be read, or when a book file could not be read (the rest of the
// topic's text is printed all the same).
int RunTopicsCommand(const QString& command, const QStringList& words, const QString& home, clsBible& bible,
                     QByteArray& out, QByteArray& err);
