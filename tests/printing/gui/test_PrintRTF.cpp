// Printing a rich-text box into PDF files, read back with pdftotext: where the
// text lies on the paper, how it breaks into pages, and what stops a job.
#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"
#include "printing/module/PrintRTF.h"

#include "PrintQueue.h"
#include "TestSupport.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

class PrintRtfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            if (UnderCi())
                FAIL() << "pdftotext is missing (poppler-utils)";
            GTEST_SKIP() << "pdftotext is missing (install poppler-utils)";
        }
        messages.SetAutomatic(true);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        box.SetBaseFont(font);
    }

    // A PDF printer on A4 paper whose printable area starts `edge` inches
    // from each edge of the paper.
    std::unique_ptr<QPrinter> PdfPrinter(const QString& name, double edge = 0.25)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.Path(name));
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(edge * 72, edge * 72, edge * 72, edge * 72), QPageLayout::Point);
        return printer;
    }

    TempFolder dir;
    MsgBox messages;
    RichTextBox box;
};

// Numbered lines "Line 001" ... that do not wrap.
QString NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0')));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

TEST_F(PrintRtfTest, TheTextLiesWithinTheMarginsMeasuredFromThePaperEdges)
{
    struct Case {
        double edge;                     // the printer's unprintable edge, inches
        double left, top, right, bottom; // margins, inches
    };
    const Case cases[] = {{0.25, 1, 1, 1, 1}, {0.5, 0.5, 2, 1.5, 1}, {0, 2, 0.75, 0.5, 3}};
    // A long paragraph wraps between the margins; then a short line.
    QString paragraph;
    for (int i = 0; i < 60; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    box.SetText(QStringLiteral("TITLE\r\n") + paragraph.trimmed());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << c.edge << ", margins " << c.left << " " << c.top << " " << c.right
                                        << " " << c.bottom);
        const QString name = QStringLiteral("margins-%1-%2.pdf").arg(c.edge).arg(c.left);
        auto printer = PdfPrinter(name, c.edge);
        ASSERT_TRUE(
            PrintRTF(box, *printer, int(c.left * 1440), c.top * 1440, c.right * 1440, c.bottom * 1440, messages));
        const QList<Page> pages = ReadPdf(dir.Path(name));
        ASSERT_EQ(pages.size(), 1);
        const Page& page = pages.first();
        ASSERT_FALSE(page.Words.isEmpty());
        const Word& title = page.Words.first();
        EXPECT_EQ(title.Text, "TITLE");
        // The first line starts at the left and top margins (its ascent
        // stands a little below the top of the line).
        EXPECT_NEAR(title.XMin, c.left * 72, 1.5);
        EXPECT_GE(title.YMin, c.top * 72 - 1);
        EXPECT_LE(title.YMin, c.top * 72 + 6);
        ExpectWithinMargins(pages, c.left, c.top, c.right, c.bottom);
        // The paragraph wraps at the right margin, not before.
        double rightmost = 0;
        for (const Word& word : page.Words)
            rightmost = std::max(rightmost, word.XMax);
        EXPECT_GT(rightmost, page.Width - c.right * 72 - 50);
    }
    EXPECT_TRUE(messages.TakeTexts().isEmpty());
}

TEST_F(PrintRtfTest, ALongTextBreaksBetweenLinesOntoPagesInOrder)
{
    box.SetText(NumberedLines(150));
    auto printer = PdfPrinter(QStringLiteral("long.pdf"));
    ASSERT_TRUE(PrintRTF(box, *printer, 1440, 1440, 1440, 1440, messages));
    const QList<Page> pages = ReadPdf(dir.Path(QStringLiteral("long.pdf")));
    ASSERT_GE(pages.size(), 2);
    ExpectWithinMargins(pages, 1, 1, 1, 1);
    // Every line once, whole, in order: each page goes on where the one
    // before stopped.
    int expected = 1;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QList<Word>& words = pages.at(p).Words;
        ASSERT_EQ(words.size() % 2, 0) << "page " << p + 1 << " holds a line cut in two";
        for (qsizetype w = 0; w + 1 < words.size(); w += 2) {
            EXPECT_EQ(words.at(w).Text, "Line");
            EXPECT_EQ(words.at(w + 1).Text.toInt(), expected) << "page " << p + 1;
            ++expected;
        }
    }
    EXPECT_EQ(expected, 151);
    // The pages before the last are full: the next line would not have fitted.
    const Page& first = pages.first();
    EXPECT_GT(first.Words.last().YMax, first.Height - 72 - 2 * 14);
    EXPECT_TRUE(messages.TakeTexts().isEmpty());
}

TEST_F(PrintRtfTest, MarginsThatLeaveNoRoomStopAfterThePageWithAMessageNamingThem)
{
    struct Case {
        int left;
        double top, right, bottom;
        const char* named;
    };
    // A4 is 8.27 x 11.69 inches.
    const Case cases[] = {
        {5 * 1440, 1440, 5 * 1440, 1440, "The margins (left 5, top 1, right 5, bottom 1 inches)"},
        {1440, 6 * 1440, 1440, 6 * 1440, "The margins (left 1, top 6, right 1, bottom 6 inches)"},
        {1440, 5.8 * 1440, 1440, 5.8 * 1440, "The margins (left 1, top 5.8, right 1, bottom 5.8 inches)"},
    };
    box.SetText(NumberedLines(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        auto printer = PdfPrinter(QStringLiteral("none.pdf"));
        EXPECT_FALSE(PrintRTF(box, *printer, c.left, c.top, c.right, c.bottom, messages));
        const QStringList texts = messages.TakeTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.first().startsWith(QString::fromLatin1(c.named))) << texts.first().toStdString();
        EXPECT_TRUE(texts.first().endsWith("printing stopped after page 1.")) << texts.first().toStdString();
        EXPECT_EQ(ReadPdf(dir.Path(QStringLiteral("none.pdf"))).size(), 1);
    }
}

TEST_F(PrintRtfTest, AnEmptyBoxPrintsOneBlankPage)
{
    auto printer = PdfPrinter(QStringLiteral("empty.pdf"));
    EXPECT_TRUE(PrintRTF(box, *printer, 1440, 1440, 1440, 1440, messages));
    const QList<Page> pages = ReadPdf(dir.Path(QStringLiteral("empty.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().Words.isEmpty());
    EXPECT_TRUE(messages.TakeTexts().isEmpty());
}

TEST_F(PrintRtfTest, APdfFileThatCannotBeWrittenIsNamedInTheMessage)
{
    box.SetText(QStringLiteral("Text"));
    auto printer = PdfPrinter(QStringLiteral("no such folder/out.pdf"));
    EXPECT_FALSE(PrintRTF(box, *printer, 1440, 1440, 1440, 1440, messages));
    EXPECT_EQ(messages.TakeTexts(), QStringList{QStringLiteral("Err #482 ocurred (the PDF file \"")
                                                + dir.Path(QStringLiteral("no such folder/out.pdf"))
                                                + QStringLiteral("\" cannot be written)")});
    EXPECT_EQ(box.Text(), "Text");
}
