// The rich-text box: positions against its plain text, the selection's
// formats, finding and word spans, page formatting, the change notification,
// read-only mode, the clipboard data, and the RTF content through the codec.
#include "platform/gui/RichTextBox.h"

#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/gui/RtfCodec.h"

#include "TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using FormatState = RichTextBox::FormatState;

std::string S(const QString& text)
{
    return text.toStdString();
}

// "AB" / "C" followed by a 2 x 2 table (x, yy / z, empty) / "END".
void FillWithTable(RichTextBox& box)
{
    box.SetText("AB\nC");
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    QTextTable* table = cursor.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("x");
    table->cellAt(0, 1).firstCursorPosition().insertText("yy");
    table->cellAt(1, 0).firstCursorPosition().insertText("z");
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("END");
}

void SendKey(QWidget& widget, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

TEST(RichTextBox, PositionsAgreeWithThePlainTextAcrossParagraphsAndTables)
{
    RichTextBox box;
    FillWithTable(box);
    // One character per break; cells of a row are joined by a tab.
    EXPECT_EQ(S(box.Text()), "AB\nC\nx\tyy\nz\t\nEND");
    ASSERT_EQ(box.TextLength(), box.Text().size());

    // Every position can be taken and is given back unchanged.
    for (int position = 0; position <= box.TextLength(); ++position) {
        box.SetSelStart(position);
        EXPECT_EQ(box.SelStart(), position);
        EXPECT_EQ(box.SelLength(), 0);
    }
    // Selections inside paragraphs, across breaks, inside one cell, across
    // cells and into or over the table (which the document may widen): the
    // selected text is always that part of the plain text.
    const std::pair<int, int> selections[] = {{0, 2}, {1, 3}, {5, 1},   {7, 2}, {6, 4},
                                              {1, 6}, {4, 9}, {0, 100}, {15, 3}};
    for (const auto& [start, length] : selections) {
        SCOPED_TRACE(start);
        box.Select(start, length);
        EXPECT_EQ(S(box.Text().mid(box.SelStart(), box.SelLength())), S(box.SelText()));
        EXPECT_FALSE(box.SelText().isEmpty());
    }
    box.Select(box.Find("yy"), 2);
    EXPECT_EQ(S(box.SelText()), "yy");
    box.Select(box.Find("END"), 3);
    EXPECT_EQ(S(box.SelText()), "END");

    // Plain text in: CR LF, LF and a lone CR are one break each.
    box.SetText("a\r\nb\rc\nd\r\n");
    EXPECT_EQ(S(box.Text()), "a\nb\nc\nd\n");
    EXPECT_EQ(box.TextLength(), 8);
    box.Select(2, 3);
    EXPECT_EQ(S(box.SelText()), "b\nc");
    box.SetSelText("X\r\nY");
    EXPECT_EQ(S(box.Text()), "a\nX\nY\nd\n");
    EXPECT_EQ(box.SelStart(), 5); // after the inserted text, nothing selected
    EXPECT_EQ(box.SelLength(), 0);
    box.Select(6, 50); // clamped to the end
    EXPECT_EQ(box.SelLength(), 2);
}

struct AttributeCase {
    const char* name;
    FormatState (RichTextBox::*get)() const;
    void (RichTextBox::*set)(bool);
    std::function<void(QFont&)> baseOn; // a base font with the attribute
};

TEST(RichTextBox, SelectionAttributesReadAsOnOffOrMixedAndSettingCoversTheSelection)
{
    const AttributeCase cases[] = {
        {"bold", &RichTextBox::SelBold, &RichTextBox::SetSelBold, [](QFont& f) { f.setBold(true); }},
        {"italic", &RichTextBox::SelItalic, &RichTextBox::SetSelItalic, [](QFont& f) { f.setItalic(true); }},
        {"underline", &RichTextBox::SelUnderline, &RichTextBox::SetSelUnderline,
         [](QFont& f) { f.setUnderline(true); }},
        {"strikethrough", &RichTextBox::SelStrikeThru, &RichTextBox::SetSelStrikeThru,
         [](QFont& f) { f.setStrikeOut(true); }},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RichTextBox box;
        box.SetText("plain mark plain\nnext");
        const auto state = [&](int start, int length) {
            box.Select(start, length);
            return (box.*c.get)();
        };
        box.Select(6, 4); // "mark"
        (box.*c.set)(true);
        EXPECT_EQ(state(6, 4), FormatState::On);
        EXPECT_EQ(state(0, 5), FormatState::Off);
        EXPECT_EQ(state(0, 8), FormatState::Mixed);
        EXPECT_EQ(state(8, 12), FormatState::Mixed); // across the paragraph break
        EXPECT_EQ(state(7, 0), FormatState::On);     // at the caret: the character before it
        EXPECT_EQ(state(3, 0), FormatState::Off);

        // Over a partly formatted selection: everything becomes formatted.
        box.Select(0, 8);
        (box.*c.set)(true);
        EXPECT_EQ(state(0, 8), FormatState::On);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(state(i, 1), FormatState::On) << i;
        EXPECT_EQ(state(0, 12), FormatState::Mixed); // "plain" after "mark" was not touched
        box.Select(0, box.TextLength());
        (box.*c.set)(false);
        EXPECT_EQ(state(0, box.TextLength()), FormatState::Off);

        // With nothing selected, setting it formats what is typed at the caret.
        box.SetSelStart(5);
        (box.*c.set)(true);
        box.SetSelText("Q");
        EXPECT_EQ(state(5, 1), FormatState::On);
        EXPECT_EQ(state(4, 1), FormatState::Off);

        // Text without an attribute of its own takes it from the base font.
        RichTextBox based;
        QFont font = based.font();
        c.baseOn(font);
        based.SetBaseFont(font);
        based.SetText("all of it");
        based.Select(0, 3);
        EXPECT_EQ((based.*c.get)(), FormatState::On);
        (based.*c.set)(false);
        based.Select(0, 5);
        EXPECT_EQ((based.*c.get)(), FormatState::Mixed);
    }
}

TEST(RichTextBox, SelectionColourIsEmptyWhenMixedAndSettingItCoversTheSelection)
{
    RichTextBox box;
    box.SetText("black red black");
    const QColor plain = box.palette().color(QPalette::Text);
    box.Select(6, 3);
    box.SetSelColor(Qt::red);
    box.Select(6, 3);
    EXPECT_EQ(box.SelColor(), std::optional<QColor>(QColor(Qt::red)));
    box.Select(0, 5);
    EXPECT_EQ(box.SelColor(), std::optional<QColor>(plain)); // no colour of its own
    box.Select(0, 9);
    EXPECT_EQ(box.SelColor(), std::nullopt);
    box.SetSelColor(Qt::blue);
    EXPECT_EQ(box.SelColor(), std::optional<QColor>(QColor(Qt::blue)));
    box.Select(0, box.TextLength());
    EXPECT_EQ(box.SelColor(), std::nullopt);
    box.SetSelColor(Qt::green);
    EXPECT_EQ(box.SelColor(), std::optional<QColor>(QColor(Qt::green)));

    // New plain text keeps the colour of the first character, also through
    // an emptied box (how a style's fore colour is given to an empty box).
    RichTextBox styled;
    styled.SetText(" ");
    styled.Select(0, 1);
    styled.SetSelColor(Qt::darkBlue);
    styled.SetText("");
    EXPECT_EQ(styled.TextLength(), 0);
    styled.SetSelText("typed later");
    styled.Select(0, styled.TextLength());
    EXPECT_EQ(styled.SelColor(), std::optional<QColor>(QColor(Qt::darkBlue)));
    styled.SetText("replaced\nby two paragraphs");
    styled.Select(0, styled.TextLength());
    EXPECT_EQ(styled.SelColor(), std::optional<QColor>(QColor(Qt::darkBlue)));
    EXPECT_EQ(styled.SelBold(), FormatState::Off);
}

TEST(RichTextBox, FindIgnoresLetterCaseThroughoutUnicode)
{
    struct Case {
        const char* text;
        const char* find;
        int from;
        int expected;
    };
    const Case cases[] = {
        {"and the señor said", "SEÑOR", 0, 8},
        {"AND THE SEÑOR SAID", "señor", 0, 8},
        {"lord, Lord, LORD", "LORD", 1, 6},
        {"lord, Lord, LORD", "lord", 7, 12},
        {"lord, Lord, LORD", "lord", 13, -1},
        {"ΣΑΣ λόγος", "σας", 0, 0},             // final and medial sigma alike
        {"x \U00010400 y", "\U00010428", 0, 2}, // Deseret, outside the BMP
        {"first\nsecond", "T\nS", 0, 4},        // a paragraph break is one "\n"
        {"nothing here", "absent", 0, -1},
        {"nothing here", "", 0, -1},
        {"short", "t", -5, 4},
        {"short", "s", 99, -1},
    };
    RichTextBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(box.Find(QString::fromUtf8(c.find), c.from), c.expected) << c.find;
    }
}

