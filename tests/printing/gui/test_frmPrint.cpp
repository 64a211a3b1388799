// The print dialog from File > Print current passage over the MINI program:
// its controls as loaded, the copies spinner and box, printing into PDF files,
// and the failures that keep it open.
#include "app/Program.h"
#include "platform/gui/RichTextBox.h"
#include "printing/module/frmPrint.h"

#include "GuiTestSupport.h"
#include "PrintQueue.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Drives the print dialog through the real menu action of the main window, then sets its controls
// and calls their click handlers directly. Results are read back from the controls, the program's
// message list and the PDF files. A test calls Open(), fills the boxes, queues an answer for the
// save chooser where one is needed, and only then calls cmdPrint_Click(). Tests that open the
// dialog again call Flush() first, because Open() returns the first frmPrint child it finds, and a
// closed one still attached to the main window could be taken for the new one.
class PrintDialogTest : public MiniProgramTest {
protected:
    RichTextBox& Passage() { return Find<RichTextBox>(MainWindow(), "rtfPassage"); }
    QLabel& Title() { return Find<QLabel>(MainWindow(), "lblTitle"); }
    frmPrint* Open()
    {
        // The trigger has to return while the dialog is still open, so this works only as long as
        // the dialog does not block in an event loop of its own. A missing dialog is just recorded
        // here, since a fatal assertion cannot be used in a function that returns a value; callers
        // therefore assert on the pointer again.
        Find<QAction>(MainWindow(), "mnuFilePrint").trigger();
        auto* dialog = MainWindow().findChild<frmPrint*>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Chooses the "PDF file" entry; the save chooser will answer `path`.
    void ToPdf(frmPrint& dialog, const QString& path)
    {
        // The entry is looked up by its text, not by position, so it is still found after a test
        // has appended another printer behind it.
        dialog.cmbPrinters->setCurrentIndex(dialog.cmbPrinters->findText(QStringLiteral("PDF file")));
        dialog.cmbPrinters_Click();
        // The answer must be waiting before cmdPrint_Click() runs, as nobody is there to answer a
        // chooser.
        program->Choosers().QueueFile(ChooserAnswers::File{path, 0});
    }
    // findExecutable() gives an empty path when the tool is not found. Only the tests that read
    // PDF text back ask this; the ones that look at messages and at whether files exist run
    // without the tool.
    static bool HavePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
};

} // namespace

TEST_F(PrintDialogTest, LoadsThePrintersTheTitleAndTheRangeModalOverTheMainWindow)
{
    // Set before the dialog opens, because the title box is expected to hold this text as soon as
    // the dialog is loaded.
    Title().setText(QStringLiteral("JOHN 3"));
    frmPrint* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Print");
    EXPECT_EQ(dialog->parentWidget(), &MainWindow());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);

    QStringList expected = QPrinterInfo::availablePrinterNames();
    // The PDF entry follows the installed printers, so the list has at least one entry and
    // expected.first() below is valid on a machine without printers.
    expected.append(QStringLiteral("PDF file"));
    QStringList listed;
    for (int i = 0; i < dialog->cmbPrinters->count(); ++i)
        listed.append(dialog->cmbPrinters->itemText(i));
    EXPECT_EQ(listed, expected);
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // Without a default printer the first entry is current, which is "PDF file" when no printer is
    // installed.
    EXPECT_EQ(dialog->cmbPrinters->currentText(), defaultPrinter.isEmpty() ? expected.first() : defaultPrinter);

    EXPECT_EQ(dialog->txtTitle->text(), "JOHN 3");
    EXPECT_EQ(dialog->txtCopies->text(), "1");
    for (QLineEdit* margin : {dialog->txtLeft, dialog->txtTop, dialog->txtRight, dialog->txtBottom})
        EXPECT_EQ(margin->text(), "1");
    EXPECT_TRUE(dialog->optEverything->isChecked());
    EXPECT_FALSE(dialog->optSelection->isEnabled()); // nothing selected
    dialog->cmdCancel_Click();
    Flush();

    // The selection has to exist before the dialog opens: the state of the selection option is
    // checked straight after loading.
    Passage().Select(0, 5);
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->optSelection->isEnabled());
    dialog->cmdCancel_Click();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(PrintDialogTest, TheSpinnerCountsCopiesFromOneToAHundred)
{
    frmPrint* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The scroll bar runs backwards, with copies = 100 - position, so the starting position 99
    // means one copy.
    EXPECT_EQ(dialog->VScroll1->value(), 99);
    struct Step {
        int position;
        const char* copies;
    };
    // Position 95 gives 100 - 95 = 5 copies and position 0 gives 100. Position 100 would give 0,
    // but the count is held at 1.
    for (const Step& step : {Step{100, "1"}, Step{95, "5"}, Step{98, "2"}, Step{0, "100"}}) {
        dialog->VScroll1->setValue(step.position);
        EXPECT_EQ(dialog->txtCopies->text(), step.copies) << "position " << step.position;
    }
    // Up arrow from the start adds a copy.
    dialog->VScroll1->setValue(99);
    // A single step down takes the position from 99 to 98, and so the count from 1 to 2.
    dialog->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(dialog->txtCopies->text(), "2");
}

