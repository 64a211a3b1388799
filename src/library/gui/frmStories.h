#pragma once

#include "settings/gui/WindowContext.h"

#include "library/StoryList.h"
#include "platform/gui/TwipLayout.h"

#include <QList>
#include <QWidget>

class clsBible;

class PassageHost;
class QCloseEvent;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QTabWidget;

// The famous Bible stories window: the stories of stories.dat on its
// "Stories" tab, a search of their names on its "Search" tab, and below them
// the references of the story picked last. Picking a reference shows its
// passage in the main window's passage box (through PassageHost), under the
// title story name + " - " + reference.
//
// A window of its own, owned by the main window and shown without blocking.
// It opens over the left part of the main window (the main window's left,
// top and height, its own width) unless a remembered position is restored.
// stories.dat is read once, when the window is made; a missing or unreadable
// file is reported once and leaves the window empty. Closing it writes its
// position and tab to window.ini (section "stories") and deletes it; a window
// opened afterwards is a fresh one that reads the file again.
class frmStories : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load; the caller shows it.
    frmStories(const WindowContext& context, PassageHost& host, clsBible& bible, QString storiesPath);
    ~frmStories() override;

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    void Form_Resize();
    // Run when the window closes: position and tab to window.ini.
    void Form_Unload();
    void lstStories_Click();
    void lstReferences_Click();
    void cmdSearch_Click();
    void lstResults_Click();

    // ---- state ------------------------------------------------------------------
    // The stories as read at load (empty when the file could not be read).
    const StoryList& Stories() const { return m_stories; }
    // The places of the controls in twips (the resize rule works on them).
    TwipRect Geometry(const QWidget* control) const { return m_places.At(control); }

    // ---- controls -------------------------------------------------------------
    QTabWidget* SSTab1 = nullptr;
    QListWidget* lstStories = nullptr;
    QLineEdit* txtQuery = nullptr;
    QPushButton* cmdSearch = nullptr;
    QListWidget* lstResults = nullptr;
    QListWidget* lstReferences = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void Place(QWidget* control, int left, int top, int width, int height)
    {
        m_places.Place(control, left, top, width, height);
    }

    WindowContext m_context;
    PassageHost& m_host;
    clsBible& m_bible;
    QString m_storiesPath;
    StoryList m_stories;          // row i of lstStories is story i
    QList<int> m_resultPositions; // the story of each row of lstResults
    bool m_closing = false;
    TwipLayout m_places{this};
};
