#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class clsBible;

// quorvane-cli commentary [--name NAME] REFERENCE: what the commentary tab
// shows for the chapter of the reference (read in the open translation
// `bible`): the chapter's standard form, a newline, the commentary's name
// line and its text. `name` is the value of --name; without it, the
// commentary window.ini names, else the first installed. Exit code 0 when the
// commentary has an entry on the chapter, 1 when it has none or the reference
// names no passage (one line on `err` says so), 2 on a usage error, an
// unknown commentary or a file that cannot be read.
int RunCommentary(const QString& home, clsBible& bible, const QStringList& words, const std::optional<QString>& name,
                  QByteArray& out, QByteArray& err);
