// Printing passages of the imported library on the cups-pdf queue that
// scripts/test prepares, and through the "PDF file" entry: read back with
// pdftotext. The queue tests skip where no CUPS queue is reachable, except
// under CI, where they fail.
#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "platform/gui/RichTextBox.h"
#include "printing/module/frmPrint.h"

#include "GuiTestSupport.h"
#include "PrintQueue.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

class LibraryPrintTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            if (UnderCi())
                FAIL() << "pdftotext is missing (poppler-utils)";
            GTEST_SKIP() << "pdftotext is missing (install poppler-utils)";
        }
        dir.CopyFolder(Library() + "/KJV", "KJV");
        dir.Write("bookmarks.dat", "");
        dir.Write("window.ini", "[]\r\nrememberwindowsetting=0\r\n[load]\r\nautoload=1\r\nversion=KJV\r\n");
        program = std::make_unique<Program>(dir.Path());
        program->SetAutomaticDialogs(true);
        program->ConnectWindows();
        ASSERT_TRUE(program->LoadVersionWindow().Form_Load());
        ASSERT_NE(program->MainWindowIfOpen(), nullptr);
        program->Messages().TakeTexts();
    }
    void TearDown() override
    {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget& Main() { return *program->MainWindowHost().OwnerWidget(); }
    // The reference box takes `reference` and Get runs.
    void Get(const QString& reference)
    {
        Find<QLineEdit>(Main(), "txtReference").setText(reference);
        Find<QPushButton>(Main(), "cmdGet").click();
    }
    frmPrint& OpenDialog(const QString& reference, const QString& printer)
    {
        Get(reference);
        Find<QAction>(Main(), "mnuFilePrint").trigger();
        frmPrint* dialog = Main().findChild<frmPrint*>();
        if (dialog == nullptr)
            throw std::runtime_error("no print dialog");
        dialog->cmbPrinters->setCurrentIndex(dialog->cmbPrinters->findText(printer));
        dialog->cmbPrinters_Click();
        return *dialog;
    }
    // Skips (fails under CI) when the test queue is not reachable.
    bool QueueReachable() { return !QPrinterInfo::printerInfo(QueueName).isNull(); }
    // The queue's new files whose names carry `titlePart`: waits at most 60 s
    // for `count` of them.
    static QStringList WaitForQueueFiles(const QSet<QString>& before, const QString& titlePart, int count)
    {
        QElapsedTimer timer;
        timer.start();
        QStringList found;
        QMap<QString, qint64> sizes; // a file is whole when its size stays
        do {
            found.clear();
            for (const QString& name : QueueFiles()) {
                if (before.contains(name) || !name.contains(titlePart))
                    continue;
                const QString path = QueueFolder + QLatin1Char('/') + name;
                const qint64 size = QFileInfo(path).size();
                if (size > 0 && sizes.value(path, -1) == size)
                    found.append(path);
                sizes[path] = size;
            }
            if (found.size() >= count)
                break;
            QThread::msleep(200);
        } while (timer.elapsed() < 60000);
        return found;
    }
    static QSet<QString> QueueFilesNow()
    {
        const QStringList files = QueueFiles();
        return QSet<QString>(files.begin(), files.end());
    }
    // Each file holds the title first and the words of the chapter's first
    // and last verse, inside 1-inch margins on every page.
    static void ExpectChapter(const QStringList& files, const QString& title, const QString& first, const QString& last,
                              int leastPages)
    {
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString());
            const QList<Page> pages = ReadPdf(file);
            ASSERT_GE(pages.size(), leastPages);
            const QString text = AllText(pages);
            EXPECT_TRUE(text.startsWith(title + QLatin1Char(' '))) << text.left(80).toStdString();
            EXPECT_TRUE(text.contains(first)) << first.toStdString();
            EXPECT_TRUE(text.contains(last)) << last.toStdString();
            ExpectWithinMargins(pages, 1, 1, 1, 1);
            // the title at the top of the first page
            EXPECT_LT(pages.first().Words.first().YMin, 72 + 6);
        }
    }

    TempFolder dir;
    std::unique_ptr<Program> program;
};

// cups-pdf rewrites the job through Ghostscript; where the fonts of its PDF
// lose their map to Unicode, pdftotext reads no words, and only the pages can
// be checked.
bool QueueTextReadable(const QString& file, const QString& title)
{
    return AllText(ReadPdf(file)).startsWith(title);
}