TEST(RichTextBox, SpanBackStopsAtTheFirstCharacterOutsideTheSet)
{
    const QString wordCharacters = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz1234567890";
    RichTextBox box;
    box.SetText("For God so loved\nLORD'S H430 end");
    const QString text = box.Text();
    struct Case {
        int from;
        int expected;
    };
    const auto at = [&](const char* part) { return int(text.indexOf(part)); };
    const int end = int(text.size());
    const Case cases[] = {
        {at("ved"), at("loved")}, // inside a word
        {at(" so"), at("God")},   // right after a word
        {at("so"), at("so")},     // after a space: stays
        {2, 0},                   // runs to the start
        {0, 0},
        {at("LORD") + 2, at("LORD")}, // not across the paragraph break
        {at("S H430"), at("S H430")}, // after the apostrophe: stays
        {at(" end"), at("H430")},     // letters and digits
        {end, at("end")},
        {end + 10, at("end")}, // clamped
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.SpanBack(c.from, wordCharacters), c.expected) << c.from;
}

TEST(RichTextBox, CaretGoesToTheCharacterNearestAPoint)
{
    RichTextBox box;
    box.resize(400, 200);
    box.show(); // laid out as on screen (offscreen platform)
    box.SetText("first line\nsecond line\nthird");
    for (const int position : {0, 3, 11, 17, 23}) {
        QTextCursor cursor(box.document());
        cursor.setPosition(position);
        const QPoint point = box.cursorRect(cursor).center();
        EXPECT_EQ(box.CharacterAt(point), position);
        box.Select(1, 2);
        box.SetCaretAtPoint(point);
        EXPECT_EQ(box.SelStart(), position);
        EXPECT_EQ(box.SelLength(), 0);
    }
    EXPECT_EQ(box.CharacterAt(QPoint(390, 190)), box.TextLength()); // blank area after the end

    // The hidden caret comes back with the next mouse press.
    const int width = box.cursorWidth();
    ASSERT_GT(width, 0);
    box.HideCaret();
    EXPECT_EQ(box.cursorWidth(), 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &press);
    EXPECT_EQ(box.cursorWidth(), width);
}

