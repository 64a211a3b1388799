#pragma once

#include <QMainWindow>
#include <QRect>

#include <array>
#include <memory>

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
class RichTextBox;
class frmSearchResults;

// A rectangle in twips (1/1440 inch), the unit of the window's design
// geometry and of its layout rules.
struct TwipRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The main window: the testament box and the book and chapter lists on the
// left, the title label and the tab control (passage, commentary, notes) on
// the right, the quick-search and reference strip at the bottom, two
// splitters between the columns, and the menu bar.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Program& program);
    ~frmMain() override;

    // ---- start-up and session ---------------------------------------------
    // The start-up; runs at the first opening and again after each switch of
    // translation. A failing step is reported ("number,description") and the
    // next one runs.
    void Form_Load();
    void LoadSettingsFiles();
    void InitiateSession();
    void LoadSession();
    void SaveSession();
    // The Bookmarks menu from bookmarks.dat; the start-up calls it (step 12).
    // The bookmark store fills it in: until then the menu holds only its
    // fixed items.
    void LoadBookmarks();

    // ---- navigation ---------------------------------------------------------
    void cmbTestaments_Click();
    void lstBooks_Click();
    void lstChapters_Click();
    // Shows the reference typed in txtReference (other windows call it too).
    void cmdGet_Click();

    // The tab switch: leaves the previous tab and fills the new one.
    void SSTab1_Click(int previousTab);

    // ---- layout -------------------------------------------------------------
    void Form_Resize();
    void imgSplitter_MouseDown(int index, Qt::MouseButton button, int x, int y);
    void imgSplitter_MouseMove(int index, Qt::MouseButtons buttons, int x, int y);
    void imgSplitter_MouseUp(int index, Qt::MouseButton button, int x, int y);
    // The widths of the two controls beside a splitter; X (twips) may change.
    void SizeControls(int& x, TwipRect& left, TwipRect& image, TwipRect& right, int max);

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
    void mnuToolsTranslations_Click(int index);
    void mnuHelpContents_Click();
    void mnuHelpWebSite_Click();
    void mnuHelpMailingList_Click();
    void mnuHelpAbout_Click();
    void cmdCopy_Click();

    // ---- controls -----------------------------------------------------------
    QComboBox* cmbTestaments = nullptr;
    QListWidget* lstBooks = nullptr;
    QListWidget* lstChapters = nullptr;
    std::array<QWidget*, 2> imgSplitter{};
    QLabel* lblTitle = nullptr;
    QWidget* SSTab1 = nullptr;   // the tab control: tab strip and the boxes
    QTabBar* SSTab1Tabs = nullptr;
    RichTextBox* rtfPassage = nullptr;
    RichTextBox* rtfORV = nullptr;
    RichTextBox* rtfNotes = nullptr;
    QFrame* frmNotesCommands = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* picSplitter = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtQuery = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkWordSearch = nullptr;
    QPushButton* Command1 = nullptr;
    QWidget* picProgress = nullptr;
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
    QAction* mnuToolsOptions = nullptr;
    QMenu* mnuBookmarks = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpWebSite = nullptr;
    QAction* mnuHelpMailingList = nullptr;
    QAction* mnuHelpAbout = nullptr;
    // The passage context menu (filled by its own part); never in the menu bar.
    QMenu* mnuRightClick = nullptr;
    QAction* mnuRightclickStrongLexicon = nullptr;
    QAction* mnuRightclickDicionary = nullptr;

    // Layout state in twips (the design geometry, then the rules).
    TwipRect Geometry(const QWidget* control) const;
    bool Dragging() const { return m_dragging; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void ApplyGeometry();
    void ShowPassage(const QString& text);
    void ReportError(const QString& what);
    void Form_Unload();
    // The client size in twips.
    int InnerWidth() const;
    int InnerHeight() const;

    Program& m_program;
    QWidget* m_client = nullptr;
    std::map<const QWidget*, TwipRect> m_twips;
    bool m_dragging = false;
    bool m_resizing = false;
    int m_previousTab = 0;
    std::unique_ptr<frmSearchResults> m_find;
};
