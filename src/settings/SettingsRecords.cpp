/*
 * Converts the general and display settings to and from fixed-length byte records, and reads,
 * checks and writes the files that hold them. Reading starts from the defaults, decodes the file's
 * bytes over them and then replaces values out of range; writing encodes the whole record and
 * passes it to SaveFileWhole. The records carry no tags or lengths, so the order of the Put calls
 * and the offsets of the Get calls must agree. A short record changes nothing, which is why
 * missing, short and unreadable files all end as the defaults.
 */
#include "settings/SettingsRecords.h"

#include "bible/TextFile.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Writes the low byte first: 1000 is 0x03E8 and becomes E8 03, and -1 becomes FF FF. Going through
// the unsigned type keeps the shift free of sign bits.
void PutInt16(QByteArray& out, qint16 value)
{
    const auto v = static_cast<quint16>(value);
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

// The shifts 0, 8, 16 and 24 give four bytes, lowest first: 0x00800000 becomes 00 00 80 00.
void PutInt32(QByteArray& out, qint32 value)
{
    const auto v = static_cast<quint32>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
}

// Each byte goes through quint8 because char may be signed: E8 would otherwise turn negative and
// its sign bits would spoil the high byte. The caller must have checked that offset + 1 lies
// inside the record.
qint16 GetInt16(const QByteArray& in, int offset)
{
    const auto lo = static_cast<quint8>(in.at(offset));
    const auto hi = static_cast<quint8>(in.at(offset + 1));
    return static_cast<qint16>(static_cast<quint16>(lo | (hi << 8)));
}

// Starts at the highest byte, offset + 3, and shifts it up as the lower ones follow, the reverse
// of PutInt32.
qint32 GetInt32(const QByteArray& in, int offset)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(in.at(offset + i));
    return static_cast<qint32>(v);
}

// One byte per character, Windows-1252 ("?" for what it cannot hold), cut or
// padded with spaces to 32.
QByteArray EncodeFontName(const QString& name)
{
    // The name is cut after encoding, so the limit counts bytes. One byte per character means the
    // cut cannot split a character.
    QByteArray bytes = EncodeWindows1252(name).left(FontNameSize);
    // Without the padding a short name would move every later field away from the offset where
    // GetStyle looks for it.
    while (bytes.size() < FontNameSize)
        bytes.append(' ');
    return bytes;
}

// The field as Windows-1252 (whatever it holds: the writer's own encoding),
// without the surrounding spaces (or NULs) that pad it.
QString DecodeFontName(const QByteArray& field)
{
    qsizetype start = 0;
    qsizetype end = field.size();
    auto isPadding = [](char c) { return c == ' ' || c == '\0'; };
    while (start < end && isPadding(field.at(start)))
        ++start;
    // Stopping at start keeps a field of nothing but padding from running past its beginning; it
    // decodes to an empty name.
    while (end > start && isPadding(field.at(end - 1)))
        --end;
    return DecodeWindows1252(field.constData() + start, end - start);
}

// Appends 4 + 4 + 32 + 4 + 2 + 2 = 48 bytes, which must stay equal to DisplayStyleSize.
void PutStyle(QByteArray& out, const DisplayStyle& style)
{
    PutInt32(out, style.BackColor);
    PutInt32(out, style.ForeColor);
    out.append(EncodeFontName(style.FontName));
    PutInt32(out, style.FontSize);
    PutInt16(out, style.FontBold ? -1 : 0);
    PutInt16(out, style.FontItalic ? -1 : 0);
}

// The offsets are the running sums of the PutStyle widths: 0, 4, 8, 40, 44 and 46. The size is not
// checked here; DecodeDisplaySettings does that before the first call.
DisplayStyle GetStyle(const QByteArray& in, int offset)
{
    DisplayStyle style;
    style.BackColor = GetInt32(in, offset);
    style.ForeColor = GetInt32(in, offset + 4);
    style.FontName = DecodeFontName(in.mid(offset + 8, FontNameSize));
    style.FontSize = GetInt32(in, offset + 40);
    // Any non-zero number counts as true, not only the -1 that PutStyle writes.
    style.FontBold = GetInt16(in, offset + 44) != 0;
    style.FontItalic = GetInt16(in, offset + 46) != 0;
    return style;
}