// ---- page formatting ------------------------------------------------------------------

// Formats page after page from character 0, the way the printing does;
// returns the [start, next) of each page. Stops on a page without progress.
std::vector<std::pair<int, int>> Pages(const RichTextBox& box, const std::function<int(int)>& page)
{
    std::vector<std::pair<int, int>> pages;
    int start = 0;
    for (int guard = 0; guard < 10000; ++guard) {
        const int next = page(start);
        pages.emplace_back(start, next);
        if (next >= box.TextLength() || next == start)
            break;
        start = next;
    }
    return pages;
}

// The pages cover the text exactly once, in order.
void ExpectCoverage(const RichTextBox& box, const std::vector<std::pair<int, int>>& pages)
{
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().first, 0);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_LT(pages[i].first, pages[i].second) << "page " << i;
        if (i > 0) {
            EXPECT_EQ(pages[i].first, pages[i - 1].second) << "page " << i;
        }
    }
    EXPECT_EQ(pages.back().second, box.TextLength());
}

// The height of one line of the box's base font laid out on `device`.
qreal LineHeight(const RichTextBox& box, QPaintDevice* device)
{
    QTextDocument document;
    document.setDefaultFont(box.document()->defaultFont());
    document.documentLayout()->setPaintDevice(device);
    document.setDocumentMargin(0);
    document.setPlainText("Line");
    return document.size().height();
}

QString NumberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString("Line %1").arg(i, 2, 10, QLatin1Char('0'));
    return lines.join('\n');
}

