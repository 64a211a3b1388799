// The searched words marked in the passage box: after a quick search and for
// the verses the advanced search shows, Strong's tags with their words, the
// marks gone with the next passage, and Copy, Find and the word pick as they
// were.
#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSearchResults.h"
#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"
#include "search/gui/frmSearch.h"

#include "GuiTestSupport.h"
#include "MainWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Jude with Strong's tags, as a tagged translation writes them.
const QByteArray TaggedJude = "THE GENERAL EPISTLE OF JUDE\r\n"
                              "CHAPTER 1\r\n"
                              "1 Jude, the servant H5650 of God H430, and brother H251 of James.\r\n"
                              "2 Mercy H2617 unto you from the strong H4301 God H410.\r\n";

// The lowest byte is red and the third is blue, but green sits in the middle and reads the same in
// either order. The copy test looks for this colour as "#00ff00".
constexpr qint32 MarkColor = 0x0000FF00; // green

class HitsTest : public MainWindowTest {
protected:
    void Prepare(TempFolder& folder) override { folder.Write("MINI/newtest/Jude.dat", TaggedJude); }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        program->Settings.Display.RightClickColor = MarkColor;
        Main().resize(900, 600);
        Main().Form_Resize();
    }
    void TearDown() override
    {
        delete search.data();
        MainWindowTest::TearDown();
    }

    void QuickSearch(const QString& query, bool wholeWord)
    {
        Main().chkWordSearch->setChecked(wholeWord);
        Main().txtQuery->setText(query);
        Main().cmdSearch->click();
    }
    // The passage box's text with each mark put between « and », checking
    // that every mark has the right-click colour behind it.
    // The passage with its marks in «»; `marks` of them (all: -1).
    QString Marked(qsizetype marks = -1)
    {
        const QString text = Passage();
        QString out;
        int at = 0;
        for (const QTextEdit::ExtraSelection& mark : Main().rtfPassage->extraSelections().mid(0, marks)) {
            EXPECT_EQ(mark.format.background().color(), ColorFromBgr(MarkColor));
            const int start = mark.cursor.selectionStart();
            const int end = mark.cursor.selectionEnd();
            if (start < at || end <= start)
                return QStringLiteral("bad mark %1-%2").arg(start).arg(end);
            out += text.mid(at, start - at) + QStringLiteral("«") + text.mid(start, end - start) + QStringLiteral("»");
            at = end;
        }
        return out + text.mid(at);
    }
    frmSearch& OpenSearch()
    {
        Main().mnuToolsSearch->trigger();
        search = Main().SearchWindow();
        search->processcheckedbooks("11111111");
        return *search;
    }
    // A right click on the left part of character `index`.
    void RightClickOn(int index)
    {
        RichTextBox& box = *Main().rtfPassage;
        box.verticalScrollBar()->setValue(0);
        QTextCursor cursor(box.document());
        cursor.setPosition(index);
        const QRect before = box.cursorRect(cursor);
        cursor.setPosition(index + 1);
        const QRect after = box.cursorRect(cursor);
        const QPointF point((3 * before.left() + after.left()) / 4, before.center().y());
        QWidget* viewport = box.viewport();
        const QPointF global = viewport->mapToGlobal(point);
        QMouseEvent down(QEvent::MouseButtonPress, point, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, point, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &up);
    }

    QPointer<frmSearch> search;
};