// The first `size` bytes of the file (fewer when it is shorter); nothing when
// it is missing. A file that exists but cannot be read sets `error`.
QByteArray ReadRecord(const QString& path, qsizetype size, QString* error)
{
    const QString resolved = CaseInsensitivePath(path);
    const QFileInfo info(resolved);
    // A missing file is no error: the empty record makes the decoder refuse it and the defaults
    // stand.
    if (resolved.isEmpty() || !info.exists())
        return QByteArray();
    QFile file(resolved);
    QByteArray record;
    if (file.open(QIODevice::ReadOnly)) {
        record.resize(size);
        qsizetype got = 0;
        // One read may return fewer bytes than asked for, so the loop goes on until the record is
        // full. Zero means the end of the file and keeps what was read; a negative result is an
        // error and drops it.
        while (got < size) {
            const qint64 n = file.read(record.data() + got, size - got);
            if (n <= 0) {
                if (n < 0) {
                    if (error != nullptr)
                        *error = file.errorString();
                    return QByteArray();
                }
                break;
            }
            got += n;
        }
        // Cuts off the part that was never filled, so that the decoders can recognise a short file
        // by its size.
        record.resize(got);
        return record;
    }
    if (error != nullptr)
        *error = file.errorString();
    return QByteArray();
}

bool WriteRecord(const QString& path, const QByteArray& record)
{
    const QString resolved = CaseInsensitivePath(path);
    if (resolved.isEmpty())
        return false;
    return SaveFileWhole(resolved, record);
}

} // namespace

GeneralSettings DefaultGeneralSettings()
{
    return GeneralSettings{};
}

// Red is the lowest byte of a colour, so 0x00800000 is a dark blue and 0x0000FFFF is yellow.
DisplaySettings DefaultDisplaySettings()
{
    DisplaySettings settings;
    settings.Navigation = {0x00FFFFFF, 0x00000000, QStringLiteral("DejaVu Sans"), 10, false, false};
    settings.Passage = {0x00FFFFFF, 0x00000000, QStringLiteral("DejaVu Serif"), 12, false, false};
    settings.Title = {0x00F0F0F0, 0x00800000, QStringLiteral("DejaVu Sans"), 12, true, false};
    settings.RightClickColor = 0x0000FFFF;
    return settings;
}

QByteArray EncodeGeneralSettings(const GeneralSettings& settings)
{
    QByteArray record;
    PutInt16(record, settings.LineBreaks ? -1 : 0);
    PutInt16(record, settings.SearchResults);
    return record;
}

// Three styles of 48 bytes and a colour of 4 make the 148 bytes of DisplayRecordSize.
QByteArray EncodeDisplaySettings(const DisplaySettings& settings)
{
    QByteArray record;
    PutStyle(record, settings.Navigation);
    PutStyle(record, settings.Passage);
    PutStyle(record, settings.Title);
    PutInt32(record, settings.RightClickColor);
    return record;
}

bool DecodeGeneralSettings(const QByteArray& record, GeneralSettings& settings)
{
    // The size is checked before the first assignment, so a refused record changes no field. Bytes
    // beyond the record size are ignored.
    if (record.size() < GeneralRecordSize)
        return false;
    settings.LineBreaks = GetInt16(record, 0) != 0;
    settings.SearchResults = GetInt16(record, 2);
    return true;
}

bool DecodeDisplaySettings(const QByteArray& record, DisplaySettings& settings)
{
    if (record.size() < DisplayRecordSize)
        return false;
    // The styles start at 0, 48 and 96, and the single colour at 144.
    settings.Navigation = GetStyle(record, 0);
    settings.Passage = GetStyle(record, DisplayStyleSize);
    settings.Title = GetStyle(record, 2 * DisplayStyleSize);
    settings.RightClickColor = GetInt32(record, 3 * DisplayStyleSize);
    return true;
}

bool CreateMissingRecordFile(const QString& path, QString* error)
{
    if (error != nullptr)
        error->clear();
    const QString resolved = CaseInsensitivePath(path);
    if (!resolved.isEmpty() && QFileInfo::exists(resolved))
        return true;
    // Only a name that nothing stands at is created (a link that leads
    // nowhere is left alone as well).
    QFile file(resolved);
    // NewOnly makes the open fail if the file has appeared since the check above, so content
    // written by another program is not cut to nothing.
    if (!resolved.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.close();
        return true;
    }
    if (error != nullptr)
        *error = resolved.isEmpty() ? NameLeavesFolderReason() : file.errorString();
    return false;
}

