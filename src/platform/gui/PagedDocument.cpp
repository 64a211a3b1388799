#include "platform/gui/PagedDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

// The copy is cut into the pieces a page break may fall between: the lines of
// the top-level paragraphs, the rows of top-level tables (rows joined by a
// cell that spans them count as one), and other frames whole.
PagedDocument::PagedDocument(const QTextDocument& document, QPaintDevice* device, int width)
    : m_device(device), m_dpiX(device->logicalDpiX()), m_dpiY(device->logicalDpiY()), m_width(width)
{
    m_document.reset(document.clone());
    QTextDocument* copy = m_document.get();
    copy->setDefaultFont(document.defaultFont());
    copy->documentLayout()->setPaintDevice(device);
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);
    QAbstractTextDocumentLayout* lay = copy->documentLayout();
    lay->documentSize(); // lays the whole copy out

    std::vector<Piece>& pieces = m_pieces;
    // A frame's extent runs from the bottom of what stands before it to the
    // top of the paragraph that always follows it (Qt's own frame rectangle
    // of a table is offset by its first cell).
    int openFrameEnd = -1; // index of the last piece of a frame that waits for its bottom
    const auto add = [&](const Piece& piece) {
        if (openFrameEnd >= 0) {
            pieces[openFrameEnd].bottom = std::max(piece.top, pieces[openFrameEnd].top);
            openFrameEnd = -1;
        }
        pieces.push_back(piece);
    };
    const auto previousBottom = [&]() { return pieces.empty() ? 0.0 : pieces.back().bottom; };

    for (auto it = copy->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            // An empty paragraph right before a frame takes no room of its
            // own: the frame is laid out over it.
            if (!pieces.empty() && pieces.back().start == frame->firstPosition() - 1)
                pieces.pop_back();
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table) {
                const qreal top = previousBottom();
                add({frame->firstPosition() - 1, top, top, true, top});
                openFrameEnd = int(pieces.size()) - 1;
                continue;
            }
            // Rows, joined where a cell spans several of them.
            qreal lastContentBottom = 0;
            for (int row = 0; row < table->rows();) {
                int lastRow = row;
                for (int r = row; r <= lastRow; ++r) {
                    for (int column = 0; column < table->columns(); ++column) {
                        const QTextTableCell cell = table->cellAt(r, column);
                        lastRow = std::max(lastRow, cell.row() + cell.rowSpan() - 1);
                    }
                }
                lastRow = std::min(lastRow, table->rows() - 1);
                int start = -1;
                qreal contentTop = 0;
                qreal contentBottom = 0;
                qreal leastBottom = 0;
                bool first = true;
                for (int r = row; r <= lastRow; ++r) {
                    for (int column = 0; column < table->columns(); ++column) {
                        const QTextTableCell cell = table->cellAt(r, column);
                        if (cell.row() != r || cell.column() != column)
                            continue; // covered by a spanning cell
                        const QTextBlock firstBlock = cell.firstCursorPosition().block();
                        const QRectF firstRect = lay->blockBoundingRect(firstBlock);
                        const QRectF lastRect = lay->blockBoundingRect(cell.lastCursorPosition().block());
                        const QTextLayout* text = firstBlock.layout();
                        const qreal firstLine = text && text->lineCount() > 0 ? text->lineAt(0).height() : 0;
                        start = start < 0 ? cell.firstPosition() - 1 : std::min(start, cell.firstPosition() - 1);
                        contentTop = first ? firstRect.top() : std::min(contentTop, firstRect.top());
                        contentBottom = first ? lastRect.bottom() : std::max(contentBottom, lastRect.bottom());
                        leastBottom =
                            first ? firstRect.top() + firstLine : std::max(leastBottom, firstRect.top() + firstLine);
                        first = false;
                    }
                }
                if (start >= 0) {
                    if (row == 0) {
                        add({start, std::min(previousBottom(), contentTop), contentBottom, true, leastBottom});
                    } else {
                        // The break between two rows lies halfway between their texts.
                        const qreal between = (lastContentBottom + contentTop) / 2;
                        pieces.back().bottom = between;
                        add({start, between, contentBottom, true, leastBottom});
                    }
                    lastContentBottom = contentBottom;
                }
                row = lastRow + 1;
            }
            openFrameEnd = int(pieces.size()) - 1;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QRectF rect = lay->blockBoundingRect(block);
        const QTextLayout* text = block.layout();
        if (!text || text->lineCount() == 0) {
            add({block.position(), rect.top(), rect.bottom(), false, rect.bottom()});
            continue;
        }
        const QString blockText = block.text();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal top = rect.top() + line.y();
            const qreal bottom = top + line.height();
            const bool object = QStringView(blockText)
                                    .mid(line.textStart(), line.textLength())
                                    .contains(QChar::ObjectReplacementCharacter);
            add({block.position() + line.textStart(), top, bottom, object, object ? top : bottom,
                 object ? -1 : block.blockNumber(), object ? -1 : i});
        }
    }
    if (openFrameEnd >= 0)
        pieces[openFrameEnd].bottom = std::max(pieces[openFrameEnd].top, lay->documentSize().height());
    if (!pieces.empty())
        pieces.front().start = 0;
}