TEST_F(HitsTest, QuickSearchMarksTheMatchedWords)
{
    struct Case {
        const char* Query;
        bool WholeWord;
        const char* Expected;
    };
    const Case cases[] = {
        // plain mode inside words too; whole words drop the line whose first
        // "heaven" is "heavens"; the book names are never marked
        {"heaven earth", false,
         "Genesis 1:1 In the beginning God created the «heaven» and the «earth».\n\n"
         "Genesis 2:1 Thus the «heaven»s and the «earth» were finished, and all the host of them.\n\n"},
        {"heaven earth", true, "Genesis 1:1 In the beginning God created the «heaven» and the «earth».\n\n"},
        {"genesis", false, ""},
        // a Strong's tag with the word it translates
        {"h430", true, "Jude 1:1 Jude, the servant H5650 of «God H430», and brother H251 of James.\n\n"},
        {"H43", true, ""},
        {"H43", false,
         "Jude 1:1 Jude, the servant H5650 of «God H43»0, and brother H251 of James.\n\n"
         "Jude 1:2 Mercy H2617 unto you from the «strong H43»01 God H410.\n\n"},
    };
    // An empty expected string means that the passage box itself is empty, not just free of marks.
    // With whole words "H43" finds nothing, while in plain mode it marks the front of H430 and
    // H4301 along with the word before each tag.
    for (const Case& c : cases) {
        QuickSearch(QString::fromUtf8(c.Query), c.WholeWord);
        EXPECT_EQ(Marked(), QString::fromUtf8(c.Expected)) << c.Query << " " << c.WholeWord;
    }
    program->Messages().TakeTexts();
}

// Results of the advanced search carry the marks of the search that found them, whether one verse
// or the whole list is shown. An exact phrase gets one mark across its words; any-word mode marks
// each word by itself.
TEST_F(HitsTest, ShownAdvancedResultsAreMarkedUntilAnotherPassage)
{
    frmSearch& w = OpenSearch();
    w.txtQuery->setText(QStringLiteral("the beginning"));
    w.optExact->setChecked(true);
    w.cmdSearch_Click();
    // A row must be current before the command can show a verse.
    w.lstResults->setCurrentRow(0);
    w.cmdShowVerse->click();
    EXPECT_EQ(Marked(), "GENESIS 1:1 In «the beginning» God created the heaven and the earth.\n\n");

    w.txtQuery->setText(QStringLiteral("word god"));
    w.optAnyWord->setChecked(true);
    w.cmdSearch_Click();
    w.chkWordSearch->setChecked(false); // after the search: the search's own mode counts
    // The checks below need verses from several books, so a short list stops the test here.
    ASSERT_GT(w.lstResults->count(), 3);
    w.cmdShowAll->click();
    EXPECT_TRUE(Marked().startsWith("GENESIS 1:1 In the beginning «God» created the heaven and the earth.\n\n"
                                    "GENESIS 1:3 And «God» said, Let there be light: and there was light.\n\n"))
        << Marked().toStdString();
    EXPECT_TRUE(Marked().contains("JOHN 1:1 In the beginning was the «Word», and the «Word» was with «God», and the "
                                  "«Word» was «God».\n\n"))
        << Marked().toStdString();
    // The word "god" marks just the word, and the tag H410 beside it stays bare. Searching for a
    // tag is what joins the two.
    EXPECT_TRUE(Marked().endsWith("JUDE 1:2 Mercy H2617 unto you from the strong H4301 «God» H410.\n\n"))
        << Marked().toStdString();

    // another passage, and another text, have no marks
    Type(QStringLiteral("John 1:1"));
    EXPECT_TRUE(Passage().contains("the Word was God")) << Passage().toStdString();
    EXPECT_TRUE(Main().rtfPassage->extraSelections().isEmpty());
    QuickSearch(QStringLiteral("god"), true);
    // Makes sure that there are marks to clear. The next text contains "God" as well, so their
    // absence there can't be put down to the word not occurring.
    ASSERT_FALSE(Main().rtfPassage->extraSelections().isEmpty());
    ASSERT_TRUE(Main().ShowTitledText(QStringLiteral("Units"), QStringLiteral("Genesis 1:1 God")));
    EXPECT_TRUE(Main().rtfPassage->extraSelections().isEmpty());
    program->Messages().TakeTexts();
}

