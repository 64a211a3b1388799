#pragma once

#include "settings/gui/WindowContext.h"

#include "library/VerseList.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class clsBible;

class PassageHost;
class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The verse of the day: one verse drawn at random from verses.dat (one
// reference a line), shown as its reference, a line break and its text
// (fetched through the reference engine, Program::RefBible, without chapter
// headings). "&Next Verse" draws another; the check box decides whether the
// window opens when the program starts (window.ini [verseofday] "show",
// written on every click of the box and never otherwise).
//
// A window of its own, owned by the main window and shown without blocking,
// over the middle of the main window; it does not remember its position.
// OK (Enter) and Escape close it; a closed window goes away, so the next
// opening reads the list again and draws a new verse.
class frmVerseofDay : public QWidget {
    Q_OBJECT
public:
    enum class Opening {
        Startup, // after the main window is shown at start-up
        Menu,    // Tools > "&Verse of the Day"
    };

    // Builds the window and runs Form_Load; the caller shows it.
    frmVerseofDay(const WindowContext& context, PassageHost& host, clsBible& bible, QString versesPath);
    ~frmVerseofDay() override;

    // Start-up and Tools > "&Verse of the Day", with the program's single
    // instance: at start-up, when [verseofday] "show" is 0 nothing happens
    // (null); otherwise the box is ticked (writing "show" = 1) and the window
    // shown. From the menu the window is shown with the box as the setting
    // says. The window in `slot` is made (over `host`, reading `versesPath`)
    // when it holds no open window.
    static frmVerseofDay* Open(const WindowContext& context, PassageHost& host, clsBible& bible,
                               const QString& versesPath, QPointer<frmVerseofDay>& slot, Opening how);

    // Reads the verse list from the file at `path` and shows a random verse;
    // false, and nothing read, when `path` is empty or the file cannot be
    // read (LastRead() says why).
    bool LoadVerses(const QString& path);
    // Draws the current index (VerseDraw) and shows that entry.
    void PickRandomVerse();
    // Shows the entry at the current index; nothing when the list is empty.
    void DisplayCurrentverse();

    // Seeds the draws (tests; the window seeds from the clock at load).
    void SeedRandom(std::uint64_t seed) { m_draw.Seed(seed); }
    // True once the window's close came (it goes away with the event loop).
    bool Closing() const { return m_closing; }

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    void cmdNextverse_Click();
    void cmdOK_Click();
    void chkLoadVerseAtStartup_Click();
    // A double-click on the verse: the main window shows it (a step of its
    // history), the window stays as it is. Nothing for an entry that gave no
    // text.
    void txtVerse_DblClick();

    // ---- state ------------------------------------------------------------------
    const QStringList& Verses() const { return m_verses.Verses; }
    // 1-based index of the entry shown (1 when the list is empty).
    int CurrentIndex() const { return m_current; }
    // The outcome of the last LoadVerses.
    const VerseList& LastRead() const { return m_verses; }

    // ---- controls -------------------------------------------------------------
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtVerse = nullptr;
    QCheckBox* chkLoadVerseAtStartup = nullptr;
    QPushButton* cmdNextverse = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();

    WindowContext m_context;
    PassageHost& m_host;
    clsBible& m_bible;
    QString m_versesPath;
    VerseList m_verses;
    std::int32_t m_current = 1;
    QString m_shownReference; // the standard form of the verse in the box; empty: none
    VerseDraw m_draw{0};
    bool m_closing = false;
};
