#pragma once

#include "bible/FileProblem.h"
#include "bible/MessageSink.h"
#include "bible/ReferenceGrammar.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <iosfwd>
#include <optional>

#include <gtest/gtest.h>

#include <sys/resource.h>

// The fixture folder of the tests (tests/fixtures).
QString FixturePath(const QString& relative = QString());
// The bytes of a fixture file (a test failure when it cannot be read).
QByteArray FixtureBytes(const QString& relative);
// Strings in test failure messages as quoted text.
void PrintTo(const QString& text, std::ostream* out);
// A reader's file problem in test failure messages: its kind, path and reason.
void PrintTo(const FileProblem& problem, std::ostream* out);
void PrintTo(FileProblem::Kind kind, std::ostream* out);
void PrintTo(const ReferenceItem& item, std::ostream* out);
// What kind of problem a reader reported; nothing when it read the file.
std::optional<FileProblem::Kind> ProblemKind(const std::optional<FileProblem>& problem);

// A temporary folder that is removed when the object goes away.
class TempFolder {
public:
    TempFolder();
    QString Path(const QString& relative = QString()) const;
    // Writes `bytes` to the file (creating its folders).
    void Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;
    // Copies a fixture folder (recursively) into this folder under `as`.
    void CopyFixture(const QString& fixture, const QString& as) const;
    // Copies any folder (recursively) into this folder under `as`.
    void CopyFolder(const QString& source, const QString& as) const;

private:
    QTemporaryDir m_dir;
};

// Puts at `path` a file that opens but whose first read fails (EIO), for
// root too: a symbolic link to /proc/self/mem, whose offset 0 is never mapped.
// False when the link cannot be made.
bool MakeUnreadable(const QString& path);

// A file at `path` whose reads give `head` and then fail (EIO), as a damaged
// disk does in the middle of a file: `path` becomes a symbolic link to the one
// file of a tiny FUSE file system, served by a child process for as long as
// the object lives (its size claims 64 KiB more than `head`). The file system
// is read-only: it refuses every change (creating the temporary file of a
// save, writing, renaming) and counts the attempts. Needs root, for the
// mount; Made() is false where it could not be made (skip the test then).
class UnreadableAfter {
public:
    UnreadableAfter(const QString& path, const QByteArray& head);
    ~UnreadableAfter();
    UnreadableAfter(const UnreadableAfter&) = delete;
    UnreadableAfter& operator=(const UnreadableAfter&) = delete;
    bool Made() const { return m_made; }
    // How many changes were asked for so far (0: nothing tried to write).
    int WriteAttempts() const { return m_attempts != nullptr ? *m_attempts : 0; }

private:
    QTemporaryDir m_mountPoint;
    volatile int* m_attempts = nullptr; // shared with the server
    QByteArray m_mountPath;
    int m_server = -1;
    bool m_mounted = false;
    bool m_made = false;
};

// Records every message an engine shows.
class RecordingSink : public MessageSink {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    QStringList Messages;
};

// A program run to its end: exit code (-1 when it crashed or hung) and output.
struct ProcessRun {
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
};
// Runs `program` with `arguments` (environment: this process's, without
// QUORVANE_HOME, plus `changes`), waiting at most 60 seconds.
ProcessRun RunProcess(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& changes = QProcessEnvironment());

// The program folder with the imported library (build/quorvane, or the
// folder named by QUORVANE_LIBRARY).
QString LibraryFolder();

// Tests over the imported library: skipped when it is absent, except under
// CI, which always builds it.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    static QString Library() { return LibraryFolder(); }
};

// Makes writes past `bytes` fail with "File too large" for as long as it
// lives (a full disk, as far as a writer can tell); this stops root too,
// where file permissions would not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};

// Writes an imported commentary's folder, `folder` (such as
// "home/commentaries/Notes"), into `dir`: its bible.dat naming it `title`,
// an Old Testament map of the one book `book` with `chapters`, an empty New
// Testament map, and the book file.
void WriteCommentaryFolder(const TempFolder& dir, const QString& folder, const QByteArray& title, const QString& book,
                           int chapters, const QByteArray& bookFile);
