// The Bible names reader over any bytes. The names list is field 1 of the
// lines after the title, as the program's line reader splits them; the find
// (a scan that passes over lines by their first byte) takes exactly the line
// the plain rule takes: the first line after the title whose field 1,
// upper-cased, equals the key.
#include "FuzzCheck.h"

#include "bible/TextFile.h"
#include "library/BibleNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const BibleNamesList list = ParseBibleNames(bytes);
    FuzzCheck(!list.Problem, "bytes always read");

    const QStringList lines = SplitTextLines(bytes);
    FuzzCheck(list.HasTitle == !lines.isEmpty(), "a title when there is a line");
    QStringList expected;
    for (qsizetype i = 1; i < lines.size(); ++i)
        expected.append(lines.at(i).section(QLatin1Char('|'), 0, 0));
    FuzzCheck(list.Keys == expected, "the names are field 1 of lines 2 to the end");

    // What a user might type: a few names as written, in other cases, with
    // spaces around, the empty text, and a text that names nothing.
    QStringList typed{QString(), QStringLiteral("zz-no-such-name")};
    for (qsizetype i = 0; i < expected.size() && i < 3; ++i) {
        const QString& name = expected.at(i);
        typed << name << name.toLower() << QLatin1Char(' ') + name + QLatin1Char(' ');
    }
    for (const QString& text : typed) {
        const QString key = KeyedListKey(text);
        qsizetype first = -1;
        for (qsizetype k = 0; k < expected.size() && first < 0; ++k) {
            if (expected.at(k).toUpper() == key)
                first = k;
        }
        const BibleNameLookup lookup = FindBibleNameInBytes(bytes, text);
        FuzzCheck(lookup.Key == key, "the key is the text trimmed and upper-cased", text.toUtf8());
        FuzzCheck(lookup.Found == (first >= 0), "found exactly when a name equals the key", text.toUtf8());
        if (first >= 0) {
            FuzzCheck(lookup.Name == expected.at(first), "the first equal line is taken", text.toUtf8());
            FuzzCheck(lookup.Meaning == lines.at(first + 1).section(QLatin1Char('|'), 1, 1),
                      "the meaning is field 2 of that line", text.toUtf8());
        }
    }
    return 0;
}
