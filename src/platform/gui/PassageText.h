#pragma once

#include <QString>

class QTextCursor;

// Inserts passage text from the text engine at the cursor, as passages are
// shown: the words the translators added (between "[" and "]") in italics,
// without their brackets, the rest upright in the cursor's format; CR LF
// and LF end a paragraph. The cursor ends after the text.
void InsertPassageText(QTextCursor& cursor, const QString& text);
