// The Bible topics window over the miniature translation and a small
// topics.dat: loading and its tab, placing over the main window, showing a
// topic, the name search and its results, the missing or unreadable file,
// the resize rule, and the real main window and Nave's topics.
#include "app/PassageHost.h"
#include "app/Program.h"
#include "library/gui/frmTopics.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in failure messages as text.
namespace {

QByteArray FixtureBytes()
{
    QFile file(FixturePath("topics/topics.dat"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

const QString Genesis1 = "GENESIS 1 \r\n1 In the beginning God created the heaven and the earth.\r\n";
const QString John1 =
    "JOHN 1 \r\n1 In the beginning was the Word, and the Word was with God, and the Word was God.\r\n";
const QString Judges2 =
    "JUDGES 1 \r\n2 And the LORD said, Judah shall go up: behold, I have delivered the land into his hand.\r\n";

class TopicsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "MINI");
        dir.Write("topics.dat", FixtureBytes());
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n");
    }
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A program over the folder (made on first use) and the window over the
    // recording host.
    frmTopics& Open()
    {
        if (!program) {
            program = std::make_unique<Program>(dir.Path());
            program->SetAutomaticDialogs(true);
            program->Ini().Create(dir.Path("window.ini"));
            program->Bible().SetVersionPath(dir.Path("MINI"));
        }
        window = new frmTopics(program->Context(), host, program->Bible(), program->Path("topics.dat"));
        window->show();
        return *window;
    }
    void Close()
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Search(const QString& query)
    {
        window->SSTab1->setCurrentIndex(1);
        window->txtQuery->setText(query);
        Press(window->txtQuery, Qt::Key_Return);
    }

    TempFolder dir;
    RecordingPassageHost host;
    std::unique_ptr<Program> program;
    QPointer<frmTopics> window;
};

TEST_F(TopicsWindowTest, LoadsTheTopicsInFileOrderUnderTheFileTitle)
{
    frmTopics& w = Open();
    EXPECT_EQ(w.windowTitle(), "Topics of the Miniature Bible");
    ASSERT_EQ(w.lstTopics->count(), 13);
    EXPECT_EQ(w.lstTopics->item(0)->text(), "Creation");
    EXPECT_EQ(w.lstTopics->item(11)->text(), "Topic without references");
    EXPECT_EQ(w.lstTopics->item(12)->text(), "Saints");
    EXPECT_EQ(w.lstResults->count(), 0);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // owned by the main window, a window of its own, not modal
    EXPECT_EQ(w.parentWidget(), host.OwnerWidget());
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isModal());
}

TEST_F(TopicsWindowTest, LiesOverTheLeftOfTheMainWindowWithItsOwnWidth)
{
    host.OwnerWidget()->setGeometry(140, 90, 900, 700);
    frmTopics& w = Open();
    const QRect owner = host.OwnerWidget()->frameGeometry();
    EXPECT_EQ(w.frameGeometry().topLeft(), owner.topLeft());
    EXPECT_EQ(w.frameGeometry().height(), owner.height());
    EXPECT_LT(w.width(), owner.width());
    EXPECT_GT(w.width(), TwipsToPixels(3000, &w));
}

TEST_F(TopicsWindowTest, OpensOnTheTabSavedAndSavesTheTabOnClose)
{
    struct Case {
        const char* Saved; // nullptr: no key
        int Tab;
    };
    const Case cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"x", 0}};
    for (const Case& c : cases) {
        dir.Write("window.ini", QByteArray("[]\r\nrememberwindowsetting=1\r\n")
                                    + (c.Saved != nullptr ? QByteArray("[topics]\r\ntab=") + c.Saved + "\r\n" : ""));
        program.reset();
        frmTopics& w = Open();
        EXPECT_EQ(w.SSTab1->currentIndex(), c.Tab) << (c.Saved != nullptr ? c.Saved : "(none)");
        Close();
    }
    // closing on the "Search" tab and opening again: the "Search" tab
    Open().SSTab1->setCurrentIndex(1);
    Close();
    EXPECT_TRUE(dir.Read("window.ini").contains("[topics]\r\ntab=1\r\n")) << dir.Read("window.ini").toStdString();
    EXPECT_EQ(Open().SSTab1->currentIndex(), 1);
    window->SSTab1->setCurrentIndex(0);
    Close();
    EXPECT_EQ(program->Ini().Data("topics", "tab"), 0);
    EXPECT_TRUE(window.isNull()); // closing deletes it
}

