#pragma once

// Our own Rich Text Format reader and writer, over QTextDocument.
//
// Reader: groups and the state stack; \rtf, \fonttbl, \colortbl, \par,
// \line, \tab, \b, \i, \ul, \ulnone, \strike, \super, \sub, \nosupersub,
// \plain, \pard, \f, \fs (\fs0 included), \cf, \cb and \highlight, \ql \qc
// \qr \qj, \li \ri \fi \sb \sa, \'hh (Windows-1252), \uN with \ucN, \~ \-
// \_, escaped braces and backslashes; \* and unknown destinations are skipped
// (\stylesheet, \info, \pict, \object; fields show their result); tables
// (\trowd, \cell, \row) become QTextTables. Malformed, truncated, deeply
// nested or huge input never crashes and never hangs: what can be read is
// shown.
//
// Writer: RTF that WordPad and LibreOffice open and that the reader reads
// back to the same text and character formats. No line of its output, trimmed
// and in capitals, begins with "CHAPTER" (notes files store it line by line
// between chapter markers).

#include <QByteArray>

class QTextDocument;
class QTextDocumentFragment;
class QTextCursor;

// Replaces the document's content with the RTF text.
void RtfToDocument(const QByteArray& rtf, QTextDocument* document);
// Inserts the RTF text at the cursor (keeps the rest of the document).
void InsertRtf(const QByteArray& rtf, QTextCursor& cursor);

// The whole document as RTF.
QByteArray DocumentToRtf(const QTextDocument* document);
// A selection as RTF (for the clipboard).
QByteArray FragmentToRtf(const QTextDocumentFragment& fragment);
