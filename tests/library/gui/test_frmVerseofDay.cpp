// The verse of the day over the miniature translation: the verse shown with
// its reference and without chapter headings, the draws over a seeded
// generator (every entry reached, none outside the list), entries that give
// no text, a missing, unreadable or empty list, the start-up box on both
// paths (start-up ticks it and writes "show" = 1; the Tools menu shows the
// stored setting and writes nothing), its clicks, the keys, the single
// instance, and once against the real main window.
#include "library/gui/frmVerseofDay.h"

#include "app/Program.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>

namespace {

void Flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The entries of the fixture as the box shows them: the reference, a line
// break and the text, which ends with a line break.
const QStringList FixtureShown = {
    "JOHN 3:16\n16 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
    "should not perish, but have everlasting life.\n",
    "GENESIS 1:1\n1 In the beginning God created the heaven and the earth.\n",
    "JUDE 1:2\n2 Mercy unto you, and peace, and love, be multiplied.\n",
};

QString Shown(const frmVerseofDay& w)
{
    return w.txtVerse->toPlainText();
}

const QString MissingText = "That the verses.dat file was not found? \n\nCreate a text file named verses.dat using "
                            "NotePad with 1 verse per line. Then place it in the same directory as the application. ";

class VerseOfDayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "MINI");
        dir.Write("verses.dat", FixtureBytes("verses/verses.dat"));
        WriteIni("");
        program = std::make_unique<Program>(dir.Path());
        program->SetAutomaticDialogs(true);
        program->Ini().Create(dir.Path("window.ini"));
        program->RefBible().SetVersionPath(dir.Path("MINI"));
    }
    void TearDown() override { Close(); }
    void WriteIni(const QByteArray& verseofday)
    {
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=0\r\n[verseofday]\r\n" + verseofday);
    }
    frmVerseofDay* Open(frmVerseofDay::Opening how = frmVerseofDay::Opening::Menu)
    {
        return frmVerseofDay::Open(program->Context(), host, program->RefBible(), dir.Path("verses.dat"), instance,
                                   how);
    }
    void Close()
    {
        delete instance.data();
        Flush();
    }
    // Draws until the entry at `index` is shown (the draws are seeded).
    static void DrawUntil(frmVerseofDay& w, int index)
    {
        w.SeedRandom(11);
        for (int i = 0; i < 200 && w.CurrentIndex() != index; ++i)
            w.cmdNextverse->click();
        ASSERT_EQ(w.CurrentIndex(), index);
    }

    TempFolder dir;
    RecordingPassageHost host;
    std::unique_ptr<Program> program;
    QPointer<frmVerseofDay> instance;
};

TEST_F(VerseOfDayTest, ShowsAVerseAndNextVerseDrawsEveryOne)
{
    frmVerseofDay* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Verse of the Day");
    EXPECT_EQ(w->Verses(), (QStringList{"John 3:16", "Genesis 1:1", "Jude 1:2"}));
    EXPECT_TRUE(FixtureShown.contains(Shown(*w))) << Shown(*w).toStdString();

    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        w->SeedRandom(seed);
        std::set<int> seen;
        bool repeated = false;
        int previous = w->CurrentIndex();
        for (int i = 0; i < 60; ++i) {
            w->cmdNextverse->click();
            const int index = w->CurrentIndex();
            ASSERT_GE(index, 1);
            ASSERT_LE(index, 3);
            EXPECT_EQ(Shown(*w), FixtureShown.at(index - 1));
            repeated = repeated || index == previous;
            previous = index;
            seen.insert(index);
        }
        EXPECT_EQ(seen.size(), 3u);
        EXPECT_TRUE(repeated);
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_TRUE(host.ReferencesShown.isEmpty());
    EXPECT_TRUE(host.TitledTexts.isEmpty());
}

TEST_F(VerseOfDayTest, ASingleReferenceIsAlwaysTheOneShown)
{
    dir.Write("verses.dat", "Jude 1:2\r\n");
    frmVerseofDay* w = Open();
    w->SeedRandom(5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(w->CurrentIndex(), 1);
        EXPECT_EQ(Shown(*w), FixtureShown.at(2));
        w->cmdNextverse->click();
    }
}

