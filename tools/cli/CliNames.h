#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// quorvane-cli names NAME: the meaning of a Bible name as the names window
// shows it after Find ("NAME: meaning", the name in capitals), from names.dat
// of the program folder `home`. `words` are the arguments after "names",
// joined by single spaces into the name. Exit code 0 when the name was found,
// 1 when it was not (one line on `err` says so), 2 on a usage error or when
// names.dat is missing or cannot be read (one line on `err` naming it).
int RunNames(const QString& home, const QStringList& words, QByteArray& out, QByteArray& err);
