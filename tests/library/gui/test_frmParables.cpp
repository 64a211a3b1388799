// The parables and miracles window over the small gospel fixture: the list and
// the captions taken from the title line, picking an item (which gospel tabs
// are enabled, which one comes to the front, what each shows, a place that
// cannot be resolved, a missing book file, an item no gospel tells), the two
// instances found again by their tags, a missing or unreadable file, where
// it opens and what it writes when it closes, and once against the real main
// window.
#include "library/gui/frmParables.h"

#include "app/Program.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

void Flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ParablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("parables/GOSPELS", "GOSPELS");
        dir.Write("parables.dat", FixtureBytes("parables/parables.dat"));
        dir.Write("miracles.dat", FixtureBytes("parables/miracles.dat"));
        WriteIni("");
        program = std::make_unique<Program>(dir.Path());
        program->SetAutomaticDialogs(true);
        LoadIni();
        program->RefBible().SetVersionPath(dir.Path("GOSPELS"));
    }
    void TearDown() override
    {
        for (frmParables* w : host.OwnerWidget()->findChildren<frmParables*>())
            delete w;
        Flush();
    }
    void WriteIni(const QByteArray& more, bool remember = false)
    {
        dir.Write("window.ini", QByteArray("[]\r\nrememberwindowsetting=") + (remember ? "1" : "0") + "\r\n" + more);
    }
    void LoadIni()
    {
        program->Ini().Create(dir.Path("window.ini"));
        program->Settings.RememberWindowSetting = program->Ini().Data("", "rememberwindowsetting") != 0;
    }
    frmParables& Open(frmParables::Kind kind = frmParables::Kind::Parables)
    {
        QPointer<frmParables>& slot = openWindows[kind == frmParables::Kind::Parables ? 0 : 1];
        return frmParables::Open(program->Context(), host, program->RefBible(), program->Folder(), slot, kind);
    }
    static QString Shown(const frmParables& w, int gospel) { return w.rtfGospel[gospel]->Text(); }

    TempFolder dir;
    RecordingPassageHost host;
    std::unique_ptr<Program> program;
    std::array<QPointer<frmParables>, 2> openWindows;
};

TEST_F(ParablesTest, ListsTheItemsUnderTheTitle)
{
    const struct {
        frmParables::Kind kind;
        const char* caption;
        const char* label;
        qsizetype items;
        const char* first;
    } cases[] = {
        {frmParables::Kind::Parables, "Parables of the Test Gospels", "Parables ", 12, "The Sower"},
        {frmParables::Kind::Miracles, "Miracles", "", 2, "Water into Wine"}, // a one-word title
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        frmParables& w = Open(c.kind);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.Label1->text(), c.label);
        const QStringList names = ListTexts(w.lstParables);
        ASSERT_EQ(names.size(), c.items);
        EXPECT_EQ(names.first(), c.first);
        EXPECT_EQ(w.txtTitle->text(), "");
    }
    EXPECT_EQ(ListTexts(Open().lstParables).at(4), "A Short Line"); // a line with too few fields stays
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_TRUE(host.ReferencesShown.isEmpty());
    EXPECT_TRUE(host.TitledTexts.isEmpty());
}

TEST_F(ParablesTest, PickingAnItemShowsEveryGospelThatTellsIt)
{
    // per gospel: nullopt for a disabled tab, else a part of what its box
    // shows ("" for an empty box)
    using Tabs = std::array<std::optional<QString>, 4>;
    const struct {
        int row;
        Tabs tabs;
        int current;
    } cases[] = {
        {0,
         {"Matthew tells verse two of chapter one", "Mark tells verse one of chapter one",
          "Luke tells verse two of chapter one", std::nullopt},
         0},
        // told in Matthew and Luke only
        {3,
         {"Matthew tells verse two of chapter one", std::nullopt, "Luke tells verse two of chapter two", std::nullopt},
         0},
        {2, {std::nullopt, std::nullopt, std::nullopt, "John tells verse one of chapter one"}, 3}, // John only
        {1, {std::nullopt, std::nullopt, "Luke tells verse one of chapter two", std::nullopt}, 2},
        {4,
         {"Matthew tells verse one of chapter one", "Mark tells verse one of chapter two", std::nullopt, std::nullopt},
         0},
        // Matthew's place is not in the book: an empty passage there, Luke's
        // still shows
        {5, {"", std::nullopt, "Luke tells verse two of chapter one", std::nullopt}, 0},
        // a place of two pieces shows both
        {7, {"Matthew tells verse two of chapter two", std::nullopt, std::nullopt, std::nullopt}, 0},
        {9,
         {"Matthew tells verse two of chapter two", "Mark tells verse two of chapter two",
          "Luke tells verse one of chapter two", "John tells verse two of chapter one"},
         0},
    };
    frmParables& w = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Click(w.lstParables, c.row);
        EXPECT_EQ(w.txtTitle->text(), w.Items().Items.at(c.row).Name);
        EXPECT_EQ(w.SSTab1->currentIndex(), c.current);
        for (int g = 0; g < 4; ++g) {
            SCOPED_TRACE(g);
            EXPECT_EQ(w.SSTab1->isTabEnabled(g), c.tabs[g].has_value());
            if (!c.tabs[g])
                continue;
            if (c.tabs[g]->isEmpty())
                EXPECT_EQ(Shown(w, g).trimmed(), "");
            else
                EXPECT_TRUE(Shown(w, g).contains(*c.tabs[g])) << Shown(w, g).toStdString();
        }
    }
    // the two pieces of "1:1,2:2" in order
    Click(w.lstParables, 7);
    const QString twoSons = Shown(w, 0);
    EXPECT_LT(twoSons.indexOf("verse one of chapter one"), twoSons.indexOf("verse two of chapter two"));
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_TRUE(host.ReferencesShown.isEmpty());
    EXPECT_TRUE(host.TitledTexts.isEmpty());
}

