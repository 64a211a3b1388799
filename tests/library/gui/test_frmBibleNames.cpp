// The Bible names window over the small names fixture: the incremental
// selection, the finds (by Find, by Enter, by a double click), the count on
// a background click, a names file missing at load or gone at a find, the
// remembered position, unloading and loading again, a find interrupted in
// its yield, and the window over the real main window and the real file.
#include "app/Program.h"
#include "bible/TextFile.h"
#include "library/gui/frmBibleNames.h"
#include "platform/gui/Twips.h"
#include "settings/clsIni.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

const QString Missing =
    QStringLiteral(" is missing.  Feature will be disabled.\r\nReinstall the program to restore it");

class BibleNamesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n");
        dir.Write("names.dat", FixtureBytes());
        program = std::make_unique<Program>(dir.Path());
        program->SetAutomaticDialogs(true);
        ASSERT_TRUE(program->Ini().Create(dir.Path("window.ini")));
    }
    static QByteArray FixtureBytes()
    {
        QFile file(FixturePath("names/names.dat"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    std::unique_ptr<frmBibleNames> Open()
    {
        auto window = std::make_unique<frmBibleNames>(program->Context(), host, dir.Path("names.dat"));
        window->show();
        return window;
    }
    static QString Selected(const frmBibleNames& w)
    {
        return w.lstNames->currentItem() != nullptr ? w.lstNames->currentItem()->text() : QStringLiteral("(none)");
    }
    // A left click on the window at `at` (a release, as the window system
    // sends it to the control under the pointer).
    static void ClickAt(QWidget* target, QPoint at)
    {
        const QPointF global = target->mapToGlobal(QPointF(at));
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &up);
    }

    TempFolder dir;
    RecordingPassageHost host;
    std::unique_ptr<Program> program;
};

TEST_F(BibleNamesWindowTest, LoadsTheListAndTheTitleOnceAsAWindowOfTheHost)
{
    auto w = Open();
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), host.OwnerWidget());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), "Test Names Dictionary");
    ASSERT_EQ(w->lstNames->count(), 12);
    EXPECT_EQ(w->lstNames->item(8)->text(), " Spaced");
    EXPECT_TRUE(w->lblStatus->text().isEmpty());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // the window never asks anything of the main window
    w->txtWord->setText("dan");
    w->cmdFind_Click();
    EXPECT_TRUE(host.ReferencesShown.isEmpty());
    EXPECT_TRUE(host.TitledTexts.isEmpty());
    EXPECT_TRUE(host.QuickSearches.isEmpty());
}

TEST_F(BibleNamesWindowTest, TypingSelectsTheFirstNameThatBeginsWithTheText)
{
    auto w = Open();
    const struct {
        const char* Typed;
        const char* Selected; // after typing the whole text, key by key
    } cases[] = {
        {"abra", "Abram"},                             // file order, not sorted order
        {"ABRAH", "Abraham"}, {"abrahamq", "Abraham"}, // no match: the selection stays
        {"dan", "Dan"},       {"zo", "Zoë"},           {"z", "Zed"},
    };
    for (const auto& c : cases) {
        w->txtWord->setText("q");
        w->txtWord->clear(); // an empty text selects the first name
        EXPECT_EQ(Selected(*w), "Aaron");
        w->txtWord->setFocus();
        for (const QChar ch : QString::fromUtf8(c.Typed))
            Press(w->txtWord, Qt::Key_unknown, QString(ch));
        EXPECT_EQ(w->txtWord->text(), QString::fromUtf8(c.Typed));
        EXPECT_EQ(Selected(*w), QString::fromUtf8(c.Selected)) << c.Typed;
        // selecting is no lookup
        EXPECT_TRUE(w->txtDefinition->toPlainText().isEmpty());
        EXPECT_TRUE(w->lblStatus->text().isEmpty());
    }
}

