// The advanced search window, opened from Tools > Bible Search and the quick
// search bar's Advanced Search button.
#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "search/gui/frmSearch.h"

void frmMain::mnuToolsSearch_Click()
{
    // A window closed during its search goes away once the search returns:
    // a fresh one opens meanwhile.
    frmSearch& search = m_program.SearchWindow();
    search.show();
    search.raise();
    search.activateWindow();
}

frmSearch* frmMain::SearchWindow() const
{
    return m_program.SearchWindowIfOpen();
}
