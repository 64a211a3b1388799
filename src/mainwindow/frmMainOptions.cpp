// Tools > Options: the options dialog over this window.
#include "mainwindow/frmMain.h"

#include "app/Program.h"

void frmMain::mnuToolsOptions_Click()
{
    frmOptions& options = m_program.OptionsWindow();
    options.setWindowModality(Qt::ApplicationModal);
    options.show();
    options.raise();
    options.activateWindow();
}

void frmMain::SwitchTranslation(const QString& folder)
{
    const qsizetype index = m_program.Catalog().IndexOf(folder);
    if (index >= 0)
        mnuToolsTranslations_Click(static_cast<int>(index));
}

void frmMain::ApplySettings()
{
    InitiateSession();
}
