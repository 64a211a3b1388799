/*
 * Writes the note line of a verse without text and recognises it again. Both directions use the
 * same three constants, so they stay in step, but rewording one makes lines already stored under
 * the old words unrecognised.
 */
#include "bible/MissingVerse.h"

namespace {

// Keep these texts ASCII: the byte overload compares them byte by byte, whatever the line's
// encoding.
constexpr QLatin1StringView NoteStart(" [This translation has no text for this verse");
constexpr QLatin1StringView Elsewhere("; see ");
constexpr QLatin1StringView NoteEnd(".]");

// The rule of MissingVerseNumberLength over `size` characters, `at(i)`
// giving the code of character i.
template <typename At>
qsizetype NumberLength(qsizetype size, At at)
{
    const auto holds = [&at](qsizetype from, QLatin1StringView text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (at(from + i) != text.at(i).unicode())
                return false;
        }
        return true;
    };
    qsizetype digits = 0;
    while (digits < size && at(digits) >= '0' && at(digits) <= '9')
        ++digits;
    const qsizetype start = digits + NoteStart.size();
    const qsizetype end = size - NoteEnd.size();
    // `holds` checks no bounds, so the length test must come before it. For "25 [This translation
    // has no text for this verse.]" digits is 2, start and end are both 47, and the answer is 2.
    if (digits == 0 || end < start || !holds(digits, NoteStart) || !holds(end, NoteEnd))
        return -1;
    if (end == start)
        return digits;
    // "; see " and a reference without brackets
    if (end - start <= Elsewhere.size() || !holds(start, Elsewhere))
        return -1;
    for (qsizetype i = start + Elsewhere.size(); i < end; ++i) {
        if (at(i) == '[' || at(i) == ']')
            return -1;
    }
    return digits;
}

} // namespace

QString MissingVerseLine(int verse, const QString& elsewhere)
{
    QString line = QString::number(verse) + NoteStart;
    if (!elsewhere.isEmpty())
        line += Elsewhere + elsewhere;
    return line + NoteEnd;
}

qsizetype MissingVerseNumberLength(QStringView line)
{
    return NumberLength(line.size(), [line](qsizetype i) { return int(line.at(i).unicode()); });
}

qsizetype MissingVerseNumberLength(const char* line, qsizetype size)
{
    return NumberLength(size, [line](qsizetype i) { return int(static_cast<unsigned char>(line[i])); });
}
