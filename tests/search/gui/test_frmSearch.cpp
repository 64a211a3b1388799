// The advanced search window over a small program folder: its controls, the
// searches in each mode and their too-many outcomes, the guard against a
// second search, closing during a search, the two Show commands, the
// testament boxes and the remembered position and books.
#include "app/Program.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"
#include "search/AdvancedSearch.h"
#include "search/gui/PictureBox.h"
#include "search/gui/clsProgressBar.h"
#include "search/gui/frmSearch.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// Texts in failure messages as text.
namespace {

// The miniature translation: Genesis, Judges, Song of Solomon | John,
// Philippians, Philemon, 1John, Jude.
constexpr int Books = 8;

class SearchWindowTest : public MiniProgramTest {
protected:
    void TearDown() override
    {
        delete window.data();
        MiniProgramTest::TearDown();
    }
    // Opens the window as the main window does.
    frmSearch& Open()
    {
        if (window.isNull())
            window = new frmSearch(program->Context(), Host(), program->Bible(), program->Translation());
        window->show();
        return *window;
    }
    QStringList Results() const
    {
        QStringList texts;
        for (int i = 0; i < window->lstResults->count(); ++i)
            texts.append(window->lstResults->item(i)->text());
        return texts;
    }
    QString Ticks() const
    {
        QString ticks;
        for (int i = 0; i < window->lstBooks->count(); ++i)
            ticks += window->lstBooks->item(i)->checkState() == Qt::Checked ? '1' : '0';
        return ticks;
    }
    void Search(const QString& query, QRadioButton* mode)
    {
        window->txtQuery->setText(query);
        mode->setChecked(true);
        window->cmdSearch_Click();
    }
    // Runs `action` at the first yield of a search (or of Show All) at which
    // `when` holds.
    void AtYield(std::function<bool()> when, std::function<void()> action)
    {
        ::AtYield(window, std::move(when), std::move(action));
    }

