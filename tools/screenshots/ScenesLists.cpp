// The study lists, opened from the References and Tools menus: the topics
// (a topic picked; "love god" searched) and the main window under the
// topic's long title, the stories (a story picked; "david" searched), the
// prophecies (an entry picked), the parables and the miracles (every gospel
// tab that tells the item), and the verse of the day (a seeded draw).
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "library/gui/frmParables.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmTopics.h"
#include "library/gui/frmVerseofDay.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <string>

namespace {

// Makes the entry of `list` with this text the current one (which picks it).
void Pick(QListWidget& list, const QString& text)
{
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        throw MissingObject("the entry '" + text.toStdString() + "' in " + list.objectName().toStdString());
    list.setCurrentItem(found.first());
    QApplication::processEvents();
}

// One picture of each gospel tab that tells the item picked.
void SaveGospels(Shots& shots, frmParables& window, const QString& name)
{
    window.show();
    for (int g = 0; g < window.SSTab1->count(); ++g) {
        if (!window.SSTab1->isTabEnabled(g))
            continue;
        window.SSTab1->setCurrentIndex(g);
        shots.Save(window, name + QLatin1Char('-') + window.SSTab1->tabText(g).remove(QLatin1Char('&')).toLower());
        window.show();
    }
    window.close();
}

} // namespace

void ScenesLists(Shots& shots)
{
    Program& program = shots.program;
    QWidget& main = shots.Main();
    main.resize(1000, 700);
    main.show();

    // Topics: a topic with a long references field, then a search.
    {
        Find<QAction>(main, "mnuReferencesBibleTopics").trigger();
        frmTopics& topics = program.TopicsWindow();
        topics.SSTab1->setCurrentIndex(0);
        Pick(*topics.lstTopics, QStringLiteral("LOVE, OF MAN FOR GOD"));
        shots.Save(topics, QStringLiteral("topics"));
        shots.Save(main, QStringLiteral("main-topic-title"));
        topics.show();
        topics.SSTab1->setCurrentIndex(1);
        topics.txtQuery->setText(QStringLiteral("love god"));
        topics.cmdSearch_Click();
        shots.Save(topics, QStringLiteral("topics-search"));
        topics.close();
    }

    // Stories: one picked, then a search.
    {
        Find<QAction>(main, "mnuReferencesStories").trigger();
        frmStories& stories = program.StoriesWindow();
        stories.SSTab1->setCurrentIndex(0);
        Pick(*stories.lstStories, QStringLiteral("Adam and Eve and the Fall"));
        shots.Save(stories, QStringLiteral("stories"));
        stories.show();
        stories.SSTab1->setCurrentIndex(1);
        stories.txtQuery->setText(QStringLiteral("david"));
        stories.cmdSearch_Click();
        shots.Save(stories, QStringLiteral("stories-search"));
        stories.close();
    }

    // Prophecies: one picked.
    {
        Find<QAction>(main, "mnuReferencesProphecies").trigger();
        frmProphecies& prophecies = program.PropheciesWindow();
        Pick(*prophecies.lstProphecies, QStringLiteral("Of the seed of Abraham"));
        shots.Save(prophecies, QStringLiteral("prophecies"));
        prophecies.close();
    }

    // Parables and miracles: an item told by several gospels.
    {
        Find<QAction>(main, "mnuReferencesParables").trigger();
        frmParables* parables = frmParables::FindByTag(&main, QStringLiteral("PARABLES"));
        if (parables == nullptr)
            throw MissingObject("window frmParables tagged PARABLES");
        Pick(*parables->lstParables, QStringLiteral("The Sower and the Soils"));
        SaveGospels(shots, *parables, QStringLiteral("parables"));

        Find<QAction>(main, "mnuReferencesMiracles").trigger();
        frmParables* miracles = frmParables::FindByTag(&main, QStringLiteral("MIRACLES"));
        if (miracles == nullptr)
            throw MissingObject("window frmParables tagged MIRACLES");
        Pick(*miracles->lstParables, QStringLiteral("Five Thousand Fed"));
        SaveGospels(shots, *miracles, QStringLiteral("miracles"));
    }

    // The verse of the day from the Tools menu, drawn from a fixed seed.
    {
        Find<QAction>(main, "mnuToolsVerseofDay").trigger();
        frmVerseofDay* verse = program.VerseOfDayWindowIfOpen();
        if (verse == nullptr)
            throw MissingObject("window frmVerseofDay");
        verse->SeedRandom(20261218);
        verse->PickRandomVerse();
        shots.Save(*verse, QStringLiteral("verseofday"));
        verse->close();
    }
    QApplication::processEvents();
}
