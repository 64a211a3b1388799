#include "platform/gui/PagedDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString NumberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString("Line %1").arg(i, 3, 10, QLatin1Char('0'));
    return lines.join('\n');
}

// A document with no widget paged onto a printer-like device (a PDF at
// 600 dpi): the pages hold whole lines, cover the text once and in order,
// and each page but the last is full.
TEST(PagedDocument, PagesADocumentWithoutAWidget)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QTextDocument document;
    document.setPlainText(NumberedLines(200));

    QTextDocument line;
    line.setDefaultFont(document.defaultFont());
    line.documentLayout()->setPaintDevice(&writer);
    line.setDocumentMargin(0);
    line.setPlainText("Line");
    const double lineHeight = line.size().height();
    ASSERT_GT(lineHeight, 10);

    const QRect page(100, 100, 3000, int(lineHeight * 37.5));
    const PagedDocument paged(document, &writer, page.width());
    EXPECT_TRUE(paged.IsFor(&writer, page.width()));
    EXPECT_FALSE(paged.IsFor(&writer, page.width() + 1));
    ASSERT_EQ(paged.Length(), document.characterCount() - 1);

    // Changing the source afterwards does not change the copy being paged.
    document.setPlainText("gone");

    const QString text = NumberedLines(200);
    QPainter painter(&writer);
    QList<int> starts;
    int start = 0;
    for (int guard = 0; guard < 100 && start < paged.Length(); ++guard) {
        starts.append(start);
        const int next = paged.Page(&painter, page, start);
        ASSERT_GT(next, start);
        start = next;
        if (start < paged.Length())
            writer.newPage();
    }
    painter.end();
    EXPECT_EQ(start, paged.Length());
    ASSERT_EQ(starts.size(), 6); // 37 lines a page: 5 full pages and 15 lines
    for (int i = 0; i < starts.size(); ++i)
        EXPECT_EQ(text.mid(starts.at(i), 8), QString("Line %1").arg(i * 37, 3, 10, QLatin1Char('0')));
    EXPECT_GT(pdf.data().size(), 1000);
}

} // namespace
