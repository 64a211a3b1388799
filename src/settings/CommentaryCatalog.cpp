/*
 * Finds the commentary folders below the program folder, picks one by its saved name and reads a
 * chapter of it as display text. ListCommentaries builds the list that FindCommentary and
 * ChosenCommentary return positions in, and one entry of that list goes to ReadCommentaryChapter.
 * That function points the caller's engine at the commentary's folder and leaves it there, so a
 * caller that needs the engine for another text must set its path again.
 */
#include "settings/CommentaryCatalog.h"

#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString OrvFolder = QStringLiteral("ORV");

} // namespace

QList<CommentaryInfo> ListCommentaries(const QString& programFolder)
{
    QList<CommentaryInfo> found;
    TranslationInfo info;
    const bool orvNamed = ReadTranslationInfo(programFolder, OrvFolder, info);
    // ORV is listed even when no name line can be read, provided its Genesis file exists. Its
    // Title then stays empty, which makes ReadCommentaryChapter use the built-in title.
    if (orvNamed || FileExists(JoinPath(programFolder, QStringLiteral("ORV\\Oldtest\\genesis.dat"))))
        found.append({OrvFolder, OrvFolder, orvNamed ? TrimSpaces(info.Name) : QString()});
    const QString parent = CaseInsensitivePath(JoinPath(programFolder, CommentariesFolder, QStringLiteral("/")));
    if (parent.isEmpty())
        return found;
    const QStringList entries =
        QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        // On Windows a leading dot does not hide a folder, so QDir can list names such as ".cache"
        // there.
        if (entry.startsWith(QLatin1Char('.')))
            continue;
        const QString folder = CommentariesFolder + QLatin1Char('\\') + entry;
        if (ReadTranslationInfo(programFolder, folder, info))
            found.append({entry, folder, TrimSpaces(info.Name)});
    }
    return found;
}

qsizetype FindCommentary(const QList<CommentaryInfo>& commentaries, const QString& name)
{
    for (qsizetype i = 0; i < commentaries.size(); ++i) {
        if (commentaries.at(i).Name.compare(TrimSpaces(name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype ChosenCommentary(const QList<CommentaryInfo>& commentaries, const QString& saved)
{
    const qsizetype named = FindCommentary(commentaries, saved);
    if (named >= 0)
        return named;
    // An unknown or empty saved name falls back to position 0, which is ORV whenever ORV is
    // listed.
    return commentaries.isEmpty() ? -1 : 0;
}

CommentaryChapter ReadCommentaryChapter(clsBible& engine, const QString& programFolder,
                                        const CommentaryInfo& commentary, const QString& book, int chapter)
{
    engine.SetVersionPath(programFolder + QLatin1Char('\\') + commentary.Folder);
    // The commentary's own name line, when its folder has one, says whose
    // text it is.
    const QString title =
        commentary.Title.isEmpty() ? QCoreApplication::translate("frmMain", "Orlavin's Commentary ") : commentary.Title;
    CommentaryChapter result;
    result.Reference = StandardReference(TrimSpaces(book).toUpper(), chapter, 0, chapter, 0);
    bool hasBook = false;
    for (int i = 1; i <= engine.BooksCount(); ++i) {
        // A chapter outside the book's range counts as a missing book, so passage is not called
        // for it: with 50 chapters, chapter 51 goes straight to the "has no entry" text.
        if (engine.Book(i).compare(TrimSpaces(book), Qt::CaseInsensitive) == 0)
            hasBook = chapter >= 1 && chapter <= engine.Chapters(i);
    }
    QString text;
    if (hasBook) {
        // Whether the chapter holds an entry: its text without the heading.
        const bool headings = engine.InTextReference();
        // With the heading on, an empty chapter would still give text and look like an entry. The
        // caller's setting is put back on both the normal and the exception path.
        engine.SetInTextReference(false);
        try {
            text = engine.passage(book, chapter, 0, 0, 0);
        } catch (const RuntimeError& error) {
            engine.SetInTextReference(headings);
            // a book the map lists without its file: no entry on it
            if (error.Number() != ErrorNumber::FileNotFound)
                throw;
            text.clear();
        }
        engine.SetInTextReference(headings);
        // Separators and spaces alone do not make an entry.
        result.Found = !TrimSpaces(QString(text).remove(engine.Separator())).isEmpty();
        if (result.Found) {
            // The first read left the heading out, so a second one is needed when the caller wants
            // headings.
            if (headings)
                text = engine.passage(book, chapter, 0, 0, 0);
            // The engine's own form, taken after the read, replaces the reference built at the
            // top, which remains for a chapter with no entry.
            result.Reference = engine.Standard();
        }
    }
    if (!result.Found) {
        text = QCoreApplication::translate("CommentaryCatalog", "%1 has no entry on %2.")
                   .arg(TrimSpaces(title), result.Reference);
    }
    result.Text = title + CrLf + text;
    return result;
}
