// Tools > Options: the options dialog over this window.
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "platform/gui/RichTextBox.h"

void frmMain::mnuToolsOptions_Click()
{
    frmOptions& options = m_program.OptionsWindow();
    // Set before show(), since a change of modality has no effect on a window already visible.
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

void frmMain::ShowHelpFor(const QWidget* window)
{
    m_program.ShowHelpFor(window);
}

void frmMain::ApplySettings()
{
    // (The passage box is filled again, not the passage tab brought back:
    // unsaved notes on their tab stay as they are, unasked about.)
    const bool passage = m_passageInBox;
    const QStringList references = m_program.ShownReferences;
    ApplyDisplaySettings();
    if (passage && !references.isEmpty())
        ShowPassageAgain(references);
}

bool frmMain::ShowPassageAgain(const QStringList& references)
{
    QString text;
    for (const QString& reference : references) {
        QString piece;
        if (!PassageOrReport(reference, piece))
            return false;
        text += piece;
    }
    ResetPassageBox();
    ShowPassage(text, references);
    rtfPassage->SetSelStart(0);
    return true;
}
