// Tools > Options: the options dialog over this window.
#include "mainwindow/frmMain.h"

#include "app/Program.h"

void frmMain::mnuToolsOptions_Click()
{
    frmOptions& options = m_program.OptionsWindow();
    // Set before show(), since a change of modality has no effect on a window already visible.
    options.setWindowModality(Qt::ApplicationModal);
    options.show();
    options.raise();
    options.activateWindow();
}

frmOptions::Host frmMain::OptionsHost()
{
    frmOptions::Host host;
    host.Owner = this;
    // The callbacks hold this window's bare pointer, so they must not outlive it; the list is read
    // at each call.
    host.TranslationItems = [this] { return mnuToolsTranslations; };
    host.LoadTranslation = [this](int index) { mnuToolsTranslations_Click(index); };
    host.InitiateSession = [this] { InitiateSession(); };
    return host;
}
