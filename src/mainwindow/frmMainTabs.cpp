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

// The commentary's folder, whose name is also its tab's caption.
const QString CommentaryFolder = QStringLiteral("ORV");

} // namespace

void frmMain::ShowTabBox(int tab)
{
    rtfPassage->setVisible(tab != CommentaryTab && tab != NotesTab);
    rtfORV->setVisible(tab == CommentaryTab);
    rtfNotes->setVisible(tab == NotesTab);
    frmNotesCommands->setVisible(tab == NotesTab);
}

void frmMain::SSTab1_Click(int previousTab)
{
    Program& program = m_program;
    const int current = SSTab1Tabs->currentIndex();

    // Leaving a tab.
    if (previousTab != current && previousTab == NotesTab) {
        if (!ConfirmUnsavedNotes(NotesLeaving::SwitchingTabs)) {
            // The user stays with the notes (Cancel, or they could not be
            // saved): the tab strip goes back to them and nothing else changes.
            const QSignalBlocker quiet(SSTab1Tabs);
            SSTab1Tabs->setCurrentIndex(previousTab);
            m_previousTab = previousTab;
            return;
        }
        lblTitle->setText(m_savedTitle);
    } else if (previousTab != current && previousTab == CommentaryTab) {
        lblTitle->setText(m_savedTitle);
    }

    if (current == CommentaryTab) {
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
                ReadTranslationInfo(program.Folder(), CommentaryFolder, info) && !TrimSpaces(info.Name).isEmpty();
            rtfORV->SetText((named ? TrimSpaces(info.Name) : tr("Orlavin's Commentary ")) + CrLf + text);
        }
        lblTitle->setText(tr("Commentary For: %1").arg(commentary.Standard()));
        ShowTabBox(current);
        rtfORV->raise();
    } else if (current == NotesTab) {
        m_savedTitle = lblTitle->text();
        QCoreApplication::processEvents();
        if (SSTab1Tabs->currentIndex() != current)
            return; // another tab was chosen meanwhile, and filled
        const clsBible& bible = program.Bible();
        lblTitle->setText(tr("Notes For: %1").arg(m_notes->Read(bible.CurrentBook(), bible.CurrentChapter())));
        ShowTabBox(current);
        rtfNotes->raise();
        frmNotesCommands->raise();
        m_notes->ReportUnreadable();
    } else {
        ShowTabBox(current);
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
    DropMarksBeforeText();
    rtfPassage->document()->clear();
    rtfPassage->setCurrentCharFormat(QTextCharFormat());
    m_passageInBox = false;
}

void frmMain::ShowPlainText(const QString& text)
{
    ResetPassageBox();
    rtfPassage->SetText(text);
}