TEST_F(BibleNamesWindowTest, FindShowsTheMeaningOrNotFound)
{
    auto w = Open();
    const struct {
        const char* Typed;
        const char* Definition;
        const char* Status;
    } cases[] = {
        {"abraham", "ABRAHAM: father of a multitude", "Found!!!"},
        {"  Abraham ", "ABRAHAM: father of a multitude", "Found!!!"},
        {"abra", "", "Not Found!"},
        {"abrahamx", "", "Not Found!"},
        {"DAN", "DAN: a judge", "Found!!!"},
        {"zed", "ZED: ", "Found!!!"},
        {"Test Names Dictionary", "", "Not Found!"},
        {"élan", "ÉLAN: written in UTF-8", "Found!!!"},
    };
    for (const auto& c : cases) {
        w->txtDefinition->setPlainText("left from before");
        w->txtWord->setText(QString::fromUtf8(c.Typed));
        w->cmdFind->click();
        EXPECT_EQ(w->txtDefinition->toPlainText(), QString::fromUtf8(c.Definition)) << c.Typed;
        EXPECT_EQ(w->lblStatus->text(), c.Status) << c.Typed;
        // the whole name box is selected, ready for the next name
        EXPECT_EQ(w->txtWord->selectedText(), w->txtWord->text());
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(BibleNamesWindowTest, EnterAndADoubleClickFindToo)
{
    auto w = Open();
    w->txtWord->setFocus();
    w->txtWord->setText("mary");
    Press(w->txtWord, Qt::Key_Return);
    EXPECT_EQ(w->txtDefinition->toPlainText(), "MARY: bitter");

    // a double click on a name puts it in the name box and finds it
    const QRect row = w->lstNames->visualItemRect(w->lstNames->item(3));
    const QPointF at = row.center();
    const QPointF global = w->lstNames->viewport()->mapToGlobal(at);
    Click(w->lstNames, 3);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->lstNames->viewport(), &twice);
    EXPECT_EQ(w->txtWord->text(), "Abrahamite");
    EXPECT_EQ(Selected(*w), "Abrahamite");
    EXPECT_EQ(w->txtDefinition->toPlainText(), "ABRAHAMITE: one of the house of Abraham");
    EXPECT_EQ(w->lblStatus->text(), "Found!!!");
}

TEST_F(BibleNamesWindowTest, AClickOnTheBackgroundCountsTheNames)
{
    auto w = Open();
    ClickAt(w.get(), QPoint(1, 1));
    ASSERT_EQ(program->Messages().History().size(), 1);
    const MsgBox::Shown shown = program->Messages().History().first();
    EXPECT_EQ(shown.Text, "There are 12 names in the database");
    EXPECT_EQ(shown.Symbol, MsgBox::Icon::None);
    EXPECT_EQ(shown.Choice, MsgBox::Buttons::Ok);
    program->Messages().TakeTexts();

    // a click on a control is not one on the background
    ClickAt(w->Label1, w->Label1->rect().center());
    ClickAt(w->lblStatus, w->lblStatus->rect().center());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(BibleNamesWindowTest, AMissingFileIsToldOncePerLoadAndNeverRead)
{
    QFile::remove(dir.Path("names.dat"));
    const QString message = dir.Path("names.dat") + Missing;
    auto w = Open();
    ASSERT_EQ(program->Messages().History().size(), 1);
    EXPECT_EQ(program->Messages().History().last().Symbol, MsgBox::Icon::Critical);
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList{message});
    EXPECT_TRUE(w->Disabled());
    EXPECT_EQ(w->lstNames->count(), 0);
    EXPECT_EQ(w->windowTitle(), "Wendmoor's Bible Names Dictionary");

    // the file comes back: this load does not read it
    dir.Write("names.dat", FixtureBytes());
    w->txtWord->setText("dan");
    w->cmdFind_Click();
    EXPECT_EQ(w->lblStatus->text(), "Not Found!");
    EXPECT_TRUE(w->txtDefinition->toPlainText().isEmpty());
    EXPECT_EQ(w->lstNames->count(), 0);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    // closing writes the position all the same
    w->close();
    EXPECT_NE(program->Ini().Data("biblenames", "left"), -1);
    EXPECT_NE(program->Ini().Data("biblenames", "top"), -1);
    // the next load reads it again
    w->show();
    EXPECT_EQ(w->lstNames->count(), 12);
    EXPECT_FALSE(w->Disabled());
}

TEST_F(BibleNamesWindowTest, AFileGoneAtAFindDisablesTheWindow)
{
    auto w = Open();
    ASSERT_EQ(w->lstNames->count(), 12);
    QFile::remove(dir.Path("names.dat"));
    w->txtWord->setText("dan");
    w->cmdFind_Click();
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList{dir.Path("names.dat") + Missing});
    EXPECT_EQ(w->lblStatus->text(), "Not Found!");
    EXPECT_EQ(w->lstNames->count(), 0);

    // an unreadable file is told with its reason, once
    ASSERT_TRUE(MakeUnreadable(dir.Path("names.dat")));
    w->close();
    w->show();
    const QStringList unreadable = program->Messages().TakeTexts();
    ASSERT_EQ(unreadable.size(), 1);
    EXPECT_TRUE(unreadable.first().startsWith(dir.Path("names.dat") + " cannot be read ("))
        << unreadable.first().toStdString();
    EXPECT_TRUE(unreadable.first().endsWith(").  Feature will be disabled.\r\nReinstall the program to restore it"));
    w->txtWord->setText("dan");
    w->cmdFind_Click();
    w->cmdFind_Click();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_EQ(w->lblStatus->text(), "Not Found!");
}