    QPointer<frmSearch> window;
};

TEST_F(SearchWindowTest, ControlsCaptionsAndDefaults)
{
    frmSearch& w = Open();
    EXPECT_EQ(w.windowTitle(), "Search");
    EXPECT_TRUE(w.isWindow());
    EXPECT_EQ(w.parentWidget(), Host().OwnerWidget());
    EXPECT_FALSE(w.isModal());
    // the design's size, larger when the controls need it
    EXPECT_GE(w.height(), TwipsToPixels(5640, &w));
    EXPECT_GE(w.width(), TwipsToPixels(7050, &w));
    EXPECT_EQ(w.size(), w.size().expandedTo(w.minimumSize()));
    // a larger window gives the results and the books the room
    {
        const QSize results = w.lstResults->size();
        const QSize books = w.lstBooks->size();
        w.resize(w.size() + QSize(120, 90));
        w.layout()->activate();
        EXPECT_GT(w.lstResults->width(), results.width());
        EXPECT_GT(w.lstResults->height(), results.height());
        EXPECT_GT(w.lstBooks->width(), books.width());
        EXPECT_GT(w.lstBooks->height(), books.height());
        w.resize(w.size() - QSize(120, 90));
        w.layout()->activate();
    }
    // a long reference shows whole in the results, in the passage font
    const QString longest = QStringLiteral("Song of Solomon 8:14");
    EXPECT_GE(w.lstResults->viewport()->width(), w.lstResults->fontMetrics().horizontalAdvance(longest));
    // the books past the columns in view are hinted at by a scroll bar
    EXPECT_TRUE(w.lstBooks->horizontalScrollBar()->isVisible());

    struct Control {
        QWidget* Widget;
        QWidget* Inside;
        QString Caption;
        QString Tooltip;
    };
    const Control controls[] = {
        {w.Frame2, &w, "", ""},
        {w.Label2, w.Frame2, "&Search for:", ""},
        {w.txtQuery, w.Frame2, "", "Enter word(s) to search for"},
        {w.Frame3, w.Frame2, "Search method", ""},
        {w.optExact, w.Frame3, "E&xact phrase", "This will search for the phrase exactly as you typed it"},
        {w.optAnyWord, w.Frame3, "An&y Word", "this will search for any of the words you typed"},
        {w.optAllWords, w.Frame3, "&All Words", "This will find all the verses containing the words you entered"},
        {w.cmdSearch, w.Frame2, "Search", ""},
        {w.chkWordSearch, w.Frame2, "&Word Search", ""},
        {w.picProgress, w.Frame2, "", ""},
        {w.Frame1, &w, "Results", ""},
        {w.lstResults, w.Frame1, "", "This shows the list of verses containing your search criteria"},
        {w.cmdShowVerse, w.Frame1, "Show Verse", "Click here to show the verse in the mail bible window"},
        {w.cmdShowAll, w.Frame1, "Show All", "Click here to show all the verses in the main bible window"},
        {w.lbltitle, w.Frame1, "", ""},
        {w.Picture1, w.Frame1, "", ""},
        {w.Label1, &w, "Choose &Books to search:", ""},
        {w.lstBooks, &w, "", "Click here to choose a book to search"},
        {w.chkOldTestament, &w, "&Old Testament", "Check this to check all the old testament books"},
        {w.chkNewTestament, &w, "&New Testament", "Check here to check all the New Testament books"},
    };
    for (const Control& c : controls) {
        ASSERT_NE(c.Widget, nullptr);
        const std::string name = c.Caption.isEmpty() ? c.Tooltip.toStdString() : c.Caption.toStdString();
        EXPECT_EQ(c.Widget->parentWidget(), c.Inside) << name;
        EXPECT_EQ(c.Widget->toolTip(), c.Tooltip) << name;
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(c.Widget))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(c.Widget))
            caption = label->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(c.Widget))
            caption = frame->title();
        EXPECT_EQ(caption, c.Caption) << name;
        EXPECT_TRUE(c.Widget->isVisible()) << name;
    }

    EXPECT_TRUE(w.optAllWords->isChecked());
    EXPECT_FALSE(w.optExact->isChecked());
    EXPECT_FALSE(w.optAnyWord->isChecked());
    w.optExact->click(); // one exclusive group
    EXPECT_FALSE(w.optAllWords->isChecked());
    EXPECT_TRUE(w.chkWordSearch->isChecked());
    EXPECT_FALSE(w.chkOldTestament->isChecked());
    EXPECT_FALSE(w.chkNewTestament->isChecked());
    EXPECT_TRUE(w.cmdSearch->isDefault());
    EXPECT_TRUE(w.txtQuery->text().isEmpty());
    EXPECT_EQ(w.lstResults->count(), 0);
    EXPECT_TRUE(w.lbltitle->text().isEmpty());
    ASSERT_EQ(w.lstBooks->count(), Books);
    EXPECT_EQ(w.lstBooks->item(0)->text(), "Genesis");
    EXPECT_EQ(w.lstBooks->item(2)->text(), "Song of Solomon");
    EXPECT_EQ(w.lstBooks->item(3)->text(), "John");
    EXPECT_EQ(w.lstBooks->item(7)->text(), "Jude");
    EXPECT_EQ(Ticks(), "00000000"); // nothing saved yet
    EXPECT_FALSE(w.SearchRunning());
    EXPECT_EQ(w.SearchBar()->Progresscontrol(), w.picProgress);
    EXPECT_EQ(w.SearchBar()->Min(), 0);
    EXPECT_EQ(w.SearchBar()->Max(), Books);
    EXPECT_EQ(w.DisplayBar()->Progresscontrol(), w.Picture1);
    EXPECT_EQ(w.DisplayBar()->Min(), 0);
    EXPECT_EQ(w.picProgress->BorderStyle(), 0);
    EXPECT_EQ(w.Label2->buddy(), w.txtQuery);
    EXPECT_EQ(w.Label1->buddy(), w.lstBooks);
}

