#pragma once

#include "settings/gui/WindowContext.h"

#include "library/BibleNames.h"

#include <QString>
#include <QWidget>

class PassageHost;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

// The Bible names dictionary: the names of names.dat in a list, a name box
// whose text selects the first name it begins, and Find, which looks the
// name up in the file and shows its meaning.
//
// A window of its own above the main window, which owns it, shown without
// blocking; one instance lives for the whole run. It loads (reads the list)
// when it is made; closing it saves its position (window.ini section
// "biblenames") and unloads it: the controls are as new, and the next show,
// name set or find loads it again, reading the file afresh. When names.dat
// is missing or cannot be read, the window says so once per load, stays
// empty, and does not read the file again until it is loaded again.
class frmBibleNames : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load.
    frmBibleNames(const WindowContext& context, PassageHost& host, QString namesPath);
    ~frmBibleNames() override;

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    // Run when the window closes: its position to window.ini.
    void Form_Unload();
    // A click on the window's background: how many names are listed.
    void Form_Click();
    void txtWord_Change();
    void lstNames_DblClick();
    // Looks the name of txtWord up (yields once to the event loop).
    void cmdFind_Click();

    // ---- state ------------------------------------------------------------------
    // False between a close and the next load.
    bool Loaded() const { return m_loaded; }
    // True when the names file could not be used in this load.
    bool Disabled() const { return m_disabled; }
    // The names file: the path the main window computed, else the program
    // folder's names.dat.
    QString NamesFile() const;

    // ---- controls -------------------------------------------------------------
    QLabel* Label1 = nullptr;
    QLineEdit* txtWord = nullptr;
    QPushButton* cmdFind = nullptr;
    QLabel* lblStatus = nullptr;
    QListWidget* lstNames = nullptr;
    QPlainTextEdit* txtDefinition = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void EnsureLoaded();
    // The controls as a fresh window has them.
    void ResetControls();
    // The file could not be used: tell the user why, empty the window.
    void DisableFeature(const FileProblem& problem);
    QWidget* MessageOwner();

    WindowContext m_context;
    PassageHost& m_host;
    QString m_namesPath;
    bool m_loaded = false;
    bool m_disabled = false;
    bool m_placed = false; // the frame was moved onto a screen after a load
    int m_loads = 0;       // loads so far: a find that yielded across an unload stops
    int m_finds = 0;       // finds so far: a find that yielded across a newer find stops
};
