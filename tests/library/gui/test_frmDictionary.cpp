// The dictionary window over the small dictionary fixture: the incremental
// selection (also when the word is set right after the window is made, as
// the passage context menu does), the finds by Find, Enter and a double
// click, Up and Down in the word box, references handed to the main window,
// the count on a background click, a file missing at load or gone at a
// find, the remembered position, and the window over the real main window.
#include "app/Program.h"
#include "library/gui/frmDictionary.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"
#include "settings/clsIni.h"

#include "GuiTestSupport.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// The tests put the file's path in front and compare the whole message, so the leading space and
// the \r\n inside count.
const QString Missing =
    QStringLiteral(" is missing.  Feature will be disabled.\r\nReinstall the program to restore it");

// Opened without the Text flag, so the line ends reach the copy as they are in the fixture. A
// failed open marks the test as failed but does not stop it; the result is then empty.
QByteArray FixtureBytes()
{
    QFile file(FixturePath("dictionary/Dictionary.dat"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// `buttons` is the state after the event, so a press passes LeftButton and a release NoButton,
// while the button that caused the event is the left one in both. sendEvent delivers at once, so
// the effect can be checked on the next line and the event can live on the stack.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A double click on a list row, as the window system delivers it.
void DoubleClick(QListWidget* list, int row)
{
    // visualItemRect is relative to the viewport, so a row scrolled out of sight would give a
    // point outside it.
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // An item view gets its mouse events through its viewport, not through the list widget itself.
    QWidget* view = list->viewport();
    SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
    SendMouse(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// An empty list gives no lines, and a list with one blank row gives one empty string; the tests
// tell the two apart.
QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

// The "(none)" keeps a missing selection from being dereferenced and makes it readable in a failed
// comparison.
QString Selected(const frmDictionary& w)
{
    return w.lstWords->currentItem() != nullptr ? w.lstWords->currentItem()->text() : QStringLiteral("(none)");
}

// SetUp makes the folder, the settings and the program but not the window: some tests first remove
// the dictionary or set a word before the window is shown.
class DictionaryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n");
        dir.Write("KJV/Dictionary.dat", FixtureBytes());
        program = std::make_unique<Program>(dir.Path());
        // Messages are collected instead of waiting for a user; the tests read them back with
        // TakeTexts.
        program->SetAutomaticDialogs(true);
        ASSERT_TRUE(program->Ini().Create(dir.Path("window.ini")));
    }
    void TearDown() override
    {
        // The window was given the program's context and the host, so it goes while both still
        // exist. When a test has closed it already, the QPointer is null and the delete does
        // nothing.
        delete window.data();
        // Without a running event loop, deletions asked for with deleteLater have to be delivered
        // by naming their event type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // TearDown deletes just the window held in `window`, so a test that opens a second one must
    // get rid of the first beforehand.
    frmDictionary& Open()
    {
        // The backslash before the file name is deliberate: the messages are expected to show the
        // same path with a forward slash.
        window = new frmDictionary(program->Context(), host, dir.Path("KJV") + "\\Dictionary.dat");
        window->show();
        return *window;
    }

    // Members are destroyed in reverse order, so the program and the host are gone before the
    // folder they work in.
    TempFolder dir;
    RecordingPassageHost host;
    std::unique_ptr<Program> program;
    // Becomes null when the window deletes itself on closing, which the tests use to see that it
    // was unloaded.
    QPointer<frmDictionary> window;
};

TEST_F(DictionaryWindowTest, IsAnOwnedWindowTitledAndListedFromTheFile)
{
    frmDictionary& w = Open();
    EXPECT_EQ(w.parentWidget(), host.OwnerWidget());
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.windowTitle(), "Fixture Dictionary");
    EXPECT_EQ(w.lstWords->count(), 13);
    EXPECT_EQ(w.lstWords->item(10)->text(), "Jot"); // the line with too few fields
    EXPECT_TRUE(w.lblStatus->text().isEmpty());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(DictionaryWindowTest, TypingSelectsTheFirstHeadwordBeginningSo)
{
    // set before the window is shown, as the context menu sets it
    window = new frmDictionary(program->Context(), host, dir.Path("KJV") + "\\Dictionary.dat");
    window->txtWord->setText("ab");
    EXPECT_EQ(Selected(*window), "Abaddon");
    window->show();
    struct Step {
        const char* Text;
        const char* Selected;
    };
    // The order matters: "abelx" matches nothing and is expected to keep the row that "abel-"
    // chose just before. The empty text begins every headword, so it goes back to the first row,
    // and "G" finds the lower-case "grave" because case is ignored.
    const Step steps[] = {
        {"ABE", "Abel"},
        {"abel-", "Abel-beth-maachah"},
        {"abelx", "Abel-beth-maachah"}, // no match: stays
        {"", "Aaron"},
        {"G", "grave"},
        {"zu", "Zuzims"},
    };
    for (const Step& step : steps) {
        window->txtWord->setText(step.Text);
        EXPECT_EQ(Selected(*window), step.Selected) << step.Text;
    }
    // selecting never looks the word up
    EXPECT_TRUE(window->txtDefinition->toPlainText().isEmpty());
    EXPECT_TRUE(window->lblStatus->text().isEmpty());
}

// Typed is the raw content of the word box, spaces included. In References, {} means an empty list
// and {""} one blank row.
struct FindCase {
    const char* Typed;
    const char* Status;
    const char* Definition;
    QStringList References;
};

class DictionaryWindowFind : public DictionaryWindowTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(DictionaryWindowFind, ShowsTheEntryOrNotFound)
{
    const FindCase& c = GetParam();
    frmDictionary& w = Open();
    // a previous result is cleared by every find
    w.txtWord->setText("abba");
    w.cmdFind->click();
    // An ASSERT, because the clearing proves nothing unless there was a result to clear.
    ASSERT_EQ(w.lblStatus->text(), "Found!!!");

    // by the button, and by Enter in the word box (the default button)
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Find");
        // setText also drops the selection left by the round before, so the selection checked
        // below comes from this find.
        w.txtWord->setText(QString::fromUtf8(c.Typed));
        if (enter)
            Press(w.txtWord, Qt::Key_Return);
        else
            w.cmdFind->click();
        EXPECT_EQ(w.lblStatus->text(), c.Status);
        EXPECT_EQ(w.txtDefinition->toPlainText(), QString::fromUtf8(c.Definition));
        EXPECT_EQ(Lines(w.lstReferences), c.References);
        // the word is selected, to be typed over
        EXPECT_EQ(w.txtWord->selectedText(), QString::fromUtf8(c.Typed));
    }
}

// The spaces around "  Aaron " are ignored in the lookup but stay in the word box. "Aaro" begins a
// headword, which is enough for the list's selection but not for a find, and "Abbas" runs past
// one. "Fixture Dictionary" is the window's title, not an entry.
INSTANTIATE_TEST_SUITE_P(
    Fixture, DictionaryWindowFind,
    ::testing::Values(FindCase{"  Aaron ", "Found!!!", "AARON: the brother of Moses", {"Exodus 4:14", "Exodus 4:27"}},
                      FindCase{"abel", "Found!!!", "ABEL: a meadow; the son of Adam", {"Genesis 4:2", "Genesis 4:4"}},
                      FindCase{"jot", "Found!!!", "JOT: the least letter", {""}}, FindCase{"Aaro", "Not Found", "", {}},
                      FindCase{"Abbas", "Not Found", "", {}}, FindCase{"Fixture Dictionary", "Not Found", "", {}}));

// From row 0, Up stays at 0, two Downs reach 2 and Up returns to 1. With 13 rows the last is 12,
// where Down stays.
TEST_F(DictionaryWindowTest, UpAndDownMoveTheSelectionWithinTheList)
{
    frmDictionary& w = Open();
    w.txtWord->setText("aaron"); // row 0
    Press(w.txtWord, Qt::Key_Up);
    EXPECT_EQ(w.lstWords->currentRow(), 0);
    Press(w.txtWord, Qt::Key_Down);
    Press(w.txtWord, Qt::Key_Down);
    EXPECT_EQ(w.lstWords->currentRow(), 2);
    Press(w.txtWord, Qt::Key_Up);
    EXPECT_EQ(w.lstWords->currentRow(), 1);
    w.txtWord->setText("zuz"); // the last row
    Press(w.txtWord, Qt::Key_Down);
    EXPECT_EQ(w.lstWords->currentRow(), 12);
    // the keys only move the selection: no lookup, the word box unchanged
    EXPECT_TRUE(w.lblStatus->text().isEmpty());
    EXPECT_EQ(w.txtWord->text(), "zuz");
}

TEST_F(DictionaryWindowTest, DoubleClicksLookUpAWordAndShowAReference)
{
    frmDictionary& w = Open();
    DoubleClick(w.lstWords, 4);
    EXPECT_EQ(w.txtWord->text(), "Abba");
    EXPECT_EQ(w.txtDefinition->toPlainText(), "ABBA: father");
    DoubleClick(w.lstReferences, 1);
    EXPECT_EQ(host.ReferencesShown, QStringList{"Romans 8:15"});
    EXPECT_TRUE(w.isVisible()); // the window stays open

    // an entry without references lists one empty line, which shows nothing
    DoubleClick(w.lstWords, 9);
    // Must hold before the next double click, which takes the item in row 0 without checking that
    // it exists.
    ASSERT_EQ(Lines(w.lstReferences), QStringList{""});
    DoubleClick(w.lstReferences, 0);
    EXPECT_EQ(host.ReferencesShown, QStringList{"Romans 8:15"});
}

TEST_F(DictionaryWindowTest, TheBackgroundTellsTheNumberOfEntries)
{
    frmDictionary& w = Open();
    const QPoint corner(1, 1); // the layout's margin: no control there
    // The events below go straight to the window, so this makes sure that a real click at that
    // point would land there too.
    ASSERT_EQ(w.childAt(corner), nullptr);
    SendMouse(&w, QEvent::MouseButtonPress, corner, Qt::LeftButton);
    SendMouse(&w, QEvent::MouseButtonRelease, corner, Qt::NoButton);
    ASSERT_EQ(program->Messages().History().size(), 1);
    EXPECT_EQ(program->Messages().History().first().Symbol, MsgBox::Icon::None);
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList{"There are 13 words in the database"});
    // a click on a control is not one on the background
    SendMouse(w.Label1, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
    // Qt passes a mouse event that a label ignores on to its parent, so this release can reach the
    // window and must still bring no message.
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(DictionaryWindowTest, AFileMissingAtLoadIsReportedOnceAndNeverReadAgain)
{
    ASSERT_TRUE(QFile::remove(dir.Path("KJV/Dictionary.dat")));
    frmDictionary& w = Open();
    // TakeTexts also empties the collection, so the check at the end of the test sees just what
    // the find adds.
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList{dir.Path("KJV") + "/Dictionary.dat" + Missing});
    EXPECT_EQ(w.lstWords->count(), 0);
    EXPECT_FALSE(w.FileUsable());

    // the file comes back: the window still does not read it
    dir.Write("KJV/Dictionary.dat", FixtureBytes());
    w.txtWord->setText("Aaron");
    // The handler is called directly because click() does nothing on a disabled button, and the
    // find itself is to be tested here.
    w.cmdFind_Click();
    EXPECT_TRUE(w.txtDefinition->toPlainText().isEmpty());
    EXPECT_EQ(w.lstReferences->count(), 0);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(DictionaryWindowTest, AFileGoneAtAFindEmptiesTheWindowForGood)
{
    frmDictionary& w = Open();
    w.txtWord->setText("Aaron");
    w.cmdFind_Click();
    ASSERT_EQ(w.lblStatus->text(), "Found!!!");
    // The window has loaded and already found a word, so the message below shows that a find goes
    // back to the file.
    ASSERT_TRUE(QFile::remove(dir.Path("KJV/Dictionary.dat")));
    w.txtWord->setText("Abba");
    w.cmdFind_Click();
    EXPECT_EQ(program->Messages().TakeTexts(), QStringList{dir.Path("KJV") + "/Dictionary.dat" + Missing});
    EXPECT_EQ(w.lstWords->count(), 0);
    EXPECT_TRUE(w.txtDefinition->toPlainText().isEmpty());
    EXPECT_EQ(w.lstReferences->count(), 0);
    EXPECT_TRUE(w.lblStatus->text().isEmpty());

    dir.Write("KJV/Dictionary.dat", FixtureBytes());
    w.cmdFind_Click();
    EXPECT_TRUE(w.txtDefinition->toPlainText().isEmpty());
    // Neither a second message nor a lookup, although the file is back: the first failure settles
    // it for this window.
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(DictionaryWindowTest, AnUnreadableFileIsReported)
{
    ASSERT_TRUE(QFile::remove(dir.Path("KJV/Dictionary.dat")));
    ASSERT_TRUE(MakeUnreadable(dir.Path("KJV/Dictionary.dat")));
    frmDictionary& w = Open();
    const QStringList texts = program->Messages().TakeTexts();
    ASSERT_EQ(texts.size(), 1);
    // Just the start is compared; the reason in the brackets is left open.
    EXPECT_TRUE(texts.first().startsWith(dir.Path("KJV") + "/Dictionary.dat cannot be read ("))
        << texts.first().toStdString();
    EXPECT_EQ(w.lstWords->count(), 0);
}

TEST_F(DictionaryWindowTest, ClosingWritesThePositionThatTheNextWindowTakes)
{
    frmDictionary& w = Open();
    w.move(TwipsToPixels(1500, &w), TwipsToPixels(1200, &w));
    // The position is read back instead of expecting 1500 and 1200, since whole pixels or the
    // window system may shift it. At 96 dpi, 1500 twips are 100 pixels.
    const int left = PixelsToTwips(w.pos().x(), &w);
    const int top = PixelsToTwips(w.pos().y(), &w);
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()); // unloaded

    // A second reader on the same file shows that the position reached the disk and not just the
    // program's own settings.
    clsIni ini;
    ASSERT_TRUE(ini.Create(dir.Path("window.ini")));
    EXPECT_EQ(ini.Data("dictionary", "left"), left);
    EXPECT_EQ(ini.Data("dictionary", "top"), top);

    // a new window reads the file again and goes where the last one was
    frmDictionary& again = Open();
    EXPECT_EQ(again.lstWords->count(), 13);
    EXPECT_EQ(PixelsToTwips(again.pos().x(), &again), left);
    EXPECT_EQ(PixelsToTwips(again.pos().y(), &again), top);
    // The next Open overwrites `window`, and TearDown would then no longer reach this one.
    delete window.data();

    // without remembering, the saved place is not applied
    program->Settings.RememberWindowSetting = false;
    // A value unlike the one saved above, so that a window which did apply it would be noticed.
    program->Ini().SetData("dictionary", "left", 6000);
    frmDictionary& free = Open();
    EXPECT_NE(PixelsToTwips(free.pos().x(), &free), 6000);
}

TEST_F(DictionaryWindowTest, ClosingDuringTheRepaintEndsTheFind)
{
    frmDictionary& w = Open();
    w.txtWord->setText("abba");
    // Queued, so the close runs when the find lets events be processed, in the middle of its work.
    QMetaObject::invokeMethod(&w, &QWidget::close, Qt::QueuedConnection);
    w.cmdFind_Click();
    // The window may be gone by now, so it is reached through the QPointer and no longer through
    // `w`. If it still exists, the find must have stopped before filling in the definition.
    if (!window.isNull()) {
        EXPECT_TRUE(window->txtDefinition->toPlainText().isEmpty());
    }
    // This delivers pending deletions but not the queued close. The window is therefore gone
    // afterwards only if the close already ran during the find.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST(DictionaryWindow, ShowsAReferenceInTheRealMainWindow)
{
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir, [](TempFolder& folder) {
        // The first line becomes the window's title. An entry is the word, its definition and its
        // references, parted by bars, with semicolons between the references.
        folder.Write("MINI/Dictionary.dat", "Mini Dictionary\r\nheaven|the sky|Genesis 1:1;Genesis 2:1\r\n");
    });
    ASSERT_NE(program, nullptr);
    PassageHost& host = program->MainWindowHost();
    // the window the main window opens: the open translation's dictionary
    QPointer<frmDictionary> w = &program->DictionaryWindow();
    EXPECT_EQ(w->parentWidget(), host.OwnerWidget());
    EXPECT_EQ(w->windowTitle(), "Mini Dictionary");
    w->show();
    w->txtWord->setText("HEAVEN");
    w->cmdFind_Click();
    ASSERT_EQ(w->txtDefinition->toPlainText(), "HEAVEN: the sky");
    // Row 1 is Genesis 2:1, whose text is looked for below; row 0, Genesis 1:1, would not bring it
    // up.
    DoubleClick(w->lstReferences, 1);

    bool passage = false;
    for (const RichTextBox* box : host.OwnerWidget()->findChildren<RichTextBox*>())
        passage = passage || box->Text().contains("Thus the heavens and the earth were finished");
    EXPECT_TRUE(passage);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // Deleted while the program and its main window, the parent, still exist.
    delete w.data();
}

class DictionaryWindowOverTheLibrary : public LibraryTest {};

TEST_F(DictionaryWindowOverTheLibrary, FindsLordInTheKjv)
{
    TempFolder dir;
    dir.Write("window.ini", "[]\r\n");
    Program program(dir.Path());
    program.SetAutomaticDialogs(true);
    RecordingPassageHost host;
    // This window is never shown: setting the word and calling the handlers directly is enough.
    QPointer<frmDictionary> w = new frmDictionary(program.Context(), host, Library() + "/KJV/Dictionary.dat");
    EXPECT_EQ(w->windowTitle(), "King James Dictionary");
    EXPECT_EQ(w->lstWords->count(), 12163);
    w->txtWord->setText("LORD");
    EXPECT_EQ(w->lstWords->currentItem()->text(), "Lord");
    w->cmdFind_Click();
    EXPECT_TRUE(w->txtDefinition->toPlainText().startsWith("LORD: H3068"));
    const QList<QListWidgetItem*> genesis = w->lstReferences->findItems("Genesis 2:4", Qt::MatchExactly);
    ASSERT_EQ(genesis.size(), 1);
    // The double-click handler takes no argument, so the reference has to be the list's current
    // item first.
    w->lstReferences->setCurrentItem(genesis.first());
    w->lstReferences_DblClick();
    EXPECT_EQ(host.ReferencesShown, QStringList{"Genesis 2:4"});
    EXPECT_TRUE(program.Messages().TakeTexts().isEmpty());
    delete w.data();
}

} // namespace
