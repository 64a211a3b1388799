// The searched words marked in the passage box: a quick search for two words
// as whole words, and a search for a Strong's tag in the translation with
// the tags (KJVS), which marks the tag with the word it translates.
#include "Scenes.h"

#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "mainwindow/frmMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

void ScenesHits(Shots& shots)
{
    Program& program = shots.program;
    shots.Main();
    frmMain& main = program.MainWindow();
    const QString before = program.Bible().VersionInitial();
    const bool wholeWord = main.chkWordSearch->isChecked();

    main.resize(1000, 700);
    main.SSTab1Tabs->setCurrentIndex(0);
    main.chkWordSearch->setChecked(true);
    main.txtQuery->setText(QStringLiteral("loved world"));
    main.cmdSearch->click();
    shots.Save(main, QStringLiteral("main-hits-quicksearch"));

    const qsizetype tagged = program.Catalog().IndexOf(QStringLiteral("KJVS"));
    if (tagged < 0)
        throw MissingObject("the translation KJVS in the library");
    main.mnuToolsTranslations_Click(static_cast<int>(tagged));
    frmMain& kjvs = program.MainWindow();
    kjvs.resize(1000, 700);
    kjvs.SSTab1Tabs->setCurrentIndex(0);
    kjvs.chkWordSearch->setChecked(true);
    kjvs.txtQuery->setText(QStringLiteral("H430"));
    kjvs.cmdSearch->click();
    program.Messages().TakeTexts(); // more than the results shown: said, and answered
    shots.Save(kjvs, QStringLiteral("main-hits-kjvs-h430"));

    kjvs.chkWordSearch->setChecked(wholeWord);
    kjvs.mnuToolsTranslations_Click(static_cast<int>(program.Catalog().IndexOf(before)));
    program.MainWindow().show();
}
