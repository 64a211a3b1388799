// clsIni's parser over any bytes: the lines serialize and parse back the
// same, a second serialization gives the same bytes, and a value set is read
// back as the 254-character profile read gives it, other keys unchanged.
// The last input line may name the section, key and value to set, as
// "section|key|value".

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const IniDocument document = IniDocument::Parse(bytes);
    const QByteArray once = document.Serialize();
    const IniDocument again = IniDocument::Parse(once);
    FuzzCheck(again.Lines() == document.Lines(), "serialize then parse changed the lines", once.toHex());
    FuzzCheck(again.Entries() == document.Entries(), "serialize then parse changed the entries", once.toHex());
    FuzzCheck(again.Serialize() == once, "a second serialization differs", once.toHex());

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
