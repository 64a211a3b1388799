#include "mainwindow/NotesPanel.h"

#include "bible/NotesFile.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/gui/Colors.h"
#include "platform/gui/LongWordBreaks.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/TwipLayout.h"
#include "platform/gui/clsCommonColorDialog.h"
#include "settings/gui/ApplyStyle.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace {

// The question about unsaved notes says what is about to happen to them.
QString UnsavedNotesQuestion(NotesPanel::Leaving occasion)
{
    switch (occasion) {
    case NotesPanel::Leaving::Closing:
        return NotesPanel::tr(
            "You have not saved your notes changes. If you close the program now, you will lose the changes you have made.\r\n"
            "Would you like to save your changes before closing?");
    case NotesPanel::Leaving::OtherPassage:
        return NotesPanel::tr(
            "You have not saved your notes changes. If another passage is shown now, you will lose the changes you have made.\r\n"
            "Would you like to save your changes before showing another passage?");
    case NotesPanel::Leaving::SwitchingTabs: break;
    }
    return NotesPanel::tr(
        "You have not saved your notes changes, If you switch tabs now, you will lose any changes you have saved\r\n"
        "Would you like to save your changes so far?");
}

// A button with its caption (set in the font that shows what the button
// does); the desktop theme's icon comes when the buttons are first shown.
QPushButton* ToolButton(QWidget* parent, const QString& caption, const QString& tip, void (*styleCaption)(QFont&))
{
    auto* button = new QPushButton(caption, parent);
    if (styleCaption != nullptr) {
        QFont font = button->font();
        styleCaption(font);
        button->setFont(font);
    }
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::TabFocus); // a click keeps the selection in the notes
    return button;
}

} // namespace

NotesPanel::NotesPanel(QWidget* tabs, int top, TwipLayout& layout, clsBible& notes, MsgBox& messages,
                       ChooserAnswers& choosers, QWidget* owner)
    : m_notes(notes), m_messages(messages), m_choosers(choosers), m_owner(owner)
{
    rtfNotes = new RichTextBox(tabs);
    layout.Place(rtfNotes, 30, top, 6195, 3900);
    frmNotesCommands = new QFrame(tabs);
    layout.Place(frmNotesCommands, 30, top + 3900, 6195, 465);
    BuildCommands();
    // Ctrl+B, Ctrl+I and Ctrl+U are the buttons' (see eventFilter).
    rtfNotes->installEventFilter(this);
}

void NotesPanel::BuildCommands()
{
    cmdBold = ToolButton(frmNotesCommands, tr("B"), tr("Bold"), [](QFont& f) { f.setBold(true); });
    cmdItalic = ToolButton(frmNotesCommands, tr("I"), tr("Italic"), [](QFont& f) { f.setItalic(true); });
    cmdUnderline = ToolButton(frmNotesCommands, tr("U"), tr("Underline"), [](QFont& f) { f.setUnderline(true); });
    // captioned "S" as the design has it, never an icon
    cmdStrikeThru = ToolButton(frmNotesCommands, tr("S"), tr("Strikethrough"), [](QFont& f) { f.setStrikeOut(true); });
    cmdColor = ToolButton(frmNotesCommands, tr("Change Color"), tr("Change the colour of the selected text"), nullptr);
    cmdSaveNotes = ToolButton(frmNotesCommands, tr("S&ave Notes"), tr("Save the notes of this chapter"), nullptr);
    cmdSaveNotes->setFocusPolicy(Qt::StrongFocus);

    auto* row = new QHBoxLayout(frmNotesCommands);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    for (QPushButton* button : {cmdBold, cmdItalic, cmdUnderline, cmdStrikeThru})
        row->addWidget(button);
    row->addWidget(cmdColor);
    row->addStretch(1);
    row->addWidget(cmdSaveNotes);
    // The icons and the square buttons' widths wait for the first showing:
    // the notes tab is hidden at start, and the theme lookup and the font
    // measuring are a good part of the start-up.
    frmNotesCommands->installEventFilter(this);

    connect(cmdBold, &QPushButton::clicked, this, &NotesPanel::cmdBold_Click);
    connect(cmdItalic, &QPushButton::clicked, this, &NotesPanel::cmdItalic_Click);
    connect(cmdUnderline, &QPushButton::clicked, this, &NotesPanel::cmdUnderline_Click);
    connect(cmdStrikeThru, &QPushButton::clicked, this, &NotesPanel::cmdStrikeThru_Click);
    connect(cmdColor, &QPushButton::clicked, this, &NotesPanel::cmdColor_Click);
    connect(cmdSaveNotes, &QPushButton::clicked, this, &NotesPanel::cmdSaveNotes_Click);
    connect(rtfNotes, &RichTextBox::Changed, this, &NotesPanel::rtfNotes_Change);
}