TEST_F(TopicsWindowTest, PickingATopicShowsItsReferencesOneAfterTheOther)
{
    frmTopics& w = Open();
    struct Case {
        int Row;
        QString Title;
        QString Passage;
    };
    const Case cases[] = {
        {0, "Creation - Gen 1:1;John 1:1", Genesis1 + John1},
        // a reference the engine cannot resolve shows nothing; the rest does
        {10, "Lost reference - Nothing 9:9;Judges 1:2", Judges2},
        // a line without references: the name, and nothing to show
        {11, "Topic without references - ", ""},
        // pieces are not trimmed; the engine takes " Jude 1:3"
        {12, "Saints - Philippians 1:1; Jude 1:3", ""},
    };
    for (const Case& c : cases) {
        Click(w.lstTopics, c.Row);
        EXPECT_EQ(host.Title, c.Title);
        if (!c.Passage.isEmpty()) {
            EXPECT_EQ(host.Passage, c.Passage) << c.Title.toStdString();
        }
    }
    EXPECT_TRUE(host.Passage.startsWith("PHILIPPIANS 1 \r\n1 Paul and Timotheus")) << host.Passage.toStdString();
    EXPECT_TRUE(host.Passage.contains("JUDE 1 \r\n3 Beloved")) << host.Passage.toStdString();
    EXPECT_EQ(host.TitledTexts.size(), 4);

    // the current topic clicked again is shown again (the main window may
    // have moved on meanwhile); the keys pick the next one
    Click(w.lstTopics, 12);
    EXPECT_EQ(host.TitledTexts.size(), 5);
    w.lstTopics->setFocus();
    Press(w.lstTopics, Qt::Key_Up);
    EXPECT_EQ(host.Title, "Topic without references - ");
    EXPECT_EQ(host.TitledTexts.size(), 6);
    EXPECT_TRUE(host.ReferencesShown.isEmpty());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(TopicsWindowTest, NothingChangesWhenTheMainWindowStaysWithItsNotes)
{
    frmTopics& w = Open();
    host.StayWithNotes = true;
    Click(w.lstTopics, 0);
    ASSERT_EQ(host.TitledTexts.size(), 1);
    EXPECT_EQ(host.TitledTexts.first().Title, "Creation - Gen 1:1;John 1:1");
    EXPECT_TRUE(host.Title.isEmpty());
    EXPECT_TRUE(host.Passage.isEmpty());
}

TEST_F(TopicsWindowTest, AMissingBookFileIsReportedOnceAndTheRestShows)
{
    ASSERT_TRUE(QFile::remove(dir.Path("MINI/newtest/john.dat")));
    frmTopics& w = Open();
    Click(w.lstTopics, 0);
    EXPECT_EQ(host.Title, "Creation - Gen 1:1;John 1:1");
    EXPECT_EQ(host.Passage, Genesis1);
    const QList<MsgBox::Shown>& shown = program->Messages().History();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().Text.startsWith("Err #53 ocurred(File not found)\r\n"))
        << shown.first().Text.toStdString();
    EXPECT_TRUE(shown.first().Text.contains("john.dat", Qt::CaseInsensitive));
    EXPECT_EQ(shown.first().Symbol, MsgBox::Icon::Critical);
}

