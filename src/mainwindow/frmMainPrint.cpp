// File > Print current passage: the print dialog over this window's title
// and passage box.
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "printing/gui/frmPrint.h"

#include <QLabel>

void frmMain::mnuFilePrint_Click()
{
    frmPrint::Source source;
    source.Owner = this;
    source.Title = lblTitle->text();
    source.Passage = rtfPassage;
    auto* dialog = new frmPrint(m_program.Messages(), &m_program.Choosers(), m_currentPrinter, source);
    dialog->setObjectName(QStringLiteral("frmPrint"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Form_Load();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
