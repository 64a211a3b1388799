#pragma once

// The verses that a module numbers but has no text for. Their lines keep
// the number with a note (MissingVerseLine); where the module has the
// verse's words under another number, the note says where.
//
// The module cannot say so itself: its versification names the number a
// verse should have, and libsword maps numbers between versifications, but
// a module whose text follows another numbering than the one it declares
// (the Reina-Valera 1909 declares the KJV's, yet numbers the Hebrew way:
// the KJV's Jonah 1:17 is its Jonah 2:1) leaves the verse empty and keeps
// its words elsewhere, and the maps of its versification do not know it.
// What does know is the Strong's tagging: the KJV module (with Strong's
// numbers) gives the tags of the words the verse holds, and a verse of the
// module, in the same chapter or the one before or after, that carries them
// holds those words. Modules without Strong's tags get the note alone.

#include "Import.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace sword {
class SWModule;
class VerseKey;
} // namespace sword

// The module whose tags say what words a verse holds.
inline constexpr const char* ReferenceModuleName = "engKJV2006eb";

// The Strong's tags of a verse's OSIS ("H430", "G2316"), each once.
QSet<QString> VerseStrongsTags(const QString& osis);

// A verse of the module being imported.
struct TaggedVerse {
    int Chapter = 0;
    int Verse = 0;
    QSet<QString> Tags;
};

// The candidate that holds the words whose tags are `wanted`: the one that
// carries the most of them, at least three quarters, and of two that carry
// as many the one with fewer other tags; none when `wanted` has fewer than
// four tags or two candidates are alike in both.
std::optional<TaggedVerse> VerseHoldingTags(const QSet<QString>& wanted, const std::vector<TaggedVerse>& candidates);

// The tagged verses of the reference module, by OSIS book, chapter and
// verse (numbered as the KJV numbers them).
class ReferenceVerses {
public:
    // `module` may be null: no verse has tags then.
    explicit ReferenceVerses(sword::SWModule* module);
    ~ReferenceVerses();
    ReferenceVerses(const ReferenceVerses&) = delete;
    ReferenceVerses& operator=(const ReferenceVerses&) = delete;

    bool Available() const { return m_module != nullptr; }
    // Empty when the reference lacks the verse.
    QSet<QString> Tags(const char* osisBook, int chapter, int verse);

private:
    sword::SWModule* m_module;
    std::unique_ptr<sword::VerseKey> m_key;
};

// The lines of one book's verses as the import reads them, verse by verse;
// the lines of the verses without text are written once the whole book is
// read, since their words may stand in a later chapter.
class BookVerseLines {
public:
    BookVerseLines(const CanonBook& book, ReferenceVerses& reference) : m_book(book), m_reference(reference) {}

    // Appends the line of a verse to `lines`: its number and `body`, or, for
    // an empty body, a place for its note. `osis` is the verse as the module
    // stores it.
    void Append(QStringList& lines, int chapter, int verse, const QString& body, const QString& osis);
    // Writes the notes into the places Append left in `lines`.
    void WriteNotes(QStringList& lines) const;

private:
    struct Read {
        qsizetype Line; // in `lines`
        int Chapter;
        int Verse;
        QString Osis;
        bool Missing;
    };
    const CanonBook& m_book;
    ReferenceVerses& m_reference;
    std::vector<Read> m_read;
    bool m_anyMissing = false;
};