TEST_F(BibleNamesWindowTest, ClosingUnloadsAndTheNextUseLoadsAfresh)
{
    auto w = Open();
    w->txtWord->setText("dan");
    w->cmdFind_Click();
    w->close();
    EXPECT_FALSE(w->Loaded());
    EXPECT_TRUE(w->txtWord->text().isEmpty());
    EXPECT_TRUE(w->txtDefinition->toPlainText().isEmpty());
    EXPECT_TRUE(w->lblStatus->text().isEmpty());

    // the file changed meanwhile: setting the name box (as the passage's
    // context menu does) loads the window, reading the file again, and
    // selects the name
    dir.Write("names.dat", "Other Title\r\nCain|a spear\r\nDan|judge\r\n");
    w->txtWord->setText("dan");
    EXPECT_TRUE(w->Loaded());
    EXPECT_EQ(w->windowTitle(), "Other Title");
    EXPECT_EQ(w->lstNames->count(), 2);
    EXPECT_EQ(Selected(*w), "Dan");
    w->show();
    EXPECT_EQ(w->lstNames->count(), 2); // showing it does not load it twice
    w->cmdFind_Click();
    EXPECT_EQ(w->txtDefinition->toPlainText(), "DAN: judge");

    // a find on a closed window loads it first
    w->close();
    w->cmdFind_Click();
    EXPECT_TRUE(w->Loaded());
    EXPECT_EQ(w->lstNames->count(), 2);
    EXPECT_EQ(w->lblStatus->text(), "Not Found!");
}

TEST_F(BibleNamesWindowTest, AFindYieldsOnceAndGivesWayToWhatHappenedMeanwhile)
{
    auto w = Open();
    frmBibleNames* window = w.get();
    // the status is on screen before the lookup
    QString seen;
    QMetaObject::invokeMethod(
        window, [window, &seen] { seen = window->lblStatus->text(); }, Qt::QueuedConnection);
    window->txtWord->setText("abraham");
    window->cmdFind_Click();
    EXPECT_EQ(seen, "Searching...");

    // a second find during the first one's yield: the second one's result stays
    QMetaObject::invokeMethod(
        window,
        [window] {
            window->txtWord->setText("dan");
            window->cmdFind_Click();
        },
        Qt::QueuedConnection);
    window->txtWord->setText("mary");
    window->cmdFind_Click();
    EXPECT_EQ(window->txtDefinition->toPlainText(), "DAN: a judge");
    EXPECT_EQ(window->lblStatus->text(), "Found!!!");

    // closed during the yield: the find ends there
    QMetaObject::invokeMethod(
        window, [window] { window->close(); }, Qt::QueuedConnection);
    window->txtWord->setText("mary");
    window->cmdFind_Click();
    EXPECT_FALSE(window->Loaded());
    EXPECT_TRUE(window->txtDefinition->toPlainText().isEmpty());
    EXPECT_TRUE(window->lblStatus->text().isEmpty());
}

