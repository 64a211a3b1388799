#pragma once

#include "app/PassageHost.h"
#include "history/ReadingHistory.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/NavigationLists.h"
#include "mainwindow/NotesPanel.h"
#include "mainwindow/QuickSearchBar.h"
#include "settings/TranslationCatalog.h"
#include "settings/gui/frmOptions.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QTextEdit>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class PictureBox;
class Program;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QTimer;
class RichTextBox;
class clsProgressBar;
class frmAddBookmark;
class frmOrganizeBookmarks;
class frmSearch;
class frmSearchResults;
enum class HighlightColour;
struct PassageVerse;

// The main window: the testament box and the book and chapter lists on the
// left, the title label and the tab control (passage, commentary, notes) on
// the right, the quick-search and reference strip at the bottom, two
// splitters between the columns, and the menu bar. The navigation lists, the
// notes tab and the quick-search bar are panels of their own, which own their
// state (NavigationLists, NotesPanel, QuickSearchBar); the window is the frame
// around them (the start-up and session, the menus, the passage box and the
// title, the tab switch, the layout) and keeps their handlers' names as
// forwards to them.
class frmMain : public QMainWindow, public PassageHost, public frmOptions::Host {
    Q_OBJECT
public:
    explicit frmMain(Program& program);
    ~frmMain() override;

    // ---- the face for other windows (PassageHost) ---------------------------
    QWidget* OwnerWidget() override { return this; }
    // txtReference takes the reference, then cmdGet_Click runs.
    void ShowReference(const QString& reference) override;
    bool ShowTitledText(const QString& title, const QString& text) override;
    bool ShowTitledPassage(const QString& title, const QString& passage, const QStringList& references = {}) override;
    void AppendPassage(const QString& text) override;
    // The marks are extra selections of the passage box (its text and
    // document stay as they are), in the right-click colour as background.
    void MarkSearchHits(const SearchHits& hits) override;
    void BookmarksChanged() override { LoadBookmarks(); }

    // ---- start-up and session ---------------------------------------------
    // The start-up; runs at the first opening and again after each switch of
    // translation. A failing step is reported ("number,description") and the
    // next one runs.
    void Form_Load();
    void LoadSettingsFiles();
    // The settings applied, then the first chapter of the first book shown
    // (the start-up's; a save of the options runs ApplySettings instead).
    void InitiateSession();
    // The layout saved at the last close, at the start-up (a switch of
    // translation keeps the window as it is). A window closed minimized comes
    // back normal (closed maximized, maximized).
    void LoadSession();
    void SaveSession();
    // Rebuilds the bookmark items of the Bookmarks menu and the reference
    // list from bookmarks.dat (the start-up and both bookmark dialogs call it).
    void LoadBookmarks();
    // The bookmarks as last loaded (all of them, also those beyond the
    // menu's limit): their names and references, in file order.
    const QStringList& BookmarkNames() const override { return m_bookmarkNames; }
    const QStringList& BookmarkReferences() const override { return m_bookmarkReferences; }
    // The Bookmarks menu holds at most this many bookmark items; the rest
    // are reached through mnuBookmarksMore (the organize window).
    static constexpr qsizetype BookmarkMenuLimit = 500;
    void mnuBookmarksAdd_Click();
    void mnuBookmarksOrganize_Click();
    // Shows bookmark `index` (1 .. n).
    void mnuBookmarksBookmarks_Click(int index);
    frmAddBookmark* AddBookmarkWindow() const;
    frmOrganizeBookmarks* OrganizeBookmarksWindow() const;

    // ---- history (frmMainHistory.cpp) ---------------------------------------
    // The passages shown, newest first, with the place the reader stands on
    // (history.dat read on first use).
    ReadingHistory& History();
    void mnuHistoryBack_Click();
    void mnuHistoryForward_Click();
    // Shows step `index` (0: the newest) of the history, in the open
    // translation, after the unsaved-notes question; the list stays as it
    // is. Staying with the notes, or a passage that cannot be read, leaves
    // the place in the history as it was.
    void mnuHistorySteps_Click(int index);

