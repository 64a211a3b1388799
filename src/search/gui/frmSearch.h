#pragma once

#include "settings/gui/WindowContext.h"

#include "search/HitSpans.h"

#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>

class clsBible;
struct OpenTranslation;

class PassageHost;
class PictureBox;
class QButtonGroup;
class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QShowEvent;
class clsProgressBar;

// The advanced search window: a query, a matching mode, the books to search
// (one tick box per book; a book is ticked exactly when it is selected in
// lstBooks), the list of references found, and the commands that show one
// result or all of them in the main window's passage box (through its
// PassageHost face).
//
// It is a window of its own above the main window, which owns it, and is
// shown without blocking. Closing it saves its position and the ticked books
// to window.ini (section "search") and deletes it; a search that runs then
// ends at its next yield, and the window goes away once the search has
// returned. A window opened afterwards is a fresh one: it restores position
// and ticks, not the query or the results.
class frmSearch : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load.
    frmSearch(const WindowContext& context, PassageHost& host, clsBible& bible, const OpenTranslation& translation);
    ~frmSearch() override;

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    // Run when the window closes: position and ticked books to window.ini.
    void Form_Unload();
    void cmdSearch_Click();
    void chkOldTestament_Click();
    void chkNewTestament_Click();
    void cmdShowVerse_Click();
    void lstResults_DblClick();
    void cmdShowAll_Click();
    // Ticks the books from a "1"/"0" string, one character per book; a book
    // past the end of the string is unticked.
    void processcheckedbooks(const QString& books);

    // ---- state ------------------------------------------------------------------
    bool SearchRunning() const { return m_searchRunning; }
    // The words of the last search (trimmed, in capitals, split at " ").
    const QStringList& QueryWords() const { return m_queryWords; }
    // The search bar (on picProgress) and the display bar (on Picture1).
    clsProgressBar* SearchBar() const { return m_searchBar.get(); }
    clsProgressBar* DisplayBar() const { return m_displayBar.get(); }
    // True once the window has been closed (it is about to go away).
    bool Closing() const { return m_closing; }

    // ---- controls -------------------------------------------------------------
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtQuery = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* optExact = nullptr;
    QRadioButton* optAnyWord = nullptr;
    QRadioButton* optAllWords = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkWordSearch = nullptr;
    PictureBox* picProgress = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* lstResults = nullptr;
    QPushButton* cmdShowVerse = nullptr;
    QPushButton* cmdShowAll = nullptr;
    QLabel* lbltitle = nullptr;
    PictureBox* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lstBooks = nullptr;
    QCheckBox* chkOldTestament = nullptr;
    QCheckBox* chkNewTestament = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FitBookColumns();
    void FitResultsWidth();
    void FitWindowSize();
    void TickRange(int first, int last, bool ticked);
    // The passage of one result as the passage box shows it.
    bool ResultPassage(const QString& reference, QString& text);
    // A handler that yields is running: the window is deleted only after it.
    void EnterYieldingHandler() { ++m_yielding; }
    void LeaveYieldingHandler();

    WindowContext m_context;
    PassageHost& m_host;
    clsBible& m_bible;
    const OpenTranslation& m_translation;
    std::unique_ptr<clsProgressBar> m_searchBar;
    std::unique_ptr<clsProgressBar> m_displayBar;
    QButtonGroup* m_modes = nullptr;
    QStringList m_queryWords;
    // The words of the last search as the main window marks them.
    SearchHits m_hits;
    bool m_searchRunning = false;
    bool m_closing = false;
    bool m_shown = false; // shown once: the frame's size is known
    int m_yielding = 0;
};
