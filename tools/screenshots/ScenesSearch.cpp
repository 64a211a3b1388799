// The advanced search window with its results, and Show All in the main
// window.
#include "Scenes.h"

#include "search/gui/frmSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

void ScenesSearch(Shots& shots)
{
    QWidget& main = shots.Main();
    Find<QAction>(main, "mnuToolsSearch").trigger();
    auto& search = Find<frmSearch>(main);
    search.txtQuery->setText(QStringLiteral("only begotten"));
    search.optExact->setChecked(true);
    search.chkNewTestament->setChecked(true);
    // Qt's setChecked emits toggled but not clicked, so the click handler is called by hand,
    // before the search starts.
    search.chkNewTestament_Click();
    search.cmdSearch_Click();
    search.lstResults->setCurrentRow(0);
    shots.Save(search, QStringLiteral("search"));
    search.cmdShowAll_Click();
    shots.Save(main, QStringLiteral("main-search-showall"));
    // Save hides each window it has pictured, so the main window is shown again before the scene
    // ends.
    main.show();
    search.close();
}
