#pragma once

#include <QString>

// Turns the OSIS markup of one verse (as a SWORD module stores it) into the
// verse text of our book files:
// - words the translators added (<transChange type="added">) go between "["
//   and "]";
// - notes (footnotes, cross-references) and non-canonical headings are
//   dropped; where a dropped note stood between two words, a space keeps them
//   apart;
// - the divine name is written as printed, in capitals (LORD, GOD);
//   quotation markers are kept;
// - stray USFM markers that some modules carry in their text ("\nd ") are
//   removed;
// - a canonical title (a psalm's title) is returned apart, in `title`;
// - with `strongs`, each tagged word is followed by its tags ("God H430"),
//   numbers without leading zeros;
// - "[", "]", "{", "}" and "\" of the source itself become "(", ")", "(", ")"
//   and "/", since our verse text uses them as markup;
// - whitespace is collapsed to single spaces and trimmed.
struct OsisVerse {
    QString Text;
    QString Title;
};

OsisVerse OsisToVerseText(const QString& osis, bool strongs);

// The text of an XML entity given by its name ("amp", "#x2019", "#8217").
QString DecodeXmlEntity(const QString& name);

// The text without stray USFM character markers ("\nd ", "\nd*").
QString RemoveStrayUsfmMarkers(const QString& text);

// The Strong's tags of an OSIS lemma attribute ("strong:H0853 strong:H0430"
// gives "H853 H430"); empty when it holds none.
QString StrongsTags(const QString& lemma);
