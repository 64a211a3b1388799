#pragma once

#include "settings/gui/WindowContext.h"

#include "bookmarks/BookmarkStore.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class clsBible;

class PassageHost;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Organize Bookmarks": rename, re-point and remove bookmarks on a working
// copy of the main window's bookmarks (all of them, also those beyond the
// menu's limit); OK applies the changes to what bookmarks.dat holds then
// (bookmarks added since the window opened are kept) and reloads the
// Bookmarks menu, Cancel drops the changes. Shown without an owner
// window; it deletes itself when it closes (OK, Cancel or the window's close
// button), saving its position first.
class frmOrganizeBookmarks : public QWidget {
    Q_OBJECT
public:
    frmOrganizeBookmarks(const WindowContext& context, PassageHost& host, clsBible& bible, QString programFolder);
    ~frmOrganizeBookmarks() override;

    void Form_Load();
    void Form_Unload();
    void lstBookmarks_Click();
    void cmdUpdate_Click();
    void cmdRemove_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    // The working references, in list order.
    const QStringList& WorkingReferences() const { return m_references; }

    QListWidget* lstBookmarks = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtReference = nullptr;
    QPlainTextEdit* txtPassage = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblBookmarks = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblReference = nullptr;
    QLabel* lblPassage = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The list position of the chosen bookmark; -1 when none is chosen.
    int ChosenRow() const;
    // Makes `row` the chosen entry without running the choose step.
    void SelectRow(int row);

    WindowContext m_context;
    PassageHost& m_host;
    clsBible& m_bible;
    QString m_programFolder;
    QStringList m_references;
    // The bookmarks the working copy started from, and for each list entry
    // the position there it came from.
    QList<Bookmark> m_base;
    QList<qsizetype> m_origins;
    bool m_unloaded = false;
};