// Every caption fits its control, and no two controls of one container
// overlap: the window as the user sees it.
TEST_F(SearchWindowTest, CaptionsFitAndControlsDoNotOverlap)
{
    frmSearch& w = Open();
    // results, the too-many summary and the search bar where the scan stopped
    program->Translation().MaxSearchResults = 2;
    w.processcheckedbooks("11111110");
    Search("the beginning", w.optExact);
    ASSERT_EQ(w.lstResults->count(), 2);
    w.lstResults->setCurrentRow(1);
    // the longest summary the search writes fits the summary label
    const QString summary = w.lbltitle->text();
    w.lbltitle->setText(TooManyPhraseCaption(32767));
    EXPECT_LE(w.lbltitle->heightForWidth(w.lbltitle->width()), w.lbltitle->height());
    w.lbltitle->setText(summary);
    // at the size it opens with, and made as small as it goes
    for (const bool smallest : {false, true}) {
        SCOPED_TRACE(smallest ? "smallest" : "as opened");
        if (smallest) {
            w.resize(1, 1);
            w.layout()->activate();
            ASSERT_EQ(w.size(), w.minimumSize());
        }
        for (QWidget* container : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.Frame2),
                                   static_cast<QWidget*>(w.Frame3), static_cast<QWidget*>(w.Frame1)}) {
            const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* child : children) {
                if (!child->isVisible() || child->isWindow())
                    continue;
                const std::string name = child->metaObject()->className() + (" " + child->toolTip().toStdString());
                EXPECT_TRUE(container->rect().contains(child->geometry())) << name;
                // (the summary label wraps its words: checked above)
                if (qobject_cast<QAbstractButton*>(child) != nullptr
                    || (qobject_cast<QLabel*>(child) != nullptr && child != w.lbltitle)) {
                    EXPECT_GE(child->width(), child->sizeHint().width()) << name;
                    EXPECT_GE(child->height(), child->minimumSizeHint().height()) << name;
                }
                for (QWidget* other : children) {
                    if (other != child && other->isVisible() && !other->isWindow()) {
                        EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                            << name << " and " << other->metaObject()->className() << " "
                            << other->toolTip().toStdString();
                    }
                }
            }
        }
    }
    // A look at the window: QUORVANE_SEARCH_SCREENSHOT names the PNG to write.
    const QByteArray shot = qgetenv("QUORVANE_SEARCH_SCREENSHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(shot)));
    }
}

// Five whole columns of book names are seen without scrolling, however large
// the list's font: the list (and the window) grow to hold them, and the
// controls above keep their places.
TEST_F(SearchWindowTest, FiveColumnsOfBooksFit)
{
    std::optional<QPoint> results; // where the results stand at the first size
    for (const int points : {10, 28, 60}) {
        SCOPED_TRACE(points);
        delete window.data();
        program->Settings.Display.Navigation.FontSize = points;
        frmSearch& w = Open();
        const QRect seen = w.lstBooks->viewport()->rect();
        QList<int> lefts;
        for (int i = 0; i < w.lstBooks->count(); ++i) {
            const QRect item = w.lstBooks->visualRect(w.lstBooks->model()->index(i, 0));
            if (!lefts.contains(item.left()))
                lefts.append(item.left());
            if (lefts.size() > 5)
                break;
            EXPECT_LE(item.right(), seen.right()) << w.lstBooks->item(i)->text().toStdString();
            EXPECT_TRUE(w.rect().contains(w.lstBooks->geometry()));
        }
        if (!results)
            results = w.Frame1->geometry().topLeft();
        EXPECT_EQ(w.Frame1->geometry().topLeft(), *results);
    }
}

