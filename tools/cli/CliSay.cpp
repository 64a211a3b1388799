#include "CliSay.h"

namespace {

// The longest complaint printed whole; a longer one (a reference of a
// hundred thousand letters echoed back) is cut there and ends in "…".
constexpr qsizetype LongestLine = 300;

// `text` with its control characters (a typed escape sequence, a line
// break) as "?", so that echoing what was typed can neither break the line
// nor drive the terminal; the line feeds of a message of several lines are
// kept when `lineFeeds` says so.
QString Printable(QString text, bool lineFeeds)
{
    for (QChar& c : text) {
        if ((c.category() == QChar::Other_Control && !(lineFeeds && c == QLatin1Char('\n')))
            || c.category() == QChar::Other_Format || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('?');
    }
    return text;
}

} // namespace

void Say(QByteArray& err, const QString& text)
{
    err += "quorvane-cli: " + Printable(text, true).toUtf8() + "\n";
}

int NothingFound(QByteArray& err, const QString& text)
{
    Say(err, Printable(text.size() > LongestLine ? text.left(LongestLine) + QChar(0x2026) : text, false));
    return CliExit::NothingFound;
}
