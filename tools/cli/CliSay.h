#pragma once

#include <QByteArray>
#include <QString>

// One line of a command's complaint on `err`: "quorvane-cli: ", the text in
// UTF-8, "\n".
void Say(QByteArray& err, const QString& text);