// The searches in each mode, the ticked books, and the too-many outcomes with
// the limit made small.
TEST_F(SearchWindowTest, SearchesAndTheirSummaries)
{
    frmSearch& w = Open();
    enum Mode { Exact, AllWords, AnyWord };
    struct Case {
        const char* Query;
        Mode Selected;
        bool WholeWord;
        const char* Ticks;
        int Limit;
        QStringList Expected;
        QString Caption;
        bool TooMany;
        int Bar; // the search bar afterwards
    };
    const QString tooManyWords = "Too many results!!!";
    const Case cases[] = {
        {"the beginning", Exact, true, "11111111", 1000, {"Genesis 1:1", "John 1:1", "1John 1:1"}, "3 Matches", false, 0},
        {"the beginning", Exact, true, "00011111", 1000, {"John 1:1", "1John 1:1"}, "2 Matches", false, 0},
        {"beginning god", AllWords, true, "11111111", 1000, {"Genesis 1:1", "John 1:1"}, "2 Matches", false, 0},
        {"love serpent",
         AnyWord,
         true,
         "11111111",
         1000,
         {"Genesis 3:1", "Song of Solomon 1:2", "Song of Solomon 1:2", "John 3:14", "Jude 1:2"},
         "5 Matches",
         false,
         0},
        // plain matching finds LOVE inside LOVED and BELOVED
        {"love serpent",
         AnyWord,
         false,
         "00011111",
         1000,
         {"John 3:14", "John 3:16", "Philemon 1:2", "Jude 1:2", "Jude 1:3"},
         "5 Matches",
         false,
         0},
        {"  Light  ", AnyWord, true, "11111111", 1000, {"Genesis 1:3"}, "1 Matches", false, 0},
        {"the beginning", Exact, true, "00000000", 1000, {}, "0 Matches", false, 0},
        // exactly N: no message
        {"the beginning", Exact, true, "11111111", 3, {"Genesis 1:1", "John 1:1", "1John 1:1"}, "3 Matches", false, 0},
        // past N: the phrase keeps the first N, the word routines list nothing
        {"the beginning",
         Exact,
         true,
         "11111111",
         2,
         {"Genesis 1:1", "John 1:1"},
         "Too many results!!!  Only First 2shown",
         true,
         7},
        // one word runs the exact phrase whatever mode is chosen
        {"beginning", AllWords, true, "11111111", 1, {"Genesis 1:1"}, "Too many results!!!  Only First 1shown", true, 4},
        {"the beginning", AllWords, true, "11111111", 2, {}, tooManyWords, true, 7},
        {"god the", AnyWord, true, "11111111", 2, {}, tooManyWords, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Query) + " / limit " + std::to_string(c.Limit));
        program->Translation().MaxSearchResults = c.Limit;
        w.processcheckedbooks(c.Ticks);
        w.chkWordSearch->setChecked(c.WholeWord);
        Search(c.Query, c.Selected == Exact ? w.optExact : c.Selected == AllWords ? w.optAllWords : w.optAnyWord);
        EXPECT_EQ(Results(), c.Expected);
        EXPECT_EQ(w.lbltitle->text(), c.Caption);
        EXPECT_EQ(w.SearchBar()->Value(), c.Bar);
        EXPECT_FALSE(w.SearchRunning());
        const QList<MsgBox::Shown> shown = program->Messages().History();
        program->Messages().TakeTexts();
        ASSERT_EQ(shown.size(), c.TooMany ? 1 : 0);
        if (c.TooMany) {
            EXPECT_EQ(shown.first().Text, "There were over a " + QString::number(c.Limit)
                                              + " results for your search,\r\nplease narrow it down or use the "
                                                "advanced search feature!");
            EXPECT_EQ(shown.first().Symbol, MsgBox::Icon::Critical);
        }
    }
    EXPECT_EQ(w.QueryWords(), QStringList({"GOD", "THE"}));

    // blanks only: nothing happens, the last results stay
    w.txtQuery->setText("   ");
    w.cmdSearch_Click();
    EXPECT_EQ(w.lbltitle->text(), tooManyWords);
    EXPECT_EQ(w.QueryWords(), QStringList({"GOD", "THE"}));
    EXPECT_TRUE(program->Messages().History().isEmpty());

    // Enter in the query box presses Search
    program->Translation().MaxSearchResults = 1000;
    w.txtQuery->setText("serpent");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w.txtQuery, &enter);
    EXPECT_EQ(Results(), QStringList({"Genesis 3:1", "John 3:14"}));
    EXPECT_EQ(w.lbltitle->text(), "2 Matches");
}

// A book file that cannot be read is named in one message and skipped.
TEST_F(SearchWindowTest, UnreadableBookFiles)
{
    frmSearch& w = Open();
    QFile::remove(dir.Path("MINI/newtest/Jude.dat"));
    QFile::remove(dir.Path("MINI/newtest/Philemon.Dat"));
    w.processcheckedbooks("11111111");
    Search("love", w.optExact);
    EXPECT_EQ(Results(), QStringList({"Song of Solomon 1:2", "Song of Solomon 1:2"}));
    EXPECT_EQ(w.lbltitle->text(), "2 Matches");
    const QStringList shown = program->Messages().TakeTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(
        shown.first().startsWith("These book files are missing or cannot be read; their books were not searched:\r\n"));
    EXPECT_TRUE(shown.first().contains("Philemon")) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains("Jude")) << shown.first().toStdString();
    EXPECT_FALSE(w.SearchRunning());
}