bool HasInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(RichTextBox, FormatRangePutsWholeLinesOnEachPage)
{
    RichTextBox box;
    box.SetText(NumberedLines(10));
    QImage image(600, 2000, QImage::Format_RGB32);
    const qreal line = LineHeight(box, &image);
    ASSERT_GT(line, 4);

    struct Case {
        double lines; // page height in lines
        int perPage;  // whole lines on a page
    };
    const Case cases[] = {{1.2, 1}, {2.5, 2}, {3.5, 3}, {9.9, 9}, {40, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const QRect rect(20, 30, 400, int(c.lines * line));
        image.fill(Qt::white);
        QPainter painter(&image);
        const auto pages = Pages(box, [&](int start) {
            const int measured = box.FormatRange(&image, rect, start);
            const int drawn = box.FormatRange(&painter, rect, start, true);
            EXPECT_EQ(measured, drawn);
            return drawn;
        });
        painter.end();
        ExpectCoverage(box, pages);
        ASSERT_EQ(int(pages.size()), (10 + c.perPage - 1) / c.perPage);
        const QString text = box.Text();
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(S(text.mid(pages[i].first, 7)), S(QString("Line %1").arg(i * c.perPage, 2, 10, QChar('0'))));
    }

    // One page drawn: ink inside the rectangle only, none below its last
    // whole line (the third line of a 2.5-line page is not drawn in part).
    image.fill(Qt::white);
    const QRect rect(20, 30, 400, int(2.5 * line));
    {
        QPainter painter(&image);
        box.FormatRange(&painter, rect, 0, true);
    }
    EXPECT_TRUE(HasInk(image, QRect(rect.left(), rect.top(), rect.width(), int(2 * line))));
    EXPECT_FALSE(HasInk(image, QRect(rect.left(), rect.top() + int(2 * line) + 1, rect.width(),
                                     rect.height() - int(2 * line) - 1)));
    EXPECT_FALSE(HasInk(image, QRect(0, rect.bottom() + 1, image.width(), image.height() - rect.bottom() - 1)));
    EXPECT_FALSE(HasInk(image, QRect(0, 0, image.width(), rect.top())));

    // A base font twice as large: the same page holds one line only.
    QFont large = box.font();
    large.setPointSizeF(large.pointSizeF() * 2);
    box.SetBaseFont(large);
    EXPECT_EQ(box.FormatRange(&image, QRect(0, 0, 400, int(3.5 * line)), 0), box.Text().indexOf("Line 01"));
}

TEST(RichTextBox, FormatRangeReturnsStartForAPageThatTakesNothing)
{
    RichTextBox box;
    box.SetText(NumberedLines(5));
    QImage image(600, 600, QImage::Format_RGB32);
    const qreal line = LineHeight(box, &image);
    const int second = int(box.Text().indexOf("Line 01"));
    const int third = int(box.Text().indexOf("Line 02"));
    struct Case {
        const char* what;
        QRect rect;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"lower than a line", QRect(0, 0, 400, int(line / 2)), second, second},
        {"empty", QRect(0, 0, 0, 0), second, second},
        {"reversed", QRect(QPoint(400, 400), QPoint(10, 10)), second, second},
        {"at the end", QRect(0, 0, 400, 500), box.TextLength(), box.TextLength()},
        {"a line", QRect(0, 0, 400, int(line + 1)), second, third},
        {"inside a line: the page opens with it", QRect(0, 0, 400, int(line + 1)), second + 3, third},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.FormatRange(&image, c.rect, c.start), c.expected) << c.what;

    RichTextBox empty;
    EXPECT_EQ(empty.FormatRange(&image, QRect(0, 0, 400, 400), 0), 0);
}