// 0x00FFFFFF passes the first test and 0x80000005 the second. 0x80000019 fails because its low
// byte is 25, and 0x01FFFFFF fails both. The unsigned copy is needed because system colours are
// negative as qint32.
bool IsStoredColor(qint32 value)
{
    const auto bits = static_cast<quint32>(value);
    if ((bits & 0xFF000000u) == 0)
        return true;
    return (bits & 0xFFFFFF00u) == 0x80000000u && (bits & 0xFFu) <= 24;
}

QStringList RepairGeneralSettings(GeneralSettings& settings)
{
    QStringList replaced;
    // A stored 0 or -32768 becomes 1000. The old value goes into the list first, since the next
    // line overwrites it.
    if (settings.SearchResults < MinimumSearchResults) { // the type holds no more than the maximum
        replaced.append(QCoreApplication::translate("Settings", "the search limit %1").arg(settings.SearchResults));
        settings.SearchResults = DefaultGeneralSettings().SearchResults;
    }
    return replaced;
}

QStringList RepairDisplaySettings(DisplaySettings& settings)
{
    const DisplaySettings defaults = DefaultDisplaySettings();
    QStringList replaced;
    // The cast to unsigned prints a negative number as its bit pattern, always with eight digits:
    // 255 gives 0x000000FF.
    const auto hex = [](qint32 value) {
        return QStringLiteral("0x")
               + QString::number(static_cast<quint32>(value), 16).rightJustified(8, u'0').toUpper();
    };
    // Style is a reference into the caller's settings, so assigning through the table repairs them
    // directly. QT_TRANSLATE_NOOP only marks the texts for translation; translate looks them up in
    // the loop below.
    const struct {
        DisplayStyle& Style;
        const DisplayStyle& Default;
        const char* Name;
    } styles[] = {
        {settings.Navigation, defaults.Navigation, QT_TRANSLATE_NOOP("Settings", "the list colours %1, %2")},
        {settings.Passage, defaults.Passage, QT_TRANSLATE_NOOP("Settings", "the passage colours %1, %2")},
        {settings.Title, defaults.Title, QT_TRANSLATE_NOOP("Settings", "the title colours %1, %2")},
    };
    for (const auto& style : styles) {
        if (IsStoredColor(style.Style.BackColor) && IsStoredColor(style.Style.ForeColor))
            continue;
        // The message must be built before the colours are replaced, because it shows the old
        // ones.
        replaced.append(QCoreApplication::translate("Settings", style.Name)
                            .arg(hex(style.Style.BackColor), hex(style.Style.ForeColor)));
        // One bad colour replaces both, so a default black text does not end up on a stored black
        // background.
        style.Style.BackColor = style.Default.BackColor;
        style.Style.ForeColor = style.Default.ForeColor;
    }
    if (!IsStoredColor(settings.RightClickColor)) {
        replaced.append(
            QCoreApplication::translate("Settings", "the right-click colour %1").arg(hex(settings.RightClickColor)));
        settings.RightClickColor = defaults.RightClickColor;
    }
    return replaced;
}

GeneralSettings ReadGeneralSettings(const QString& path, QString* error, QStringList* outOfRange)
{
    if (error != nullptr)
        error->clear();
    GeneralSettings settings = DefaultGeneralSettings();
    // The decoder's result can be ignored: when it refuses the record, the settings remain the
    // defaults set above.
    DecodeGeneralSettings(ReadRecord(path, GeneralRecordSize, error), settings);
    const QStringList replaced = RepairGeneralSettings(settings);
    if (outOfRange != nullptr)
        *outOfRange = replaced;
    return settings;
}

DisplaySettings ReadDisplaySettings(const QString& path, QString* error, QStringList* outOfRange)
{
    if (error != nullptr)
        error->clear();
    DisplaySettings settings = DefaultDisplaySettings();
    // The whole record or none of it is used: a file of 147 bytes gives every default, not two
    // styles from the file and the rest from here.
    DecodeDisplaySettings(ReadRecord(path, DisplayRecordSize, error), settings);
    const QStringList replaced = RepairDisplaySettings(settings);
    if (outOfRange != nullptr)
        *outOfRange = replaced;
    return settings;
}

// The values are written as given; the range checks run when a file is read.
bool WriteGeneralSettings(const QString& path, const GeneralSettings& settings)
{
    return WriteRecord(path, EncodeGeneralSettings(settings));
}

bool WriteDisplaySettings(const QString& path, const DisplaySettings& settings)
{
    return WriteRecord(path, EncodeDisplaySettings(settings));
}
