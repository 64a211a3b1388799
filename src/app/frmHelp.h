#pragma once

#include "settings/gui/WindowContext.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QCloseEvent;
class QPushButton;
class QShowEvent;
class QTextBrowser;

// The help window: the pages of the program folder's help folder, shown
// inside the program, with Back, Forward and Contents above them and the
// page's title as the window's title. A link to another help page (or to a
// section of one) opens here; a web address or a mail link goes to the
// desktop, and when nothing there opens it a message names it. A page that
// is not there is named in a message, and the window keeps what it showed.
//
// One instance at a time (Program::HelpWindow), a window of its own above
// the window that asked for help. Closing it saves its position (section
// "help") and ends it.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    // The pages are found in `helpFolder`, without regard to letter case.
    frmHelp(const WindowContext& context, QString helpFolder, QWidget* owner);
    ~frmHelp() override;

    // The page the contents are on.
    static QString ContentsPage() { return QStringLiteral("index.html"); }

    // Shows `page`: a file of the help folder, optionally followed by
    // "#section". False, after a message naming the file, when it is not
    // there (the window then shows what it showed before).
    bool ShowPage(const QString& page);
    // The page shown ("" before the first), as ShowPage takes it: the file
    // name as it is on disk, and "#section" when a section was asked for.
    QString Page() const;

    void cmdBack_Click();
    void cmdForward_Click();
    void cmdContents_Click();
    // A link of the page: another help page opens here, a web address or
    // mail link goes to the desktop.
    void txtHelp_AnchorClicked(const QUrl& link);

    // ---- controls -----------------------------------------------------------
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* cmdContents = nullptr;
    QTextBrowser* txtHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows the local file `url` names (with its fragment); the message when
    // the file is not there.
    bool ShowLocal(const QUrl& url);
    void ShowTitle();

    WindowContext m_context;
    QString m_helpFolder;
    bool m_placed = false;
};