TEST(RichTextBox, FormatRangeKeepsTableRowsWholeAndGetsPastContentTallerThanAPage)
{
    QImage image(600, 600, QImage::Format_RGB32);
    const QRect rect(0, 0, 500, 300);

    // A table of 40 one-line rows between two paragraphs: pages break between
    // rows only.
    RichTextBox rows;
    rows.SetText("before");
    QTextCursor cursor(rows.document());
    cursor.movePosition(QTextCursor::End);
    QTextTable* table = cursor.insertTable(40, 2);
    std::vector<int> rowStarts;
    for (int r = 0; r < 40; ++r) {
        table->cellAt(r, 0).firstCursorPosition().insertText(QString("row %1").arg(r));
        table->cellAt(r, 1).firstCursorPosition().insertText("cell");
    }
    for (int r = 0; r < 40; ++r)
        rowStarts.push_back(table->cellAt(r, 0).firstPosition() - 1);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("after");
    const auto tablePages = Pages(rows, [&](int start) { return rows.FormatRange(&image, rect, start); });
    ExpectCoverage(rows, tablePages);
    EXPECT_GT(tablePages.size(), 2u);
    for (std::size_t i = 1; i < tablePages.size(); ++i) {
        const int start = tablePages[i].first;
        const bool rowStart = std::find(rowStarts.begin(), rowStarts.end(), start) != rowStarts.end();
        EXPECT_TRUE(rowStart || start > rowStarts.back()) << "page " << i << " starts at " << start;
    }

    // A page that opens with a table (after an empty paragraph, over which
    // the table is laid out) shows the table from its top border on.
    RichTextBox framed;
    framed.SetText("before\n");
    cursor = QTextCursor(framed.document());
    cursor.movePosition(QTextCursor::End);
    QTextTableFormat border;
    border.setBorder(1);
    border.setBorderBrush(Qt::black);
    border.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    border.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* small = cursor.insertTable(2, 2, border);
    small->cellAt(0, 0).firstCursorPosition().insertText("first row");
    small->cellAt(1, 0).firstCursorPosition().insertText("second row");
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        framed.FormatRange(&painter, QRect(0, 100, 500, 300), small->firstPosition() - 1, true);
    }
    int firstInk = -1;
    for (int y = 100; y < 400 && firstInk < 0; ++y)
        if (HasInk(image, QRect(0, y, 500, 1)))
            firstInk = y;
    ASSERT_GE(firstInk, 100);
    int dark = 0;
    for (int x = 0; x < 500; ++x)
        dark += qGray(image.pixel(x, firstInk)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 400) << "the first drawn line of the page is not the table's top border (y " << firstInk << ")";

    // A row taller than the page, and an image taller than the page.
    RichTextBox tall;
    tall.SetText("first\n");
    cursor = QTextCursor(tall.document());
    cursor.movePosition(QTextCursor::End);
    QTextTable* big = cursor.insertTable(1, 2);
    big->cellAt(0, 0).firstCursorPosition().insertText(NumberedLines(60));
    big->cellAt(0, 1).firstCursorPosition().insertText("short");
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("between\n");
    QImage picture(40, 2000, QImage::Format_RGB32);
    picture.fill(Qt::black);
    tall.document()->addResource(QTextDocument::ImageResource, QUrl("tall.png"), picture);
    QTextImageFormat imageFormat;
    imageFormat.setName("tall.png");
    cursor.insertImage(imageFormat);
    cursor.insertText("\nlast");
    const auto tallPages = Pages(tall, [&](int start) { return tall.FormatRange(&image, rect, start); });
    ExpectCoverage(tall, tallPages);
    // Each tall piece on a page of its own, cut at the bottom; then the rest.
    const QString text = tall.Text();
    const std::vector<int> starts = {0, big->firstPosition() - 1, int(text.indexOf("between")),
                                     int(text.indexOf(QChar::ObjectReplacementCharacter)), int(text.indexOf("last"))};
    std::vector<int> pageStarts;
    for (const auto& page : tallPages)
        pageStarts.push_back(page.first);
    EXPECT_EQ(pageStarts, starts);
}

TEST(RichTextBox, FormatRangePrintsPageByPageToPdf)
{
    RichTextBox box;
    QStringList verses;
    for (int i = 1; i <= 120; ++i)
        verses << QString("%1 And it came to pass, that the word of the LORD came unto the prophet, saying.").arg(i);
    box.SetText(verses.join('\n'));

    QTemporaryDir dir;
    const QString path = dir.filePath("pages.pdf");
    int pageCount = 0;
    std::vector<std::pair<int, int>> pages;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPainter painter(&printer);
        ASSERT_TRUE(painter.isActive());
        const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
        const QRect rect(printable.width() / 10, printable.height() / 10, printable.width() * 8 / 10,
                         printable.height() * 8 / 10);
        pages = Pages(box, [&](int start) {
            if (start > 0)
                printer.newPage();
            ++pageCount;
            return box.FormatRange(&painter, rect, start, true);
        });
        box.ReleaseFormatRange();
    }
    ExpectCoverage(box, pages);
    EXPECT_GT(pages.size(), 1u);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), pageCount);
}

// ---- notification and modes ---------------------------------------------------------

