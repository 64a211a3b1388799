#include "settings/OptionsSettings.h"

#include "bible/TextFile.h"
#include "platform/CaseInsensitivePath.h"
#include "settings/WindowIni.h"
#include "settings/clsIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <vector>

std::optional<qint16> ParseSearchLimit(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int value = digits.toInt();
    if (value < MinimumSearchResults || value > MaximumSearchResults)
        return std::nullopt;
    return static_cast<qint16>(value);
}

namespace {

// A file as it was before the save, to put it back when a later write fails.
class FileSnapshot {
public:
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

} // namespace

bool SaveOptions(clsIni& ini, const QString& generalPath, const QString& displayPath, const OptionsChoice& choice,
                 QString* error)
{
    const FileSnapshot iniBefore(ini.FileName());
    const FileSnapshot generalBefore(generalPath);
    const FileSnapshot displayBefore(displayPath);
    std::vector<const FileSnapshot*> written;

    const auto fail = [&](const QString& path, const QString& reason) {
        for (auto it = written.rbegin(); it != written.rend(); ++it)
            (*it)->Restore();
        if (error != nullptr) {
            *error = QStringLiteral("The settings could not be saved: %1 could not be written%2. Nothing was "
                                    "changed.")
                         .arg(NameOf(path), reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
        }
        return false;
    };
    const auto writeRecord = [](const QString& path, const QByteArray& record, QString* reason) {
        const QString resolved = CaseInsensitivePath(path);
        if (resolved.isEmpty()) {
            *reason = QStringLiteral("the name leaves its folder");
            return false;
        }
        return SaveFileWhole(resolved, record, reason);
    };

    QString reason;
    if (!WindowIni::Write(ini, WindowIni::RememberWindowSetting, choice.RememberWindowSetting))
        return fail(ini.FileName(), QString());
    written.push_back(&iniBefore);

    if (!writeRecord(generalPath, EncodeGeneralSettings(choice.General), &reason))
        return fail(generalPath, reason);
    written.push_back(&generalBefore);

    if (!WindowIni::Write(ini, WindowIni::AutoLoad, choice.AutoLoad))
        return fail(ini.FileName(), QString());
    if (choice.Version && !WindowIni::Write(ini, WindowIni::Version, *choice.Version))
        return fail(ini.FileName(), QString());

    if (!writeRecord(displayPath, EncodeDisplaySettings(choice.Display), &reason))
        return fail(displayPath, reason);

    if (error != nullptr)
        error->clear();
    return true;
}
