#include "search/HitSpans.h"

#include "bible/MissingVerse.h"
#include "bible/TextUtil.h"

#include <algorithm>

namespace {

// A line in capitals, as the searches test it, and for each of its units the
// character of the line it comes from (a capital may be longer than its
// letter: "ß" gives "SS").
struct UpperLine {
    // Text, From and To have the same length: entry k of both lists belongs to unit k of Text.
    QString Text;
    QList<qsizetype> From; // the first unit of that character in the line
    QList<qsizetype> To;   // the unit after it

    explicit UpperLine(const QString& line)
    {
        Text.reserve(line.size());
        From.reserve(line.size());
        To.reserve(line.size());
        for (qsizetype i = 0; i < line.size();) {
            // A surrogate pair is put in capitals as one character, because its halves have no
            // capital of their own.
            const qsizetype n =
                line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate() ? 2 : 1;
            const QString upper = line.mid(i, n).toUpper();
            Text += upper;
            // Both capitals of "ß" point at the same letter: in "Straße" units 4 and 5 of
            // "STRASSE" come from 4 up to 5, and the final E from 5. A hit on only one of the two
            // S marks the whole letter.
            for (qsizetype k = 0; k < upper.size(); ++k) {
                From.append(i);
                To.append(i + n);
            }
            i += n;
        }
    }

    // The units of the line that the capitals [start, start + length) come from.
    HitSpan InLine(qsizetype start, qsizetype length) const
    {
        // Needs a length of at least 1, which holds because empty words are never sought.
        const qsizetype from = From.at(start);
        return {from, To.at(start + length - 1) - from};
    }
};

bool IsApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

// The word before a tag that starts at `tag`: skips blanks and the tags
// before it, and gives the word without the signs around it. `between`
// tells whether tags stood between. None when there is no such word (the tag
// starts the line, or the piece before it has no letter).
std::optional<HitSpan> WordBeforeTag(const QString& line, qsizetype tag, bool& between)
{
    between = false;
    qsizetype at = tag;
    for (;;) {
        qsizetype end = at;
        while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
            --end;
        // Stops when no blank stands before the tag or when only blanks do.
        if (end == at || end == 0)
            return std::nullopt;
        qsizetype start = end;
        while (start > 0 && line.at(start - 1) != QLatin1Char(' '))
            --start;
        const QStringView piece = QStringView(line).mid(start, end - start);
        // For "God H7225 H430" with the tag at 10, the first round meets "H7225" and goes on from
        // 4; the second gives "God" as {0, 3}.
        if (IsStrongTag(piece)) {
            between = true;
            at = start;
            continue;
        }
        while (start < end && !IsWordCharacterAt(line, start) && !IsApostrophe(line.at(start)))
            ++start;
        while (end > start && !IsWordCharacterBefore(line, end) && !IsApostrophe(line.at(end - 1)))
            --end;
        const QStringView word = QStringView(line).mid(start, end - start);
        // A piece of signs alone is trimmed to nothing and fails here, as does a number such as
        // "(12)".
        if (!std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }))
            return std::nullopt;
        return HitSpan{start, end - start};
    }
}

// Sorted, and the spans that overlap or touch made one.
QList<HitSpan> Merged(QList<HitSpan> spans)
{
    std::sort(spans.begin(), spans.end(), [](const HitSpan& a, const HitSpan& b) { return a.Start < b.Start; });
    QList<HitSpan> merged;
    for (const HitSpan& span : spans) {
        if (!merged.isEmpty() && span.Start <= merged.last().Start + merged.last().Length) {
            HitSpan& last = merged.last();
            // The larger end is kept because a span may lie inside the one before it: {0, 8} and
            // {4, 2} must stay {0, 8}.
            last.Length = std::max(last.Start + last.Length, span.Start + span.Length) - last.Start;
        } else {
            merged.append(span);
        }
    }
    return merged;
}

} // namespace