TEST(RichTextBox, ChangedFiresOncePerChangeOfTheContent)
{
    RichTextBox box;
    box.SetText("some text here");
    int changes = 0;
    QObject::connect(&box, &RichTextBox::Changed, [&] { ++changes; });
    struct Case {
        const char* what;
        std::function<void()> act;
        int expected;
    };
    const Case cases[] = {
        {"SetText", [&] { box.SetText("other words\nand more"); }, 1},
        {"SetSelText",
         [&] {
             box.Select(0, 5);
             box.SetSelText("new");
         },
         1},
        {"typing", [&] { SendKey(box, Qt::Key_X, "x"); }, 1},
        {"SetSelBold",
         [&] {
             box.Select(0, 4);
             box.SetSelBold(true);
         },
         1},
        {"SetSelColor",
         [&] {
             box.Select(2, 6);
             box.SetSelColor(Qt::red);
         },
         1},
        {"SetSelItalic at the caret only",
         [&] {
             box.SetSelStart(3);
             box.SetSelItalic(true);
         },
         0},
        {"selecting",
         [&] {
             box.Select(1, 3);
             box.SetSelStart(2);
         },
         0},
        {"SetBaseFont",
         [&] {
             QFont f = box.font();
             f.setPointSize(f.pointSize() + 3);
             box.SetBaseFont(f);
         },
         0},
        {"SetBackColor", [&] { box.SetBackColor(Qt::yellow); }, 0},
        {"SetTextRTF", [&] { box.SetTextRTF("{\\rtf1 {\\b bold} plain\\par next}"); }, 1},
    };
    for (const Case& c : cases) {
        changes = 0;
        c.act();
        EXPECT_EQ(changes, c.expected) << c.what;
    }
}

TEST(RichTextBox, ReadOnlyBlocksTypingButNotSelectingOrTheProgram)
{
    RichTextBox box;
    box.SetText("fixed");
    box.SetReadOnly(true);
    EXPECT_TRUE(box.IsReadOnly());
    box.SetSelStart(0);
    SendKey(box, Qt::Key_X, "x");
    EXPECT_EQ(S(box.Text()), "fixed");
    SendKey(box, Qt::Key_Right, QString(), Qt::ShiftModifier);
    SendKey(box, Qt::Key_Right, QString(), Qt::ShiftModifier);
    EXPECT_EQ(S(box.SelText()), "fi");
    SendKey(box, Qt::Key_Delete, QString());
    EXPECT_EQ(S(box.Text()), "fixed");
    box.SetSelText("FI");
    EXPECT_EQ(S(box.Text()), "FIxed");

    box.SetReadOnly(false);
    EXPECT_FALSE(box.IsReadOnly());
    box.SetSelStart(0);
    SendKey(box, Qt::Key_X, "x");
    EXPECT_EQ(S(box.Text()), "xFIxed");
}

TEST(RichTextBox, RepaintSuspensionNests)
{
    RichTextBox box;
    EXPECT_FALSE(box.RepaintSuspended());
    box.SuspendRepaint();
    box.SuspendRepaint();
    EXPECT_FALSE(box.viewport()->updatesEnabled());
    box.ResumeRepaint();
    EXPECT_TRUE(box.RepaintSuspended());
    EXPECT_FALSE(box.viewport()->updatesEnabled());
    box.ResumeRepaint();
    EXPECT_FALSE(box.RepaintSuspended());
    EXPECT_TRUE(box.viewport()->updatesEnabled());
    box.ResumeRepaint(); // one too many does not count ahead
    box.SuspendRepaint();
    EXPECT_FALSE(box.viewport()->updatesEnabled());
}

// ---- clipboard and RTF ------------------------------------------------------------------

TEST(RichTextBox, SelectionMimeDataHoldsPlainTextRtfAndHtml)
{
    RichTextBox box;
    box.SetText("In the beginning God\ncreated");
    box.SetSelStart(3);
    EXPECT_EQ(box.SelectionMimeData(), nullptr);

    box.Select(box.Find("God"), 3);
    box.SetSelBold(true);
    box.Select(7, 17); // "beginning God\ncre"
    std::unique_ptr<QMimeData> data(box.SelectionMimeData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(S(data->text()), "beginning God\ncre");
    EXPECT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->html().contains("beginning"));
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    const QByteArray rtf = data->data("text/rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf"));

    // The RTF reads back to the same text and formats.
    RichTextBox pasted;
    pasted.SetTextRTF(rtf);
    EXPECT_TRUE(pasted.Text().startsWith("beginning God\ncre")) << S(pasted.Text());
    pasted.Select(pasted.Find("God"), 3);
    EXPECT_EQ(pasted.SelBold(), FormatState::On);
    pasted.Select(0, 9);
    EXPECT_EQ(pasted.SelBold(), FormatState::Off);

    // Copying in the box (Ctrl+C) puts the same data on the clipboard.
    QApplication::clipboard()->clear();
    box.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(S(copied->text()), "beginning God\ncre");
    EXPECT_EQ(copied->data("text/rtf"), rtf);

    // Pasting takes the RTF, with its formats, at the caret; not when
    // read-only.
    RichTextBox target;
    target.SetText("[]");
    target.SetReadOnly(true);
    target.SetSelStart(1);
    target.paste();
    EXPECT_EQ(S(target.Text()), "[]");
    target.SetReadOnly(false);
    target.SetSelStart(1);
    target.paste();
    EXPECT_TRUE(target.Text().startsWith("[beginning God\ncre")) << S(target.Text());
    target.Select(target.Find("God"), 3);
    EXPECT_EQ(target.SelBold(), FormatState::On);
}

