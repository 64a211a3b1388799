// Verse highlights through the windows: a colour from the passage's context
// menu, the last colour again, Remove Highlight, the marks over every
// passage that shows the verse (the text itself unchanged), the Highlights
// window's list, filter and double-click, and the compare window's cells.
#include "app/Program.h"
#include "compare/gui/CompareView.h"
#include "compare/gui/frmCompare.h"
#include "highlights/VerseHighlights.h"
#include "highlights/gui/frmHighlights.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QColor Tint(HighlightColour colour)
{
    return QColor::fromRgb(HighlightColourRgb(colour));
}

class HighlightsTest : public MiniProgramTest {
protected:
    void SetUp() override
    {
        MiniProgramTest::SetUp();
        Main().resize(900, 600);
        Main().Form_Resize();
        Main().PopupMenu = [this](QMenu&, const QPoint&) {
            if (Choose != nullptr)
                Choose->trigger();
        };
    }
    frmMain& Main() { return *program->MainWindowIfOpen(); }
    RichTextBox& Box() { return *Main().rtfPassage; }
    void Type(const QString& reference)
    {
        Main().txtReference->setText(reference);
        emit Main().txtReference->returnPressed();
    }
    QAction* ColourItem(HighlightColour colour)
    {
        const qsizetype at =
            colour == HighlightColour::None ? HighlightColours().size() : HighlightColours().indexOf(colour);
        return Main().mnuRightclickHighlightColours.at(at);
    }
    // What the file holds, as its verses and colours.
    QList<Highlight> InFile() { return HighlightStore::InProgramFolder(program->Folder()).Read().Highlights; }
    // The name of a tint ("" for another colour).
    static QString TintName(const QColor& color)
    {
        for (const HighlightColour c : HighlightColours()) {
            if (color == Tint(c))
                return HighlightColourName(c);
        }
        return QString();
    }
    // Each highlight drawn in the passage: the text it covers, and its
    // colour; painted behind the text, or drawn over it with the text in
    // black (`black`: how many of them).
    QStringList Marks(int* black = nullptr)
    {
        QStringList marks;
        for (const RichTextBox::BackMark& mark : Box().BackMarks())
            marks.append(TintName(mark.Color) + QLatin1Char(':') + Box().Text().mid(mark.Start, mark.Length));
        if (black != nullptr)
            *black = 0;
        for (const QTextEdit::ExtraSelection& mark : Box().extraSelections()) {
            const QString name = TintName(mark.format.background().color());
            if (name.isEmpty())
                continue;
            marks.append(name + QLatin1Char(':') + mark.cursor.selectedText());
            if (black != nullptr && mark.format.foreground().color() == QColor(Qt::black))
                ++*black;
        }
        return marks;
    }
    void CaretIn(const QString& text)
    {
        const qsizetype at = Box().Text().indexOf(text);
        ASSERT_GE(at, 0) << text.toStdString();
        Box().SetSelStart(static_cast<int>(at + 2));
    }

    QAction* Choose = nullptr;
};

