#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The seam between the chooser dialogs and the tests. The Program owns one;
// each chooser is given it. In automatic mode no dialog is shown: the next
// queued answer of the chooser's kind is taken (none queued means the user
// cancelled), and each request is recorded with what it offered.
class ChooserAnswers {
public:
    struct Font {
        QString Name;
        int Size = 10;
        bool Bold = false;
        bool Italic = false;
    };
    struct File {
        QString Path;
        int FilterIndex = 0; // 0: keep the filter offered first
    };
    struct Request {
        QString Kind; // "color", "font", "save"
        QString Title;
        QStringList Offered; // what the chooser offered: colour, font, or filters
    };

    void SetAutomatic(bool automatic) { m_automatic = automatic; }
    bool Automatic() const { return m_automatic; }

    // std::nullopt: the user cancels.
    void QueueColor(std::optional<qint32> bgr) { m_colors.append(bgr); }
    void QueueFont(std::optional<Font> font) { m_fonts.append(std::move(font)); }
    void QueueFile(std::optional<File> file) { m_files.append(std::move(file)); }

    std::optional<qint32> NextColor(const Request& request);
    std::optional<Font> NextFont(const Request& request);
    std::optional<File> NextFile(const Request& request);

    const QList<Request>& Requests() const { return m_requests; }

private:
    template <typename T>
    std::optional<T> Next(QList<std::optional<T>>& queue, const Request& request);

    bool m_automatic = false;
    QList<std::optional<qint32>> m_colors;
    QList<std::optional<Font>> m_fonts;
    QList<std::optional<File>> m_files;
    QList<Request> m_requests;
};
