// The History menu: Back and Forward naming their passages, and the list of
// the passages read, after a few passages and two steps back.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"

#include <QAction>
#include <QMenu>

void ScenesHistory(Shots& shots)
{
    QWidget& main = shots.Main();
    PassageHost& host = shots.program.MainWindowHost();
    for (const char* reference : {"Psalms 23", "John 3:16", "Romans 8:28-30", "1 Corinthians 13", "Genesis 1:1-5"})
        host.ShowReference(QString::fromLatin1(reference));
    for (int step = 0; step < 2; ++step)
        Find<QAction>(main, "mnuHistoryBack").trigger();
    auto& menu = Find<QMenu>(main, "mnuHistory");
    menu.popup(main.mapToGlobal(QPoint(260, 20)));
    QApplication::processEvents();
    shots.Grab(menu, QStringLiteral("history-menu"));
    menu.hide();
    shots.Save(main, QStringLiteral("main-history-back"));
    main.show();
}
