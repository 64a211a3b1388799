// The dictionary reader over any bytes: it reads the lines as the program's
// line reader does (line ends, byte order mark, UTF-8 or Windows-1252 per
// line), lists field 1 of every line after the title, and a find of a listed
// headword takes the first line whose headword is equal to it upper-cased.
#include "FuzzCheck.h"

#include "bible/TextFile.h"
#include "library/DictionaryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const DictionaryWords words = ParseDictionaryWords(bytes);
    FuzzCheck(!words.Problem, "bytes always read");

    const QStringList lines = SplitTextLines(bytes);
    FuzzCheck(words.HasTitle == !lines.isEmpty(), "a title when there is a line");
    if (!lines.isEmpty())
        FuzzCheck(words.Title == lines.first(), "the title is line 1", lines.first().toUtf8());
    QStringList expected;
    for (qsizetype i = 1; i < lines.size(); ++i)
        expected.append(lines.at(i).section(QLatin1Char('|'), 0, 0));
    FuzzCheck(words.Keys == expected, "the headwords are field 1 of lines 2 to the end");

    // a find of the first few headwords: the first line equal upper-cased
    for (qsizetype i = 0; i < expected.size() && i < 4; ++i) {
        const QString& typed = expected.at(i);
        const QString key = KeyedListKey(typed);
        qsizetype first = -1;
        for (qsizetype k = 0; k < expected.size() && first < 0; ++k) {
            if (expected.at(k).toUpper() == key)
                first = k;
        }
        const DictionaryLookup lookup = FindDictionaryWordInBytes(bytes, typed);
        FuzzCheck(lookup.Found == (first >= 0), "found exactly when a headword equals the key", typed.toUtf8());
        if (first >= 0) {
            const DictionaryEntry entry = ParseDictionaryLine(lines.at(first + 1));
            FuzzCheck(lookup.Entry == entry, "the first equal line is taken", typed.toUtf8());
        }
    }
    return 0;
}