const QString John3First = QStringLiteral("There was a man of the Pharisees, named Nicodemus");
const QString John3Last = QStringLiteral("but the wrath of God abideth on him.");

} // namespace

TEST_F(LibraryPrintTest, John3TwoCopiesOnTheCupsPdfQueue)
{
    if (!QueueReachable()) {
        if (UnderCi())
            FAIL() << "the print queue " << QueueName.toStdString() << " is not reachable (scripts/test adds it)";
        GTEST_SKIP() << "no CUPS queue " << QueueName.toStdString() << " (scripts/test starts CUPS and adds it)";
    }
    const QSet<QString> before = QueueFilesNow();
    frmPrint& dialog = OpenDialog(QStringLiteral("John 3"), QueueName);
    ASSERT_EQ(dialog.cmbPrinters->currentText(), QueueName);
    dialog.txtTitle->setText(QStringLiteral("JOHN 3"));
    dialog.txtCopies->setText(QStringLiteral("2"));
    dialog.cmdPrint_Click();
    EXPECT_EQ(dialog.CopiesPrinted(), 2);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // (cups-pdf names a file after its title and "__": "JOHN_3__" is never a
    // file of the selection test printing "JOHN 3 16 17" at the same time.)
    const QStringList files = WaitForQueueFiles(before, QStringLiteral("JOHN_3__"), 2);
    ASSERT_EQ(files.size(), 2) << files.join(", ").toStdString();
    for (const QString& file : files)
        EXPECT_GE(ReadPdf(file).size(), 1);
    if (!QueueTextReadable(files.first(), QStringLiteral("JOHN 3"))) {
        // (scripts/test sets the queue to render through pdftocairo, whose
        // files keep their text; another renderer turns it into glyphs.)
        if (UnderCi())
            FAIL() << "the queue's PDF files hold no text pdftotext can read";
        GTEST_SKIP() << "the queue's PDF files hold no text pdftotext can read";
    }
    ExpectChapter(files, QStringLiteral("JOHN 3"), John3First, John3Last, 1);
}

TEST_F(LibraryPrintTest, ASelectionOnTheCupsPdfQueuePrintsOnlyTheSelectedVerses)
{
    if (!QueueReachable()) {
        if (UnderCi())
            FAIL() << "the print queue " << QueueName.toStdString() << " is not reachable (scripts/test adds it)";
        GTEST_SKIP() << "no CUPS queue " << QueueName.toStdString() << " (scripts/test starts CUPS and adds it)";
    }
    Get(QStringLiteral("John 3"));
    RichTextBox& passage = Find<RichTextBox>(Main(), "rtfPassage");
    const int from = passage.Find(QStringLiteral("16 "));
    const int to = passage.Find(QStringLiteral("18 "));
    ASSERT_GT(from, 0);
    ASSERT_GT(to, from);
    passage.Select(from, to - from);
    const QSet<QString> before = QueueFilesNow();
    frmPrint& dialog = OpenDialog(QString(), QueueName);
    dialog.txtTitle->setText(QStringLiteral("JOHN 3 16 17"));
    dialog.optSelection->setChecked(true);
    dialog.cmdPrint_Click();
    const QStringList files = WaitForQueueFiles(before, QStringLiteral("JOHN_3_16_17"), 1);
    ASSERT_EQ(files.size(), 1);
    if (!QueueTextReadable(files.first(), QStringLiteral("JOHN 3 16 17"))) {
        // (scripts/test sets the queue to render through pdftocairo, whose
        // files keep their text; another renderer turns it into glyphs.)
        if (UnderCi())
            FAIL() << "the queue's PDF files hold no text pdftotext can read";
        GTEST_SKIP() << "the queue's PDF files hold no text pdftotext can read";
    }
    const QString text = AllText(ReadPdf(files.first()));
    EXPECT_EQ(text, (QStringLiteral("JOHN 3 16 17 ") + passage.SelText()).simplified());
    EXPECT_FALSE(text.contains(John3First));
}