TEST_F(TopicsWindowTest, SearchListsTheTopicsHoldingEveryWord)
{
    frmTopics& w = Open();
    struct Case {
        QString Query;
        QStringList Results;
    };
    const Case cases[] = {
        {"faith", {"FAITH", "Faithfulness"}},
        {"love god", {"Love of God", "God, Love of"}},
        {"GOD LOVE", {"Love of God", "God, Love of"}},
        {"of  god", {"Love of God", "God, Love of"}},
        // spaces only: no search, the results stay
        {"   ", {"Love of God", "God, Love of"}},
        {"", {"Love of God", "God, Love of"}},
        // nothing found: the list is emptied, no message
        {"locust", {}},
        {" rose ", {"Rose of Sharon"}},
    };
    for (const Case& c : cases) {
        Search(c.Query);
        EXPECT_EQ(ListTexts(w.lstResults), c.Results) << c.Query.toStdString();
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // the Search button does the same as Enter
    w.txtQuery->setText("light");
    w.cmdSearch->click();
    EXPECT_EQ(ListTexts(w.lstResults), QStringList{"Light"});
    EXPECT_TRUE(host.TitledTexts.isEmpty()); // searching shows nothing
}

TEST_F(TopicsWindowTest, PickingAResultShowsTheTopicAsTheTopicsTabDoes)
{
    frmTopics& w = Open();
    Click(w.lstTopics, 4);
    const RecordingPassageHost::TitledText fromTopics = host.TitledTexts.last();
    EXPECT_EQ(fromTopics.Title, "God, Love of - Jude 1:2");

    Click(w.lstTopics, 0);
    Search("love god");
    ASSERT_EQ(w.lstResults->count(), 2);
    Click(w.lstResults, 1);
    EXPECT_EQ(host.TitledTexts.last(), fromTopics);
    EXPECT_EQ(w.lstTopics->currentRow(), 4);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    // the topic that is already selected there is shown again too
    const qsizetype shown = host.TitledTexts.size();
    Click(w.lstResults, 0);
    Click(w.lstResults, 1);
    EXPECT_EQ(host.TitledTexts.size(), shown + 2);
    EXPECT_EQ(host.TitledTexts.last(), fromTopics);
    Click(w.lstResults, 1);
    EXPECT_EQ(host.TitledTexts.size(), shown + 3);
}

TEST_F(TopicsWindowTest, AMissingFileIsReportedAndTheWindowStaysEmpty)
{
    ASSERT_TRUE(QFile::remove(dir.Path("topics.dat")));
    dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[topics]\r\ntab=1\r\n");
    frmTopics& w = Open();
    const QList<MsgBox::Shown>& shown = program->Messages().History();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().Text,
              "'topics.dat' is missing.  Feature will be disabled.\r\nReinstall the program to restore it");
    EXPECT_EQ(shown.first().Symbol, MsgBox::Icon::Critical);
    EXPECT_EQ(shown.first().Choice, MsgBox::Buttons::Ok);
    EXPECT_EQ(w.windowTitle(), "Bible Topics");
    EXPECT_EQ(w.lstTopics->count(), 0);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0); // the first tab, not the saved one

    // the file put back meanwhile is not read again by this window
    dir.Write("topics.dat", FixtureBytes());
    Search("faith");
    EXPECT_EQ(w.lstResults->count(), 0);
    EXPECT_EQ(w.lstTopics->count(), 0);
    EXPECT_TRUE(host.TitledTexts.isEmpty());
    EXPECT_EQ(shown.size(), 1);
    // the tab is written all the same
    Close();
    EXPECT_EQ(program->Ini().Data("topics", "tab"), 1);
    // a window opened afterwards reads it
    EXPECT_EQ(Open().lstTopics->count(), 13);
}

TEST_F(TopicsWindowTest, AnUnreadableFileIsReportedWithItsReason)
{
    ASSERT_TRUE(QFile::remove(dir.Path("topics.dat")));
    UnreadableAfter broken(dir.Path("topics.dat"), "Topics\r\nFaith|Jude 1:3\r\n");
    if (!broken.Made())
        GTEST_SKIP() << "needs root for the FUSE mount";
    frmTopics& w = Open();
    const QStringList texts = program->Messages().TakeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().startsWith("'topics.dat' cannot be read (")) << texts.first().toStdString();
    EXPECT_TRUE(texts.first().endsWith(").  Feature will be disabled.\r\nReinstall the program to restore it"));
    EXPECT_EQ(w.lstTopics->count(), 0); // not the topics read before the failure
    EXPECT_EQ(w.windowTitle(), "Bible Topics");
}

