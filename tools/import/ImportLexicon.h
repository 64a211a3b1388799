#pragma once

// The lexicon steps' reading of Strong's entries and their building of the
// names.dat and Dictionary.dat lines, apart from the modules they read
// (the steps themselves are declared in Import.h).

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LexiconImport {

// ---- the Strong's modules ----------------------------------------------------

struct LexiconSource {
    const char* Module;
    const char* Package;
    QChar Letter;     // 'H' or 'G', as the tags write it
    int Count;        // Strong's numbers run from 1 to this
    const char* Stem; // file name without extension: "hebrew"
    const char* Language;
};

extern const LexiconSource HebrewSource;
extern const LexiconSource GreekSource;

// One lexicon entry as our files hold it; all fields plain text on one line.
struct LexiconEntry {
    bool Used = false; // false: the number has no entry (Greek 2717, 3203-3302)
    QString Original;  // Hebrew or Greek script
    QString Transliteration;
    QString Pronunciation;
    QString Definition;
};

// The entries of one lexicon; Entries[k - 1] belongs to Strong's number k.
struct Lexicon {
    const LexiconSource* Source = nullptr;
    std::vector<LexiconEntry> Entries;

    const LexiconEntry* Entry(int number) const
    {
        if (number < 1 || number > static_cast<int>(Entries.size()))
            return nullptr;
        return &Entries[static_cast<size_t>(number - 1)];
    }
};

// The Hebrew module declares no encoding, so libsword takes its UTF-8 bytes
// for Windows-1252 and converts them to UTF-8 a second time ("אב" arrives as
// "××‘"). Undoes that: when every character maps back to a byte and the bytes
// form valid UTF-8, those bytes are the real text. Any other text is returned
// unchanged (a real Latin-1 "á" followed by ASCII is no valid UTF-8).
QString UndoDoubleEncoding(const QString& text);

// Parses one raw module entry. The head is the first word (<orth>), its
// transliteration (<orth type="trans">) and its pronunciation (<pron>) when
// that follows before a further form; the rest is the definition. Returns
// false when the markup has no such head and does not say "Not Used".
bool ParseEntry(const QString& raw, LexiconEntry& entry);

// The senses of an entry, for the dictionary: what it means, else the KJV
// renderings, else the derivation; short.
QString Gloss(const LexiconEntry& entry, bool greek);

// ---- the KJV's Strong's tagging ----------------------------------------------

// How one English word (folded to lower case) is used in the KJV.
struct WordUse {
    QHash<QString, int> Forms; // as printed ("God", "god") -> occurrences
    QHash<QString, int> Tags;  // "H430" -> tagged occurrences
    std::vector<int> Verses;   // verse numbers (index into References), ascending
};

struct KjvIndex {
    QStringList References;        // "Genesis 1:1" of every verse, in book order
    QHash<QString, WordUse> Words; // folded word -> its use
    // tag -> the capitalised words it is attached to, with occurrences
    QHash<QString, QHash<QString, int>> Capitalised;
};

// The words of a plain text: letters, joined by inner hyphens ("Beth-el");
// a possessive "’s" (or a plural's "’") is dropped.
QStringList WordsOf(const QString& text);

// ---- Bible names -------------------------------------------------------------

// An entry of a proper name. Strong's writes them as the derivation, the
// meaning and the name as transliterated with a word on who or what it is:
// "Contracted from H1 and an unused root ...; father of a multitude; Abraham
// the later name of Abram: - Abraham."
struct NameEntry {
    QStringList Renderings; // the capitalised KJV renderings: "Abraham"
    QString Derivation;
    QString Meaning;     // may be empty ("Of uncertain derivation; Aharon ...")
    QString Description; // "Abraham the later name of Abram"
};

// The entry read as the entry of a proper name; nothing for an unused entry,
// one whose KJV renderings hold no capitalised word (titles of God aside), or
// one with no part after the derivation that starts with a capital (the name
// as transliterated).
std::optional<NameEntry> ReadNameEntry(const LexiconEntry& entry, bool greek);

// The lines of names.dat after the title: "NAME|meaning", one per name.
// Every proper name of the lexicons is written as the KJV writes the words
// tagged with its number: those spellings that match a rendering of Strong's,
// case and hyphens aside, or begin with one (the rendering "Juda(-h, -s)"
// gives the KJV's "Juda", "Judah" and "Judas"), or, when none does, all the
// KJV's capitalised words of that number. A name of several
// entries gets one line: the meanings one after another, each with the
// entries that give it, "father of a multitude (H85: Abraham the later name
// of Abram; G11: Abraham, the Hebrew patriarch)".
QStringList NameLines(const Lexicon& hebrew, const Lexicon& greek, const KjvIndex& kjv);

// ---- the dictionary ----------------------------------------------------------

// The form a headword is listed in: the KJV's commonest spelling of it, but
// the lower-case one when that is at least a quarter as common (so "love",
// not the "Love" that starts a sentence, yet "God" and "Jerusalem"); all
// capitals ("LORD") as a capitalised word.
QString Headword(const QString& folded, const QHash<QString, int>& forms);

// The lines of a Dictionary.dat: the title, then "headword|definition|
// references" for every KJV word that carries a Strong's number, but the
// function words, sorted.
QStringList DictionaryLines(const Lexicon& hebrew, const Lexicon& greek, const KjvIndex& kjv);

} // namespace LexiconImport
