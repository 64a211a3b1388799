#pragma once

#include <QString>

#include <optional>

class TextLineReader;

// A data file that cannot be used: what is wrong with it, which file, and the
// system's reason. Readers give one (as an empty std::optional when the file
// was read); the windows and the command line turn it into their messages
// with the builders below, so every study file is reported in the same words.
struct FileProblem {
    enum class Kind {
        Missing,    // no such file (or a folder of that name)
        Unreadable, // the file is there but could not be opened or read to its end
        Damaged,    // read, but what it holds cannot be right (shorter than its index, ...)
    };
    Kind What = Kind::Missing;
    // The path as the reader was given it (the messages show it as it is on
    // disk).
    QString Path;
    // Why (the system's text); "No such file" for a missing file.
    QString Reason;

    static FileProblem Missing(const QString& path);
    static FileProblem Unreadable(const QString& path, const QString& reason);
    static FileProblem Damaged(const QString& path, const QString& reason);

    friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

// What went wrong with the file a TextLineReader opened (or tried to open) at
// `path`: its open or a read failed. Nothing while neither did.
std::optional<FileProblem> ProblemOf(const TextLineReader& reader, const QString& path);

// "NAME is missing", "NAME cannot be read (reason)" or "NAME is damaged
// (reason)", NAME being `shownName`
// or, when that is empty, the path as the user knows it. Either names the
// file as it is on disk when it is there under another letter case
// (DisplayPathOnDisk; in `shownName`, the file's name as written is given the
// disk's case). The command line says this.
QString FileProblemText(const FileProblem& problem, const QString& shownName = QString());

// What a study window says when its file cannot be used: FileProblemText,
// ".  Feature will be disabled.", CR LF, "Reinstall the program to restore
// it".
QString FeatureDisabledMessage(const FileProblem& problem, const QString& shownName = QString());
