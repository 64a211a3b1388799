#include "CliSay.h"

void Say(QByteArray& err, const QString& text)
{
    err += "quorvane-cli: " + text.toUtf8() + "\n";
}

int NothingFound(QByteArray& err, const QString& text)
{
    Say(err, text);
    return CliExit::NothingFound;
}
