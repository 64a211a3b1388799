/*
 * Parses the typed search limit and saves the changes of the options dialog to window.ini and two
 * record files as one unit. SaveOptions takes a snapshot of all three files, merges the dialog's
 * changes with the values the files hold now, and then writes file by file. When a write fails,
 * the files already written are restored from last to first. The snapshots must come before the
 * first write, because they are the undo copies and, for the record files, also the source of the
 * current values.
 */
#include "settings/OptionsSettings.h"

#include "bible/TextFile.h"
#include "platform/CaseInsensitivePath.h"
#include "settings/WindowIni.h"
#include "settings/clsIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

std::optional<qint16> ParseSearchLimit(const QString& text)
{
    const QString digits = text.trimmed();
    // Five digits keep toInt far from overflow: "99999" still converts and is then refused by the
    // range check. Leading zeros count as digits, so "00100" gives 100 but "000100" is refused.
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    // The comparison with '0' to '9' refuses signs, decimal points and the digits of other
    // scripts, which QChar::isDigit would accept.
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int value = digits.toInt();
    if (value < MinimumSearchResults || value > MaximumSearchResults)
        return std::nullopt;
    // The range check makes this cast lossless, since the maximum of 32767 is also the largest
    // qint16.
    return static_cast<qint16>(value);
}

namespace {

// A file as it was before the save, to put it back when a later write fails.
class FileSnapshot {
public:
    // The snapshot ends in one of three states: missing (m_existed false), held in m_bytes, or
    // present but unreadable (m_readable false). Bytes and Restore both depend on telling these
    // apart.
    explicit FileSnapshot(const QString& path) : m_path(CaseInsensitivePath(path))
    {
        if (m_path.isEmpty() || !QFileInfo::exists(m_path))
            return; // missing: putting it back removes it
        m_existed = true;
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_readable = false;
            return;
        }
        m_bytes = file.readAll();
        // readAll cannot tell an error from the end: the size tells.
        if (file.error() != QFileDevice::NoError || m_bytes.size() != file.size())
            m_readable = false;
    }

    // The bytes the file held; none when it was missing or could not be read.
    std::optional<QByteArray> Bytes() const
    {
        if (!m_existed || !m_readable)
            return std::nullopt;
        return m_bytes;
    }

    // A file that was missing is removed again, and one that was read gets its old bytes back. An
    // unreadable file is left alone, because m_bytes may be empty or cut short and writing it
    // would destroy content.
    void Restore() const
    {
        if (m_path.isEmpty() || !m_readable)
            return;
        if (m_existed)
            SaveFileWhole(m_path, m_bytes);
        else
            QFile::remove(m_path);
    }

private:
    QString m_path;
    bool m_existed = false;
    bool m_readable = true;
    QByteArray m_bytes;
};

QString NameOf(const QString& path)
{
    return QDir::toNativeSeparators(DisplayPathOnDisk(path));
}

// The value saved: the one chosen when the dialog changed it, else the one
// the files hold now.
template <typename T>
T Merged(const T& chosen, const T& loaded, const T& now)
{
    // With 1000 loaded and 1000 chosen, a file that now holds 500 keeps 500. With 200 chosen, 200
    // wins whatever the file holds.
    return chosen == loaded ? now : chosen;
}

GeneralSettings Merged(const GeneralSettings& chosen, const GeneralSettings& loaded, const GeneralSettings& now)
{
    return {Merged(chosen.LineBreaks, loaded.LineBreaks, now.LineBreaks),
            Merged(chosen.SearchResults, loaded.SearchResults, now.SearchResults)};
}

// Merging field by field lets a font size changed in this dialog and a colour saved meanwhile by
// another window both survive.
DisplayStyle Merged(const DisplayStyle& chosen, const DisplayStyle& loaded, const DisplayStyle& now)
{
    return {Merged(chosen.BackColor, loaded.BackColor, now.BackColor),
            Merged(chosen.ForeColor, loaded.ForeColor, now.ForeColor),
            Merged(chosen.FontName, loaded.FontName, now.FontName),
            Merged(chosen.FontSize, loaded.FontSize, now.FontSize),
            Merged(chosen.FontBold, loaded.FontBold, now.FontBold),
            Merged(chosen.FontItalic, loaded.FontItalic, now.FontItalic)};
}

// The calls for the three styles pick the DisplayStyle overload above, which must stay declared
// before this one: the template needs ==, and DisplayStyle has none.
DisplaySettings Merged(const DisplaySettings& chosen, const DisplaySettings& loaded, const DisplaySettings& now)
{
    return {Merged(chosen.Navigation, loaded.Navigation, now.Navigation),
            Merged(chosen.Passage, loaded.Passage, now.Passage), Merged(chosen.Title, loaded.Title, now.Title),
            Merged(chosen.RightClickColor, loaded.RightClickColor, now.RightClickColor)};
}

// A field added to a settings struct must be added to its Same and its Merged. If Same misses it,
// a change to that field alone does not cause a write.
bool Same(const DisplayStyle& a, const DisplayStyle& b)
{
    return a.BackColor == b.BackColor && a.ForeColor == b.ForeColor && a.FontName == b.FontName
           && a.FontSize == b.FontSize && a.FontBold == b.FontBold && a.FontItalic == b.FontItalic;
}

bool Same(const GeneralSettings& a, const GeneralSettings& b)
{
    return a.LineBreaks == b.LineBreaks && a.SearchResults == b.SearchResults;
}

bool Same(const DisplaySettings& a, const DisplaySettings& b)
{
    return Same(a.Navigation, b.Navigation) && Same(a.Passage, b.Passage) && Same(a.Title, b.Title)
           && a.RightClickColor == b.RightClickColor;
}

