#pragma once

#include <QByteArray>

class QTextDocument;
class RichTextBox;

// Qt lays out a line that holds no place to break in time that grows with
// the square of its length: notes of one unbroken word of some hundred
// kilobytes take seconds to show. These helpers break such words for the
// display only, never in what is saved.

// Runs longer than this many characters without a space are broken.
inline constexpr int LongWordRun = 256;

// Puts a zero-width space, marked as a display break, after every
// LongWordRun characters of a run without spaces, in one edit (the undo
// history is not touched). Nothing changes in a document without such runs.
// Gives the number of breaks put in.
int BreakLongWords(QTextDocument* document);

// The document's RTF without the display breaks (DocumentToRtf of it as it
// was before BreakLongWords, with the edits made since).
QByteArray RtfWithoutWordBreaks(const QTextDocument* document);

// Shows the notes `rtf` in `box` as RichTextBox::SetTextRTF does, with their
// long words broken (BreakLongWords) before the box lays them out. Notes
// without such words are set as they are.
void SetTextRtfBreakingLongWords(RichTextBox* box, const QByteArray& rtf);
