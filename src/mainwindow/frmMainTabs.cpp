// The tab control of the main window: the tab switch (the commentary read
// into its tab, the notes panel's notes into theirs, unsaved notes asked
// about before they leave the screen) and the passage tab brought to the
// front for whatever is shown next.
#include "app/Program.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

const QString CommentaryCaption = QStringLiteral("ORV");
const QString NotesCaption = QStringLiteral("Notes");

const QString CommentaryHeading = QStringLiteral("Orlavin's Commentary ");

} // namespace

void frmMain::ShowTabBox(const QString& caption)
{
    rtfPassage->setVisible(caption != CommentaryCaption && caption != NotesCaption);
    rtfORV->setVisible(caption == CommentaryCaption);
    rtfNotes->setVisible(caption == NotesCaption);
    frmNotesCommands->setVisible(caption == NotesCaption);
}

void frmMain::SSTab1_Click(int previousTab)
{
    Program& program = m_program;
    const QString previous = SSTab1Tabs->tabText(previousTab);
    const int current = SSTab1Tabs->currentIndex();
    const QString caption = SSTab1Tabs->tabText(current);

    // Leaving a tab.
    if (previousTab != current && previous == NotesCaption) {
        if (!ConfirmUnsavedNotes(NotesLeaving::SwitchingTabs)) {
            // The user stays with the notes (Cancel, or they could not be
            // saved): the tab strip goes back to them and nothing else changes.
            const QSignalBlocker quiet(SSTab1Tabs);
            SSTab1Tabs->setCurrentIndex(previousTab);
            m_previousTab = previousTab;
            return;
        }
        lblTitle->setText(m_savedTitle);
    } else if (previousTab != current && previous == CommentaryCaption) {
        lblTitle->setText(m_savedTitle);
    }

    if (caption == CommentaryCaption) {
        clsBible& commentary = program.CommentaryBible();
        commentary.SetVersionPath(program.Folder() + QStringLiteral("\\orv"));
        m_savedTitle = lblTitle->text();
        QCoreApplication::processEvents();
        if (SSTab1Tabs->currentIndex() != current)
            return; // another tab was chosen meanwhile, and filled
        clsBible& bible = program.Bible();
        if (commentary.CurrentBook() != bible.CurrentBook() || commentary.CurrentChapter() != bible.CurrentChapter()) {
            QString text;
            try {
                text = commentary.passage(bible.CurrentBook(), bible.CurrentChapter(), 0, 0, 0);
            } catch (const RuntimeError&) {
                // No commentary on this book: the title and an empty text.
                text.clear();
            }
            // The commentary's own name line, when its folder has one, says
            // whose text it is.
            TranslationInfo info;
            const bool named =
                ReadTranslationInfo(program.Folder(), CommentaryCaption, info) && !TrimSpaces(info.Name).isEmpty();
            rtfORV->SetText((named ? TrimSpaces(info.Name) : CommentaryHeading) + CrLf + text);
        }
        lblTitle->setText(QStringLiteral("Commentary For: ") + commentary.Standard());
        ShowTabBox(caption);
        rtfORV->raise();
    } else if (caption == NotesCaption) {
        m_savedTitle = lblTitle->text();
        QCoreApplication::processEvents();
        if (SSTab1Tabs->currentIndex() != current)
            return; // another tab was chosen meanwhile, and filled
        const clsBible& bible = program.Bible();
        lblTitle->setText(QStringLiteral("Notes For: ") + m_notes->Read(bible.CurrentBook(), bible.CurrentChapter()));
        ShowTabBox(caption);
        rtfNotes->raise();
        frmNotesCommands->raise();
        m_notes->ReportUnreadable();
    } else {
        ShowTabBox(caption);
        rtfPassage->raise();
    }
}

bool frmMain::ShowPassageTab()
{
    if (!ConfirmUnsavedNotes(NotesLeaving::OtherPassage))
        return false;
    SSTab1Tabs->setCurrentIndex(0);
    if (SSTab1Tabs->currentIndex() != 0)
        return false;
    ResetPassageBox();
    return true;
}

void frmMain::ResetPassageBox()
{
    // Emptied with the formats of what it held (the units table's headings,
    // a passage's red heading), so that plain text put in next shows in the
    // passage style: the box's base font and text colour.
    rtfPassage->document()->clear();
    rtfPassage->setCurrentCharFormat(QTextCharFormat());
    m_passageInBox = false;
}

void frmMain::ShowPlainText(const QString& text)
{
    ResetPassageBox();
    rtfPassage->SetText(text);
}
