// The switch rules and the tab read of window.ini: what each makes of the
// values an older or hand-edited file may hold, and what their writes store.
#include "settings/WindowIni.h"

#include "TestSupport.h"

#include "settings/clsIni.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using WindowIni::SwitchRule;

// One stored value is read under all three switch rules and as a tab, which shows where they part:
// 2 is on for the first two rules, off for the third, and gives tab 0.
TEST(WindowIni, SwitchesAndTabsReadEachStoredValueByTheirRule)
{
    struct Case {
        std::optional<QByteArray> Stored; // none: the key is missing (reads -1)
        bool OnUnlessZero;
        bool OnWhenPositive;
        bool OnWhenOne;
        int Tab;
    };
    const std::vector<Case> cases{
        {std::nullopt, true, false, false, 0},
        {"0", false, false, false, 0},
        {"1", true, true, true, 1},
        {"2", true, true, false, 0},
        {"-1", true, false, false, 0},
        {"yes", false, false, false, 0}, // no leading number: 0
        {"1 tab", true, true, true, 1},  // the leading number counts
    };
    const QString section = QStringLiteral("window");
    // The switch is given the tab's own key, so that a single line in the file serves all four
    // reads.
    const auto at = [&](SwitchRule rule) { return WindowIni::Switch{{section, WindowIni::TabKey}, rule}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored.value_or("(missing)").toStdString());
        TempFolder dir;
        // For the missing key the section is still written, but without a line in it.
        dir.Write("window.ini", "[window]\r\n" + (c.Stored ? "tab=" + *c.Stored + "\r\n" : QByteArray()));
        clsIni ini;
        ASSERT_TRUE(ini.Create(dir.Path("window.ini")));
        EXPECT_EQ(WindowIni::Read(ini, at(SwitchRule::OnUnlessZero)), c.OnUnlessZero);
        EXPECT_EQ(WindowIni::Read(ini, at(SwitchRule::OnWhenPositive)), c.OnWhenPositive);
        EXPECT_EQ(WindowIni::Read(ini, at(SwitchRule::OnWhenOne)), c.OnWhenOne);
        EXPECT_EQ(WindowIni::Read(ini, WindowIni::Tab{section}), c.Tab);
    }
}

TEST(WindowIni, SwitchesAndTabsStoreOneOrZero)
{
    TempFolder dir;
    clsIni ini;
    ini.Create(dir.Path("window.ini"));
    const WindowIni::Switch on{{QStringLiteral("a"), QStringLiteral("on")}, SwitchRule::OnWhenPositive};
    const WindowIni::Switch off{{QStringLiteral("a"), QStringLiteral("off")}, SwitchRule::OnUnlessZero};
    ASSERT_TRUE(WindowIni::Write(ini, on, true));
    ASSERT_TRUE(WindowIni::Write(ini, off, false));
    // The section name carries the index that was passed in, so the expected text shows input and
    // result side by side: [tab2] holds tab=0, because an index other than 1 is stored as 0.
    for (const int index : {1, 0, 2, -1})
        ASSERT_TRUE(WindowIni::Write(ini, WindowIni::Tab{QStringLiteral("tab") + QString::number(index)}, index));
    // The folder began without a window.ini, so this is everything the writes produced, with
    // sections and keys in the order they were first written. The stored digit follows the state
    // passed in, whichever rule the switch has.
    EXPECT_EQ(dir.Read("window.ini"), "[a]\r\non=1\r\noff=0\r\n"
                                      "[tab1]\r\ntab=1\r\n[tab0]\r\ntab=0\r\n[tab2]\r\ntab=0\r\n[tab-1]\r\ntab=0\r\n");
}

} // namespace
