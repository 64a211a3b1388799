#pragma once

#include "settings/gui/WindowContext.h"

#include <QWidget>

class PassageHost;
class QLabel;
class QLineEdit;
class QPushButton;

// "Add Bookmark": a name and a reference, appended to bookmarks.dat. It is
// created once, shown without an owner window and only hidden between uses;
// the main window fills txtReference before each showing.
class frmAddBookmark : public QWidget {
    Q_OBJECT
public:
    frmAddBookmark(const WindowContext& context, PassageHost& host, QString programFolder);
    ~frmAddBookmark() override;

    // Add (the default button): checks the two boxes, appends the bookmark,
    // reloads the main window's Bookmarks menu and does what Cancel does.
    void Command1_Click();
    // Cancel (Esc): empties both boxes and hides the window.
    void Command2_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtReference = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Closing the window by its close button is Cancel: the next showing
    // starts with empty boxes again.
    void closeEvent(QCloseEvent* event) override;
    // Every showing starts in the name box.
    void showEvent(QShowEvent* event) override;

    WindowContext m_context;
    PassageHost& m_host;
    QString m_programFolder;
};
