#pragma once

#include "bible/RuntimeError.h"
#include "library/StudyListFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class clsBible;

// One topic of topics.dat: its name and its references field, standard
// references separated by ";" ("Gen 1:27;Matt 19:4").
struct Topic {
    QString Name;
    QString References;
    bool operator==(const Topic&) const = default;
};

// The passage of a topic as the engine gives it: the text of every reference
// in order, and the first engine error met on the way (a book file missing
// or unreadable; that reference gives no text, the others still do).
struct TopicPassage {
    QString Text;
    std::optional<RuntimeError> Error;
};

// The topics of a list in file order, held as the lines of the file's bytes
// (kept whole): a topic is decoded only when it is asked for.
class TopicLines {
public:
    qsizetype size() const { return m_starts.isEmpty() ? 0 : m_starts.size() - 1; }
    bool isEmpty() const { return size() == 0; }
    // Topic i, decoded (its line decoded as a whole, see DecodeRecordLine).
    Topic at(qsizetype i) const;
    Topic first() const { return at(0); }
    Topic last() const { return at(size() - 1); }
    // The name of topic i alone, decoded as its line is.
    QString NameAt(qsizetype i) const;
    // The bytes of topic i's line, without its line end.
    QByteArrayView LineAt(qsizetype i) const;

private:
    friend class TopicList;
    QByteArray m_bytes;
    // where each line begins, then the place after the last line's line
    // feed (the size + 1 when it has none): line i ends at m_starts[i + 1] - 1
    QList<qsizetype> m_starts;
};

// The topics of topics.dat (Nave's Topical Bible), read in one pass: the
// title (line 1) and one topic a line ("name|references"; fields past the
// second are ignored, a line without a "|" is a topic without references).
// A file that is missing or cannot be read to its end gives no topics.
class TopicList {
public:
    static TopicList Read(const QString& path);
    static TopicList FromBytes(const QByteArray& bytes);

    std::optional<FileProblem> Problem; // nothing when the file was read
    QString Title;
    TopicLines Topics; // in file order

    // The names, in file order, every one decoded.
    QStringList Names() const;
    // The topics whose names hold every word of the query (the rule of
    // SearchNames); nothing at all (no search) for a query of spaces. An
    // ASCII name is compared as bytes, any other decoded to be compared.
    std::optional<QList<int>> Search(const QString& query) const;
    // The first topic whose name is `name`, compared without regard to case;
    // -1 when none is.
    int Find(const QString& name) const;

    // The title line of a shown topic: name + " - " + the whole references
    // field.
    static QString TitleOf(const Topic& topic);
    // The references field cut at every ";" (n separators give n + 1 pieces,
    // untrimmed).
    static QStringList PiecesOf(const QString& references);
    // The text that `bible` gives for every piece of the field, one after the
    // other. A piece the engine cannot resolve gives no text; one whose book
    // file is missing or unreadable neither, and the first such error is
    // returned with the text.
    static TopicPassage PassageOf(clsBible& bible, const QString& references);

    // The command line's lookups, straight over the bytes of the file at
    // `path`: only the names compared and the topics given are decoded, and
    // no list is built. The same results as Read followed by Search or Find.
    struct FileLookup {
        std::optional<FileProblem> Problem; // nothing when the file was read
        std::optional<QList<Topic>> Found;  // nothing for a query of spaces
    };
    // The topics that Search finds, in file order.
    static FileLookup SearchFile(const QString& path, const QString& query);
    // The topic that Find finds, or none.
    static FileLookup FindInFile(const QString& path, const QString& name);

private:
    static TopicList FromRead(const StudyListBytes& read);
};
