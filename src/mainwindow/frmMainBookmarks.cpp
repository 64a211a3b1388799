// The Bookmarks menu of the main window: its items from bookmarks.dat, the
// two bookmark dialogs, and showing a bookmark.
#include "app/Program.h"
#include "bookmarks/BookmarkStore.h"
#include "bookmarks/frmAddBookmark.h"
#include "bookmarks/frmOrganizeBookmarks.h"
#include "bible/RuntimeError.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

void frmMain::LoadBookmarks()
{
    while (mnuBookmarksBookmarks.size() > 1) {
        QAction* item = mnuBookmarksBookmarks.takeLast();
        mnuBookmarks->removeAction(item);
        item->deleteLater();
    }
    m_bookmarkReferences.clear();

    const BookmarkLoadResult loaded = BookmarkStore::InProgramFolder(m_program.Folder()).Load();
    if (loaded.Repaired) {
        m_program.Messages().Show(this, MissingBookmarkFileMessage(), MsgBox::Icon::Critical);
        if (!loaded.Repair)
            m_program.Messages().Show(this, loaded.Repair.Message, MsgBox::Icon::Critical);
    }
    if (loaded.List.Failed)
        m_program.Messages().Show(this, loaded.List.Message, MsgBox::Icon::Critical);
    for (const Bookmark& bookmark : loaded.List.Bookmarks) {
        const int index = static_cast<int>(mnuBookmarksBookmarks.size());
        // An ampersand in a name is shown, not taken for an access key.
        QString caption = bookmark.Name;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = mnuBookmarks->addAction(caption);
        item->setData(bookmark.Name);
        connect(item, &QAction::triggered, this, [this, index] { mnuBookmarksBookmarks_Click(index); });
        mnuBookmarksBookmarks.append(item);
        m_bookmarkReferences.append(bookmark.Reference);
    }
}

QStringList frmMain::BookmarkNames() const
{
    QStringList names;
    for (qsizetype i = 1; i < mnuBookmarksBookmarks.size(); ++i)
        names.append(mnuBookmarksBookmarks.at(i)->data().toString());
    return names;
}

void frmMain::mnuBookmarksAdd_Click()
{
    if (!m_addBookmark)
        m_addBookmark = std::make_unique<frmAddBookmark>(m_program, *this);
    m_addBookmark->txtReference->setText(lblTitle->text());
    m_addBookmark->show();
    m_addBookmark->raise();
    m_addBookmark->activateWindow();
}

void frmMain::mnuBookmarksOrganize_Click()
{
    if (!m_organizeBookmarks)
        m_organizeBookmarks = new frmOrganizeBookmarks(m_program, *this);
    m_organizeBookmarks->show();
    m_organizeBookmarks->raise();
    m_organizeBookmarks->activateWindow();
}

void frmMain::mnuBookmarksBookmarks_Click(int index)
{
    if (index < 1 || index > m_bookmarkReferences.size())
        return;
    clsBible& bible = m_program.Bible();
    try {
        rtfPassage->SetText(bible.Passagebystandard(m_bookmarkReferences.at(index - 1)));
    } catch (const RuntimeError& error) {
        ReportError(EngineErrorText(error.Number(), error.Description()) + QStringLiteral("\r\n") + error.File());
        return;
    }
    lblTitle->setText(QStringLiteral("Bookmark: ") + bible.Standard() + QStringLiteral(" -- ")
                      + mnuBookmarksBookmarks.at(index)->data().toString());
}

frmAddBookmark* frmMain::AddBookmarkWindow() const
{
    return m_addBookmark.get();
}

frmOrganizeBookmarks* frmMain::OrganizeBookmarksWindow() const
{
    return m_organizeBookmarks.data();
}