TEST_F(ParablesTest, AnItemNoGospelTellsKeepsTheTabAndTheTexts)
{
    frmParables& w = Open();
    Click(w.lstParables, 0); // The Sower: Matthew, Mark, Luke
    Click(w.lstParables, 1); // The Lamp: Luke only
    ASSERT_EQ(w.SSTab1->currentIndex(), 2);
    Click(w.lstParables, 6); // told by no gospel
    EXPECT_EQ(w.txtTitle->text(), "Nothing Told");
    EXPECT_EQ(w.SSTab1->currentIndex(), 2);
    for (int g = 0; g < 4; ++g)
        EXPECT_FALSE(w.SSTab1->isTabEnabled(g)) << g;
    // a disabled tab keeps what it showed before
    EXPECT_TRUE(Shown(w, 0).contains("Matthew tells verse one of chapter one"));
    EXPECT_TRUE(Shown(w, 2).contains("Luke tells verse one of chapter two"));
}

TEST_F(ParablesTest, AMissingBookFileIsReportedAndTheOtherGospelsStillShow)
{
    ASSERT_TRUE(QFile::remove(dir.Path("GOSPELS/NewTest/Mark.dat")));
    frmParables& w = Open();
    Click(w.lstParables, 0);
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Err #53 ocurred(")) << messages.first().toStdString();
    EXPECT_TRUE(w.SSTab1->isTabEnabled(1));
    EXPECT_EQ(Shown(w, 1).trimmed(), "");
    EXPECT_TRUE(Shown(w, 0).contains("Matthew tells verse one of chapter one"));
    EXPECT_TRUE(Shown(w, 2).contains("Luke tells verse one of chapter one"));
}

TEST_F(ParablesTest, EachListHasOneWindowFoundByItsTag)
{
    frmParables& parables = Open(frmParables::Kind::Parables);
    EXPECT_EQ(parables.Tag(), "PARABLES");
    EXPECT_EQ(parables.FileName(), "parables.dat");
    EXPECT_EQ(&Open(frmParables::Kind::Parables), &parables);

    frmParables& miracles = Open(frmParables::Kind::Miracles);
    EXPECT_NE(&miracles, &parables);
    EXPECT_EQ(miracles.Tag(), "MIRACLES");
    EXPECT_EQ(miracles.windowTitle(), "Miracles");
    EXPECT_EQ(&Open(frmParables::Kind::Miracles), &miracles);
    EXPECT_EQ(host.OwnerWidget()->findChildren<frmParables*>().size(), 2);
    EXPECT_EQ(frmParables::FindByTag(host.OwnerWidget(), "PARABLES"), &parables);

    // a closed window is not found again, even before it is gone
    QPointer<frmParables> closed = &parables;
    parables.close();
    frmParables& again = Open(frmParables::Kind::Parables);
    EXPECT_NE(&again, closed.data());
    Flush();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(&Open(frmParables::Kind::Parables), &again);
    EXPECT_EQ(again.lstParables->count(), 12);
}

