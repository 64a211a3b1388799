#include "library/gui/frmParables.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmTopics.h"
#include "library/gui/frmVerseofDay.h"
#include "settings/clsIni.h"

#include "MainWindowTest.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

// The shown top-level windows of type T that are not closing.
template <class T>
QList<T*> Shown()
{
    QList<T*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(window); typed != nullptr && typed->isVisible())
            found.append(typed);
    }
    return found;
}

// The MINI program with a small data file for every study list.
class StudyListsMenuTest : public MainWindowTest {
protected:
    void Prepare(TempFolder& folder) override
    {
        MainWindowTest::Prepare(folder);
        for (const char* name :
             {"topics.dat", "stories.dat", "prophecy.dat", "parables.dat", "miracles.dat", "verses.dat"})
            folder.Write(name, "Title\r\nAn item|John 3:16\r\n");
    }
};

// Every study-list item of the References menu opens its window, owned by
// the main window and shown without blocking; a second click brings no
// second window.
TEST_F(StudyListsMenuTest, EveryItemOpensItsWindowOnce)
{
    frmMain& main = Main();
    struct Case {
        QAction* Item;
        std::function<int()> Count;
    };
    const Case cases[] = {
        {main.mnuReferencesBibleTopics, [] { return int(Shown<frmTopics>().size()); }},
        {main.mnuReferencesStories, [] { return int(Shown<frmStories>().size()); }},
        {main.mnuReferencesProphecies, [] { return int(Shown<frmProphecies>().size()); }},
        {main.mnuReferencesParables, [] { return int(Shown<frmParables>().size()); }},
        {main.mnuReferencesMiracles, [] { return int(Shown<frmParables>().size()) - 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item->text().toStdString());
        ASSERT_TRUE(c.Item->isEnabled());
        c.Item->trigger();
        EXPECT_EQ(c.Count(), 1);
        c.Item->trigger();
        EXPECT_EQ(c.Count(), 1);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != &main) {
            EXPECT_EQ(window->parentWidget(), &main) << window->metaObject()->className();
        }
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

// The verse of the day greets the first start and every start after until
// its box is unticked; Tools > Verse of the Day opens it whatever the
// setting; a later switch of translation does not bring it back.
TEST(MainWindowVerseOfDay, ShownAtTheStartUntilUnticked)
{
    struct Case {
        const char* Name;
        QByteArray Section;
        bool Shown;
    };
    const Case cases[] = {
        {"first start", "", true},
        {"ticked", "[verseofday]\r\nshow=1\r\n", true},
        {"unticked", "[verseofday]\r\nshow=0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        std::unique_ptr<Program> program = OpenMiniProgram(dir, [&](TempFolder& folder) {
            folder.Write("verses.dat", "John 3:16\r\n");
            folder.Write("window.ini",
                         "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=MINI\r\n" + c.Section);
        });
        ASSERT_NE(program, nullptr);
        frmMain& main = *program->MainWindowIfOpen();
        ASSERT_EQ(Shown<frmVerseofDay>().size(), c.Shown ? 1 : 0);
        if (c.Shown) {
            EXPECT_EQ(Shown<frmVerseofDay>().first()->parentWidget(), &main);
            EXPECT_EQ(program->Ini().Data("verseofday", "show"), 1);
            Shown<frmVerseofDay>().first()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        main.mnuToolsTranslations_Click(1);
        EXPECT_TRUE(Shown<frmVerseofDay>().isEmpty());
        main.mnuToolsVerseofDay->trigger();
        ASSERT_EQ(Shown<frmVerseofDay>().size(), 1);
        EXPECT_EQ(Shown<frmVerseofDay>().first()->chkLoadVerseAtStartup->isChecked(), c.Shown);
        EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
