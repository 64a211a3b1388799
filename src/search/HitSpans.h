#pragma once

#include "search/AdvancedSearch.h"
#include "search/SearchScan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where the words a search looked for stand in the lines it found, so that
// the window showing them can mark them.
//
// The words and the test are the search's own (LineTest): a line is marked
// only when the search matches it, and in it every word that the search
// finds there. Such a word is marked wherever it occurs in the line: in plain
// mode at every occurrence in the line's capitals (also inside longer words),
// in whole-word mode at every occurrence that stands as a whole word by the
// word rule (IsWordCharacter). An empty word marks nothing.
//
// A word that is a Strong's tag (H or G and digits, "H430") marks, where it
// starts a tag in the text (after a blank), also the word the tag follows:
// "God H430" in "In the beginning H7225 God H430 created". Other tags
// between that word and the searched one stay unmarked. The word is the
// blank-delimited piece before the tag without the brackets, quotes and
// other signs around it ("[was] H1961" marks "was] H1961").

// `Length` UTF-16 units of the text from `Start`.
struct HitSpan {
    qsizetype Start = 0;
    qsizetype Length = 0;

    friend bool operator==(const HitSpan&, const HitSpan&) = default;
};

class SearchHits {
public:
    // Marks nothing.
    SearchHits() = default;
    // The words of the quick search for `query` as typed.
    static SearchHits Quick(const QString& query, bool wholeWord);
    // The words of the advanced search for `query` as typed, with the mode
    // selected in its window (the routine that runs for it).
    static SearchHits Advanced(const QString& query, SearchMode selected, bool wholeWord);

    bool IsEmpty() const { return !m_lineTest.has_value(); }

    // The spans in one line of a book file as read (not in capitals), in
    // order, none overlapping or touching another.
    QList<HitSpan> InLine(const QString& line) const;
    // The spans in a text of result lines as the searches show them, each
    // "Name chapter:" and the line of the book (the quick search's results,
    // the verses the advanced search shows), one per line of the text (LF or
    // CR LF). The names and chapters are never marked; a line without the
    // " chapter:" part (an empty line) has no spans.
    QList<HitSpan> InResults(const QString& text) const;

private:
    SearchHits(LineTest::Combine combine, const QStringList& words, bool emptyWordInEmptyLine, bool wholeWord);

    struct Word {
        QString Upper;
        LineTest Test; // the search's test for this word alone
        bool StrongTag = false;
    };
    std::optional<LineTest> m_lineTest;
    QList<Word> m_words;
    bool m_wholeWord = false;
};

// True for a Strong's tag: "H" or "G" and one or more digits ("H430").
bool IsStrongTag(QStringView text);

// Where the book line starts in a result line ("John 3:16 For God..." gives
// the place of "16"): after the first ":" that follows a blank and digits;
// -1 when there is none.
qsizetype ResultLineStart(QStringView resultLine);
