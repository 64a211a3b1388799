/*
 * Shows a comparison table as a scrolling grid, one column per translation, with a title row on
 * top. SetTable gives every row an estimated height, and painting replaces the estimate with a
 * measured one only for rows that come into view, so a long table opens without building a text
 * document for each cell. The running total of row heights drives the scroll bar and must change
 * with every row height. A new table, width or font drops all layouts and starts again from
 * estimates.
 */
#include "compare/gui/CompareView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// The space around the text of a cell, on each side.
constexpr int Padding = 4;

} // namespace

// Turns the passage markers into inline styles: square brackets switch italics on and off, curly
// braces raise the text, and the markers themselves are dropped. For example "a[b]c" gives a plain
// a, an italic b and a plain c. Braces nest by count while square brackets do not, and an
// unmatched closing marker changes no style.
QString ComparePassageHtml(const QString& text)
{
    QString html;
    html.reserve(text.size() + 32);
    bool italic = false;
    int raised = 0;
    bool open = false;
    const auto close = [&] {
        if (open)
            html += QStringLiteral("</span>");
        open = false;
    };
    // Spans are never nested for style: each change closes the open one and writes a single span
    // with every style now in force, so overlapping italic and raised runs still give well-formed
    // HTML.
    const auto start = [&] {
        close();
        if (!italic && raised == 0)
            return;
        html += QStringLiteral("<span style=\"");
        if (italic)
            html += QStringLiteral("font-style:italic;");
        if (raised > 0)
            html += QStringLiteral("vertical-align:super;");
        html += QStringLiteral("\">");
        open = true;
    };
    qsizetype run = 0; // start of the plain run not yet written
    // Plain text is escaped a run at a time, so characters such as < or & in a verse cannot be
    // read as markup.
    const auto flush = [&](qsizetype to) {
        if (to > run)
            html += text.mid(run, to - run).toHtmlEscaped();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[') && c != QLatin1Char(']') && c != QLatin1Char('{') && c != QLatin1Char('}'))
            continue;
        flush(i);
        run = i + 1;
        if (c == QLatin1Char('[')) {
            italic = true;
        } else if (c == QLatin1Char(']')) {
            italic = false;
        } else if (c == QLatin1Char('{')) {
            ++raised;
            start();
            html += QStringLiteral("<span style=\"font-size:0.1pt;color:transparent;\">'</span>");
            // The span was already started above; falling through would close and reopen it.
            continue;
        } else if (raised > 0) {
            --raised;
        }
        start();
    }
    flush(text.size());
    close();
    return html;
}

CompareView::CompareView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there: the columns keep their width whatever the rows' height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

CompareView::~CompareView() = default;

// The row colours of the former table are dropped, so SetRowColours has to be called after this. A
// table without folders gets no rows at all, not even the title row.
void CompareView::SetTable(const CompareTable& table, const QColor& titleColor)
{
    m_table = table;
    m_titleColor = titleColor;
    m_rowColours.clear();
    m_rows.clear();
    if (!m_table.Folders.isEmpty())
        m_rows.resize(static_cast<size_t>(m_table.Rows.size()) + 1);
    Invalidate();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void CompareView::SetRowColours(const QList<QColor>& colours)
{
    m_rowColours = colours;
    viewport()->update();
}

// At least 1, since ColumnWidth divides by it.
qsizetype CompareView::Columns() const
{
    return std::max<qsizetype>(m_table.Folders.size(), 1);
}

int CompareView::ColumnWidth() const
{
    return std::max(1, viewport()->width() / static_cast<int>(Columns()));
}

// Destroys the cell documents, so pointers handed out by Cell are dead after this.
void CompareView::Invalidate()
{
    m_total = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        row.Cells.clear();
        row.Exact = false;
        row.Height = GuessHeight(static_cast<qsizetype>(i));
        m_total += row.Height;
    }
    UpdateScrollRange();
}

// Estimates from the longest text at average character width, rounding lines up: 100 characters of
// 7 pixels in a width of 200 give (700 + 199) / 200 = 4 lines.
int CompareView::GuessHeight(qsizetype row) const
{
    const QFontMetrics metrics(font());
    const bool across = row > 0 && m_table.Rows.at(row - 1).Heading;
    const int width = std::max(1, (across ? viewport()->width() : ColumnWidth()) - 2 * Padding);
    qsizetype longest = 0;
    if (row == 0) {
        for (const QString& title : m_table.Titles)
            longest = std::max(longest, title.size());
    } else if (across) {
        longest = m_table.Rows.at(row - 1).HeadingText.size();
    } else {
        for (const QString& cell : m_table.Rows.at(row - 1).Cells)
            longest = std::max(longest, cell.size());
    }
    const qsizetype lines = std::max<qsizetype>(1, (longest * metrics.averageCharWidth() + width - 1) / width);
    return static_cast<int>(lines) * metrics.lineSpacing() + 2 * Padding;
}

void CompareView::UpdateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(QFontMetrics(font()).lineSpacing());
    // The largest value puts the last row at the bottom edge: a total of 1000 in a viewport of 300
    // scrolls to 700.
    bar->setRange(0, std::max(0, m_total - viewport()->height()));
}