TEST_F(TopicsWindowTest, TheTabAndTheListsFollowTheHeightInTheNormalStateOnly)
{
    frmTopics& w = Open();
    const int width = w.width();
    const int listWidth = w.lstTopics->width();
    for (const int height : {520, 300, 610}) {
        w.resize(width + 40, height);
        EXPECT_EQ(w.SSTab1->height(), w.height()) << height;
        // each list reaches the bottom of its tab (the other page takes its
        // size when its tab is brought up)
        for (const int tab : {0, 1}) {
            w.SSTab1->setCurrentIndex(tab);
            QListWidget* list = tab == 0 ? w.lstTopics : w.lstResults;
            EXPECT_EQ(list->geometry().bottom() + 1, list->parentWidget()->height()) << height;
            EXPECT_GT(list->parentWidget()->height(), height / 2);
            // widths stay as they were
            EXPECT_EQ(list->width(), listWidth);
        }
    }
    const int tab = w.SSTab1->height();
    const int list = w.lstTopics->height();
    w.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    ASSERT_NE(w.height(), tab); // the window did grow
    w.Form_Resize();
    EXPECT_EQ(w.SSTab1->height(), tab);
    EXPECT_EQ(w.lstTopics->height(), list);
}

// ---- the real main window ------------------------------------------------------

TEST(TopicsWindowOverTheMainWindow, ShowsTheTopicInThePassageBoxUnderTheWholeTitle)
{
    TempFolder dir;
    std::unique_ptr<Program> program =
        OpenMiniProgram(dir, [](TempFolder& folder) { folder.Write("topics.dat", FixtureBytes()); });
    ASSERT_TRUE(program);
    program->Messages().TakeTexts();
    PassageHost& host = program->MainWindowHost();
    auto w = std::make_unique<frmTopics>(program->Context(), host, program->Bible(), program->Path("topics.dat"));
    w->show();
    EXPECT_EQ(w->parentWidget(), host.OwnerWidget());
    Click(w->lstTopics, 0);

    bool titled = false;
    for (const QLabel* label : host.OwnerWidget()->findChildren<QLabel*>())
        titled = titled || label->text() == "Creation - Gen 1:1;John 1:1";
    EXPECT_TRUE(titled);
    bool shown = false;
    for (const RichTextBox* box : host.OwnerWidget()->findChildren<RichTextBox*>()) {
        const QString text = box->toPlainText();
        shown = shown
                || (text.contains("1 In the beginning God created the heaven and the earth.")
                    && text.indexOf("God created") < text.indexOf("the Word was God"));
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

// ---- Nave's topics of the imported library --------------------------------------

class NavesTopicsWindow : public LibraryTest {};

TEST_F(NavesTopicsWindow, ShowsTheLargestTopicWholeAndSearchesAllNames)
{
    TempFolder dir;
    dir.CopyFolder(Library() + "/KJV", "KJV");
    QFile::copy(Library() + "/topics.dat", dir.Path("topics.dat"));
    dir.Write("window.ini", "[]\r\n");
    Program program(dir.Path());
    program.SetAutomaticDialogs(true);
    program.Ini().Create(dir.Path("window.ini"));
    program.Bible().SetVersionPath(dir.Path("KJV"));
    RecordingPassageHost host;
    frmTopics w(program.Context(), host, program.Bible(), program.Path("topics.dat"));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Nave's Topical Bible");
    QFile file(dir.Path("topics.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_EQ(w.lstTopics->count(), file.readAll().count("\r\n") - 1); // every line after the title

    w.SSTab1->setCurrentIndex(1);
    w.txtQuery->setText("quotations allusions");
    w.cmdSearch->click();
    ASSERT_GE(w.lstResults->count(), 1);
    int largest = -1;
    for (int i = 0; i < w.lstResults->count(); ++i) {
        if (w.lstResults->item(i)->text().startsWith("QUOTATIONS AND ALLUSIONS, IN THE NEW TESTAMENT"))
            largest = i;
    }
    ASSERT_GE(largest, 0);
    w.lstResults->setCurrentRow(largest);
    // the whole references field in the title: 561 references
    EXPECT_TRUE(host.Title.startsWith("QUOTATIONS AND ALLUSIONS, IN THE NEW TESTAMENT")) << host.Title.toStdString();
    EXPECT_EQ(host.Title.count(';'), 560);
    // every reference's text, in order, as the reader gives it
    const int position = w.lstTopics->currentRow();
    EXPECT_EQ(host.Passage, TopicList::PassageOf(program.Bible(), w.Topics().Topics.at(position).References).Text);
    EXPECT_GT(host.Passage.size(), 50000);
    EXPECT_TRUE(program.Messages().TakeTexts().isEmpty());
}

} // namespace