// The words the translators added show in italics, as in the passage.
TEST_F(VerseOfDayTest, AddedWordsShowInItalics)
{
    dir.Write("verses.dat", "Genesis 1:2\r\n");
    frmVerseofDay* w = Open();
    const QString shown = w->txtVerse->toPlainText();
    EXPECT_FALSE(shown.contains(QLatin1Char('['))) << shown.toStdString();
    const QTextCursor found = w->txtVerse->document()->find(QStringLiteral("darkness was upon"));
    ASSERT_FALSE(found.isNull()) << shown.toStdString();
    QTextCursor inside(w->txtVerse->document());
    inside.setPosition(found.selectionStart() + 10); // in "was"
    EXPECT_TRUE(inside.charFormat().fontItalic());
    inside.setPosition(found.selectionStart() + 3);
    EXPECT_FALSE(inside.charFormat().fontItalic());
}

TEST_F(VerseOfDayTest, TheVerseHasNoChapterHeadingAndTheEngineKeepsItsSetting)
{
    for (bool inText : {true, false}) {
        SCOPED_TRACE(inText);
        clsBible& bible = program->RefBible();
        bible.SetInTextReference(inText);
        QPointer<frmVerseofDay> w = Open();
        DrawUntil(*w, 2); // Genesis 1:1, the first verse of a chapter
        EXPECT_EQ(Shown(*w), FixtureShown.at(1));
        EXPECT_EQ(bible.InTextReference(), inText);
        // the other windows still get what the setting gives them
        EXPECT_EQ(bible.Passagebystandard("Genesis 1:1").startsWith("GENESIS 1"), inText);
        Close();
    }
}