bool IsStrongTag(QStringView text)
{
    // The size check keeps out a lone "H", for which all_of would be true over no digits.
    if (text.size() < 2 || (text.at(0) != QLatin1Char('H') && text.at(0) != QLatin1Char('G')))
        return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

qsizetype ResultLineStart(QStringView resultLine)
{
    for (qsizetype colon = resultLine.indexOf(QLatin1Char(':')); colon >= 0;
         colon = resultLine.indexOf(QLatin1Char(':'), colon + 1)) {
        qsizetype digits = colon;
        // isDigit also accepts the digits of other scripts, so the second check limits the chapter
        // to ASCII digits.
        while (digits > 0 && resultLine.at(digits - 1).isDigit() && resultLine.at(digits - 1).unicode() < 0x80)
            --digits;
        if (digits < colon && digits > 0 && resultLine.at(digits - 1) == QLatin1Char(' '))
            return colon + 1;
    }
    return -1;
}

// The line test gets the empty words too, since they help decide whether a line matches. The list
// of words to mark leaves them out: indexOf would find an empty word at every place.
SearchHits::SearchHits(LineTest::Combine combine, const QStringList& words, bool emptyWordInEmptyLine, bool wholeWord)
    : m_lineTest(LineTest(combine, words, emptyWordInEmptyLine)), m_wholeWord(wholeWord)
{
    for (const QString& word : words) {
        if (word.isEmpty())
            continue;
        m_words.append({word, LineTest(LineTest::Combine::AllWords, {word}, emptyWordInEmptyLine), IsStrongTag(word)});
    }
}

// The combination and the empty-word rule must stay those of QuickSearchEngine::Search, or the
// marks would no longer fit the lines it lists.
SearchHits SearchHits::Quick(const QString& query, bool wholeWord)
{
    // The quick search: all the words, an empty word found in any line.
    if (TrimSpaces(query).isEmpty())
        return SearchHits();
    return SearchHits(LineTest::Combine::AllWords, SearchQueryWords(query), true, wholeWord);
}

SearchHits SearchHits::Advanced(const QString& query, SearchMode selected, bool wholeWord)
{
    const QString phrase = TrimSpaces(query).toUpper();
    if (phrase.isEmpty())
        return SearchHits();
    const QStringList words = SearchQueryWords(query);
    switch (ChooseSearchRoutine(words, selected)) {
    // The phrase is passed as a single word, blanks included, so it is sought and marked as one
    // piece.
    case SearchMode::ExactPhrase: return SearchHits(LineTest::Combine::AllWords, {phrase}, false, wholeWord);
    case SearchMode::AllWords: return SearchHits(LineTest::Combine::AllWords, words, false, wholeWord);
    case SearchMode::AnyWord: break;
    }
    return SearchHits(LineTest::Combine::AnyWord, words, false, wholeWord);
}

QList<HitSpan> SearchHits::InLine(const QString& line) const
{
    if (!m_lineTest)
        return {};
    // the note of a verse without text is no text of the translation: the
    // searches test its number alone, and only the number can be marked
    if (const qsizetype missing = MissingVerseNumberLength(line); missing >= 0)
        return InLine(line.left(missing));
    const UpperLine upper(line);
    if (!m_lineTest->Matches(upper.Text, m_wholeWord))
        return {};
    QList<HitSpan> spans;
    for (const Word& word : m_words) {
        if (!word.Test.Matches(upper.Text, m_wholeWord))
            continue;
        const qsizetype length = word.Upper.size();
        for (qsizetype found = upper.Text.indexOf(word.Upper); found >= 0;
             found = upper.Text.indexOf(word.Upper, found + 1)) {
            if (m_wholeWord && !IsWholeWordAt(upper.Text, found, length))
                continue;
            const HitSpan hit = upper.InLine(found, length);
            spans.append(hit);
            if (!word.StrongTag || (found > 0 && upper.Text.at(found - 1) != QLatin1Char(' ')))
                continue;
            bool between = false;
            if (const std::optional<HitSpan> before = WordBeforeTag(line, hit.Start, between)) {
                if (between)
                    spans.append(*before);
                else
                    spans.append({before->Start, hit.Start - before->Start});
            }
        }
    }
    return Merged(spans);
}

QList<HitSpan> SearchHits::InResults(const QString& text) const
{
    QList<HitSpan> spans;
    if (!m_lineTest)
        return spans;
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        // Without a further LF, the next start lies past the end of the text, which ends the loop.
        const qsizetype next = lineEnd < 0 ? text.size() + 1 : lineEnd + 1;
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd > lineStart && text.at(lineEnd - 1) == QLatin1Char('\r'))
            --lineEnd;
        const QStringView resultLine = QStringView(text).mid(lineStart, lineEnd - lineStart);
        const qsizetype start = ResultLineStart(resultLine);
        if (start >= 0) {
            // In "John 3:16 For God" the book line starts at 7, so "God" at 7 in it becomes 14 in
            // the text. Lines are taken in order, so the spans need no second sort.
            const qsizetype offset = lineStart + start;
            for (const HitSpan& span : InLine(resultLine.mid(start).toString()))
                spans.append({span.Start + offset, span.Length});
        }
        lineStart = next;
    }
    return spans;
}
