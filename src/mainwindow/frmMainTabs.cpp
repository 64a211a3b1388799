// The tab control of the main window: the tab switch (the commentary read
// into its tab, the notes panel's notes into theirs, unsaved notes asked
// about before they leave the screen) and the passage tab brought to the
// front for whatever is shown next.
#include "app/Program.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"
#include "settings/CommentaryCatalog.h"
#include "settings/WindowIni.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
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
        if (previousTab != current)
            m_savedTitle = lblTitle->text(); // (not the commentary's own, when another commentary is chosen)
        QCoreApplication::processEvents();
        if (SSTab1Tabs->currentIndex() != current)
            return; // another tab was chosen meanwhile, and filled
        const clsBible& bible = program.Bible();
        const QList<CommentaryInfo> commentaries = ListCommentaries(program.Folder());
        const qsizetype chosen = ChosenCommentary(commentaries, ChosenCommentaryName());
        const CommentaryInfo shown =
            chosen >= 0 ? commentaries.at(chosen) : CommentaryInfo{CommentaryFolder, CommentaryFolder, {}};
        const QString what = shown.Folder + QLatin1Char('\n') + bible.CurrentBook() + QLatin1Char('\n')
                             + QString::number(bible.CurrentChapter());
        if (what != m_commentaryShown) {
            CommentaryChapter chapter;
            try {
                chapter = ReadCommentaryChapter(commentary, program.Folder(), shown, bible.CurrentBook(),
                                                bible.CurrentChapter());
            } catch (const RuntimeError&) {
                // A commentary file that cannot be read: the title and an empty text.
                chapter.Reference = commentary.Standard();
                chapter.Text = (shown.Title.isEmpty() ? tr("Orlavin's Commentary ") : shown.Title) + CrLf;
            }
            rtfORV->SetText(chapter.Text);
            m_commentaryShown = what;
            m_commentaryTitle = chapter.Reference;
        }
        lblTitle->setText(tr("Commentary For: %1").arg(m_commentaryTitle));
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

void frmMain::ListCommentariesInMenu()
{
    const QList<CommentaryInfo> commentaries = ListCommentaries(m_program.Folder());
    const qsizetype chosen = ChosenCommentary(commentaries, ChosenCommentaryName());
    qDeleteAll(mnuToolsCommentaries);
    mnuToolsCommentaries.clear();
    for (qsizetype i = 0; i < commentaries.size(); ++i) {
        const CommentaryInfo& commentary = commentaries.at(i);
        QAction* item = mnuToolsCommentary->addAction(commentary.Title.isEmpty() ? commentary.Name : commentary.Title);
        item->setCheckable(true);
        item->setChecked(i == chosen);
        const QString name = commentary.Name;
        connect(item, &QAction::triggered, this, [this, name] { mnuToolsCommentaries_Click(name); });
        mnuToolsCommentaries.append(item);
    }
    if (commentaries.isEmpty()) {
        QAction* none = mnuToolsCommentary->addAction(tr("(no commentary installed)"));
        none->setEnabled(false);
        mnuToolsCommentaries.append(none);
    }
}

QString frmMain::ChosenCommentaryName() const
{
    return m_chosenCommentary.isEmpty() ? WindowIni::Read(m_program.Ini(), WindowIni::ChosenCommentary)
                                        : m_chosenCommentary;
}

void frmMain::CommentariesChanged()
{
    SSTab1Tabs->setTabEnabled(CommentaryTab, !ListCommentaries(m_program.Folder()).isEmpty());
    m_commentaryShown.clear(); // a commentary imported again is read again
    if (SSTab1Tabs->currentIndex() == CommentaryTab)
        SSTab1_Click(CommentaryTab);
}

void frmMain::mnuToolsCommentaries_Click(const QString& name)
{
    m_chosenCommentary = name;
    if (!WindowIni::Write(m_program.Ini(), WindowIni::ChosenCommentary, name))
        m_program.Messages().Show(this,
                                  tr("window.ini could not be written: the commentary chosen is kept until the "
                                     "program ends."),
                                  MsgBox::Icon::Exclamation);
    if (SSTab1Tabs->currentIndex() == CommentaryTab)
        SSTab1_Click(CommentaryTab);
}
