#pragma once

#include <QObject>
#include <QString>

#include <optional>

class ChooserAnswers;
class MsgBox;
class QFrame;
class QPushButton;
class RichTextBox;
class TwipLayout;
class clsBible;
struct DisplayStyle;

// The notes tab of the main window: the notes box and its row of commands
// (bold, italic, underline, strikethrough, colour, save), the chapter the
// notes were read from, whether they are saved, and whether their file could
// be read at all (then the box is read-only and nothing is saved over it).
// The window shows and hides the tab; the panel reads, formats, saves and
// guards the notes.
class NotesPanel : public QObject {
    Q_OBJECT
public:
    // What is about to take unsaved notes off the screen: the question says so.
    enum class Leaving { SwitchingTabs, Closing, OtherPassage };

    // Builds the notes box and the frame of its commands in `tabs` (the tab
    // control), `top` twips from its top, placed through the window's
    // `layout`. The notes are read and saved through `notes` (the notes
    // engine); messages and the colour chooser show over `owner`.
    NotesPanel(QWidget* tabs, int top, TwipLayout& layout, clsBible& notes, MsgBox& messages, ChooserAnswers& choosers,
               QWidget* owner);

    RichTextBox* rtfNotes = nullptr;
    QFrame* frmNotesCommands = nullptr;
    QPushButton* cmdBold = nullptr;
    QPushButton* cmdItalic = nullptr;
    QPushButton* cmdUnderline = nullptr;
    QPushButton* cmdStrikeThru = nullptr;
    QPushButton* cmdColor = nullptr;
    QPushButton* cmdSaveNotes = nullptr;

    // Reads the notes of `chapter` of `book` into the box (a chapter without
    // notes yet: an empty box), nothing typed in them yet, and returns the
    // reference they stand under: the notes engine's own form when it found
    // the book, else the book and chapter asked for. When their file cannot
    // be read the box stays empty and read-only; ReportUnreadable says why.
    QString Read(const QString& book, int chapter);
    // The message about notes that could not be read, once the tab shows
    // them (nothing when they were read).
    void ReportUnreadable();

    void rtfNotes_Change();
    // A selection that is partly formatted becomes wholly formatted.
    void cmdBold_Click();
    void cmdItalic_Click();
    void cmdUnderline_Click();
    void cmdStrikeThru_Click();
    void cmdColor_Click();
    void cmdSaveNotes_Click();

    // Saves the notes now shown into their chapter; false (and a message
    // naming what failed) when they could not be saved.
    //
    // When another window of the program saved other notes for the chapter
    // since this one read them, nothing is written over them: with nothing
    // typed here, their notes are shown; else the user is asked (Yes, the
    // default: keep both, theirs first, a dividing line, then these; No:
    // show theirs and drop these; Cancel: save nothing). True when the box
    // then holds what the file holds.
    bool SaveNotes();
    bool NotesSaved() const { return m_saved; }
    bool NotesUnreadable() const { return m_unreadable; }
    // Asks about unsaved notes before anything takes them off the screen:
    // Yes saves, No drops them, Cancel or a failed save keeps them where they
    // are. True when the caller may go on.
    bool ConfirmUnsavedNotes(Leaving occasion);

    // The display style of the box; a new style is no edit of the notes.
    void ApplyStyle(const DisplayStyle& style);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCommands();
    // The theme's icons and the buttons' widths, when the commands first show.
    void FinishCommands();
    // The box and its commands take typing (false: read-only).
    void SetEditable(bool editable);
    // The chapter's notes as another window saved them (`theirs`, as the file
    // stores them) meet the notes in the box: see SaveNotes.
    bool ResolveChangedElsewhere(const QString& theirs);
    // Shows notes as the file stores them, as read and saved.
    void ShowStored(const QString& stored);

    clsBible& m_notes;
    MsgBox& m_messages;
    ChooserAnswers& m_choosers;
    QWidget* m_owner;
    bool m_commandsFinished = false;
    bool m_saved = true;
    bool m_unreadable = false;
    // Why the notes could not be read (empty when they could).
    QString m_unreadableMessage;
    // The chapter the notes were read from (no book: none was read yet).
    QString m_book;
    int m_chapter = 0;
    int m_testament = 0;
    // The chapter as the notes tab names it.
    QString m_shown;
    // The chapter's notes as their file stored them when they were read or
    // last saved here (none when that could not be told).
    std::optional<QString> m_stored;
};
