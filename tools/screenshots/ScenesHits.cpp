// The searched words marked in the passage box: a quick search for two words
// as whole words, and a search for a Strong's tag in the translation with
// the tags (KJVS), which marks the tag with the word it translates.
#include "Scenes.h"

#include "app/Program.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// A quick search for `words` as whole words on the passage tab, written to
// Out/name.png.
void SaveQuickSearch(Shots& shots, const QString& words, const QString& name)
{
    QWidget& main = shots.Main();
    main.resize(1000, 700);
    Find<QTabBar>(main, "SSTab1Tabs").setCurrentIndex(0);
    Find<QCheckBox>(main, "chkWordSearch").setChecked(true);
    Find<QLineEdit>(main, "txtQuery").setText(words);
    Find<QPushButton>(main, "cmdSearch").click();
    shots.program.Messages().TakeTexts(); // more than the results shown: said, and answered
    shots.Save(main, name);
}

} // namespace

void ScenesHits(Shots& shots)
{
    Program& program = shots.program;
    QWidget& main = shots.Main();
    const QString before = program.Bible().VersionInitial();
    QCheckBox& wordSearch = Find<QCheckBox>(main, "chkWordSearch");
    const bool wholeWord = wordSearch.isChecked();

    SaveQuickSearch(shots, QStringLiteral("loved world"), QStringLiteral("main-hits-quicksearch"));
    shots.SwitchTranslation(QStringLiteral("KJVS"));
    SaveQuickSearch(shots, QStringLiteral("H430"), QStringLiteral("main-hits-kjvs-h430"));

    wordSearch.setChecked(wholeWord);
    shots.SwitchTranslation(before);
    main.show();
}