TEST_F(HighlightsTest, VersesTakeAColourAndKeepTheirText)
{
    Type(QStringLiteral("1 John 2"));
    const QByteArray rtf = Box().TextRTF();
    const QString text = Box().Text();

    // The context menu's colour, on the verse of the word right-clicked.
    Choose = ColourItem(HighlightColour::Pink);
    const int at = static_cast<int>(text.indexOf(QStringLiteral("hereby")));
    ASSERT_GE(at, 0);
    QTextCursor cursor(Box().document());
    cursor.setPosition(at + 1);
    const QPoint point = Box().cursorRect(cursor).center();
    QWidget* viewport = Box().viewport();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), viewport->mapToGlobal(QPointF(point)), Qt::RightButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), viewport->mapToGlobal(QPointF(point)), Qt::RightButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &up);
    Choose = nullptr;
    EXPECT_EQ(InFile(), (QList<Highlight>{{QStringLiteral("1JOHN"), 2, 3, HighlightColour::Pink}}));
    EXPECT_EQ(Marks(), QStringList{"Pink:3 And hereby we do know that we know him, if we keep his commandments."});

    // A selection over two verses takes the last colour again (Ctrl+M).
    const qsizetype first = text.indexOf(QStringLiteral("little"));
    Box().Select(static_cast<int>(first), static_cast<int>(text.indexOf(QStringLiteral("propitiation")) - first));
    ASSERT_EQ(Main().mnuReferencesHighlightAgain->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    Main().mnuReferencesHighlightAgain->trigger();
    EXPECT_EQ(Marks(), (QStringList{"Pink:1 My little children, these things write I unto you, that ye sin not.",
                                    "Pink:2 And he is the propitiation for our sins.",
                                    "Pink:3 And hereby we do know that we know him, if we keep his commandments."}));

    // Remove Highlight on the caret's verse; another colour on another verse.
    CaretIn(QStringLiteral("2 And he"));
    ColourItem(HighlightColour::None)->trigger();
    CaretIn(QStringLiteral("1 My little"));
    ColourItem(HighlightColour::Green)->trigger();
    EXPECT_EQ(Marks(), (QStringList{"Green:1 My little children, these things write I unto you, that ye sin not.",
                                    "Pink:3 And hereby we do know that we know him, if we keep his commandments."}));
    EXPECT_EQ(program->Highlights().LastColour(), HighlightColour::Green);
    // The text and the document as they were: the marks are drawn over them.
    EXPECT_EQ(Box().Text(), text);
    EXPECT_EQ(Box().TextRTF(), rtf);
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList());

    // The highlight belongs to the verse: any passage that shows it.
    Type(QStringLiteral("1 jn 2:3"));
    EXPECT_EQ(Marks(), QStringList{"Pink:3 And hereby we do know that we know him, if we keep his commandments."});
    Type(QStringLiteral("John 1"));
    EXPECT_EQ(Marks(), QStringList());
}

TEST_F(HighlightsTest, AChangeByAnotherProgramShowsAtTheNextPassage)
{
    Type(QStringLiteral("Genesis 1"));
    // Another program on the same folder highlights a verse meanwhile.
    ASSERT_TRUE(HighlightStore::InProgramFolder(program->Folder())
                    .Change({{QStringLiteral("GENESIS"), 1, 3}}, HighlightColour::Orange));
    CaretIn(QStringLiteral("1 In the"));
    ColourItem(HighlightColour::Blue)->trigger();
    EXPECT_EQ(InFile(), (QList<Highlight>{{QStringLiteral("GENESIS"), 1, 3, HighlightColour::Orange},
                                          {QStringLiteral("GENESIS"), 1, 1, HighlightColour::Blue}}));
    EXPECT_EQ(Marks().size(), 2);
}

// The tints are light: a dark passage text reads on them as it is, and they
// are painted behind it; a light one is drawn in black over them.
TEST_F(HighlightsTest, ALightPassageTextIsDrawnBlackOverTheTints)
{
    Type(QStringLiteral("1 John 2"));
    CaretIn(QStringLiteral("1 My little"));
    ColourItem(HighlightColour::Green)->trigger();
    const QStringList marked{"Green:1 My little children, these things write I unto you, that ye sin not."};
    const struct {
        qint32 fore; // 0x00BBGGRR
        bool behind;
    } cases[] = {{0x000000, true}, {0x800000, true}, {0xFFFFFF, false}, {0x00FFFF, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fore);
        program->Settings.Display.Passage.ForeColor = c.fore;
        Type(QStringLiteral("1 John 2"));
        int black = -1;
        EXPECT_EQ(Marks(&black), marked);
        EXPECT_EQ(Box().BackMarks().size(), c.behind ? 1 : 0);
        EXPECT_EQ(black, c.behind ? 0 : 1);
    }
}

