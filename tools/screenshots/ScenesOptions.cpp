// The options dialog from Tools > Options: each of its tabs, the display tab
// with the styles of the library, then discarded.
#include "Scenes.h"

#include "app/Program.h"
#include "settings/gui/frmOptions.h"

#include <QAction>
#include <QTabWidget>

void ScenesOptions(Shots& shots)
{
    QWidget& main = shots.Main();
    Find<QAction>(main, "mnuToolsOptions").trigger();
    frmOptions* options = shots.program.OptionsWindowIfOpen();
    if (options == nullptr)
        throw MissingObject("window frmOptions");
    const char* const names[] = {"options-general", "options-display", "options-translations"};
    for (int tab = 0; tab < options->SSTab1->count() && tab < 3; ++tab) {
        options->SSTab1->setCurrentIndex(tab);
        shots.Save(*options, QString::fromLatin1(names[tab]));
    }
    options->cmdDiscard_Click();
    main.show();
}
