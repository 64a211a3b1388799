#include "CliSay.h"

void Say(QByteArray& err, const QString& text)
{
    err += "quorvane-cli: " + text.toUtf8() + "\n";
}
