// The print dialog from File > Print current passage over John 3, then
// cancelled.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "printing/module/frmPrint.h"

#include <QAction>

void ScenesPrint(Shots& shots)
{
    QWidget& main = shots.Main();
    shots.program.MainWindowHost().ShowReference(QStringLiteral("John 3"));
    Find<QAction>(main, "mnuFilePrint").trigger();
    auto& dialog = Find<frmPrint>(main, "frmPrint");
    shots.Save(dialog, QStringLiteral("print"));
    dialog.cmdCancel_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.show();
}