    // ---- navigation (NavigationLists) -------------------------------------
    void cmbTestaments_Click() { m_lists->cmbTestaments_Click(); }
    void lstBooks_Click() { m_lists->lstBooks_Click(); }
    void lstChapters_Click() { m_lists->lstChapters_Click(); }
    // Shows the reference typed in txtReference (other windows call it too).
    void cmdGet_Click();

    // ---- quick search (QuickSearchBar) --------------------------------------
    void cmdSearch_Click() { m_quickSearch->cmdSearch_Click(); }
    void txtQuery_KeyPress(int& keyAscii) { m_quickSearch->txtQuery_KeyPress(keyAscii); }
    void txtQuery_GotFocus() { m_quickSearch->txtQuery_GotFocus(); }
    // Other windows search for a word of their own: the query box gets it.
    void QuickSearch(const QString& query) override { m_quickSearch->QuickSearch(query); }
    bool QuickSearchRunning() const { return m_quickSearch->QuickSearchRunning(); }
    void Command1_Click() { m_quickSearch->Command1_Click(); }
    clsProgressBar* QuickSearchProgress() const { return m_quickSearch->QuickSearchProgress(); }
    // The advanced search window, opened without blocking (null until then
    // and after it closed).
    frmSearch* SearchWindow() const;

    // The tab switch: leaves the previous tab and fills the new one.
    void SSTab1_Click(int previousTab);

    // ---- notes (NotesPanel) -------------------------------------------------
    void rtfNotes_Change() { m_notes->rtfNotes_Change(); }
    void cmdBold_Click() { m_notes->cmdBold_Click(); }
    void cmdItalic_Click() { m_notes->cmdItalic_Click(); }
    void cmdUnderline_Click() { m_notes->cmdUnderline_Click(); }
    void cmdStrikeThru_Click() { m_notes->cmdStrikeThru_Click(); }
    void cmdColor_Click() { m_notes->cmdColor_Click(); }
    void cmdSaveNotes_Click() { m_notes->cmdSaveNotes_Click(); }
    bool SaveNotes() { return m_notes->SaveNotes(); }
    bool NotesSaved() const { return m_notes->NotesSaved(); }
    // True while the notes tab shows a chapter whose notes file could not be
    // read: the box is read-only and nothing is saved over that file.
    bool NotesUnreadable() const { return m_notes->NotesUnreadable(); }
    // Asked before anything takes unsaved notes off the screen (another
    // chapter, another tab, another translation, the end of the program).
    using NotesLeaving = NotesPanel::Leaving;
    bool ConfirmUnsavedNotes(NotesLeaving occasion = NotesLeaving::OtherPassage)
    {
        return m_notes->ConfirmUnsavedNotes(occasion);
    }
    // Brings the passage tab to the front before a passage, search results or
    // the units table are shown in it, with the passage box emptied into the
    // passage style (nothing of the last content's formats stays for what is
    // put in next). False (and nothing changed) when the user stays with
    // unsaved notes; the caller then shows nothing.
    bool ShowPassageTab();
    // Every plain-text fill of the passage box: the text in the passage
    // style, whatever the box showed before.
    void ShowPlainText(const QString& text);
    // Verse lines of the open translation that are no passage of it (the
    // quick search's results): shown as a passage is, added words in
    // italics, but the windows that follow the passage are not told.
    void ShowVerseLines(const QString& text);

    // ---- layout -------------------------------------------------------------
    void Form_Resize();
    void imgSplitter_MouseDown(int index, Qt::MouseButton button, int x, int y);
    void imgSplitter_MouseMove(int index, Qt::MouseButtons buttons, int x, int y);
    void imgSplitter_MouseUp(int index, Qt::MouseButton button, int x, int y);

    // The box of the tab now showing: rtfORV for "ORV", rtfNotes for "Notes",
    // otherwise rtfPassage.
    RichTextBox* CurrentBox() const;