TEST_F(BibleNamesWindowTest, RemembersItsPositionInSectionBiblenames)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    clsIni& ini = program->Ini();
    auto w = Open();
    w->move(screen.topLeft() + QPoint(TwipsToPixels(1500, w.get()), TwipsToPixels(750, w.get())));
    w->close();
    EXPECT_EQ(ini.Data("biblenames", "left"), PixelsToTwips(screen.left() + TwipsToPixels(1500)));
    EXPECT_EQ(ini.Data("biblenames", "top"), PixelsToTwips(screen.top() + TwipsToPixels(750)));
    w->show();
    EXPECT_EQ(w->pos(), screen.topLeft() + QPoint(TwipsToPixels(1500, w.get()), TwipsToPixels(750, w.get())));

    // beyond 16 bits on writing: clamped
    w->move(QPoint(5000, 10));
    w->close();
    EXPECT_EQ(ini.Data("biblenames", "left"), 32767);

    // far off every screen on reading: brought back onto it
    ini.SetData("biblenames", "left", 30000);
    ini.SetData("biblenames", "top", 30000);
    w->show();
    EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->frameGeometry().x() << "," << w->frameGeometry().y();
    w->close();

    // not remembered: not read, still written
    program->Settings.RememberWindowSetting = false;
    ini.SetData("biblenames", "left", 15);
    ini.SetData("biblenames", "top", 15);
    w->show();
    EXPECT_NE(w->pos(), screen.topLeft() + QPoint(1, 1));
    w->close();
    EXPECT_NE(ini.Data("biblenames", "left"), 15);
}

// Over the real main window of a miniature program: the names file the main
// window's start-up names, and the window owned by the main window.
TEST(BibleNamesWindow, OverTheMainWindow)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        QFile file(FixturePath("names/names.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        folder.Write("names.dat", file.readAll());
    });
    ASSERT_NE(program, nullptr);
    program->Messages().TakeTexts();
    PassageHost& host = program->MainWindowHost();
    {
        frmBibleNames w(program->Context(), host, program->Path("names.dat"));
        EXPECT_EQ(w.parentWidget(), host.OwnerWidget());
        EXPECT_TRUE(w.isWindow());
        w.show();
        EXPECT_EQ(w.lstNames->count(), 12);
        w.txtWord->setText("Zuzims");
        w.cmdFind_Click();
        EXPECT_EQ(w.txtDefinition->toPlainText(), "ZUZIMS: prominent");
        w.close();
    }
    // missing: the message names the file's path
    QFile::remove(dir.Path("names.dat"));
    frmBibleNames w(program->Context(), host, program->Path("names.dat"));
    const QStringList texts = program->Messages().TakeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().endsWith("/names.dat" + Missing)) << texts.first().toStdString();
    EXPECT_TRUE(texts.first().startsWith(dir.Path())) << texts.first().toStdString();
}

class BibleNamesWindowLibrary : public LibraryTest {};

TEST_F(BibleNamesWindowLibrary, TheRealNames)
{
    TempFolder dir;
    dir.Write("window.ini", "");
    QFile::copy(Library() + "/names.dat", dir.Path("names.dat"));
    Program program(dir.Path());
    program.SetAutomaticDialogs(true);
    RecordingPassageHost host;
    frmBibleNames w(program.Context(), host, dir.Path("names.dat"));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Bible Names Dictionary");
    // every line after the title is a name
    bool ok = false;
    const qsizetype lines = ReadTextLines(dir.Path("names.dat"), &ok).size();
    ASSERT_TRUE(ok);
    w.Form_Click();
    EXPECT_EQ(program.Messages().TakeTexts(),
              QStringList{"There are " + QString::number(lines - 1) + " names in the database"});
    w.txtWord->setText("abra");
    EXPECT_EQ(w.lstNames->currentItem()->text(), "Abraham");
    w.txtWord->setText("zuzims");
    w.cmdFind_Click();
    EXPECT_EQ(w.txtDefinition->toPlainText(), "ZUZIMS: prominent (H2104: Zuzites an aboriginal tribe of Palestine)");
}

} // namespace
