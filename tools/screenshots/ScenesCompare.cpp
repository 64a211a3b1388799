// The compare window over KJV, WEB, RV1909 and KJVS (the commentary and any
// other translation unticked) on John 3.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "compare/gui/frmCompare.h"

#include <QCheckBox>

void ScenesCompare(Shots& shots)
{
    Program& program = shots.program;
    shots.Main();
    frmCompare& window = program.CompareWindow();
    const QStringList four = {QStringLiteral("KJV"), QStringLiteral("WEB"), QStringLiteral("RV1909"),
                              QStringLiteral("KJVS")};
    for (QCheckBox* box : window.chkTranslations)
        box->setChecked(four.contains(box->text()));
    program.MainWindowHost().ShowReference(QStringLiteral("John 3"));
    window.DrawPendingTable();
    window.resize(1100, 700);
    shots.Save(window, QStringLiteral("compare-john3"));
    window.close();
}