PagedDocument::~PagedDocument() = default;

bool PagedDocument::IsFor(const QPaintDevice* device, int width) const
{
    return device == m_device && device->logicalDpiX() == m_dpiX && device->logicalDpiY() == m_dpiY && width == m_width;
}

int PagedDocument::Length() const
{
    return m_document->characterCount() - 1;
}

int PagedDocument::Page(QPainter* painter, const QRect& pageRect, int start) const
{
    const int length = Length();
    start = std::clamp(start, 0, length);
    if (pageRect.width() <= 0 || pageRect.height() <= 0 || start >= length)
        return start;

    const auto& pieces = m_pieces;
    if (pieces.empty())
        return start;
    // The piece that holds `start` opens the page.
    const auto after = std::upper_bound(pieces.begin(), pieces.end(), start,
                                        [](int position, const Piece& piece) { return position < piece.start; });
    const std::size_t first = std::size_t(std::max<std::ptrdiff_t>(after - pieces.begin() - 1, 0));
    const qreal top = pieces[first].top;
    const qreal height = pageRect.height();

    std::size_t end = first;
    while (end < pieces.size() && pieces[end].bottom - top <= height)
        ++end;
    if (end == first) {
        // Taller than the page: a table row or an image is cut at the page's
        // bottom; a line of text does not fit at all.
        if (!pieces[first].mayCut || pieces[first].leastBottom - top > height)
            return start;
        end = first + 1;
    }
    const int next = end < pieces.size() ? pieces[end].start : length;

    if (painter) {
        const qreal bottom = end < pieces.size() ? std::min(pieces[end].top, top + height) : top + height;
        painter->save();
        painter->translate(pageRect.left(), pageRect.top() - top);
        const QRectF clip(0, top, pageRect.width(), bottom - top);
        painter->setClipRect(clip, Qt::IntersectClip);
        // Lines of paragraphs are drawn one by one: the layout would draw
        // every line of a paragraph that the page cuts (hidden by the clip,
        // but still text of the page, as a PDF reader finds it). Tables,
        // frames and images are drawn by the layout, over their own extent.
        QAbstractTextDocumentLayout* layout = m_document->documentLayout();
        painter->setPen(Qt::black);
        qreal otherTop = 0;
        qreal otherBottom = 0;
        bool others = false;
        for (std::size_t i = first; i < end; ++i) {
            const Piece& piece = pieces[i];
            if (piece.block >= 0) {
                const QTextBlock block = m_document->findBlockByNumber(piece.block);
                if (block.isValid() && block.layout() != nullptr && piece.line < block.layout()->lineCount())
                    block.layout()->lineAt(piece.line).draw(painter, layout->blockBoundingRect(block).topLeft());
                continue;
            }
            otherTop = others ? std::min(otherTop, piece.top) : piece.top;
            otherBottom = others ? std::max(otherBottom, piece.bottom) : piece.bottom;
            others = true;
        }
        if (others) {
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip.intersected(QRectF(0, otherTop, pageRect.width(), otherBottom - otherTop));
            context.palette.setColor(QPalette::Text, Qt::black);
            layout->draw(painter, context);
        }
        painter->restore();
    }
    return next;
}