// A second Search during the yield of a running one shows the message and
// leaves the running search alone; the entries appear as they are found.
TEST_F(SearchWindowTest, SecondSearchWhileOneRuns)
{
    frmSearch& w = Open();
    w.processcheckedbooks("11111111");
    QStringList seenAtJohn;
    bool runningSeen = false;
    AtYield([&] { return w.SearchBar()->Value() == 5; },
            [&] {
                seenAtJohn = Results();
                runningSeen = w.SearchRunning();
                w.txtQuery->setText("serpent");
                w.cmdSearch->click();
            });
    Search("the beginning", w.optExact);
    EXPECT_TRUE(runningSeen);
    EXPECT_EQ(seenAtJohn, QStringList({"Genesis 1:1", "John 1:1"}));
    const QList<MsgBox::Shown> shown = program->Messages().History();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().Text, "A search is already running, please wait until it is finished");
    EXPECT_EQ(shown.first().Symbol, MsgBox::Icon::Critical);
    EXPECT_EQ(shown.first().Choice, MsgBox::Buttons::Ok);
    EXPECT_EQ(Results(), QStringList({"Genesis 1:1", "John 1:1", "1John 1:1"}));
    EXPECT_EQ(w.lbltitle->text(), "3 Matches");
    EXPECT_EQ(w.QueryWords(), QStringList({"THE", "BEGINNING"}));
    EXPECT_FALSE(w.SearchRunning());
}

// Closing the window during a search ends the search at that yield; the
// window saves its books and goes away once the search has returned.
TEST_F(SearchWindowTest, ClosingDuringASearch)
{
    frmSearch& w = Open();
    w.processcheckedbooks("11110011");
    AtYield([&] { return w.SearchBar()->Value() == 5; }, [&] { w.close(); });
    Search("the beginning", w.optExact);
    ASSERT_FALSE(window.isNull()); // still there while the handler returned
    EXPECT_TRUE(w.Closing());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.SearchRunning());
    EXPECT_EQ(Results(), QStringList({"Genesis 1:1", "John 1:1"})); // not 1John, book 7
    EXPECT_EQ(w.lbltitle->text(), "");
    EXPECT_EQ(w.SearchBar()->Value(), 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(program->Ini().Text("search", "books"), "11110011");
    EXPECT_TRUE(program->Messages().History().isEmpty());

    // a fresh window: ticks restored, not the query or the results
    frmSearch& again = Open();
    EXPECT_EQ(Ticks(), "11110011");
    EXPECT_TRUE(again.txtQuery->text().isEmpty());
    EXPECT_EQ(again.lstResults->count(), 0);
    EXPECT_TRUE(again.optAllWords->isChecked());
    EXPECT_TRUE(again.chkWordSearch->isChecked());
}

// Closing the main window during a search (the program ends) stops it too;
// the main window takes the search window with it when it goes.
TEST_F(SearchWindowTest, MainWindowClosedDuringASearch)
{
    frmSearch& w = Open();
    w.processcheckedbooks("11111111");
    AtYield([&] { return w.SearchBar()->Value() == 2; }, [&] { Host().OwnerWidget()->close(); });
    Search("the beginning", w.optExact);
    EXPECT_TRUE(program->Ended());
    EXPECT_EQ(Results(), QStringList({"Genesis 1:1"}));
    EXPECT_FALSE(w.SearchRunning());
    program.reset(); // deletes the main window and its children
    EXPECT_TRUE(window.isNull());
}