// John 3 and Psalm 119 (the longest chapter) through "PDF file", two copies:
// the title first, at the top of page 1, every page's words within 1-inch
// margins (no line of a paragraph a page cuts is drawn on the other page).
TEST_F(LibraryPrintTest, John3AndPsalm119IntoPdfFiles)
{
    struct Case {
        const char* reference;
        const char* title;
        QString first, last;
        int leastPages;
    };
    const Case cases[] = {
        {"John 3", "JOHN 3", John3First, John3Last, 1},
        {"Psalm 119", "PSALMS 119", QStringLiteral("Blessed are the undefiled in the way"),
         QStringLiteral("for I do not forget thy commandments."), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        frmPrint& dialog = OpenDialog(QString::fromLatin1(c.reference), QStringLiteral("PDF file"));
        EXPECT_EQ(dialog.txtTitle->text(), c.title);
        dialog.txtCopies->setText(QStringLiteral("2"));
        program->Choosers().QueueFile(ChooserAnswers::File{dir.Path(QStringLiteral("out.pdf")), 0});
        dialog.cmdPrint_Click();
        EXPECT_EQ(dialog.CopiesPrinted(), 2);
        EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
        ExpectChapter({dir.Path(QStringLiteral("out.pdf")), dir.Path(QStringLiteral("out-2.pdf"))},
                      QString::fromLatin1(c.title), c.first, c.last, c.leastPages);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Psalm 119 on the cups-pdf queue.
TEST_F(LibraryPrintTest, Psalm119OnTheCupsPdfQueue)
{
    if (!QueueReachable()) {
        if (UnderCi())
            FAIL() << "the print queue " << QueueName.toStdString() << " is not reachable (scripts/test adds it)";
        GTEST_SKIP() << "no CUPS queue " << QueueName.toStdString() << " (scripts/test starts CUPS and adds it)";
    }
    const QSet<QString> before = QueueFilesNow();
    frmPrint& dialog = OpenDialog(QStringLiteral("Psalm 119"), QueueName);
    ASSERT_EQ(dialog.txtTitle->text(), "PSALMS 119");
    dialog.cmdPrint_Click();
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    const QStringList files = WaitForQueueFiles(before, QStringLiteral("PSALMS_119"), 1);
    ASSERT_EQ(files.size(), 1);
    EXPECT_GE(ReadPdf(files.first()).size(), 2);
    if (!QueueTextReadable(files.first(), QStringLiteral("PSALMS 119"))) {
        // (scripts/test sets the queue to render through pdftocairo, whose
        // files keep their text; another renderer turns it into glyphs.)
        if (UnderCi())
            FAIL() << "the queue's PDF files hold no text pdftotext can read";
        GTEST_SKIP() << "the queue's PDF files hold no text pdftotext can read";
    }
    ExpectChapter(files, QStringLiteral("PSALMS 119"), QStringLiteral("Blessed are the undefiled in the way"),
                  QStringLiteral("for I do not forget thy commandments."), 2);
}

// A printer that takes the connection but refuses the job: the user is told
// which printer and why, the dialog keeps its values, and no copy counts as
// printed.
TEST_F(LibraryPrintTest, APrinterThatRefusesTheJobIsReported)
{
    if (QPrinterInfo::printerInfo(RefusingQueueName).isNull()) {
        if (UnderCi())
            FAIL() << "the print queue " << RefusingQueueName.toStdString() << " is not there (scripts/test adds it)";
        GTEST_SKIP() << "no CUPS queue " << RefusingQueueName.toStdString() << " (scripts/test adds it)";
    }
    frmPrint& dialog = OpenDialog(QStringLiteral("John 3"), RefusingQueueName);
    ASSERT_EQ(dialog.cmbPrinters->currentText(), RefusingQueueName);
    dialog.txtCopies->setText(QStringLiteral("2"));
    dialog.txtLeft->setText(QStringLiteral("0.75"));
    dialog.cmdPrint_Click();
    EXPECT_EQ(dialog.CopiesPrinted(), 0);
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.first().contains(QLatin1Char('"') + RefusingQueueName + QLatin1Char('"')))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("not accepting jobs"), Qt::CaseInsensitive))
        << messages.first().toStdString();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.txtCopies->text(), "2");
    EXPECT_EQ(dialog.txtLeft->text(), "0.75");
    EXPECT_EQ(Main().findChild<frmPrint*>(), &dialog); // still there
}