TEST_F(PrintDialogTest, PrintsEachCopyIntoAPdfFileOfItsOwn)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing (install poppler-utils)";
    Title().setText(QStringLiteral("TITLE LINE"));
    const QString passage = Passage().Text();
    // An empty passage would make the contains() check below pass whatever was printed.
    ASSERT_FALSE(passage.trimmed().isEmpty());
    struct Case {
        const char* typed;
        int copies;
        const char* shown; // the copies box afterwards
    };
    // A fraction is cut down to whole copies while the box keeps what was typed. Zero, empty and
    // non-numeric input print nothing, yet still close the dialog without a message. Above 100 the
    // count is limited and the box is rewritten: "250" becomes "100" and leaves 100 files.
    for (const Case& c :
         {Case{"2.5", 2, "2.5"}, Case{"0", 0, "0"}, Case{"", 0, ""}, Case{"abc", 0, "abc"}, Case{"250", 100, "100"}}) {
        SCOPED_TRACE(c.typed);
        // A new folder for each case, so that the file count below covers only this case's copies.
        TempFolder out;
        frmPrint* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        ToPdf(*dialog, out.Path(QStringLiteral("passage.pdf")));
        dialog->txtCopies->setText(QString::fromLatin1(c.typed));
        dialog->cmdPrint_Click();
        // The dialog has closed by now but its boxes and counter are still read, so closing must
        // not destroy the object at once.
        EXPECT_EQ(dialog->txtCopies->text(), c.shown);
        EXPECT_EQ(dialog->CopiesPrinted(), c.copies);
        EXPECT_FALSE(dialog->isVisible()); // printed (or nothing to print): closed
        EXPECT_EQ(QDir(out.Path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), c.copies);
        if (c.copies >= 2) {
            // The first copy takes the chosen name and the second gets "-2" before the extension.
            // Only these two are read back, even when 100 were printed.
            for (const QString& name : {QStringLiteral("passage.pdf"), QStringLiteral("passage-2.pdf")}) {
                const QString text = AllText(ReadPdf(out.Path(name)));
                EXPECT_TRUE(text.startsWith("TITLE LINE ")) << text.left(60).toStdString();
                // White space is folded before comparing, because wrapping on paper puts line
                // breaks in other places than the passage has them.
                EXPECT_TRUE(text.contains(passage.simplified().left(40))) << text.left(120).toStdString();
            }
        }
        Flush();
    }
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(PrintDialogTest, ASelectionPrintsOnlyTheSelectedText)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing (install poppler-utils)";
    RichTextBox& passage = Passage();
    const QString text = passage.Text();
    // The heading and the first verse.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), text.indexOf(QLatin1Char('\n')) + 1);
    // indexOf() returns -1 when there is no second line end, which this rejects. The next check
    // keeps the selection at least 40 characters short of the end, so that the closing words lie
    // outside it.
    ASSERT_GT(lineEnd, 20);
    ASSERT_LT(lineEnd, text.size() - 40);
    const QString lastWords = text.simplified().right(20);
    passage.Select(0, int(lineEnd));
    frmPrint* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ToPdf(*dialog, dir.Path(QStringLiteral("selection.pdf")));
    dialog->optSelection->setChecked(true);
    dialog->cmdPrint_Click();
    const QString printed = AllText(ReadPdf(dir.Path(QStringLiteral("selection.pdf"))));
    // An exact match: the title is printed above a selection too, and nothing else is added.
    EXPECT_EQ(printed, (Title().text() + QLatin1Char(' ') + text.left(lineEnd)).simplified());
    EXPECT_FALSE(printed.contains(lastWords));
}

