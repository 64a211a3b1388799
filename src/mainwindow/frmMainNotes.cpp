// The commentary and notes tabs of the main window: the tab switch, the
// commentary read, the notes read, formatted and saved, and the guard that
// keeps unsaved notes from being lost.
#include "app/Program.h"
#include "bible/NotesFile.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/clsCommonColorDialog.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

namespace {

const QString CommentaryCaption = QStringLiteral("ORV");
const QString NotesCaption = QStringLiteral("Notes");

const QString CommentaryHeading = QStringLiteral("Orlavin's Commentary ");

// The question about unsaved notes says what is about to happen to them.
QString UnsavedNotesQuestion(frmMain::NotesLeaving occasion)
{
    switch (occasion) {
    case frmMain::NotesLeaving::Closing:
        return QStringLiteral(
            "You have not saved your notes changes. If you close the program now, you will lose the changes you have made.\r\n"
            "Would you like to save your changes before closing?");
    case frmMain::NotesLeaving::OtherPassage:
        return QStringLiteral(
            "You have not saved your notes changes. If another passage is shown now, you will lose the changes you have made.\r\n"
            "Would you like to save your changes before showing another passage?");
    case frmMain::NotesLeaving::SwitchingTabs: break;
    }
    return QStringLiteral(
        "You have not saved your notes changes, If you switch tabs now, you will lose any changes you have saved\r\n"
        "Would you like to save your changes so far?");
}

// A button with the desktop theme's icon when it has one, else the caption
// (set in the font that shows what the button does).
QPushButton* ToolButton(QWidget* parent, const QString& iconName, const QString& caption, const QString& tip,
                        bool captionAlways, void (*styleCaption)(QFont&))
{
    auto* button = new QPushButton(parent);
    const QIcon icon = QIcon::fromTheme(iconName);
    if (!icon.isNull())
        button->setIcon(icon);
    if (icon.isNull() || captionAlways) {
        button->setText(caption);
        if (styleCaption != nullptr && !captionAlways) {
            QFont font = button->font();
            styleCaption(font);
            button->setFont(font);
        }
    }
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::TabFocus); // a click keeps the selection in the notes
    return button;
}

} // namespace

void frmMain::BuildNotesCommands()
{
    cmdBold = ToolButton(frmNotesCommands, QStringLiteral("format-text-bold"), QStringLiteral("B"),
                         QStringLiteral("Bold"), false, [](QFont& f) { f.setBold(true); });
    cmdItalic = ToolButton(frmNotesCommands, QStringLiteral("format-text-italic"), QStringLiteral("I"),
                           QStringLiteral("Italic"), false, [](QFont& f) { f.setItalic(true); });
    cmdUnderline = ToolButton(frmNotesCommands, QStringLiteral("format-text-underline"), QStringLiteral("U"),
                              QStringLiteral("Underline"), false, [](QFont& f) { f.setUnderline(true); });
    cmdStrikeThru = ToolButton(frmNotesCommands, QStringLiteral("format-text-strikethrough"), QStringLiteral("S"),
                               QStringLiteral("Strikethrough"), true, nullptr);
    QFont strike = cmdStrikeThru->font();
    strike.setStrikeOut(true);
    cmdStrikeThru->setFont(strike);
    cmdStrikeThru->setIcon(QIcon()); // captioned "S" as the design has it
    cmdColor = ToolButton(frmNotesCommands, QStringLiteral("preferences-desktop-color"), QStringLiteral("Change Color"),
                          QStringLiteral("Change the colour of the selected text"), true, nullptr);
    cmdSaveNotes = ToolButton(frmNotesCommands, QStringLiteral("document-save"), QStringLiteral("&Save Notes"),
                              QStringLiteral("Save the notes of this chapter"), true, nullptr);
    cmdSaveNotes->setFocusPolicy(Qt::StrongFocus);

    auto* row = new QHBoxLayout(frmNotesCommands);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    for (QPushButton* button : {cmdBold, cmdItalic, cmdUnderline, cmdStrikeThru}) {
        // square buttons, as a tool bar has them
        button->setFixedWidth(
            std::max(button->sizeHint().height() + 8, button->fontMetrics().horizontalAdvance(button->text()) + 16));
        row->addWidget(button);
    }
    row->addWidget(cmdColor);
    row->addStretch(1);
    row->addWidget(cmdSaveNotes);

    connect(cmdBold, &QPushButton::clicked, this, &frmMain::cmdBold_Click);
    connect(cmdItalic, &QPushButton::clicked, this, &frmMain::cmdItalic_Click);
    connect(cmdUnderline, &QPushButton::clicked, this, &frmMain::cmdUnderline_Click);
    connect(cmdStrikeThru, &QPushButton::clicked, this, &frmMain::cmdStrikeThru_Click);
    connect(cmdColor, &QPushButton::clicked, this, &frmMain::cmdColor_Click);
    connect(cmdSaveNotes, &QPushButton::clicked, this, &frmMain::cmdSaveNotes_Click);
    connect(rtfNotes, &RichTextBox::Changed, this, &frmMain::rtfNotes_Change);
}

void frmMain::ShowTabBox(const QString& caption)
{
    rtfPassage->setVisible(caption != CommentaryCaption && caption != NotesCaption);
    rtfORV->setVisible(caption == CommentaryCaption);
    rtfNotes->setVisible(caption == NotesCaption);
    frmNotesCommands->setVisible(caption == NotesCaption);
}