// A record file's settings as it holds them now (out-of-range values
// replaced by their defaults); `fallback` when it is missing, short or
// could not be read.
template <typename Settings>
Settings RecordNow(const FileSnapshot& file, bool (*decode)(const QByteArray&, Settings&),
                   QStringList (*repair)(Settings&), const Settings& fallback)
{
    // Decoding works on a copy that starts as the fallback. The list that repair returns is
    // dropped here, so a damaged value is quietly replaced by its default and reaches the file if
    // the record is rewritten.
    const std::optional<QByteArray> bytes = file.Bytes();
    Settings now = fallback;
    if (!bytes || !decode(*bytes, now))
        return fallback;
    repair(now);
    return now;
}

} // namespace

bool SaveOptions(clsIni& ini, const QString& generalPath, const QString& displayPath, const OptionsChoice& loaded,
                 const OptionsChoice& chosen, OptionsChoice* saved, QString* error)
{
    const FileSnapshot iniBefore(ini.FileName());
    const FileSnapshot generalBefore(generalPath);
    const FileSnapshot displayBefore(displayPath);
    // Holds pointers to the three snapshots above, in the order their files were written. The
    // snapshots are locals declared earlier, so they outlive the list.
    std::vector<const FileSnapshot*> written;

    // Undoes the earlier writes, fills in the message and returns false, so that a failing step
    // can end with "return fail(...)". An empty reason selects the shorter message; the ini writes
    // pass none.
    const auto fail = [&](const QString& path, const QString& reason) {
        for (auto it = written.rbegin(); it != written.rend(); ++it)
            (*it)->Restore();
        if (error != nullptr) {
            *error = reason.isEmpty()
                         ? QCoreApplication::translate("OptionsSettings",
                                                       "The settings could not be saved: %1 could not be written. "
                                                       "Nothing was changed.")
                               .arg(NameOf(path))
                         : QCoreApplication::translate("OptionsSettings",
                                                       "The settings could not be saved: %1 could not be written "
                                                       "(%2). Nothing was changed.")
                               .arg(NameOf(path), reason);
        }
        return false;
    };
    const auto writeRecord = [](const QString& path, const QByteArray& record, QString* reason) {
        const QString resolved = CaseInsensitivePath(path);
        if (resolved.isEmpty()) {
            *reason = NameLeavesFolderReason();
            return false;
        }
        return SaveFileWhole(resolved, record, reason);
    };

    // What the files hold now, under what the dialog changed.
    OptionsChoice result = chosen;
    // An unchanged switch is read from the ini again, so the result reports the stored value and
    // not the one the dialog loaded.
    if (chosen.RememberWindowSetting == loaded.RememberWindowSetting)
        result.RememberWindowSetting = WindowIni::Read(ini, WindowIni::RememberWindowSetting);
    if (chosen.AutoLoad == loaded.AutoLoad)
        result.AutoLoad = WindowIni::Read(ini, WindowIni::AutoLoad);
    // Comparing optionals also covers a loaded choice with no version: none loaded and "ORV"
    // chosen counts as a change. No version chosen is never a change.
    const bool versionChanged = chosen.Version && chosen.Version != loaded.Version;
    if (!versionChanged)
        result.Version.reset();
    // This merge runs even when the dialog changed nothing in the record. The file is then not
    // rewritten, but the result still carries its current values to the caller.
    result.General = Merged(chosen.General, loaded.General,
                            RecordNow(generalBefore, &DecodeGeneralSettings, &RepairGeneralSettings, loaded.General));
    result.Display = Merged(chosen.Display, loaded.Display,
                            RecordNow(displayBefore, &DecodeDisplaySettings, &RepairDisplaySettings, loaded.Display));

    QString reason;
    if (chosen.RememberWindowSetting != loaded.RememberWindowSetting) {
        if (!WindowIni::Write(ini, WindowIni::RememberWindowSetting, chosen.RememberWindowSetting))
            return fail(ini.FileName(), QString());
        // Listed only after the write succeeded, so a failure in this first step has nothing to
        // restore.
        written.push_back(&iniBefore);
    }

    if (!Same(chosen.General, loaded.General)) {
        if (!writeRecord(generalPath, EncodeGeneralSettings(result.General), &reason))
            return fail(generalPath, reason);
        written.push_back(&generalBefore);
    }

    if (chosen.AutoLoad != loaded.AutoLoad || versionChanged) {
        // (two keys: a failure on the second puts the first back)
        if (std::find(written.begin(), written.end(), &iniBefore) == written.end())
            written.push_back(&iniBefore);
        if (chosen.AutoLoad != loaded.AutoLoad && !WindowIni::Write(ini, WindowIni::AutoLoad, chosen.AutoLoad))
            return fail(ini.FileName(), QString());
        // versionChanged is true only when chosen.Version holds a value, which makes the
        // dereference valid.
        if (versionChanged && !WindowIni::Write(ini, WindowIni::Version, *chosen.Version))
            return fail(ini.FileName(), QString());
    }

    // This is the last write, so displayBefore never needs to go into the list. A step added after
    // it that can fail would have to list it first.
    if (!Same(chosen.Display, loaded.Display)) {
        if (!writeRecord(displayPath, EncodeDisplaySettings(result.Display), &reason))
            return fail(displayPath, reason);
    }

    // Both outputs are set here only once every write has succeeded; after a failure the caller's
    // saved options stay as they were.
    if (saved != nullptr)
        *saved = result;
    if (error != nullptr)
        error->clear();
    return true;
}