TEST(RichTextBox, RtfContentGoesInAndOutThroughTheCodec)
{
    RichTextBox box;
    QString text = "16 For [God] so {a}loved\r\n17 the world\r\n";
    box.SetTextRTF(PassageToRtf(text, true).toUtf8());
    const QString plain = box.Text();
    EXPECT_TRUE(plain.contains("16 For God so")) << S(plain);
    box.Select(static_cast<int>(plain.indexOf("God")), 3);
    EXPECT_EQ(box.SelItalic(), FormatState::On);
    box.Select(static_cast<int>(plain.indexOf("For")), 3);
    EXPECT_EQ(box.SelItalic(), FormatState::Off);
    EXPECT_EQ(box.SelStart(), plain.indexOf("For"));
    EXPECT_EQ(box.SelLength(), 3);

    // Whole content out and back in.
    box.Select(static_cast<int>(plain.indexOf("world")), 5);
    box.SetSelUnderline(true);
    const QByteArray rtf = box.TextRTF();
    RichTextBox again;
    again.SetTextRTF(rtf);
    EXPECT_EQ(S(again.Text()), S(box.Text()));
    again.Select(static_cast<int>(plain.indexOf("world")), 5);
    EXPECT_EQ(again.SelUnderline(), FormatState::On);
    again.Select(static_cast<int>(plain.indexOf("God")), 3);
    EXPECT_EQ(again.SelItalic(), FormatState::On);

    // Loading a file: found without regard to case; a missing one changes
    // nothing.
    TempFolder dir;
    dir.Write("Units.rtf", "{\\rtf1 Units {\\b table}\\par}");
    EXPECT_FALSE(again.LoadFile(dir.Path("missing.rtf")));
    EXPECT_FALSE(again.LoadFile(dir.Path()));
    EXPECT_EQ(S(again.Text()), S(box.Text()));
    ASSERT_TRUE(again.LoadFile(dir.Path("UNITS.RTF")));
    EXPECT_TRUE(again.Text().startsWith("Units table")) << S(again.Text());
    again.Select(6, 5);
    EXPECT_EQ(again.SelBold(), FormatState::On);
}

// John 3:16-18 of the fixture translation as the passage box shows it (with
// an italic word and note marks, which the fixture lacks): the markup becomes
// formats and the text is painted. (scripts/screenshots keeps a picture of it.)
TEST(RichTextBox, PassageMarkupBecomesFormatsAndIsPainted)
{
    clsBible bible;
    bible.SetVersionPath(FixturePath("home/MINI"));
    QString text = bible.Passagebystandard("John 3:16-18");
    ASSERT_TRUE(text.contains("16 For God so loved")) << S(text);
    text.replace("only begotten", "only [begotten]");
    text.replace("the world, that", "the world{1}, that");
    text.replace("condemned.", "[condemned].{2}");

    RichTextBox box;
    QFont font("DejaVu Serif");
    font.setPointSize(13);
    box.SetBaseFont(font);
    box.SetBackColor(Qt::white);
    box.SetTextRTF(PassageToRtf(text, true).toUtf8());
    box.resize(640, 300);
    const QString plain = box.Text();
    EXPECT_FALSE(plain.contains('[')) << S(plain);
    box.Select(static_cast<int>(plain.indexOf("begotten")), 8);
    EXPECT_EQ(box.SelItalic(), FormatState::On);
    box.Select(static_cast<int>(plain.indexOf("loved")), 5);
    EXPECT_EQ(box.SelItalic(), FormatState::Off);
    box.SetSelStart(0);
    const auto darkPixels = [](QWidget& widget) {
        const QImage picture = widget.grab().toImage();
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        }
        return dark;
    };
    RichTextBox empty;
    empty.SetBaseFont(font);
    empty.SetBackColor(Qt::white);
    empty.resize(box.size());
    EXPECT_GT(darkPixels(box), darkPixels(empty) + 1000); // lines of text
}

} // namespace