void frmMain::SetNotesEditable(bool editable)
{
    rtfNotes->SetReadOnly(!editable);
    for (QPushButton* button : {cmdBold, cmdItalic, cmdUnderline, cmdStrikeThru, cmdColor, cmdSaveNotes})
        button->setEnabled(editable);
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
        clsBible& notes = program.NotesBible();
        clsBible& bible = program.Bible();
        m_notesBook = bible.CurrentBook();
        m_notesChapter = bible.CurrentChapter();
        // The chapter asked for; the engine's own form when it found the book.
        QString shown = TrimSpaces(m_notesBook).toUpper() + QLatin1Char(' ') + QString::number(m_notesChapter);
        QString text;
        QString unreadable;
        try {
            text = notes.passage(m_notesBook, m_notesChapter, 0, 0, 0);
            if (notes.Testament() == 0 || notes.Testament() == 1)
                shown = notes.Standard();
        } catch (const RuntimeError& error) {
            // A missing notes file: no notes yet (a save creates it). Any
            // other failure: the file is there but cannot be read.
            text.clear();
            if (error.Number() != ErrorNumber::FileNotFound) {
                unreadable =
                    QStringLiteral("Your notes for ") + shown + QStringLiteral(" cannot be shown: ")
                    + (error.File().isEmpty() ? QStringLiteral("their notes file")
                                              : QStringLiteral("the notes file ") + error.File())
                    + QStringLiteral(" could not be read (") + error.Description() + QStringLiteral(").") + CrLf
                    + QStringLiteral(
                        "The notes box stays read-only for this chapter, so that nothing is saved over that file.");
            }
        }
        m_notesTestament = notes.Testament();
        rtfNotes->SetTextRTF(text.toUtf8());
        m_notesUnreadable = !unreadable.isEmpty();
        SetNotesEditable(!m_notesUnreadable);
        lblTitle->setText(QStringLiteral("Notes For: ") + shown);
        m_notesSaved = true;
        ShowTabBox(caption);
        rtfNotes->raise();
        frmNotesCommands->raise();
        if (m_notesUnreadable)
            program.Messages().Show(this, unreadable, MsgBox::Icon::Critical);
    } else {
        ShowTabBox(caption);
        rtfPassage->raise();
    }
}

void frmMain::rtfNotes_Change()
{
    m_notesSaved = false;
}

// A selection that is partly formatted becomes wholly formatted.
void frmMain::cmdBold_Click()
{
    rtfNotes->SetSelBold(rtfNotes->SelBold() != RichTextBox::FormatState::On);
}

void frmMain::cmdItalic_Click()
{
    rtfNotes->SetSelItalic(rtfNotes->SelItalic() != RichTextBox::FormatState::On);
}

void frmMain::cmdUnderline_Click()
{
    rtfNotes->SetSelUnderline(rtfNotes->SelUnderline() != RichTextBox::FormatState::On);
}

void frmMain::cmdStrikeThru_Click()
{
    rtfNotes->SetSelStrikeThru(rtfNotes->SelStrikeThru() != RichTextBox::FormatState::On);
}

void frmMain::cmdColor_Click()
{
    const std::optional<QColor> selection = rtfNotes->SelColor();
    clsCommonColorDialog chooser(&m_program.Choosers());
    chooser.SetColor(selection ? BgrFromColor(*selection) : 0);
    chooser.SetFullOpen(true);
    if (chooser.Show(this) != 0)
        rtfNotes->SetSelColor(ColorFromBgr(chooser.Color()));
    rtfNotes->setFocus();
}

void frmMain::cmdSaveNotes_Click()
{
    SaveNotes();
}

bool frmMain::SaveNotes()
{
    if (m_notesBook.isEmpty()) {
        // Nothing was read into the box: there is no chapter to save into.
        m_program.Messages().Show(this, QStringLiteral("Open the Notes tab on a chapter before saving notes."),
                                  MsgBox::Icon::Exclamation);
        return false;
    }
    if (m_notesUnreadable) {
        // Never written over a file whose notes could not be read.
        m_program.Messages().Show(this,
                                  QStringLiteral("The notes of this chapter could not be read, so they are not saved."),
                                  MsgBox::Icon::Critical);
        return false;
    }
    const NotesSaveResult result =
        SaveChapterNotes(m_program.NotesBible(), m_notesTestament, m_notesBook, m_notesChapter, rtfNotes->TextRTF());
    if (!result) {
        m_program.Messages().Show(this, result.Message, MsgBox::Icon::Critical);
        return false;
    }
    m_notesSaved = true;
    return true;
}

bool frmMain::ConfirmUnsavedNotes(NotesLeaving occasion)
{
    if (m_notesSaved)
        return true;
    const MsgBox::Answer answer =
        m_program.Messages().Show(this, UnsavedNotesQuestion(occasion), MsgBox::Icon::Exclamation,
                                  MsgBox::Buttons::YesNoCancel, MsgBox::Answer::Yes);
    if (answer == MsgBox::Answer::Cancel)
        return false;
    if (answer == MsgBox::Answer::Yes)
        return SaveNotes();
    m_notesSaved = true; // dropped: the next visit reads them again
    return true;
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
}

void frmMain::ShowPlainText(const QString& text)
{
    ResetPassageBox();
    rtfPassage->SetText(text);
}