    // ---- menus ----------------------------------------------------------------
    void mnuFileExportNotepad_Click();
    void mnuFileSave_Click();
    void mnuFileExit_Click();
    void mnuEditSelectAll_Click();
    void mnuEditCopy_Click();
    void mnuEditCopyPassage_Click();
    void mnuEditCopyBookName_Click();
    void mnuEditFind_Click();
    void mnuReferencesUnits_Click();
    void mnuToolsSearch_Click();
    void mnuToolsTranslations_Click(int index);
    void mnuHelpContents_Click();
    void mnuHelpWebSite_Click();
    void mnuHelpMailingList_Click();
    void mnuHelpAbout_Click();
    void cmdCopy_Click();
    // The References items of the three word-study windows: each opens its
    // window (one for the whole run), shown without blocking.
    void mnuReferencesDictionary_Click();
    void mnuReferencesNamesDictionary_Click();
    void mnuReferencesStrongLexicon_Click();
    void mnuReferencesBibleTopics_Click();
    void mnuReferencesStories_Click();
    void mnuReferencesProphecies_Click();
    void mnuReferencesParables_Click();
    void mnuReferencesMiracles_Click();
    void mnuToolsVerseofDay_Click();
    // File > Print current passage: the print dialog over the title and the
    // passage box, modal, owned by this window.
    void mnuFilePrint_Click();
    // Tools > Options: the options dialog, modal, owned by this window.
    void mnuToolsOptions_Click();
    // Tools > Import SWORD Bible: its window (one for the run), shown
    // without blocking.
    void mnuToolsImportSword_Click();
    // Tools > Compare Translations: its window (one for the run), shown
    // without blocking, showing the passage shown here.
    void mnuToolsCompare_Click();
    // ---- the face for the options dialog (frmOptions::Host) -----------------
    // As Tools > Switch Translation's item of the folder.
    void SwitchTranslation(const QString& folder) override;
    // The settings applied as InitiateSession applies them; what the passage
    // box shows stays (a passage of the translation is read again in the new
    // settings), and so do the lists, the tab shown and the notes.
    void ApplySettings() override;
    // The help window at the page that describes `window`.
    void ShowHelpFor(const QWidget* window) override;