// Builds the documents of one view row and measures them; the tallest cell sets the height. The
// index must be valid, and callers refresh the scroll range themselves if the total changed.
void CompareView::LayOut(qsizetype index)
{
    Row& row = m_rows[static_cast<size_t>(index)];
    if (row.Exact)
        return;
    const bool across = index > 0 && m_table.Rows.at(index - 1).Heading;
    const qsizetype cells = across ? 1 : Columns();
    const int width = (across ? viewport()->width() : ColumnWidth()) - 2 * Padding;
    const QString bold = QStringLiteral("<b style=\"color:") + m_titleColor.name() + QStringLiteral(";\">%1</b>");
    row.Cells.clear();
    int height = 0;
    for (qsizetype c = 0; c < cells; ++c) {
        QString html;
        if (index == 0)
            html = bold.arg((c < m_table.Titles.size() ? m_table.Titles.at(c) : QString()).toHtmlEscaped());
        else if (across)
            html = bold.arg(m_table.Rows.at(index - 1).HeadingText.toHtmlEscaped());
        else if (const QStringList& texts = m_table.Rows.at(index - 1).Cells; c < texts.size())
            html = ComparePassageHtml(texts.at(c));
        auto document = std::make_unique<QTextDocument>();
        // The view adds its own padding, so the document must not add a margin.
        document->setDocumentMargin(0);
        document->setDefaultFont(font());
        document->setTextWidth(std::max(1, width));
        // Without pre-wrap, HTML would collapse runs of spaces in the verse text.
        document->setHtml(QStringLiteral("<body style=\"white-space:pre-wrap;\">") + html + QStringLiteral("</body>"));
        height = std::max(height, static_cast<int>(std::ceil(document->size().height())));
        row.Cells.push_back(std::move(document));
    }
    height += 2 * Padding;
    // Swaps the old height for the measured one in the total: an estimate of 68 measured as 53
    // lowers it by 15.
    m_total += height - row.Height;
    row.Height = height;
    row.Exact = true;
}

// Row 0 is the titles. Lays the row out on demand, even off screen. A heading row has a single
// cell, so its other columns give null; the view keeps ownership of the document.
const QTextDocument* CompareView::Cell(qsizetype row, qsizetype column)
{
    if (row < 0 || row >= RowCount())
        return nullptr;
    const qsizetype before = m_total;
    LayOut(row);
    if (m_total != before)
        UpdateScrollRange();
    const auto& cells = m_rows[static_cast<size_t>(row)].Cells;
    if (column < 0 || column >= static_cast<qsizetype>(cells.size()))
        return nullptr;
    return cells[static_cast<size_t>(column)].get();
}

void CompareView::LayOutVisibleRows()
{
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const int before = m_total;
    int y = 0;
    for (size_t i = 0; i < m_rows.size() && y < bottom; ++i) {
        // Rows wholly above the view keep their estimate. With the top at 100, a first row 68 high
        // is skipped, and a second one ending at 136 is laid out.
        if (y + m_rows[i].Height > top)
            LayOut(static_cast<qsizetype>(i));
        y += m_rows[i].Height;
    }
    if (m_total != before)
        UpdateScrollRange();
}

qsizetype CompareView::LaidOutRows() const
{
    return std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.Exact; });
}

void CompareView::paintEvent(QPaintEvent* /*event*/)
{
    LayOutVisibleRows();
    QPainter painter(viewport());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // Read only after the layout, which may have shortened the range and moved the scroll value.
    const int top = verticalScrollBar()->value();
    const int height = viewport()->height();
    int y = -top;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows[r];
        if (y >= height)
            break;
        // (row 0 holds the titles; table row i is view row i + 1)
        const qsizetype tableRow = static_cast<qsizetype>(r) - 1;
        const QColor back = tableRow >= 0 && tableRow < m_rowColours.size() ? m_rowColours.at(tableRow) : QColor();
        if (y + row.Height > 0 && row.Exact) {
            for (size_t c = 0; c < row.Cells.size(); ++c) {
                // Empty cells stay uncoloured, so a translation lacking the verse is not marked.
                const bool marked = back.isValid() && !row.Cells[c]->isEmpty();
                QAbstractTextDocumentLayout::PaintContext cell = context;
                if (marked) {
                    painter.fillRect(static_cast<int>(c) * ColumnWidth(), y, ColumnWidth(), row.Height, back);
                    // The fill does not follow the palette, so the text colour is fixed too; a
                    // light palette text could vanish on it.
                    cell.palette.setColor(QPalette::Text, Qt::black);
                }
                painter.save();
                painter.translate(static_cast<int>(c) * ColumnWidth() + Padding, y + Padding);
                // The clip is in the document's own coordinates, since the painter has already
                // been moved to the cell.
                cell.clip = QRectF(QPointF(0, 0), row.Cells[c]->size());
                row.Cells[c]->documentLayout()->draw(&painter, cell);
                painter.restore();
            }
        }
        y += row.Height;
    }
}

void CompareView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A change of height alone keeps every layout.
    if (viewport()->width() == m_width) {
        UpdateScrollRange();
        return;
    }
    m_width = viewport()->width();
    Invalidate();
}

// A new font alters every measured height, whereas the palette is applied while painting, so a
// repaint is enough for it.
void CompareView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Invalidate();
        viewport()->update();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

// Copies the whole table as tab-separated text, including rows not yet laid out, because it reads
// the table and not the documents.
void CompareView::Copy() const
{
    QApplication::clipboard()->setText(QString::fromUtf8(CompareTableText(m_table)));
}

void CompareView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CompareView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"));
    // Shows the key beside the entry; the action goes away with the menu, so at other times
    // keyPressEvent answers the key.
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &CompareView::Copy);
    menu.exec(event->globalPos());
}
