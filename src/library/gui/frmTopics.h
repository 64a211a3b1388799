#pragma once

#include "settings/gui/WindowContext.h"

#include "library/TopicList.h"
#include "platform/gui/TwipLayout.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class clsBible;

class PassageHost;
class QCloseEvent;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QTabWidget;

// The Bible topics window: the topics of topics.dat (Nave's Topical Bible)
// on its "Topics" tab and a search of their names on its "Search" tab.
// Picking a topic shows the text of all its references, one after the other,
// in the main window's passage box (through PassageHost), under the title
// topic name + " - " + the whole references field.
//
// A window of its own, owned by the main window and shown without blocking.
// It opens over the left part of the main window (the main window's left,
// top and height, its own width); it does not remember its position.
// topics.dat is read once, when the window is made; a missing or unreadable
// file is reported once and leaves the window empty. Closing it writes its
// tab to window.ini (section "topics", key "tab") and deletes it; a window
// opened afterwards is a fresh one that reads the file again.
class frmTopics : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load; the caller shows it.
    frmTopics(const WindowContext& context, PassageHost& host, clsBible& bible, QString topicsPath);
    ~frmTopics() override;

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    // Only in the normal state: the tab control takes the window's height and
    // each list reaches the bottom of its tab.
    void Form_Resize();
    // Run when the window closes: the tab to window.ini.
    void Form_Unload();
    void lstTopics_Click();
    void cmdSearch_Click();
    void lstResults_Click();

    // ---- state ------------------------------------------------------------------
    // The topics as read at load (empty when the file could not be read).
    const TopicList& Topics() const { return m_topics; }

    // ---- controls -------------------------------------------------------------
    QTabWidget* SSTab1 = nullptr;
    QListWidget* lstTopics = nullptr;
    QLineEdit* txtQuery = nullptr;
    QPushButton* cmdSearch = nullptr;
    QListWidget* lstResults = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void Place(QWidget* control, int left, int top, int width, int height)
    {
        m_places.Place(control, left, top, width, height);
    }
    // Over the left of the main window: its left, top and height.
    void PlaceOverOwner();
    bool NormalState() const;
    // A list reaches the bottom of its tab page.
    static void FitToPage(QListWidget* list);

    WindowContext m_context;
    PassageHost& m_host;
    clsBible& m_bible;
    QString m_topicsPath;
    TopicList m_topics;           // row i of lstTopics is topic i
    QStringList m_names;          // the names of the topics, as listed
    QList<int> m_resultPositions; // the topic of each row of lstResults
    QWidget* m_topicsPage = nullptr;
    QWidget* m_searchPage = nullptr;
    bool m_closing = false;
    bool m_shown = false; // shown once: the frame's size is known
    TwipLayout m_places{this};
};