    // ---- the passage context menu ---------------------------------------------
    // A press over the passage box (before the box moves its caret) gives
    // the last picked word its passage colour again; a release takes the
    // selection or, for the right button, picks the word under the pointer
    // (letters and digits of any script, by IsWordCharacter), colours it and
    // pops mnuRightClick up. `position` is in the box's viewport coordinates.
    void rtfPassage_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position);
    void rtfPassage_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position);
    void mnuRightclickCopy_Click();
    void mnuRightclickSearch_Click();
    void mnuRightclickDicionary_Click();
    void mnuRichtclickBiblenames_Click();
    void mnuRightclickStrongLexicon_Click();
    void mnuRightClickLookupReference_Click();
    // The text the context menu's commands work on.
    const QString& PickedText() const { return m_pickedText; }
    // Shows the context menu at a global position and returns when it has
    // closed, its chosen command run; unset, QMenu::exec. Tests set it to
    // answer without a menu on screen.
    std::function<void(QMenu& menu, const QPoint& globalPosition)> PopupMenu;

    // ---- verse highlights (frmMainHighlights.cpp) ------------------------------
    // The verses of the passage that the selection touches (the caret's
    // verse when nothing is selected) take `colour`; None removes their
    // highlights. Drawn as extra selections, behind the search marks: the
    // text and the document stay as they are.
    void mnuRightclickHighlight_Click(HighlightColour colour);
    // The colour chosen last, on the verses of the selection or the caret.
    void mnuReferencesHighlightAgain_Click();
    // References > Highlights: the window of every highlighted verse.
    void mnuReferencesHighlights_Click();
    // The verses of the passage box that the selection touches, or the
    // caret's verse; none when the box holds no passage.
    QList<PassageVerse> SelectedVerses() const;
    // The highlights of the verses in the passage box drawn again (from
    // the file when it changed on disk), one mark per highlighted verse
    // shown: the box's back marks beneath a dark passage text; over a light
    // one, which would not read on the tints, extra selections that draw
    // the verse's text in black (below the search marks).
    void DrawVerseHighlights();
    QMenu* mnuRightclickHighlight = nullptr;
    // One item per colour of HighlightColours(), then Remove Highlight.
    QList<QAction*> mnuRightclickHighlightColours;
    QAction* mnuReferencesHighlights = nullptr;
    QAction* mnuReferencesHighlightAgain = nullptr;

    // ---- controls -----------------------------------------------------------
    // (Those of the panels are theirs: the testament box and the lists, the
    // notes box and its commands, the quick-search bar's.)
    QComboBox* cmbTestaments = nullptr;
    QListWidget* lstBooks = nullptr;
    QListWidget* lstChapters = nullptr;
    std::array<QWidget*, 2> imgSplitter{};
    QLabel* lblTitle = nullptr;
    QWidget* SSTab1 = nullptr; // the tab control: tab strip and the boxes
    QTabBar* SSTab1Tabs = nullptr;
    RichTextBox* rtfPassage = nullptr;
    RichTextBox* rtfORV = nullptr;
    RichTextBox* rtfNotes = nullptr;
    QFrame* frmNotesCommands = nullptr;
    QPushButton* cmdBold = nullptr;
    QPushButton* cmdItalic = nullptr;
    QPushButton* cmdUnderline = nullptr;
    QPushButton* cmdStrikeThru = nullptr;
    QPushButton* cmdColor = nullptr;
    QPushButton* cmdSaveNotes = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* picSplitter = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtQuery = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkWordSearch = nullptr;
    QPushButton* Command1 = nullptr;
    PictureBox* picProgress = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtReference = nullptr;
    QCheckBox* chkUpdateList = nullptr;
    QPushButton* cmdGet = nullptr;
    QPushButton* cmdCopy = nullptr;

    // Menu items, by the names of their menu paths.
    QAction* mnuFileExportNotepad = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuEditSelectAll = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditCopyPassage = nullptr;
    QAction* mnuEditCopyBookName = nullptr;
    QAction* mnuEditFind = nullptr;
    QAction* mnuReferencesDictionary = nullptr;
    QAction* mnuReferencesNamesDictionary = nullptr;
    QAction* mnuReferencesBibleTopics = nullptr;
    QAction* mnuReferencesStrongLexicon = nullptr;
    QAction* mnuReferencesStories = nullptr;
    QAction* mnuReferencesProphecies = nullptr;
    QAction* mnuReferencesParables = nullptr;
    QAction* mnuReferencesMiracles = nullptr;
    QAction* mnuReferencesUnits = nullptr;
    QAction* mnuToolsSearch = nullptr;
    QAction* mnuToolsVerseofDay = nullptr;
    QMenu* mnuToolsSwitchTranslation = nullptr;
    QList<QAction*> mnuToolsTranslations;
    // Tools > Commentary: one item per installed commentary, the chosen one
    // ticked (frmMainTabs.cpp).
    QMenu* mnuToolsCommentary = nullptr;
    QList<QAction*> mnuToolsCommentaries;
    QAction* mnuToolsImportSword = nullptr;
    QAction* mnuToolsCompare = nullptr;
    QAction* mnuToolsOptions = nullptr;
    QMenu* mnuBookmarks = nullptr;
    QAction* mnuBookmarksAdd = nullptr;
    QAction* mnuBookmarksOrganize = nullptr;
    QAction* mnuBookmarksLine = nullptr;
    // Element 0 is a hidden template; 1 .. n are the bookmarks.
    QList<QAction*> mnuBookmarksBookmarks;
    // Shown below them when there are more bookmarks than the menu holds.
    QAction* mnuBookmarksMore = nullptr;
    // The History menu: Back, Forward, a line, then one item per step of the
    // history (newest first; the items are filled when the menu opens).
    QMenu* mnuHistory = nullptr;
    QAction* mnuHistoryBack = nullptr;
    QAction* mnuHistoryForward = nullptr;
    QList<QAction*> mnuHistorySteps;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpWebSite = nullptr;
    QAction* mnuHelpMailingList = nullptr;
    QAction* mnuHelpAbout = nullptr;
    // The passage context menu (filled by its own part); never in the menu bar.
    QMenu* mnuRightClick = nullptr;
    QAction* mnuRightclickWord = nullptr;
    QAction* mnuRightclickCopy = nullptr;
    QAction* mnuRightclickSearch = nullptr;
    QAction* mnuRightclickDicionary = nullptr;
    QAction* mnuRichtclickBiblenames = nullptr;
    QAction* mnuRightclickStrongLexicon = nullptr;
    QAction* mnuRightClickLookupReference = nullptr;

    // Layout state in twips (the design geometry, then the rules).
    TwipRect Geometry(const QWidget* control) const;
    bool Dragging() const { return m_dragging; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A window coming back from minimized is laid out (no resize comes with
    // it, and resizes while minimized are not laid out).
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    // Names every control, menu and menu item after its member (once, at
    // the end of the constructor).
    void NameControls();
    // Wires the passage box's mouse to the context menu.
    void ConnectContextMenu();
    // Drops the search marks when the passage box's content changes (not for
    // the word pick's colour).
    void ConnectHitMarks();
    void ClearHitMarks();
    // Every mark dropped before the box takes a new text: a mark's cursor
    // left on the old text would be moved by each edit that builds the new
    // one.
    void DropMarksBeforeText();
    // The hits and the pick drawn over the passage box (above the verse
    // highlights), in the right-click colour as background.
    void DrawMarks();
    QTextCharFormat MarkFormat() const;
    // The word pick's colour back to the passage colour (nothing when no
    // word is coloured).
    void RestorePickedColor();
    // The tabs of SSTab1Tabs after the passage's.
    static constexpr int CommentaryTab = 1;
    static constexpr int NotesTab = 2;
    void ShowTabBox(int tab);
    // The commentary chooser: the menu's items listed again (each time it
    // opens), and a choice kept in window.ini and shown when the tab is.
    void ListCommentariesInMenu();
    void mnuToolsCommentaries_Click(const QString& name);
    // The commentary chosen in this run ("" until one is: window.ini's).
    // The commentaries installed changed (an import): the tab is enabled
    // when there is one, and the one shown is read again.
    void CommentariesChanged();
    QString ChosenCommentaryName() const;
    QString m_chosenCommentary;
    // The commentary, book and chapter the commentary box holds, and its title.
    QString m_commentaryShown;
    QString m_commentaryTitle;
    void ApplyGeometry();
    // The separator, the search limit, the styles and the sizes that follow
    // the passage font (InitiateSession's and ApplySettings' common part).
    void ApplyDisplaySettings();
    // The window's minimum size and the tab control's narrowest width, for
    // the passage font: the passage box keeps about 25 of its characters
    // beside its scroll bar and a few lines, the tabs show whole, and the
    // bottom strip is never cut.
    void FitMinimumSize();
    // The passage of `references` (each read in turn, as the passage box
    // shows them) shown again; when one cannot be read, that is reported and
    // the box keeps what it held (false).
    bool ShowPassageAgain(const QStringList& references);
    // At the design's widths the book list cuts long names ("Deuteronomy",
    // "1 Thessalonians"): unless the splitters were placed by the user, the
    // list is widened to the widest book name of the open translation.
    void FitBookList();
    // The places the layout rules work on.
    MainWindowPlaces Places();
    // Ticks, in Tools > Translations, the translation that is open.
    void TickOpenTranslation();
    // One item of Switch Translation per entry of the chooser's list (items
    // beyond it hidden), the open translation ticked.
    void ListTranslationsInMenu();
    // Shows passage text of the open translation; `references` name it (the
    // engine's current passage when empty) for the compare window.
    void ShowPassage(const QString& text, const QStringList& references = {});
    // A chapter chosen in the navigation lists, with its title; false (and
    // the engine's error reported) when it cannot be read.
    bool ShowChapter(const QString& book, int chapter);
    void ResetPassageBox();
    // True when a menu item was given a handler (an item without one stays
    // disabled, whatever its feature's files say).
    static bool HasHandler(const QAction* item);
    void ReportError(const QString& what);
    // The passage of a reference list from the open translation into `text`;
    // false, with the engine's error reported, when it cannot be read.
    // With `title`, also the title naming every item of the reference list.
    bool PassageOrReport(const QString& reference, QString& text, QString* title = nullptr);
    // For a single reference whose verse lies past the end of the chapter
    // just looked up: "Genesis 1 has 31 verses"; otherwise "".
    QString VersePastChapterEnd(const QString& reference);
    void Form_Unload();
    // The history's part of the window: the menu's line and filling, the
    // mouse's side buttons; every passage shown goes through PassageShown,
    // which tells Program and records a step (unless m_recordSteps is off).
    void ConnectHistory();
    void PassageShown(const QStringList& references);
    // The history changed (a step, a move): Back and Forward enabled as
    // they lead somewhere, and history.dat written within HistorySaveDelay
    // (and when the window closes or goes).
    void HistoryChanged();
    static constexpr int HistorySaveDelay = 3000; // milliseconds
    // Writes history.dat when steps are not written yet; a failure is said
    // once in the run (`tell`), or not at all (the window going away).
    void SaveHistory(bool tell = true);
    void UpdateHistoryItems();
    // Back's and Forward's targets in their captions, and the steps listed.
    void FillHistoryMenu();
    // The client size in twips.
    int InnerWidth() const;
    int InnerHeight() const;

    Program& m_program;
    TranslationCatalog::Subscription m_catalogChanged;
    // The printer chosen last in the print dialog, for the rest of the run
    // (empty: the system's default printer).
    QString m_currentPrinter;
    QWidget* m_client = nullptr;
    TwipLayout m_twips{this};
    bool m_dragging = false;
    bool m_resizing = false;
    // The tab control is kept at least this wide (twips; FitMinimumSize).
    int m_narrowestTabs = 0;
    // LoadSession ran (the start-up's); later runs of Form_Load are switches.
    bool m_sessionLoaded = false;
    // The splitters stand where the user put them (saved, or dragged).
    bool m_splittersPlaced = false;
    // The passage box holds a passage of the translation, as ShowPassage put
    // it (not search results, the units table or other text).
    bool m_passageInBox = false;
    int m_previousTab = 0;
    // The panels (made with the controls; they go before the controls do).
    std::unique_ptr<NavigationLists> m_lists;
    std::unique_ptr<NotesPanel> m_notes;
    std::unique_ptr<QuickSearchBar> m_quickSearch;
    std::unique_ptr<frmSearchResults> m_find;
    QStringList m_bookmarkNames;
    QStringList m_bookmarkReferences;
    // The title of the bookmark shown last and the reference list it names.
    std::pair<QString, QString> m_bookmarkTitle;
    // The title to restore when the commentary or notes tab is left.
    QString m_savedTitle;
    // The context menu: the picked text, and the word the last pick
    // coloured (its start and length; length 0 when none is coloured).
    QString m_pickedText;
    // The Strong's tag right after the picked word, when there is one.
    QString m_tagBesidePick;
    int m_highlightStart = 0;
    int m_highlightLength = 0;
    // The marks drawn over the passage box: the search hits, and the word
    // the last pick took.
    QList<QTextEdit::ExtraSelection> m_hitMarks;
    std::optional<QTextEdit::ExtraSelection> m_pickMark;
    // The history (read on first use); not written back this run when its
    // file could not be read; a failed write said once.
    std::optional<ReadingHistory> m_history;
    bool m_historyKept = true;
    bool m_historyUnsaved = false;
    bool m_historySaveTold = false;
    QTimer* m_historySave = nullptr;
    bool m_recordSteps = true;
    // The verse highlights drawn over a light passage text (DrawVerseHighlights).
    QList<QTextEdit::ExtraSelection> m_verseMarks;
};