TEST_F(ParablesTest, AFileThatCannotBeReadLeavesTheWindowEmpty)
{
    const struct {
        frmParables::Kind kind;
        const char* file;
        bool broken; // else missing
        QString message;
    } cases[] = {
        {frmParables::Kind::Parables, "parables.dat", false,
         "parables.dat is missing.  Feature will be disabled.\r\nReinstall the program to restore it"},
        // a read error after the title and an item: nothing is listed
        {frmParables::Kind::Miracles, "miracles.dat", true, "miracles.dat cannot be read ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(QFile::remove(dir.Path(c.file)));
        std::unique_ptr<UnreadableAfter> broken;
        if (c.broken) {
            broken = std::make_unique<UnreadableAfter>(dir.Path(c.file), "Miracles\r\nWater into Wine||||2:1\r\n");
            if (!broken->Made())
                GTEST_SKIP() << "a file that fails in the middle needs FUSE";
        }
        frmParables& w = Open(c.kind);
        const QList<MsgBox::Shown> shown = program->Messages().History();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().Text.startsWith(c.message)) << shown.first().Text.toStdString();
        EXPECT_TRUE(shown.first().Text.endsWith("  Feature will be disabled.\r\nReinstall the program to restore it"));
        EXPECT_EQ(shown.first().Symbol, MsgBox::Icon::Critical);
        // open and empty, with the design's captions
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), "Parables of Jesus Christ");
        EXPECT_EQ(w.Label1->text(), "&Parable");
        EXPECT_EQ(w.lstParables->count(), 0);
        // the file comes back: the window, found again by its tag, does not
        // read it again
        broken.reset();
        QFile::remove(dir.Path(c.file));
        dir.Write(c.file, FixtureBytes(QString("parables/") + c.file));
        EXPECT_EQ(&Open(c.kind), &w);
        w.display(c.file);
        EXPECT_EQ(w.lstParables->count(), 0);
        EXPECT_EQ(program->Messages().History().size(), 1);
        w.close();
        Flush();
        program->Messages().TakeTexts();
    }
}

TEST_F(ParablesTest, OpensOverTheMainWindowUnlessRememberedAndSavesOnClose)
{
    QWidget* owner = host.OwnerWidget();
    WriteIni("[parables]\r\nleft=1500\r\ntop=600\r\n");
    LoadIni();
    frmParables& w = Open(); // remembering is off: over the middle of the main window, on the screen
    const QRect middle(owner->frameGeometry().center() - QPoint(w.width() / 2, w.height() / 2), w.size());
    EXPECT_EQ(w.pos(), MoveOntoScreen(middle).topLeft());
    w.close();
    Flush();

    WriteIni("[parables]\r\nleft=1500\r\ntop=600\r\n", true);
    LoadIni();
    frmParables& miracles = Open(frmParables::Kind::Miracles);
    EXPECT_EQ(miracles.pos(), QPoint(TwipsToPixels(1500, &miracles), TwipsToPixels(600, &miracles)));
    // the miracles window closed last decides where the parables window opens
    miracles.move(TwipsToPixels(900, &miracles), TwipsToPixels(300, &miracles));
    miracles.close();
    EXPECT_EQ(program->Ini().Data("parables", "left"), 900);
    EXPECT_EQ(program->Ini().Data("parables", "top"), 300);
    Flush();
    frmParables& parables = Open(frmParables::Kind::Parables);
    EXPECT_EQ(parables.pos(), QPoint(TwipsToPixels(900, &parables), TwipsToPixels(300, &parables)));
}

TEST(ParablesWindow, ShowsPassagesInItsOwnBoxesBesideTheRealMainWindow)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& d) { d.Write("miracles.dat", FixtureBytes("parables/miracles.dat")); });
    ASSERT_NE(program, nullptr);
    PassageHost& host = program->MainWindowHost();
    auto passages = [&] {
        QStringList texts;
        for (const RichTextBox* box : host.OwnerWidget()->findChildren<RichTextBox*>()) {
            if (qobject_cast<frmParables*>(box->window()) == nullptr)
                texts.append(box->Text());
        }
        return texts;
    };
    const QStringList before = passages();
    QPointer<frmParables> w = &program->ParablesWindow(frmParables::Kind::Miracles);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->parentWidget(), host.OwnerWidget());
    EXPECT_TRUE(w->isWindow());
    Click(w->lstParables, 0); // John 2:1
    EXPECT_EQ(w->SSTab1->currentIndex(), 3);
    EXPECT_TRUE(w->rtfGospel[3]->Text().contains("marriage in Cana")) << w->rtfGospel[3]->Text().toStdString();
    EXPECT_EQ(passages(), before); // the main window shows what it showed
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    delete w.data();
}

} // namespace

// A list of long names is widened until its longest name shows whole; the
// gospel tabs keep the width they have beside short names, and the window
// still opens over the middle of the main window.
TEST_F(ParablesTest, TheListShowsItsLongestNameWhole)
{
    frmParables& designed = Open();
    designed.show();
    const int tabsWidth = designed.SSTab1->width();
    designed.close();
    Flush();

    dir.Write("parables.dat", "Parables of the Test Bible\r\n"
                              "Short|1:1|||\r\n"
                              "The Parable of the Householder Who Went Out Early in the Morning|1:1|||\r\n");
    frmParables& w = Open();
    w.show();
    EXPECT_GE(w.lstParables->viewport()->width(), w.lstParables->sizeHintForColumn(0));
    EXPECT_GT(w.SSTab1->geometry().left(), w.lstParables->geometry().right());
    EXPECT_EQ(w.SSTab1->width(), tabsWidth);
    const QRect middle(host.OwnerWidget()->frameGeometry().center() - QPoint(w.width() / 2, w.height() / 2), w.size());
    EXPECT_EQ(w.pos(), MoveOntoScreen(middle).topLeft());
}
