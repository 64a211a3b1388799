// File > Print current passage: the print dialog over this window's title
// and passage box, from the printing module (loaded on the first print).
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "platform/gui/MsgBox.h"
#include "printing/gui/PrintModule.h"

#include <QDialog>
#include <QLabel>

void frmMain::mnuFilePrint_Click()
{
    QString problem;
    const PrintModule* printing = PrintModule::Load(problem);
    if (printing == nullptr) {
        m_program.Messages().Show(this, tr("Printing is not available: %1").arg(problem), MsgBox::Icon::Critical);
        return;
    }
    PrintSource source;
    source.Owner = this;
    source.Title = lblTitle->text();
    source.Passage = rtfPassage;
    QDialog* dialog = printing->NewPrintDialog(m_program.Messages(), &m_program.Choosers(), m_currentPrinter, source);
    dialog->setObjectName(QStringLiteral("frmPrint"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