void NotesPanel::FinishCommands()
{
    m_commandsFinished = true;
    // Bold, italic and underline show the theme's icon in place of the
    // caption when the theme has one; colour and save show both.
    const std::pair<QPushButton*, const char*> icons[] = {{cmdBold, "format-text-bold"},
                                                          {cmdItalic, "format-text-italic"},
                                                          {cmdUnderline, "format-text-underline"},
                                                          {cmdColor, "preferences-desktop-color"},
                                                          {cmdSaveNotes, "document-save"}};
    for (const auto& [button, name] : icons) {
        const QIcon icon = QIcon::fromTheme(QLatin1String(name));
        if (icon.isNull())
            continue;
        button->setIcon(icon);
        if (button == cmdBold || button == cmdItalic || button == cmdUnderline)
            button->setText(QString());
    }
    for (QPushButton* button : {cmdBold, cmdItalic, cmdUnderline, cmdStrikeThru}) {
        // square buttons, as a tool bar has them
        button->setFixedWidth(
            std::max(button->sizeHint().height() + 8, button->fontMetrics().horizontalAdvance(button->text()) + 16));
    }
}

bool NotesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == frmNotesCommands && event != nullptr && event->type() == QEvent::Show && !m_commandsFinished)
        FinishCommands();
    if (watched == rtfNotes && event != nullptr
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Ctrl+B, Ctrl+I and Ctrl+U format the notes as their buttons do,
        // before any shortcut of the window can take the key.
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::pair<QKeySequence::StandardKey, QPushButton*> formats[] = {{QKeySequence::Bold, cmdBold},
                                                                              {QKeySequence::Italic, cmdItalic},
                                                                              {QKeySequence::Underline, cmdUnderline}};
        for (const auto& [sequence, button] : formats) {
            if (!key->matches(sequence))
                continue;
            event->accept();
            if (event->type() == QEvent::KeyPress && button != nullptr && button->isEnabled())
                button->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void NotesPanel::SetEditable(bool editable)
{
    rtfNotes->SetReadOnly(!editable);
    for (QPushButton* button : {cmdBold, cmdItalic, cmdUnderline, cmdStrikeThru, cmdColor, cmdSaveNotes})
        button->setEnabled(editable);
}

QString NotesPanel::Read(const QString& book, int chapter)
{
    m_book = book;
    m_chapter = chapter;
    // The chapter asked for; the engine's own form when it found the book.
    QString shown = TrimSpaces(m_book).toUpper() + QLatin1Char(' ') + QString::number(m_chapter);
    QString text;
    m_unreadableMessage.clear();
    try {
        text = m_notes.passage(m_book, m_chapter, 0, 0, 0);
        if (m_notes.Testament() == 0 || m_notes.Testament() == 1)
            shown = m_notes.Standard();
    } catch (const RuntimeError& error) {
        // A missing notes file: no notes yet (a save creates it). Any other
        // failure: the file is there but cannot be read.
        text.clear();
        if (error.Number() != ErrorNumber::FileNotFound) {
            m_unreadableMessage =
                (error.File().isEmpty()
                     ? tr("Your notes for %1 cannot be shown: their notes file could not be read (%2).")
                           .arg(shown, error.Description())
                     : tr("Your notes for %1 cannot be shown: the notes file %2 could not be read (%3).")
                           .arg(shown, error.File(), error.Description()))
                + CrLf + tr("The notes box stays read-only for this chapter, so that nothing is saved over that file.");
        }
    }
    m_testament = m_notes.Testament();
    m_shown = shown;
    m_stored.reset();
    if (m_unreadableMessage.isEmpty()) {
        const StoredNotes stored = ReadStoredNotes(m_notes, m_testament, m_book, m_chapter);
        if (stored.Read)
            m_stored = stored.Text;
    }
    SetTextRtfBreakingLongWords(rtfNotes, text.toUtf8()); // (for the display only: SaveNotes takes them out)
    m_unreadable = !m_unreadableMessage.isEmpty();
    SetEditable(!m_unreadable);
    m_saved = true;
    return shown;
}

void NotesPanel::ReportUnreadable()
{
    if (m_unreadable)
        m_messages.Show(m_owner, m_unreadableMessage, MsgBox::Icon::Critical);
}

void NotesPanel::rtfNotes_Change()
{
    m_saved = false;
}

void NotesPanel::cmdBold_Click()
{
    rtfNotes->SetSelBold(rtfNotes->SelBold() != RichTextBox::FormatState::On);
}

void NotesPanel::cmdItalic_Click()
{
    rtfNotes->SetSelItalic(rtfNotes->SelItalic() != RichTextBox::FormatState::On);
}

void NotesPanel::cmdUnderline_Click()
{
    rtfNotes->SetSelUnderline(rtfNotes->SelUnderline() != RichTextBox::FormatState::On);
}

void NotesPanel::cmdStrikeThru_Click()
{
    rtfNotes->SetSelStrikeThru(rtfNotes->SelStrikeThru() != RichTextBox::FormatState::On);
}

void NotesPanel::cmdColor_Click()
{
    const std::optional<QColor> selection = rtfNotes->SelColor();
    clsCommonColorDialog chooser(&m_choosers);
    chooser.SetColor(selection ? BgrFromColor(*selection) : 0);
    chooser.SetFullOpen(true);
    if (chooser.Show(m_owner) != 0)
        rtfNotes->SetSelColor(ColorFromBgr(chooser.Color()));
    rtfNotes->setFocus();
}

void NotesPanel::cmdSaveNotes_Click()
{
    SaveNotes();
}

bool NotesPanel::SaveNotes()
{
    if (m_book.isEmpty()) {
        // Nothing was read into the box: there is no chapter to save into.
        m_messages.Show(m_owner, tr("Open the Notes tab on a chapter before saving notes."), MsgBox::Icon::Exclamation);
        return false;
    }
    if (m_unreadable) {
        // Never written over a file whose notes could not be read.
        m_messages.Show(m_owner, tr("The notes of this chapter could not be read, so they are not saved."),
                        MsgBox::Icon::Critical);
        return false;
    }
    const QByteArray rtf = RtfWithoutWordBreaks(rtfNotes->document());
    const NotesSaveResult result = SaveChapterNotes(m_notes, m_testament, m_book, m_chapter, rtf, m_stored);
    if (result.What == NotesSaveResult::Change::ChangedElsewhere) {
        if (result.Stored == NotesFileText(rtf)) {
            // Saved there as they are here: nothing to write.
            m_stored = result.Stored;
            m_saved = true;
            return true;
        }
        return ResolveChangedElsewhere(result.Stored);
    }
    if (!result) {
        m_messages.Show(m_owner, result.Message, MsgBox::Icon::Critical);
        return false;
    }
    m_stored = result.Stored;
    m_saved = true;
    return true;
}

bool NotesPanel::ResolveChangedElsewhere(const QString& theirs)
{
    if (m_saved) {
        // Nothing typed here since: their notes are simply the notes now.
        ShowStored(theirs);
        m_messages.Show(m_owner,
                        tr("The notes of %1 were changed and saved in another window of the program. They are "
                           "shown now; nothing was saved over them.")
                            .arg(m_shown),
                        MsgBox::Icon::Information);
        return true;
    }
    const MsgBox::Answer answer =
        m_messages.Show(m_owner,
                        tr("The notes of %1 were changed and saved in another window of the program since this "
                           "window showed them.\r\n\r\n"
                           "Yes: keep both, the notes saved there first and yours below them.\r\n"
                           "No: show the notes saved there and drop your changes.\r\n"
                           "Cancel: save nothing now.")
                            .arg(m_shown),
                        MsgBox::Icon::Exclamation, MsgBox::Buttons::YesNoCancel, MsgBox::Answer::Yes);
    if (answer == MsgBox::Answer::Cancel)
        return false;
    if (answer == MsgBox::Answer::No) {
        ShowStored(theirs);
        return true;
    }
    // Theirs, a dividing line, then the notes of this window with their
    // formatting; saved over theirs (asked again should the file change
    // once more meanwhile).
    const QTextDocumentFragment mine(rtfNotes->document());
    SetTextRtfBreakingLongWords(rtfNotes, theirs.toUtf8());
    QTextCursor cursor(rtfNotes->document());
    cursor.movePosition(QTextCursor::End);
    if (!rtfNotes->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(tr("-------- Above: the notes saved in another window. Below: the notes of this window. "
                         "--------"),
                      QTextCharFormat());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertFragment(mine);
    m_stored = theirs;
    m_saved = false;
    return SaveNotes();
}

void NotesPanel::ShowStored(const QString& stored)
{
    SetTextRtfBreakingLongWords(rtfNotes, stored.toUtf8());
    m_stored = stored;
    m_saved = true;
}

bool NotesPanel::ConfirmUnsavedNotes(Leaving occasion)
{
    if (m_saved)
        return true;
    const MsgBox::Answer answer = m_messages.Show(m_owner, UnsavedNotesQuestion(occasion), MsgBox::Icon::Exclamation,
                                                  MsgBox::Buttons::YesNoCancel, MsgBox::Answer::Yes);
    if (answer == MsgBox::Answer::Cancel)
        return false;
    if (answer == MsgBox::Answer::Yes)
        return SaveNotes();
    m_saved = true; // dropped: the next visit reads them again
    return true;
}

void NotesPanel::ApplyStyle(const DisplayStyle& style)
{
    const bool saved = m_saved;
    // (the notes keep the colours the user gave them)
    ApplyStyleToRichText(rtfNotes, style, TextColours::Keep);
    m_saved = saved;
}
