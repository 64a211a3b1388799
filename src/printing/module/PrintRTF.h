#pragma once

#include <QString>

class MsgBox;
class QPrinter;
class QWidget;
class RichTextBox;

// Prints the whole content of `box` (its text is not changed) on `printer`
// as one print job, page after page, inside margins measured from the edges
// of the paper. The box lays its text out itself (FormatRange): each page
// takes whole lines, wrapped to the width between the margins, starting with
// the first character the page before did not hold.
//
// The margins are twips (1/1440 inch) from the left, top, right and bottom
// edge of the paper; the printer's own unprintable edge is taken off them, so
// a margin means the same distance on every printer.
//
// Failures are shown through `messages` (owned by `owner`) as
// "Err #<number> ocurred (<description>)", naming the printer or the PDF file:
// a job the printer or the file refuses, a page that cannot be started.
// Margins that leave no room, or a page that takes no character, stop the job
// after that page with a message naming the margins.
//
// `destination` names the printer in the messages when `printer` only
// stands in for it (a spooled job's PDF file); empty: PrintDestination().
//
// True when the job was sent whole; false after any of the failures above.
bool PrintRTF(RichTextBox& box, QPrinter& printer, int leftMarginWidth, double topMarginHeight, double rightMarginWidth,
              double bottomMarginHeight, MsgBox& messages, QWidget* owner = nullptr,
              const QString& destination = QString());

// Shows "Err #<number> ocurred (<description>)" through `messages`.
void ShowPrintError(MsgBox& messages, QWidget* owner, const QString& description);

// Where `printer` prints, for messages: the printer "NAME", or the PDF file
// "PATH".
QString PrintDestination(const QPrinter& printer);

// The error number of a failed print job in the messages ("Printer error").
constexpr int PrinterErrorNumber = 482;
