// clsIni's parser over any bytes: the bytes serialize back exactly, and a
// value set is read back as the 254-character profile read gives it, with
// every line other than the key's (or the lines added for it) byte for byte
// as it was and other keys unchanged. The last input line may name the
// section, key and value to set, as "section|key|value".

#include "FuzzCheck.h"

#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "settings/clsIni.h"

namespace {

// Names the file format can hold as written: no line break, nothing that
// ends a section name or a key, no spaces around them.
bool Writable(const QString& name, bool isKey)
{
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')) || TrimSpaces(name) != name)
        return false;
    if (isKey)
        return !name.contains(QLatin1Char('=')) && !name.startsWith(QLatin1Char('['));
    return !name.contains(QLatin1Char(']'));
}

// What the profile read gives for a value written.
QString ReadBack(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value = TrimSpaces(value);
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return ProfileText(value);
}

// A line Set wrote: UTF-8 with CR LF (on the first line, with a byte order
// mark when the text begins with U+FEFF or the line had one).
bool WrittenAsNew(const RawTextLine& line, const QString& text, qsizetype index)
{
    if (line.End != "\r\n")
        return false;
    QByteArray bytes = line.Text;
    if (index == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes == text.toUtf8();
}

// Set changed one line, or added one or two lines (giving a last line
// without a line end CR LF first); everything else is as it was.
void CheckOnlyTheKeyLineChanged(const IniDocument& before, const IniDocument& after)
{
    const QList<RawTextLine>& d = before.RawLines();
    const QList<RawTextLine>& c = after.RawLines();
    const QByteArray detail = before.Serialize().toHex() + " -> " + after.Serialize().toHex();
    FuzzCheck(c.size() >= d.size() && c.size() <= d.size() + 2, "a set removed lines or added more than two", detail);
    qsizetype prefix = 0;
    while (prefix < d.size() && prefix < c.size() && d.at(prefix) == c.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < d.size() - prefix && suffix < c.size() - prefix
           && d.at(d.size() - 1 - suffix) == c.at(c.size() - 1 - suffix))
        ++suffix;
    const qsizetype removed = d.size() - prefix - suffix; // lines of `before` not kept as they were
    const qsizetype written = c.size() - prefix - suffix; // lines of `after` not in `before`
    FuzzCheck(removed <= 1, "a set changed more than one line", detail);
    FuzzCheck(written >= removed, "a set removed a line", detail); // none: the key line was already so
    qsizetype first = prefix;
    if (removed == 1 && written > 1) {
        // The old last line, now with a line end, and the lines added after it.
        FuzzCheck(prefix == d.size() - 1 && d.at(prefix).End.isEmpty() && c.at(prefix).Text == d.at(prefix).Text
                      && c.at(prefix).End == "\r\n",
                  "a set changed a line other than the key's", detail);
        ++first;
    } else if (removed == 1) {
        FuzzCheck(written == 1, "a set replaced a line by several", detail);
    }
    for (qsizetype i = first; i < prefix + written; ++i) {
        FuzzCheck(WrittenAsNew(c.at(i), after.Lines().at(i), i), "a line set is not UTF-8 with CR LF", detail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const IniDocument document = IniDocument::Parse(bytes);
    FuzzCheck(document.Serialize() == bytes, "serialize does not give back the bytes parsed", bytes.toHex());
    FuzzCheck(SplitTextLines(bytes) == document.Lines(), "the lines are not those the line reader reads",
              bytes.toHex());

    QString section = QStringLiteral("fuzz");
    QString key = QStringLiteral("key");
    QString value = QStringLiteral("value");
    if (!document.Lines().isEmpty()) {
        const QStringList parts = document.Lines().last().split(QLatin1Char('|'));
        if (parts.size() >= 3 && Writable(parts.at(0), false) && Writable(parts.at(1), true)) {
            section = parts.at(0);
            key = parts.at(1);
            value = parts.mid(2).join(QLatin1Char('|'));
        }
    }
    IniDocument changed = document;
    changed.Set(section, key, value);
    QString found;
    FuzzCheck(changed.Lookup(section, key, found), "a key set is not found", changed.Serialize().toHex());
    FuzzCheck(ProfileText(found) == ReadBack(value), "a key set reads back another value", changed.Serialize().toHex());
    const IniDocument reread = IniDocument::Parse(changed.Serialize());
    FuzzCheck(reread.Lookup(section, key, found) && ProfileText(found) == ReadBack(value),
              "a key set reads back another value from the file", changed.Serialize().toHex());
    FuzzCheck(reread.Lines() == changed.Lines() && reread.Entries() == changed.Entries(),
              "the file written reads back other lines", changed.Serialize().toHex());
    CheckOnlyTheKeyLineChanged(document, changed);

    const QList<IniDocument::Entry> entries = document.Entries();
    for (qsizetype i = 0; i < entries.size() && i < 64; ++i) {
        const IniDocument::Entry& entry = entries.at(i);
        if (entry.Section.compare(section, Qt::CaseInsensitive) == 0 || entry.Section.toUpper() == section.toUpper())
            continue; // the changed section: its keys may differ in case only
        QString before;
        QString after;
        const bool had = document.Lookup(entry.Section, entry.Key, before);
        const bool has = changed.Lookup(entry.Section, entry.Key, after);
        FuzzCheck(had == has && before == after, "setting one key changed another", changed.Serialize().toHex());
    }
    return 0;
}