// The two Show commands against a stand-in for the main window: what they
// hand it, and nothing at all when it keeps unsaved notes on the screen.
TEST_F(SearchWindowTest, ShowCommandsGoThroughTheHost)
{
    RecordingPassageHost host;
    QPointer<frmSearch> w = new frmSearch(program->Context(), host, program->Bible(), program->Translation());
    EXPECT_EQ(w->parentWidget(), host.OwnerWidget());
    w->processcheckedbooks("11111111");
    w->txtQuery->setText("the beginning");
    w->optExact->setChecked(true);
    w->cmdSearch_Click();
    ASSERT_EQ(w->lstResults->count(), 3);

    const QString genesis = "GENESIS 1:1 In the beginning God created the heaven and the earth.\r\n\r\n";
    const QString john =
        "JOHN 1:1 In the beginning was the Word, and the Word was with God, and the Word was God.\r\n\r\n";
    const QString firstJohn = "1JOHN 1:1 That which was from the beginning, which we have heard.\r\n\r\n";
    w->lstResults->setCurrentRow(1);
    w->cmdShowVerse_Click();
    using Shown = RecordingPassageHost::TitledText;
    EXPECT_EQ(host.TitledTexts, QList<Shown>({{"JOHN 1:1", john}}));

    w->cmdShowAll_Click();
    const QString title = "Search results for \"the beginning\" (3 matches)";
    EXPECT_EQ(host.TitledTexts.constLast(), (Shown{title, QString()}));
    EXPECT_EQ(host.Appended, QStringList({genesis, john, firstJohn}));
    EXPECT_EQ(host.Title, title);
    EXPECT_EQ(host.Passage, genesis + john + firstJohn);

    host.StayWithNotes = true;
    host.Appended.clear();
    w->cmdShowAll_Click();
    w->cmdShowVerse_Click();
    EXPECT_EQ(host.TitledTexts.size(), 4);
    EXPECT_TRUE(host.Appended.isEmpty());
    EXPECT_EQ(host.Title, title);
    EXPECT_TRUE(host.ReferencesShown.isEmpty());
    EXPECT_EQ(host.BookmarksChangedCount, 0);
    EXPECT_TRUE(program->Messages().History().isEmpty());
    delete w.data();
}

TEST_F(SearchWindowTest, TestamentBoxesAndTickStrings)
{
    frmSearch& w = Open();
    w.lstBooks->setCurrentRow(4, QItemSelectionModel::NoUpdate); // the focus on Philippians, not ticked
    w.chkOldTestament->click();
    EXPECT_EQ(Ticks(), "11100000");
    EXPECT_EQ(w.lstBooks->currentItem(), nullptr);
    w.chkNewTestament->click();
    EXPECT_EQ(Ticks(), "11111111");
    w.lstBooks->item(5)->setCheckState(Qt::Unchecked); // one by one: the boxes stay
    EXPECT_TRUE(w.chkNewTestament->isChecked());
    w.chkOldTestament->click();
    EXPECT_EQ(Ticks(), "00011011");
    EXPECT_FALSE(w.chkOldTestament->isChecked());

    struct Case {
        QString Start, Value, Ticks;
    };
    const Case cases[] = {
        {"00000000", "10000001", "10000001"},
        {"11111111", "0110", "01100000"},          // short: the books past its end unticked
        {"11111111", "", "00000000"},              // absent
        {"10101010", "0x1x0x1x", "00100010"},      // other characters leave the tick as it is
        {"00000000", "1111111100000", "11111111"}, // characters past the books ignored
    };
    for (const Case& c : cases) {
        w.processcheckedbooks(c.Start);
        ASSERT_EQ(Ticks(), c.Start);
        w.processcheckedbooks(c.Value);
        EXPECT_EQ(Ticks(), c.Ticks) << c.Value.toStdString();
    }
}

