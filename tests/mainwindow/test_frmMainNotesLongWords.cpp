// Notes that are one enormous unbroken word (plain text, no RTF) show in the
// notes tab broken into pieces for the display only: what is saved holds the
// word whole, a save of notes read back unchanged writes the same bytes, and
// an edit elsewhere in the notes keeps the word whole.
#include "mainwindow/frmMain.h"
#include "platform/gui/LongWordBreaks.h"
#include "platform/gui/RichTextBox.h"

#include "MainWindowTest.h"
#include "TestSupport.h"

#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const QByteArray Word(400 * 1024, 'w');
const QByteArray Heading = "Genesis - Notes\r\nCHAPTER 1\r\n";

class LongWordNotesTest : public MainWindowTest {
protected:
    void Prepare(TempFolder& folder) override
    {
        QFile::remove(folder.Path("notes/oldtest/GENESIS.DAT"));
        folder.Write("notes/oldtest/Genesis.dat", Heading + "Short words, then " + Word + "\r\nCHAPTER 2\r\nTwo.\r\n");
    }
    void ShowNotes()
    {
        Main().SSTab1Tabs->setCurrentIndex(0);
        Main().SSTab1Tabs->setCurrentIndex(2);
    }
    QByteArray NotesFile() { return dir.Read("notes/oldtest/Genesis.dat"); }
    // The saved notes of chapter 1 with the line ends the RTF writer puts
    // in (RTF ignores them) taken out.
    QByteArray SavedText()
    {
        const QByteArray file = NotesFile();
        const qsizetype start = file.indexOf("CHAPTER 1\r\n") + 11;
        return file.mid(start, file.indexOf("CHAPTER 2\r\n") - start).replace("\r\n", "");
    }
    // The text of the notes box without the display's breaks.
    QString Shown() { return Main().rtfNotes->Text().remove(QChar(0x200B)); }
};

TEST_F(LongWordNotesTest, TheWordIsBrokenOnScreenOnlyAndSavedWhole)
{
    frmMain& main = Main();
    ShowNotes();
    const QString shown = main.rtfNotes->Text();
    EXPECT_EQ(shown.count(QChar(0x200B)), Word.size() / LongWordRun - (Word.size() % LongWordRun == 0 ? 1 : 0));
    EXPECT_EQ(Shown(), "Short words, then " + QString::fromLatin1(Word) + "\n");
    EXPECT_TRUE(main.NotesSaved());

    // the first save writes the notes as RTF, the word whole
    main.cmdSaveNotes->click();
    const QByteArray first = NotesFile();
    EXPECT_TRUE(SavedText().contains("Short words, then " + Word));
    EXPECT_FALSE(SavedText().contains("\\u8203"));
    EXPECT_TRUE(first.endsWith("CHAPTER 2\r\nTwo.\r\n"));

    // read back and saved unchanged: the same bytes
    ShowNotes();
    main.cmdSaveNotes->click();
    EXPECT_EQ(NotesFile(), first);

    // an edit before the word: still whole, and the edit is saved
    ShowNotes();
    main.rtfNotes->SetSelStart(0);
    main.rtfNotes->SetSelText(QStringLiteral("New. "));
    EXPECT_FALSE(main.NotesSaved());
    main.cmdSaveNotes->click();
    EXPECT_TRUE(SavedText().contains("New. Short words, then " + Word));
    EXPECT_FALSE(SavedText().contains("\\u8203"));
    EXPECT_TRUE(NotesFile().endsWith("CHAPTER 2\r\nTwo.\r\n"));
    ShowNotes();
    EXPECT_EQ(Shown(), "New. Short words, then " + QString::fromLatin1(Word) + "\n");
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

} // namespace
