#pragma once

#include "settings/gui/WindowContext.h"

#include "library/ProphecyList.h"
#include "platform/gui/TwipLayout.h"

#include <QWidget>

class clsBible;

class PassageHost;
class QCloseEvent;
class QLabel;
class QListWidget;
class RichTextBox;

// The prophecies of the Messiah: the topics of prophecy.dat, and for the one
// picked the Old Testament passage that makes the prophecy (rtfOld) and the
// New Testament passage that tells its fulfilment (rtfNew), both fetched
// through the reference engine (Program::RefBible), so the main window's
// passage and place never change.
//
// A window of its own, owned by the main window and shown without blocking;
// placed over the middle of the main window unless a remembered position is
// restored. prophecy.dat is read once, when the window is made; a missing or
// unreadable file is reported once and leaves the window empty. Closing it
// writes its position to window.ini (section "prophecy") and deletes it; a
// window opened afterwards is a fresh one that reads the file again.
class frmProphecies : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load; the caller shows it.
    frmProphecies(const WindowContext& context, PassageHost& host, clsBible& bible, QString prophecyPath);
    ~frmProphecies() override;

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    // Run when the window closes: position to window.ini.
    void Form_Unload();
    void lstProphecies_Click();

    // ---- state ------------------------------------------------------------------
    // The prophecies as read at load (empty when the file could not be read).
    const ProphecyList& Prophecies() const { return m_prophecies; }

    // ---- controls -------------------------------------------------------------
    QLabel* Label3 = nullptr;
    QListWidget* lstProphecies = nullptr;
    QLabel* Label1 = nullptr;
    RichTextBox* rtfOld = nullptr;
    QLabel* Label2 = nullptr;
    RichTextBox* rtfNew = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Place(QWidget* control, int left, int top, int width, int height)
    {
        m_places.Place(control, left, top, width, height);
    }
    // The passage of a reference as rich text in a box; the engine's errors
    // reported, the box then emptied.
    void ShowPassage(RichTextBox* box, const QString& reference);

    WindowContext m_context;
    PassageHost& m_host;
    clsBible& m_bible;
    QString m_prophecyPath;
    ProphecyList m_prophecies;
    bool m_closing = false;
    TwipLayout m_places{this};
};
