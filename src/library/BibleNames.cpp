/*
 * Reads a keyed list of names and looks single names up in it: the keyed-list functions do the
 * reading and matching, and LookupOf cuts the line they find into name and meaning.
 */
#include "library/BibleNames.h"

#include <utility>

namespace {

// Field 2 of a line: between the first and the second "|"; "" when there is
// no "|".
QString SecondField(QStringView line)
{
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return QString();
    // The second search starts after the first bar, so "Abel|breath|x" gives "breath" and "Abel|"
    // gives "".
    const QStringView rest = line.sliced(bar + 1);
    const qsizetype next = rest.indexOf(QLatin1Char('|'));
    return (next < 0 ? rest : rest.first(next)).toString();
}

BibleNameLookup LookupOf(KeyedEntry found)
{
    BibleNameLookup lookup;
    lookup.Problem = std::move(found.Problem);
    lookup.Found = found.Found;
    lookup.Key = std::move(found.Key);
    if (found.Found) {
        const qsizetype bar = found.Line.indexOf(QLatin1Char('|'));
        lookup.Name = bar < 0 ? found.Line : found.Line.left(bar);
        lookup.Meaning = SecondField(found.Line);
    }
    return lookup;
}

} // namespace

QString BibleNameLookup::Definition() const
{
    // Built from Key, not Name: a line "Abel|breath" is shown as "ABEL: breath", though Name keeps
    // the file's spelling.
    return Found ? Key + QStringLiteral(": ") + Meaning : QString();
}

BibleNamesList ReadBibleNames(const QString& path)
{
    return ReadKeyedList(path);
}

BibleNamesList ParseBibleNames(const QByteArray& bytes)
{
    return ParseKeyedList(bytes);
}

BibleNameLookup FindBibleName(const QString& path, const QString& typed)
{
    return LookupOf(FindKeyedEntry(path, typed));
}

BibleNameLookup FindBibleNameInBytes(const QByteArray& bytes, const QString& typed)
{
    return LookupOf(FindKeyedEntryInBytes(bytes, typed));
}
