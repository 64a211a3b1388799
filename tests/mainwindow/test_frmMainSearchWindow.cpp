// The main window's side of the advanced search window: opened from Tools >
// Search, its Show Verse, double click and Show All fill the passage box and
// the title, on the passage tab.
#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"
#include "search/gui/clsProgressBar.h"
#include "search/gui/frmSearch.h"

#include "GuiTestSupport.h"
#include "MainWindowTest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SearchWindowFromMainTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        delete window.data();
        MainWindowTest::TearDown();
    }
    // Opens the window from the Tools menu.
    frmSearch& Open()
    {
        Main().mnuToolsSearch->trigger();
        window = Main().SearchWindow();
        return *window;
    }
    void Search(const QString& query, QRadioButton* mode)
    {
        window->txtQuery->setText(query);
        mode->setChecked(true);
        window->cmdSearch_Click();
    }
    void AtYield(std::function<bool()> when, std::function<void()> action)
    {
        ::AtYield(window, std::move(when), std::move(action));
    }

    QPointer<frmSearch> window;
};

TEST_F(SearchWindowFromMainTest, ShowVerseAndDoubleClick)
{
    frmSearch& w = Open();
    w.processcheckedbooks("11111111");
    Search("the beginning", w.optExact);
    frmMain& main = Main();

    // nothing chosen: nothing happens
    main.SSTab1Tabs->setCurrentIndex(2);
    const QString before = main.rtfPassage->Text();
    w.lstResults->setCurrentItem(nullptr);
    w.cmdShowVerse_Click();
    EXPECT_EQ(main.rtfPassage->Text(), before);
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 2);

    w.lstResults->setCurrentRow(0);
    w.cmdShowVerse->click();
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 0);
    EXPECT_EQ(main.rtfPassage->Text(), "GENESIS 1:1 In the beginning God created the heaven and the earth.\n\n");
    EXPECT_EQ(main.lblTitle->text(), "GENESIS 1:1"); // the verse's title, not what was shown before

    // a double click on an entry shows that entry
    main.SSTab1Tabs->setCurrentIndex(2);
    QWidget* viewport = w.lstResults->viewport();
    const QPoint at = w.lstResults->visualItemRect(w.lstResults->item(2)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    EXPECT_EQ(w.lstResults->currentRow(), 2);
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 0);
    EXPECT_EQ(main.rtfPassage->Text(), "1JOHN 1:1 That which was from the beginning, which we have heard.\n\n");
    EXPECT_EQ(main.lblTitle->text(), "1JOHN 1:1");
    EXPECT_TRUE(program->Messages().History().isEmpty());
}

TEST_F(SearchWindowFromMainTest, ShowAll)
{
    frmSearch& w = Open();
    frmMain& main = Main();
    const QString title = main.lblTitle->text();
    w.cmdShowAll_Click(); // no results: nothing happens
    EXPECT_EQ(main.lblTitle->text(), title);

    w.processcheckedbooks("11111111");
    Search("The Beginning ", w.optExact);
    main.SSTab1Tabs->setCurrentIndex(2);
    QList<int> barValues;
    AtYield(
        [&] {
            barValues.append(w.DisplayBar()->Value());
            return false;
        },
        [] {});
    w.cmdShowAll->click();
    EXPECT_EQ(main.SSTab1Tabs->currentIndex(), 0);
    EXPECT_EQ(main.lblTitle->text(), "Search results for \"The Beginning \" (3 matches)");
    // each passage ends with its own line break and the one appended
    EXPECT_EQ(main.rtfPassage->Text(), "GENESIS 1:1 In the beginning God created the heaven and the earth.\n\n"
                                       "JOHN 1:1 In the beginning was the Word, and the Word was with God, and the "
                                       "Word was God.\n\n"
                                       "1JOHN 1:1 That which was from the beginning, which we have heard.\n\n");
    EXPECT_EQ(barValues, QList<int>({0, 1, 2})); // one yield per passage
    EXPECT_EQ(w.DisplayBar()->Max(), 2);
    EXPECT_EQ(w.DisplayBar()->Value(), 0);
    EXPECT_TRUE(program->Messages().History().isEmpty());

    // added words show in italics, as in a passage, without their brackets
    Search("darkness", w.optExact);
    w.cmdShowAll->click();
    const QTextCursor found = main.rtfPassage->document()->find(QStringLiteral("darkness was upon"));
    ASSERT_FALSE(found.isNull()) << main.rtfPassage->Text().toStdString();
    QTextCursor inside(main.rtfPassage->document());
    inside.setPosition(found.selectionStart() + 10); // in "was"
    EXPECT_TRUE(inside.charFormat().fontItalic());
    inside.setPosition(found.selectionStart() + 3); // in "darkness"
    EXPECT_FALSE(inside.charFormat().fontItalic());
    EXPECT_FALSE(main.rtfPassage->Text().contains(QLatin1Char('[')));
    Search("The Beginning ", w.optExact);

    // closed at its first yield: Show All ends there, then the window goes
    AtYield([] { return true; }, [&] { w.close(); });
    w.cmdShowAll_Click();
    EXPECT_EQ(main.rtfPassage->Text(), "GENESIS 1:1 In the beginning God created the heaven and the earth.\n\n");
    ASSERT_FALSE(window.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