class HighlightsWindowTest : public HighlightsTest {
protected:
    void Prepare(TempFolder& folder) override
    {
        folder.Write("highlights.dat", "\"1JOHN 2:3\",\"Pink\"\r\n"
                                       "a damaged line\r\n"
                                       "\"JOHN 3:1\",\"Yellow\"\r\n"
                                       "\"GENESIS 1:1\",\"Pink\"\r\n");
    }
    QStringList Listed(const frmHighlights& window)
    {
        QStringList lines;
        for (int i = 0; i < window.lstHighlights->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window.lstHighlights->topLevelItem(i);
            lines.append(item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2));
        }
        return lines;
    }
};

TEST_F(HighlightsWindowTest, ListsFiltersAndShowsTheVerses)
{
    Main().mnuReferencesHighlights->trigger();
    frmHighlights* window = program->HighlightsWindowIfOpen();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // In Bible order, with the text of the open translation.
    EXPECT_EQ(Listed(*window),
              (QStringList{"GENESIS 1:1|Pink|In the beginning God created the heaven and the earth.",
                           "JOHN 3:1|Yellow|There was a man of the Pharisees, named Nicodemus, a ruler of the Jews:",
                           "1JOHN 2:3|Pink|And hereby we do know that we know him, if we keep his commandments."}));
    window->cmbColour->setCurrentIndex(static_cast<int>(HighlightColours().indexOf(HighlightColour::Pink)) + 1);
    EXPECT_EQ(Listed(*window).size(), 2);
    EXPECT_TRUE(Listed(*window).at(1).startsWith(QStringLiteral("1JOHN 2:3|")));

    emit window->lstHighlights->itemActivated(window->lstHighlights->topLevelItem(1), 0);
    EXPECT_TRUE(Box().Text().contains(QStringLiteral("And hereby"))) << Box().Text().toStdString();
    EXPECT_EQ(Marks(), QStringList{"Pink:3 And hereby we do know that we know him, if we keep his commandments."});

    // A change in the main window: the list follows; the damaged line is
    // kept aside and told, once.
    CaretIn(QStringLiteral("3 And hereby"));
    ColourItem(HighlightColour::None)->trigger();
    EXPECT_EQ(Listed(*window), QStringList{"GENESIS 1:1|Pink|In the beginning God created the heaven and the earth."});
    const QStringList told = program->Messages().TakeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("1 line of"))) << told.first().toStdString();
    QFile side(program->Path(QStringLiteral("highlights.dat.damaged")));
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    EXPECT_EQ(side.readAll(), QByteArray("a damaged line\r\n"));
    ColourItem(HighlightColour::Yellow)->trigger();
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList());
}

class HighlightsCompareTest : public HighlightsTest {
protected:
    void Prepare(TempFolder& folder) override
    {
        QDir(folder.Path("MINI")).removeRecursively();
        folder.CopyFixture("compare/ONE", "ONE");
        folder.CopyFixture("compare/TWO", "TWO");
        folder.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=ONE\r\n");
        folder.Write("highlights.dat", "\"GENESIS 1:3\",\"Green\"\r\n");
    }
};

TEST_F(HighlightsCompareTest, TheCellsOfAHighlightedVerseTakeItsColour)
{
    Type(QStringLiteral("Genesis 1"));
    Main().mnuToolsCompare->trigger();
    frmCompare* window = program->CompareWindowIfOpen();
    ASSERT_NE(window, nullptr);
    QCoreApplication::sendPostedEvents(window, frmCompare::DrawTableEvent);
    // The rows: the heading, verses 1, 2 and 3.
    EXPECT_EQ(window->viewCompare->RowColours(), (QList<QColor>{{}, {}, {}, Tint(HighlightColour::Green)}));

    CaretIn(QStringLiteral("1 One"));
    ColourItem(HighlightColour::Orange)->trigger();
    EXPECT_EQ(window->viewCompare->RowColours(),
              (QList<QColor>{{}, Tint(HighlightColour::Orange), {}, Tint(HighlightColour::Green)}));
}

} // namespace
