#include "settings/TranslationCatalog.h"

#include "TestSupport.h"

#include "bible/clsBible.h"
#include "settings/clsIni.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

QStringList Folders(const TranslationCatalog& catalog)
{
    QStringList folders;
    for (const TranslationInfo& info : catalog.Translations())
        folders.append(info.Folder);
    return folders;
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "MINI");
        dir.Write("window.ini", "[load]\r\nautoload=1\r\nversion=MINI\r\n");
        ASSERT_TRUE(ini.Create(dir.Path("window.ini")));
        catalog.emplace(dir.Path(), ini);
        catalog->SetOpener([this](const QString& folder) { opened.append(folder); });
        changes = catalog->OnChanged([this] { ++changed; });
    }

    TempFolder dir;
    clsIni ini;
    std::optional<TranslationCatalog> catalog;
    QStringList opened;
    int changed = 0;
    TranslationCatalog::Subscription changes;
};

// A folder added after the first listing (as an import adds one) is listed
// by the next rescan, and every listener hears of it.
TEST_F(CatalogTest, ARescanFindsANewTranslation)
{
    catalog->Rescan();
    EXPECT_EQ(Folders(*catalog), QStringList{"MINI"});
    EXPECT_EQ(catalog->IndexOf("NEW"), -1);
    dir.CopyFixture("home/MINI", "NEW");
    dir.Write("NEW/bible.dat", "New Version\r\nFirst\r\nSecond\r\n");
    EXPECT_EQ(Folders(*catalog), QStringList{"MINI"}) << "listed only by a rescan";
    catalog->Rescan();
    EXPECT_EQ(Folders(*catalog), (QStringList{"MINI", "NEW"}));
    EXPECT_EQ(catalog->IndexOf("NEW"), 1);
    EXPECT_EQ(catalog->Translations().at(1).Name, "New Version");
    EXPECT_EQ(changed, 2);
}

// Opening records the folder and the autoload switch only when asked to (a
// translation named on the command line opens for the run only); the opener
// runs before the listeners hear of it.
TEST_F(CatalogTest, OpeningRecordsOnlyWhenAsked)
{
    catalog->ReadAutoLoad();
    EXPECT_TRUE(catalog->AutoLoad());
    EXPECT_EQ(catalog->SavedFolder(), "MINI");
    dir.CopyFixture("home/MINI", "OTHER");
    catalog->Rescan();
    const int before = changed;

    QStringList openedWhenHeard;
    const TranslationCatalog::Subscription watch = catalog->OnChanged([&] { openedWhenHeard = opened; });
    catalog->Open("OTHER", false);
    EXPECT_EQ(opened, QStringList{"OTHER"});
    EXPECT_EQ(openedWhenHeard, QStringList{"OTHER"});
    EXPECT_EQ(catalog->OpenFolder(), "OTHER");
    EXPECT_EQ(ini.Text("load", "version"), "MINI");

    catalog->SetAutoLoad(false);
    catalog->Open("OTHER", true);
    EXPECT_EQ(ini.Text("load", "version"), "OTHER");
    EXPECT_EQ(ini.Data("load", "autoload"), 0);
    EXPECT_EQ(changed - before, 3) << "two openings and the switch";
    catalog->SetAutoLoad(false);
    EXPECT_EQ(changed - before, 3) << "no change, no news";
}

// A listener goes with its handle, also while the listeners are being told,
// and a handle may outlive the catalog.
TEST_F(CatalogTest, AListenerGoesWithItsHandle)
{
    int second = 0;
    auto handle = std::make_unique<TranslationCatalog::Subscription>();
    // (the dropper is told first: the listener it drops is not told at all)
    const TranslationCatalog::Subscription dropper = catalog->OnChanged([&] { handle.reset(); });
    *handle = catalog->OnChanged([&] { ++second; });
    catalog->Rescan();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(second, 0);
    int third = 0;
    {
        const TranslationCatalog::Subscription brief = catalog->OnChanged([&] { ++third; });
        catalog->Rescan();
    }
    catalog->Rescan();
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(third, 1);

    // (under the sanitizers: the handles going after the catalog touch
    // nothing of it)
    const TranslationCatalog::Subscription late = catalog->OnChanged([] {});
    catalog.reset();
}

// The record of an open translation: its folders and counts as the engine
// loaded them, and whether it has a dictionary.
TEST(OpenTranslation, IsMadeFromTheEngine)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    clsBible bible;
    bible.SetVersionPath(dir.Path("MINI"));
    OpenTranslation open = OpenTranslation::Of(bible, "MINI", 250);
    EXPECT_EQ(open.Folder, "MINI");
    EXPECT_EQ(open.OldTestamentCount, 3);
    EXPECT_EQ(open.NewTestamentCount, 5);
    EXPECT_EQ(open.BooksCount, 8);
    EXPECT_EQ(open.MaxSearchResults, 250);
    EXPECT_TRUE(open.TestamentFolders[1].startsWith(bible.VersionPath()));
    EXPECT_FALSE(open.HasDictionary);
    dir.Write("MINI/dictionary.DAT", "Mini\r\n");
    open = OpenTranslation::Of(bible, "MINI", 250);
    EXPECT_TRUE(open.HasDictionary) << "found without regard to case";
}

} // namespace