// A ticked book is a selected book: a click on its name or on its box, and
// Space, tick or untick it, the arrow keys only move the focus, and the
// search and the "books" setting read that one state.
TEST_F(SearchWindowTest, ClickingABooksNameTicksIt)
{
    frmSearch& w = Open();
    w.processcheckedbooks("00000000");
    QWidget* viewport = w.lstBooks->viewport();
    auto click = [&](int row, bool onTheBox) {
        const QRect item = w.lstBooks->visualItemRect(w.lstBooks->item(row));
        QStyle* style = w.lstBooks->style();
        const int boxMiddle = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.lstBooks) + 1
                              + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w.lstBooks) / 2;
        const QPoint at(onTheBox ? item.left() + boxMiddle : item.right() - 3, item.center().y());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    };
    auto key = [&](Qt::Key pressed) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, pressed, Qt::NoModifier, pressed == Qt::Key_Space ? " " : "");
            QApplication::sendEvent(w.lstBooks, &event);
        }
    };

    click(3, false); // the name "John"
    EXPECT_EQ(Ticks(), "00010000");
    EXPECT_TRUE(w.lstBooks->item(3)->isSelected());
    Search("the beginning", w.optExact);
    EXPECT_EQ(Results(), QStringList({"John 1:1"}));
    EXPECT_EQ(w.lbltitle->text(), "1 Matches");

    click(7, true); // the box of Jude
    EXPECT_EQ(Ticks(), "00010001");
    click(3, false);
    EXPECT_EQ(Ticks(), "00000001");
    EXPECT_FALSE(w.lstBooks->item(3)->isSelected());
    click(7, true);
    EXPECT_EQ(Ticks(), "00000000");

    // the keyboard: Space ticks or unticks the book with the focus
    w.lstBooks->setFocus();
    w.lstBooks->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    key(Qt::Key_Space);
    EXPECT_EQ(Ticks(), "10000000");
    key(Qt::Key_Down);
    EXPECT_EQ(w.lstBooks->currentRow(), 1);
    EXPECT_EQ(Ticks(), "10000000");
    key(Qt::Key_Space);
    EXPECT_EQ(Ticks(), "11000000");
    Search("the beginning", w.optExact);
    EXPECT_EQ(Results(), QStringList({"Genesis 1:1"}));

    // ticking through the item or processcheckedbooks selects
    w.lstBooks->item(6)->setCheckState(Qt::Checked);
    EXPECT_TRUE(w.lstBooks->item(6)->isSelected());
    w.processcheckedbooks("01000010");
    EXPECT_FALSE(w.lstBooks->item(0)->isSelected());
    EXPECT_EQ(w.lstBooks->selectedItems().size(), 2);
    Search("the beginning", w.optExact);
    EXPECT_EQ(Results(), QStringList({"1John 1:1"}));

    click(4, false);
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(program->Ini().Text("search", "books"), "01001010");
}

// Position and books in section "search" of window.ini.
TEST_F(SearchWindowTest, RememberedPositionAndBooks)
{
    // no section yet: over the middle of its owner, not at the screen's corner
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    frmSearch& w = Open();
    EXPECT_NE(w.pos(), screen.topLeft());
    EXPECT_LE((w.frameGeometry().center() - Host().OwnerWidget()->frameGeometry().center()).manhattanLength(), 4);
    w.lstBooks->item(0)->setCheckState(Qt::Checked);
    w.lstBooks->item(6)->setCheckState(Qt::Checked);
    w.move(screen.topLeft() + QPoint(TwipsToPixels(1500, &w), TwipsToPixels(750, &w)));
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.isNull());
    clsIni& ini = program->Ini();
    EXPECT_EQ(ini.Text("search", "books"), "10000010");
    EXPECT_EQ(ini.Data("search", "left"), PixelsToTwips(screen.left() + TwipsToPixels(1500)));
    EXPECT_EQ(ini.Data("search", "top"), PixelsToTwips(screen.top() + TwipsToPixels(750)));

    frmSearch& again = Open();
    EXPECT_EQ(again.pos(), screen.topLeft() + QPoint(TwipsToPixels(1500, &again), TwipsToPixels(750, &again)));
    EXPECT_EQ(Ticks(), "10000010");
    delete window.data();

    // far off every screen: brought back onto it
    ini.SetData("search", "left", 30000);
    ini.SetData("search", "top", 30000);
    frmSearch& offScreen = Open();
    EXPECT_TRUE(screen.contains(offScreen.frameGeometry()))
        << offScreen.frameGeometry().x() << "," << offScreen.frameGeometry().y();
    delete window.data();

    // positions not remembered: "left" and "top" are not read, the books are
    program->Settings.RememberWindowSetting = false;
    ini.SetData("search", "left", 15);
    ini.SetData("search", "top", 15);
    ini.SetText("search", "books", "01");
    frmSearch& unremembered = Open();
    EXPECT_NE(unremembered.pos(), screen.topLeft() + QPoint(1, 1));
    EXPECT_EQ(Ticks(), "01000000");
}

} // namespace
