// Verse highlights in the passage box: the colours of the context menu and
// the References items, and the highlights drawn behind the verses shown.
// They are the box's back marks, painted beneath the text, the selection and
// the search marks: the text, Copy, Save, the notes and printing never see
// them.
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "bible/ReferenceGrammar.h"
#include "bible/StandardBooks.h"
#include "highlights/VerseHighlights.h"
#include "highlights/gui/frmHighlights.h"
#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"

#include <QHash>
#include <QSet>
#include <QTextCursor>

#include <utility>

namespace {

// The books of the translation shown: the keys its headings are found by,
// and the standard name of each (by its place in the canon).
struct PassageBooks {
    QSet<QString> Keys;
    QHash<QString, QString> Standard; // by the translation's key

    explicit PassageBooks(const clsBible& bible)
    {
        const QStringList standard = StandardBooksOf(bible);
        Keys.reserve(bible.BooksCount());
        Standard.reserve(bible.BooksCount());
        for (int n = 1; n <= bible.BooksCount(); ++n) {
            const QString key = BookKey(bible.Book(n));
            Keys.insert(key);
            Standard.insert(key, standard.at(n));
        }
    }
    // The standard name of a book as a heading writes it.
    QString StandardOf(const QString& book) const
    {
        const QString key = BookKey(book);
        return Standard.value(key, key);
    }
};

} // namespace

QList<PassageVerse> frmMain::SelectedVerses() const
{
    if (!m_passageInBox)
        return {};
    const clsBible& bible = m_program.Bible();
    const int start = rtfPassage->SelStart();
    const int end = start + rtfPassage->SelLength();
    QList<PassageVerse> chosen;
    for (const PassageVerse& verse :
         PassageVerses(rtfPassage->Text(), PassageBooks(bible).Keys, bible.CurrentBook(), bible.CurrentChapter())) {
        const qsizetype verseEnd = verse.Start + verse.Length;
        const bool touched =
            start == end ? (start >= verse.Start && start <= verseEnd) : (verse.Start < end && start < verseEnd);
        if (touched)
            chosen.append(verse);
    }
    return chosen;
}

void frmMain::mnuRightclickHighlight_Click(HighlightColour colour)
{
    RestorePickedColor();
    const QList<PassageVerse> verses = SelectedVerses();
    if (verses.isEmpty())
        return;
    // Written with the book's standard name, whatever this translation calls it.
    const PassageBooks books(m_program.Bible());
    QList<Highlight> changed;
    changed.reserve(verses.size());
    for (const PassageVerse& verse : verses)
        changed.append(Highlight{books.StandardOf(verse.Book), verse.Chapter, verse.Verse, colour});
    const HighlightWriteResult written = m_program.Highlights().Change(changed, colour);
    if (!written) {
        m_program.Messages().Show(this, written.Message, MsgBox::Icon::Critical);
        return;
    }
    if (!written.Notice.isEmpty())
        m_program.Messages().Show(this, written.Notice, MsgBox::Icon::Exclamation);
    DrawVerseHighlights();
    m_program.HighlightsChanged();
}

void frmMain::mnuReferencesHighlightAgain_Click()
{
    mnuRightclickHighlight_Click(m_program.Highlights().LastColour());
}

void frmMain::mnuReferencesHighlights_Click()
{
    frmHighlights& window = m_program.HighlightsWindow();
    window.LoadHighlights();
    window.show();
    window.raise();
    window.activateWindow();
}

void frmMain::DrawVerseHighlights()
{
    QList<RichTextBox::BackMark> marks;
    const bool hadVerseMarks = !m_verseMarks.isEmpty();
    m_verseMarks.clear();
    if (m_passageInBox) {
        VerseHighlights& highlights = m_program.Highlights();
        const QString told = highlights.Refresh();
        if (!told.isEmpty())
            m_program.Messages().Show(this, told, MsgBox::Icon::Critical);
        if (!highlights.IsEmpty()) {
            const clsBible& bible = m_program.Bible();
            const PassageBooks books(bible);
            // The chapter's colours, looked up once per heading.
            QString book;
            int chapter = -1;
            const QList<HighlightColour>* colours = nullptr;
            for (const PassageVerse& verse :
                 PassageVerses(rtfPassage->Text(), books.Keys, bible.CurrentBook(), bible.CurrentChapter())) {
                if (verse.Chapter != chapter || verse.Book != book) {
                    book = verse.Book;
                    chapter = verse.Chapter;
                    colours = highlights.ChapterColours(books.StandardOf(book), chapter);
                }
                const HighlightColour colour =
                    colours == nullptr ? HighlightColour::None : colours->value(verse.Verse, HighlightColour::None);
                if (colour != HighlightColour::None)
                    marks.append({static_cast<int>(verse.Start), static_cast<int>(verse.Length),
                                  QColor::fromRgb(HighlightColourRgb(colour))});
            }
        }
    }
    // The tints are light: a dark text reads on them as it is; a light one
    // is drawn again in black over them.
    if (IsLightColor(ColorFromBgr(m_program.Settings.Display.Passage.ForeColor))) {
        QTextCharFormat format;
        format.setForeground(QColor(Qt::black));
        for (const RichTextBox::BackMark& mark : std::as_const(marks)) {
            QTextCursor cursor(rtfPassage->document());
            cursor.setPosition(mark.Start);
            cursor.setPosition(mark.Start + mark.Length, QTextCursor::KeepAnchor);
            format.setBackground(mark.Color);
            m_verseMarks.append({cursor, format});
        }
        marks.clear();
    }
    rtfPassage->SetBackMarks(std::move(marks));
    if (hadVerseMarks || !m_verseMarks.isEmpty())
        DrawMarks();
}
