#pragma once

#include "settings/gui/WindowContext.h"

#include "bible/FileProblem.h"

#include <QString>
#include <QStringList>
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

// The dictionary window: looks a word up in the dictionary of the open
// translation (Program::DictionaryPath) and shows its definition and the
// references where it is found; a double click on a reference shows that
// passage in the main window (through PassageHost).
//
// A window of its own, owned by the main window and shown without blocking.
// The headwords are read once, when the window is made, so that txtWord can
// be set (and its incremental selection run) right after construction; every
// Find reads the file again from the top. A file that is missing or cannot be
// read is reported once, through the program's message box, and leaves the
// window empty; the file is not read again in the window's life. Closing the
// window writes its position to window.ini (section "dictionary") and
// deletes it; a window opened afterwards is a fresh one that reads the file
// again.
class frmDictionary : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load; the caller shows it.
    frmDictionary(const WindowContext& context, PassageHost& host, QString dictionaryPath);
    ~frmDictionary() override;

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    // Run when the window closes: its position to window.ini.
    void Form_Unload();
    // A click on the window's background: the number of entries.
    void Form_Click();
    void txtWord_Change();
    void txtWord_GotFocus();
    // Up and Down move the selection of lstWords (within its bounds).
    void txtWord_KeyDown(int key);
    void lstWords_DblClick();
    // Looks up the word in txtWord (also run by the passage context menu).
    void cmdFind_Click();
    void lstReferences_DblClick();

    // ---- state ------------------------------------------------------------------
    // False once the file was found missing or unreadable: the window stays
    // empty and never reads the file again.
    bool FileUsable() const { return m_usable; }
    // The dictionary file this window reads.
    const QString& FilePath() const { return m_path; }

    // ---- controls -------------------------------------------------------------
    QLabel* Label1 = nullptr;
    QLineEdit* txtWord = nullptr;
    QPushButton* cmdFind = nullptr;
    QLabel* lblStatus = nullptr;
    QListWidget* lstWords = nullptr;
    QPlainTextEdit* txtDefinition = nullptr;
    QListWidget* lstReferences = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Tells the user the file cannot be used and empties the window for good.
    void Disable(const FileProblem& problem, QWidget* owner);

    WindowContext m_context;
    PassageHost& m_host;
    QString m_path;
    QStringList m_headwords; // the entries of lstWords, for the incremental selection
    bool m_usable = true;
    bool m_finding = false;
    bool m_closing = false;
};