// Back marks paint as a selection's background would (the same pixels as an
// extra selection of that background over black text), under the selection
// and the extra selections, at any scroll; they are no part of the content
// and go with it.
TEST(RichTextBox, BackMarksPaintAsASelectionsBackgroundBeneathTheText)
{
    RichTextBox box;
    QFont font("DejaVu Serif");
    font.setPointSize(12);
    box.SetBaseFont(font);
    box.SetBackColor(Qt::white);
    QPalette colours = box.palette();
    colours.setColor(QPalette::Text, Qt::black);
    box.setPalette(colours);
    QString text;
    for (int n = 1; n <= 12; ++n)
        text += QString::number(n)
                + " And the light shineth in darkness; and the darkness comprehended it not, "
                  "neither knew it the way thereof.\n";
    box.SetText(text);
    box.resize(300, 260);
    const QString plain = box.Text();
    const QByteArray rtf = box.TextRTF();
    const int third = static_cast<int>(plain.indexOf("\n3 ")) + 1;
    const int fourth = static_cast<int>(plain.indexOf("\n4 ")) + 1;
    const int sixth = static_cast<int>(plain.indexOf("\n6 ")) + 1;
    const int seventh = static_cast<int>(plain.indexOf("\n7 ")) + 1;
    const int twelfth = static_cast<int>(plain.indexOf("\n12 ")) + 1;
    // a paragraph's text, a span from inside a line to inside the next
    // lines, a paragraph with its end, and a span across a paragraph end
    const QList<RichTextBox::BackMark> marks = {
        {third, fourth - third - 1, QColor(0xFFF59D)},
        {static_cast<int>(plain.indexOf("darkness", fourth)), 60, QColor(0xC8E6C9)},
        {sixth, seventh - sixth, QColor(0xBBDEFB)},
        {twelfth - 20, 40, QColor(0xF8BBD0)},
    };
    const int marked = marks.at(0).Start + 5;
    const auto asSelections = [&marks](RichTextBox& target, const QList<QTextEdit::ExtraSelection>& above) {
        QList<QTextEdit::ExtraSelection> selections;
        for (const RichTextBox::BackMark& mark : marks) {
            QTextEdit::ExtraSelection selection{QTextCursor(target.document()), QTextCharFormat()};
            selection.cursor.setPosition(mark.Start);
            selection.cursor.setPosition(mark.Start + mark.Length, QTextCursor::KeepAnchor);
            selection.format.setBackground(mark.Color);
            selection.format.setForeground(QColor(Qt::black));
            selections.append(selection);
        }
        target.setExtraSelections(selections + above);
    };
    const auto hit = [&box](int start, int length) {
        QTextEdit::ExtraSelection selection{QTextCursor(box.document()), QTextCharFormat()};
        selection.cursor.setPosition(start);
        selection.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        selection.format.setBackground(QColor(Qt::cyan));
        selection.format.setForeground(QColor(Qt::black));
        return selection;
    };

    const struct {
        const char* what;
        int scroll;     // of the box's height, in eighths
        int selected;   // characters selected from `marked`
        bool searchHit; // a search mark over `marked`
    } cases[] = {
        {"at the top", 0, 0, false},
        {"scrolled", 10, 0, false},
        {"scrolled to the end", 100, 0, false},
        {"with a selection over a mark", 0, 12, false},
        {"with an extra selection over a mark", 0, 0, true},
    };
    for (const auto& scene : cases) {
        SCOPED_TRACE(scene.what);
        box.setExtraSelections({});
        box.SetBackMarks({});
        box.Select(marked, scene.selected);
        const QList<QTextEdit::ExtraSelection> above =
            scene.searchHit ? QList<QTextEdit::ExtraSelection>{hit(marked, 8)} : QList<QTextEdit::ExtraSelection>{};
        box.verticalScrollBar()->setValue(box.viewport()->height() * scene.scroll / 8);
        box.setExtraSelections(above);
        const QImage bare = box.grab().toImage();
        asSelections(box, above);
        const QImage expected = box.grab().toImage();
        box.setExtraSelections(above);
        box.SetBackMarks(marks);
        const QImage painted = box.grab().toImage();
        EXPECT_NE(bare, expected); // a mark is in view
        EXPECT_EQ(painted, expected);
    }
    EXPECT_EQ(box.BackMarks(), marks);
    EXPECT_EQ(box.Text(), plain);
    EXPECT_EQ(box.TextRTF(), rtf);
    box.Select(0, 3);
    box.SetSelColor(Qt::red);
    EXPECT_TRUE(box.BackMarks().isEmpty());
}