TEST_F(VerseOfDayTest, AnEntryThatGivesNoTextShowsAsWritten)
{
    dir.Write("verses.dat", "John 3:16\r\nNowhere 1:1\r\n\r\n");
    frmVerseofDay* w = Open();
    ASSERT_EQ(w->Verses().size(), 3);
    // a double-click reads the verse in the main window; an entry without
    // text sends nothing there
    const struct {
        int index;
        QString shown;
        QStringList inMainWindow;
    } cases[] = {
        {1, FixtureShown.at(0), {"JOHN 3:16"}},
        // not the reference of the verse shown before
        {2, "Nowhere 1:1\n", {}},
        {3, "\n", {}},
        {1, FixtureShown.at(0), {"JOHN 3:16"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        DrawUntil(*w, c.index);
        EXPECT_EQ(Shown(*w), c.shown);
        host.ReferencesShown.clear();
        QWidget* viewport = w->txtVerse->viewport();
        const QPointF at(5, 5);
        QMouseEvent click(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &click);
        EXPECT_EQ(host.ReferencesShown, c.inMainWindow);
        EXPECT_EQ(Shown(*w), c.shown); // the window keeps its verse
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(VerseOfDayTest, AListThatCannotBeReadShowsWhyInTheBox)
{
    const struct {
        const char* name;
        QByteArray broken; // the bytes before a read error; null for no error
        bool remove;
        QString shown; // the start of what the box shows
    } cases[] = {
        {"missing", QByteArray(), true, MissingText},
        {"unreadable", "John 3:16\r\n", true, "verses.dat cannot be read ("},
        {"empty", QByteArray(), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.Path("verses.dat"));
        if (!c.remove)
            dir.Write("verses.dat", "");
        std::unique_ptr<UnreadableAfter> broken;
        if (!c.broken.isNull()) {
            broken = std::make_unique<UnreadableAfter>(dir.Path("verses.dat"), c.broken);
            if (!broken->Made())
                continue; // needs FUSE
        }
        frmVerseofDay* w = Open();
        if (c.shown.isEmpty())
            EXPECT_EQ(Shown(*w), "");
        else
            EXPECT_TRUE(Shown(*w).startsWith(c.shown)) << Shown(*w).toStdString();
        EXPECT_TRUE(w->Verses().isEmpty());
        EXPECT_EQ(w->CurrentIndex(), 1);
        // no message box; Next Verse changes nothing
        const QString before = Shown(*w);
        w->cmdNextverse->click();
        EXPECT_EQ(Shown(*w), before);
        EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
        Close();
    }
    QPointer<frmVerseofDay> w = Open();
    EXPECT_FALSE(w->LoadVerses(""));
    EXPECT_FALSE(w->LoadVerses(dir.Path("absent.dat")));
    EXPECT_TRUE(w->Verses().isEmpty());
}

TEST_F(VerseOfDayTest, TheStartUpBoxOnBothPaths)
{
    using Opening = frmVerseofDay::Opening;
    const struct {
        const char* ini;
        Opening how;
        bool opens;
        bool ticked;
        int show; // "show" afterwards; -1: no such key
    } cases[] = {
        // start-up: opens unless "show" is 0, ticking the box and writing 1
        {"", Opening::Startup, true, true, 1},
        {"show=1\r\n", Opening::Startup, true, true, 1},
        {"show=5\r\n", Opening::Startup, true, true, 1},
        {"show=-1\r\n", Opening::Startup, true, true, 1},
        {"show=0\r\n", Opening::Startup, false, false, 0},
        // the menu: the box as stored, nothing written
        {"", Opening::Menu, true, true, -1},
        {"show=1\r\n", Opening::Menu, true, true, 1},
        {"show=0\r\n", Opening::Menu, true, false, 0},
        {"show=5\r\n", Opening::Menu, true, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ini) + (c.how == Opening::Startup ? " start-up" : " menu"));
        WriteIni(c.ini);
        frmVerseofDay* w = Open(c.how);
        EXPECT_EQ(w != nullptr, c.opens);
        EXPECT_EQ(!instance.isNull(), c.opens);
        if (w != nullptr) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->chkLoadVerseAtStartup->isChecked(), c.ticked);
            EXPECT_TRUE(FixtureShown.contains(Shown(*w)));
        }
        bool ok = false;
        const int show = program->Ini().Data("verseofday", "show", &ok);
        EXPECT_EQ(ok ? show : -1, c.show);
        Close();
    }
}

TEST_F(VerseOfDayTest, ClicksOnTheBoxWriteAtOnceAndClosingWritesNothing)
{
    WriteIni("show=0\r\n");
    frmVerseofDay* w = Open();
    ASSERT_FALSE(w->chkLoadVerseAtStartup->isChecked());
    w->chkLoadVerseAtStartup->click();
    EXPECT_EQ(program->Ini().Data("verseofday", "show"), 1);
    w->chkLoadVerseAtStartup->click();
    EXPECT_EQ(program->Ini().Data("verseofday", "show"), 0);
    program->Ini().SetData("verseofday", "show", 7);
    w->cmdOK->click();
    EXPECT_TRUE(w->Closing());
    EXPECT_EQ(program->Ini().Data("verseofday", "show"), 7);
    EXPECT_EQ(dir.Read("window.ini").count("[verseofday]"), 1);
    EXPECT_FALSE(dir.Read("window.ini").contains("left="));
}

TEST_F(VerseOfDayTest, KeysCloseItAndTheNextOpeningIsAFreshWindow)
{
    frmVerseofDay* w = Open();
    EXPECT_EQ(Open(), w); // one window at a time
    w->cmdNextverse->setFocus();
    w->SeedRandom(4);
    Press(w->cmdNextverse, Qt::Key_Return); // the button with the focus
    EXPECT_FALSE(w->Closing());

    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {{"Escape", Qt::Key_Escape}, {"Enter", Qt::Key_Return}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        frmVerseofDay* open = Open();
        Press(open->txtVerse, k.key);
        EXPECT_TRUE(open->Closing());
        // opened again before the old one is gone: a new window over the
        // list as it is now
        dir.Write("verses.dat", "Jude 1:2\r\n");
        frmVerseofDay* again = Open();
        EXPECT_NE(again, open);
        EXPECT_EQ(Shown(*again), FixtureShown.at(2));
        dir.Write("verses.dat", FixtureBytes("verses/verses.dat"));
        Flush();
    }
}

TEST(VerseOfDayWindow, OpensOverTheRealMainWindowWithoutChangingIt)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& d) { d.Write("verses.dat", FixtureBytes("verses/verses.dat")); });
    ASSERT_NE(program, nullptr);
    PassageHost& host = program->MainWindowHost();
    auto passages = [&] {
        QStringList texts;
        for (const RichTextBox* box : host.OwnerWidget()->findChildren<RichTextBox*>())
            texts.append(box->Text());
        return texts;
    };
    const QStringList before = passages();
    frmVerseofDay* w = program->VerseOfDayWindow(frmVerseofDay::Opening::Startup);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), host.OwnerWidget());
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->chkLoadVerseAtStartup->isChecked());
    EXPECT_EQ(program->Ini().Data("verseofday", "show"), 1);
    EXPECT_TRUE(FixtureShown.contains(Shown(*w))) << Shown(*w).toStdString();
    EXPECT_EQ(passages(), before);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    delete w;
}

} // namespace