// Takes the same text once without marks and once with them, and requires each clipboard format to
// be identical.
TEST_F(HitsTest, CopyGivesTheTextWithoutMarks)
{
    const QString shown =
        QStringLiteral("Jude 1:1 Jude, the servant H5650 of God H430, and brother H251 of James.\n\n");
    RichTextBox& box = *Main().rtfPassage;
    ASSERT_TRUE(Main().ShowTitledText(QStringLiteral("Plain"), shown));
    box.selectAll();
    // The caller owns the object that SelectionMimeData returns, so it is held in a unique_ptr.
    const std::unique_ptr<QMimeData> unmarked(box.SelectionMimeData());

    QuickSearch(QStringLiteral("H430"), true);
    ASSERT_EQ(Passage(), shown);
    // Equal text but a different marked form proves that the marks are really on when the second
    // copy is taken.
    ASSERT_NE(Marked(), shown);
    box.selectAll();
    const std::unique_ptr<QMimeData> marked(box.SelectionMimeData());
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->text(), unmarked->text());
    EXPECT_EQ(marked->html(), unmarked->html());
    EXPECT_EQ(marked->data("text/rtf"), unmarked->data("text/rtf"));
    EXPECT_FALSE(marked->html().contains("#00ff00", Qt::CaseInsensitive));

    box.copy(); // the box's own Copy (Ctrl+C)
    EXPECT_EQ(QApplication::clipboard()->mimeData()->html(), unmarked->html());
    // The menu command is a separate path from the box's own copy and puts line ends on the
    // clipboard as CR LF.
    Main().mnuEditCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QString(shown).replace("\n", "\r\n"));
}

TEST_F(HitsTest, FindAndTheWordPickWorkOverTheMarks)
{
    QuickSearch(QStringLiteral("god H430"), true);
    const QString marked =
        QStringLiteral("Jude 1:1 Jude, the servant H5650 of «God H430», and brother H251 of James.\n\n");
    ASSERT_EQ(Marked(), marked);

    // Find within results selects inside a mark, the marks stay
    Main().mnuEditFind->trigger();
    auto* find = Main().findChild<frmSearchResults*>();
    ASSERT_NE(find, nullptr);
    find->txtSearch->setText(QStringLiteral("h430"));
    find->chkWordSearch->setChecked(true);
    find->cmdFind_Click();
    const int tag = static_cast<int>(Passage().indexOf(QStringLiteral("H430")));
    EXPECT_EQ(Main().rtfPassage->SelStart(), tag);
    EXPECT_EQ(Main().rtfPassage->SelText(), "H430");
    EXPECT_EQ(Marked(), marked);
    find->hide();
    Main().rtfPassage->SetSelStart(0);

    // a right click on the marked tag picks the whole tag, marked over the
    // hits; the next pick takes the mark to its own word, and the hits stay
    const qsizetype hits = Main().rtfPassage->extraSelections().size();
    const auto pick = [&] {
        const QList<QTextEdit::ExtraSelection> marks = Main().rtfPassage->extraSelections();
        return marks.size() == hits + 1 ? marks.last().cursor.selectedText() : QStringLiteral("(no pick)");
    };
    QStringList captions;
    Main().PopupMenu = [&](QMenu&, const QPoint&) { captions.append(Main().mnuRightclickWord->text()); };
    RightClickOn(tag + 2);
    EXPECT_EQ(Main().PickedText(), "H430");
    EXPECT_EQ(captions, QStringList{"<H430>"});
    EXPECT_EQ(pick(), "H430");
    EXPECT_EQ(Marked(hits), marked);
    RightClickOn(static_cast<int>(Passage().indexOf(QStringLiteral("James"))) + 1);
    EXPECT_EQ(Main().PickedText(), "James");
    EXPECT_EQ(pick(), "James");
    EXPECT_EQ(Marked(hits), marked);
    EXPECT_EQ(Passage(), QString(marked).remove("«").remove("»"));
    program->Messages().TakeTexts();
}

} // namespace
