// The Bookmarks menu of the main window: its items from bookmarks.dat, the
// two bookmark dialogs, and showing a bookmark.
#include "app/Program.h"
#include "bible/RuntimeError.h"
#include "bookmarks/BookmarkStore.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

void frmMain::LoadBookmarks()
{
    // The menu holds at most BookmarkMenuLimit + 2 items, so taking them
    // off one by one stays cheap.
    while (mnuBookmarksBookmarks.size() > 1) {
        QAction* item = mnuBookmarksBookmarks.takeLast();
        mnuBookmarks->removeAction(item);
        item->deleteLater();
    }
    m_bookmarkNames.clear();
    m_bookmarkReferences.clear();

    const BookmarkLoadResult loaded = BookmarkStore::InProgramFolder(m_program.Folder()).Load();
    if (loaded.Repaired) {
        m_program.Messages().Show(this, MissingBookmarkFileMessage(), MsgBox::Icon::Critical);
        if (!loaded.Repair)
            m_program.Messages().Show(this, loaded.Repair.Message, MsgBox::Icon::Critical);
    }
    if (loaded.List.Failed)
        m_program.Messages().Show(this, loaded.List.Message, MsgBox::Icon::Critical);
    const QList<Bookmark>& bookmarks = loaded.List.Bookmarks;
    m_bookmarkNames.reserve(bookmarks.size());
    m_bookmarkReferences.reserve(bookmarks.size());
    for (const Bookmark& bookmark : bookmarks) {
        m_bookmarkNames.append(bookmark.Name);
        m_bookmarkReferences.append(bookmark.Reference);
    }

    // Our own limit: a menu item per bookmark of a file of a million lines
    // would take minutes and gigabytes; the organize window lists them all.
    const qsizetype shown = std::min(bookmarks.size(), BookmarkMenuLimit);
    for (qsizetype i = 0; i < shown; ++i) {
        const int index = static_cast<int>(i + 1);
        // An ampersand in a name is shown, not taken for an access key.
        QString caption = bookmarks.at(i).Name;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = mnuBookmarks->addAction(caption);
        item->setData(bookmarks.at(i).Name);
        item->setProperty("dataText", true);
        connect(item, &QAction::triggered, this, [this, index] { mnuBookmarksBookmarks_Click(index); });
        mnuBookmarksBookmarks.append(item);
    }
    if (mnuBookmarksMore == nullptr) {
        mnuBookmarksMore = new QAction(tr("&More Bookmarks..."), this);
        connect(mnuBookmarksMore, &QAction::triggered, this, &frmMain::mnuBookmarksOrganize_Click);
    }
    // Always last in the menu.
    mnuBookmarks->removeAction(mnuBookmarksMore);
    mnuBookmarks->addAction(mnuBookmarksMore);
    mnuBookmarksMore->setVisible(bookmarks.size() > shown);
}

void frmMain::mnuBookmarksAdd_Click()
{
    frmAddBookmark& add = m_program.AddBookmarkWindow();
    // The title names the passage shown; a bookmark's title also names the
    // bookmark, and then only its passage is taken.
    const QString shown = lblTitle->text();
    add.txtReference->setText(shown == m_bookmarkTitle.first ? m_bookmarkTitle.second : shown);
    add.show();
    add.raise();
    add.activateWindow();
}

void frmMain::mnuBookmarksOrganize_Click()
{
    frmOrganizeBookmarks& organize = m_program.OrganizeBookmarksWindow();
    organize.show();
    organize.raise();
    organize.activateWindow();
}

void frmMain::mnuBookmarksBookmarks_Click(int index)
{
    if (index < 1 || index > m_bookmarkReferences.size())
        return;
    // On the passage tab, so that the title and the box show the same
    // passage (unsaved notes are asked about first).
    if (!ShowPassageTab())
        return;
    QString text;
    QString title;
    if (!PassageOrReport(m_bookmarkReferences.at(index - 1), text, &title))
        return;
    rtfPassage->SetText(text);
    PassageShown({title});
    lblTitle->setText(tr("Bookmark: %1 -- %2").arg(title, m_bookmarkNames.at(index - 1)));
    m_bookmarkTitle = {lblTitle->text(), title};
}

frmAddBookmark* frmMain::AddBookmarkWindow() const
{
    return m_program.AddBookmarkWindowIfOpen();
}

frmOrganizeBookmarks* frmMain::OrganizeBookmarksWindow() const
{
    return m_program.OrganizeBookmarksWindowIfOpen();
}
