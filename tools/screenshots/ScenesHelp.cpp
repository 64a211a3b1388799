// The help window from Help > Contents, then on the section that describes
// the advanced search window (further down its page).
#include "Scenes.h"

#include "app/Program.h"
#include "app/frmHelp.h"

#include <QAction>

void ScenesHelp(Shots& shots)
{
    QWidget& main = shots.Main();
    Find<QAction>(main, "mnuHelpContents").trigger();
    frmHelp* help = shots.program.HelpWindowIfOpen();
    if (help == nullptr)
        throw MissingObject("window frmHelp");
    shots.Save(*help, QStringLiteral("help-contents"));
    help->ShowPage(QStringLiteral("searching.html#advanced"));
    shots.Save(*help, QStringLiteral("help-searching"));
    help->close();
    main.show();
}
