#pragma once

#include "bible/FileProblem.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The Strong's lexicon of one language: two parallel text files in the
// folder "strong" of the program folder. Line k of the index file
// ("strong\hebrew.idx", "strong\greek.idx") is the list text of entry k, the
// whole line; line k of the data file ("strong\hebrew.dat",
// "strong\greek.dat") is entry k, fields separated by "|": the original word,
// the transliteration, the pronunciation and the definition (later fields
// are ignored, missing ones read as empty). The number of an entry is never
// stored: it is its line number.
//
// The index is read once, whole, into memory (the word list); the data file
// is read from its first line down to the entry's line each time an entry is
// shown, with no cache. A file that is missing or cannot be read (a read
// error in the middle included) is reported as such, never taken for a
// short file.
enum class LexiconLanguage { Hebrew, Greek };

// One entry of a data file.
struct LexiconEntry {
    int Number = 0;
    QString Word;            // field 1 (not shown)
    QString Transliteration; // field 2
    QString Pronunciation;   // field 3
    QString Definition;      // field 4

    // What the definition box shows: number + " - " + field 2 + " (" +
    // field 3 + ") : " + field 4.
    QString Text() const;
};

// The fields of one data line.
LexiconEntry ParseLexiconLine(int number, const QString& line);

// The letter of the language's tags: "H" or "G".
QString LexiconTagLetter(LexiconLanguage language);
// The tag of an entry: "H430", "G2316".
QString LexiconTag(LexiconLanguage language, int number);

// The decimal number at the start of a text, read as far as it goes: leading
// blanks skipped, then an optional sign, digits and one decimal point; 0 when
// the text does not start with a number ("0430" is 430, "0.5" is 0.5, "-3"
// is -3, "abc" and "" are 0).
double LeadingValue(const QString& text);

// The entry number a looked-up value stands for, among `count` entries: the
// whole part of the value, at least 1 and at most `count`. 0 when the value
// is not above 0 (a word lookup, then) or there are no entries.
int LexiconNumberFor(double value, int count);

// A number cited in a definition: a selected text that is a tag ("H433",
// "G260", letter in either case) names an entry of that language; any other
// text counts by its leading value, as an entry of `current`. Empty when the
// text names no entry above 0.
struct LexiconLink {
    LexiconLanguage Language = LexiconLanguage::Hebrew;
    double Value = 0;
};
std::optional<LexiconLink> DefinitionLink(const QString& selected, LexiconLanguage current);

// The text a word is compared by when the plain comparison found nothing:
// upper-cased, with its diacritics and apostrophes (', ’, ‛, ʼ, ʽ and the
// like) left out, so that "elohiym" meets 'ĕlôhîym and "agape" agápē.
QString FoldedLexiconWord(const QString& word);

class StrongLexicon {
public:
    // `programFolder` holds the folder "strong".
    StrongLexicon(QString programFolder, LexiconLanguage language);

    LexiconLanguage Language() const { return m_language; }
    // The names as the program writes them ("strong\hebrew.idx") and the
    // paths they are opened at (joined to the program folder).
    static QString IndexName(LexiconLanguage language);
    static QString DataName(LexiconLanguage language);
    QString IndexPath() const;
    QString DataPath() const;

    // Reads the index file into the word list (replacing what was there).
    // Nothing when it was read; on failure the list is empty.
    std::optional<FileProblem> LoadIndex();
    // The list texts, entry k at position k - 1.
    const QStringList& Words() const { return m_words; }
    int Count() const { return static_cast<int>(m_words.size()); }

    // Reads entry `number` (1-based) from the data file: its lines from the
    // first down to that one. An entry of the index (1 to Count()) whose
    // line the data file lacks is damage (FileProblem::Kind::Damaged); a
    // line beyond the index's too reads as an entry with empty fields.
    // Nothing when it was read; on failure `entry` is left as it was.
    std::optional<FileProblem> ReadEntry(int number, LexiconEntry& entry) const;

    // Position (0-based) of the first entry whose list text begins with
    // `text`, compared without regard to case and untrimmed; when none does,
    // the first whose folded text (FoldedLexiconWord) begins with the folded
    // `text`. -1 when neither finds one; an empty text finds none.
    int FindWord(const QString& text) const;
    // The incremental selection: as FindWord, but an empty text gives the
    // first entry (every entry begins with nothing).
    int FindBeginning(const QString& text) const;

private:
    int FindFrom(const QString& text) const;
    const QStringList& UpperWords() const;
    const QStringList& FoldedWords() const;

    QString m_folder;
    LexiconLanguage m_language;
    QStringList m_words;
    // The list texts in capitals and folded, worked out on first use.
    mutable QStringList m_upper;
    mutable QStringList m_folded;
    mutable std::vector<char16_t> m_upperFirst; // the first character of each, 0 for none
    mutable std::vector<char16_t> m_foldedFirst;
    mutable bool m_upperKnown = false;
    mutable bool m_foldedKnown = false;
};
