/*
 * Looks headwords up in a keyed list: the keyed-list functions read and match, and LookupOf has
 * ParseDictionaryLine split the line only when one was found.
 */
#include "library/DictionaryFile.h"

namespace {

DictionaryLookup LookupOf(const KeyedEntry& found)
{
    DictionaryLookup lookup;
    lookup.Problem = found.Problem;
    lookup.Found = found.Found;
    if (found.Found)
        lookup.Entry = ParseDictionaryLine(found.Line);
    return lookup;
}

} // namespace

QString DictionaryEntry::DefinitionText() const
{
    return Headword.toUpper() + QStringLiteral(": ") + Definition;
}

QStringList DictionaryEntry::ReferenceList() const
{
    // Empty pieces are kept, so "GEN 6:14;" gives "GEN 6:14" and "".
    return References.split(QLatin1Char(';'));
}

DictionaryEntry ParseDictionaryLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('|'));
    DictionaryEntry entry;
    // value() returns an empty string for an index past the end, so "Ark|a chest" leaves
    // References empty instead of reading out of range.
    entry.Headword = fields.value(0);
    entry.Definition = fields.value(1);
    entry.References = fields.value(2);
    return entry;
}

DictionaryWords ReadDictionaryWords(const QString& path)
{
    return ReadKeyedList(path);
}

DictionaryWords ParseDictionaryWords(const QByteArray& bytes)
{
    return ParseKeyedList(bytes);
}

DictionaryLookup FindDictionaryWord(const QString& path, const QString& typed)
{
    return LookupOf(FindKeyedEntry(path, typed));
}

DictionaryLookup FindDictionaryWordInBytes(const QByteArray& bytes, const QString& typed)
{
    return LookupOf(FindKeyedEntryInBytes(bytes, typed));
}
