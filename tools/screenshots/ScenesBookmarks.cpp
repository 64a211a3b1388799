// The Bookmarks menu, its two windows, and a bookmark shown in the main
// window.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

// Writes three known bookmarks, then pictures the menu, the add window, the organize window and
// the main window after a bookmark was chosen. The order matters: the menu filled at the start is
// used again at the end.
void ScenesBookmarks(Shots& shots)
{
    QWidget& main = shots.Main();
    PassageHost& host = shots.program.MainWindowHost();
    // Home is a copy of the program folder, so overwriting the file here leaves the real library's
    // bookmarks alone.
    QFile bookmarks(shots.Home + QStringLiteral("/bookmarks.dat"));
    if (bookmarks.open(QIODevice::WriteOnly)) {
        bookmarks.write("\"Morning\",\"John 3:16\"\r\n\"Love chapter\",\"1 Corinthians 13\"\r\n"
                        "\"Shepherd\",\"Psalms 23\"\r\n");
        bookmarks.close();
    }
    // The file was changed from outside the program, so the host is told before the menu is shown.
    host.BookmarksChanged();
    auto& menu = Find<QMenu>(main, "mnuBookmarks");
    // popup() returns at once, where exec() would wait for a choice; processEvents() then lets the
    // menu be painted before it is grabbed.
    menu.popup(main.mapToGlobal(QPoint(200, 20)));
    QApplication::processEvents();
    shots.Grab(menu, QStringLiteral("bookmarks-menu"));
    menu.hide();

    host.ShowReference(QStringLiteral("John 3:16"));
    Find<QAction>(main, "mnuBookmarksAdd").trigger();
    auto& add = FindWindow<frmAddBookmark>();
    add.txtName->setText(QStringLiteral("Evening"));
    shots.Save(add, QStringLiteral("bookmark-add"));

    Find<QAction>(main, "mnuBookmarksOrganize").trigger();
    auto& organize = FindWindow<frmOrganizeBookmarks>();
    organize.lstBookmarks->setCurrentRow(0);
    // Selecting a row in code sends no click, so the handler is called directly.
    organize.lstBookmarks_Click();
    shots.Save(organize, QStringLiteral("bookmark-organize"));
    organize.cmdCancel_Click();

    // The first bookmark of the menu: the first item below its separator.
    const QList<QAction*> items = menu.actions();
    QAction* first = nullptr;
    // With the separator at index 2 the search starts at 3; hidden items are passed over.
    for (qsizetype i = items.indexOf(&Find<QAction>(main, "mnuBookmarksLine")) + 1; i < items.size() && !first; ++i) {
        if (items.at(i)->isVisible())
            first = items.at(i);
    }
    if (first == nullptr)
        throw MissingObject("a bookmark item in the Bookmarks menu");
    first->trigger();
    shots.Save(main, QStringLiteral("main-bookmark"));
    // Save() hides the window, and later scenes expect to find it open.
    main.show();
}