TEST_F(PrintDialogTest, FailuresKeepTheDialogOpenWithItsValuesAndPrintNothing)
{
    // One dialog goes through all four failures in turn. The values typed here are never set
    // again, so each check also shows that the failures before it left them alone.
    frmPrint* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->txtCopies->setText(QStringLiteral("3"));
    dialog->txtLeft->setText(QStringLiteral("0.5"));
    const auto expectStillOpen = [&] {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->CopiesPrinted(), 0);
        EXPECT_EQ(dialog->txtCopies->text(), "3");
        EXPECT_EQ(dialog->txtLeft->text(), "0.5");
    };

    // The save chooser cancelled: no message, nothing printed.
    dialog->cmbPrinters->setCurrentIndex(dialog->cmbPrinters->count() - 1);
    dialog->cmbPrinters_Click();
    // An empty answer plays the cancelled chooser; it is queued directly because ToPdf() can only
    // queue a path.
    program->Choosers().QueueFile(std::nullopt);
    dialog->cmdPrint_Click();
    expectStillOpen();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    // A PDF file that cannot be written.
    const QString unwritable = dir.Path(QStringLiteral("missing folder/out.pdf"));
    ToPdf(*dialog, unwritable);
    dialog->cmdPrint_Click();
    expectStillOpen();
    // Each stage takes the messages away, so the exact list at the next stage can hold only that
    // stage's own message.
    EXPECT_EQ(program->Messages().TakeTexts(),
              QStringList{"Err #482 ocurred (the PDF file \"" + unwritable + "\" cannot be written)"});

    // A printer that is gone since the list was made.
    dialog->cmbPrinters->addItem(QStringLiteral("Gone Printer"));
    // The added entry is now the last one, behind "PDF file".
    dialog->cmbPrinters->setCurrentIndex(dialog->cmbPrinters->count() - 1);
    dialog->cmbPrinters_Click();
    dialog->cmdPrint_Click();
    expectStillOpen();
    EXPECT_EQ(program->Messages().TakeTexts(),
              QStringList{"Error in printing: the printer \"Gone Printer\" is not installed (482)"});

    // Margins that leave no room: the first copy stops, the others are not tried.
    ToPdf(*dialog, dir.Path(QStringLiteral("narrow.pdf")));
    // 0.5 + 9 = 9.5 inches of side margins, more than the width of A4 (8.27) or Letter (8.5).
    dialog->txtRight->setText(QStringLiteral("9"));
    dialog->cmdPrint_Click();
    expectStillOpen();
    const QStringList texts = program->Messages().TakeTexts();
    // Three copies are asked for, so going on after the first failure would show more than one
    // message.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().startsWith("The margins (left 0.5, top 1, right 9, bottom 1 inches)"))
        << texts.first().toStdString();
    EXPECT_FALSE(QFile::exists(dir.Path(QStringLiteral("narrow-2.pdf"))));
}

// Margins the paper cannot hold are refused before anything is printed, with
// the margins as typed; margins that fit but leave no room for a line stop
// the job, and the PDF file it began is removed.
TEST_F(PrintDialogTest, MarginsThePaperCannotHoldAreRefusedAndLeaveNoFile)
{
    // Supplies the height of the default paper, from which the last case works out its bottom
    // margin. fullRectPoints() covers the whole sheet, margins included, at 72 points to the inch.
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    const double height = probe.pageLayout().fullRectPoints().height() / 72.0; // inches
    const struct {
        const char* Left;
        // Null marks the sliver case: the right margin is then 1 and the bottom margin is computed
        // from the paper height.
        const char* Right;
        const char* Said; // the start of the message
    } cases[] = {
        {"-100", "1", "The margins (left -100, top 1, right 1, bottom 1 inches) do not fit"},
        {"1000000000", "1", "The margins (left 1e+09, top 1, right 1, bottom 1 inches) do not fit"},
        {"4.5", "4.5", "The margins (left 4.5, top 1, right 4.5, bottom 1 inches) do not fit"},
        // a sliver of a thousandth of an inch between top and bottom: no line fits
        {"0.5", nullptr, "The margins (left 0.5, top 1, right 1, bottom "},
    };
    frmPrint* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The dialog stays open after each refusal and is used again, so every round sets all three
    // boxes that the cases change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Left);
        const QString pdf = dir.Path(QStringLiteral("margins.pdf"));
        ToPdf(*dialog, pdf);
        dialog->txtLeft->setText(QString::fromLatin1(c.Left));
        dialog->txtRight->setText(QString::fromLatin1(c.Right != nullptr ? c.Right : "1"));
        // On A4, 842 points high, this is 11.6944 - 1 - 0.001, typed as "10.6934". Four decimals
        // keep the rounding far below the thousandth of an inch that must remain.
        dialog->txtBottom->setText(c.Right != nullptr ? QStringLiteral("1")
                                                      : QString::number(height - 1 - 0.001, 'f', 4));
        dialog->cmdPrint_Click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->CopiesPrinted(), 0);
        const QStringList texts = program->Messages().TakeTexts();
        ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.first().startsWith(QString::fromLatin1(c.Said))) << texts.first().toStdString();
        // All rounds use the same path, so a file left by any one of them would show here.
        EXPECT_FALSE(QFile::exists(pdf)) << "nothing printed, no file";
    }
}

TEST_F(PrintDialogTest, TheChosenPrinterStaysCurrentAfterCancel)
{
    frmPrint* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const int last = dialog->cmbPrinters->count() - 1;
    // Picks the last entry, "PDF file", and runs its click handler before cancelling. Cancel must
    // not undo that choice: the reopened dialog starts on it instead of going back to the default
    // printer.
    dialog->cmbPrinters->setCurrentIndex(last);
    dialog->cmbPrinters_Click();
    dialog->cmdCancel_Click();
    Flush();
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cmbPrinters->currentIndex(), last);
    EXPECT_EQ(dialog->cmbPrinters->currentText(), "PDF file");
}
