#pragma once

#include <QRect>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

// A rich-text document laid out for printing: a copy of it wrapped to a
// width in the pixels of a paint device (a printer, a PDF file, an image),
// cut into pages of whole lines. It needs no widget, so a print job can page
// any document, and the rich-text box pages its own through it.
//
// Positions are those of the document's plain text: 0 up to Length(), the
// document's characters without the break of its last paragraph.
class PagedDocument {
public:
    // Lays a copy of `document` (its content and default font, without the
    // document margin) out for `device`, wrapped at `width` device pixels.
    // Changing `document` afterwards does not change the copy.
    PagedDocument(const QTextDocument& document, QPaintDevice* device, int width);
    ~PagedDocument();
    PagedDocument(const PagedDocument&) = delete;
    PagedDocument& operator=(const PagedDocument&) = delete;

    // True when the layout was made for this device at its current
    // resolution and this width.
    bool IsFor(const QPaintDevice* device, int width) const;

    int Length() const;

    // The page that opens with the line holding position `start`: whole lines
    // only, as many as fit into the height of `pageRect` (whose width should
    // be the layout's). With a painter the page is drawn into `pageRect` (the
    // text only, without the back colour; text without a colour of its own
    // is black). Returns the first position that did not fit, Length() when
    // the text is used up.
    //
    // A page that takes nothing returns `start` again: an empty rectangle, a
    // `start` at the end, or a line of text taller than the page. A table row
    // or an image taller than the page is placed at the top of a page of its
    // own and cut off at the page's bottom, so it never stops the printing.
    int Page(QPainter* painter, const QRect& pageRect, int start) const;

private:
    struct Piece {
        int start = 0;  // first position; the pieces cover the text in order
        double top = 0; // extent in the laid-out copy
        double bottom = 0;
        bool mayCut = false;    // a table row, an image line or a frame
        double leastBottom = 0; // it may be cut when the page holds it down to here
        // A line of text of a top-level paragraph: the paragraph's number and
        // the line's (-1 for the other pieces). A page draws such lines one
        // by one, so that no line of a paragraph the page cuts is drawn on it.
        int block = -1;
        int line = -1;
    };

    std::unique_ptr<QTextDocument> m_document;
    const QPaintDevice* m_device = nullptr;
    int m_dpiX = 0;
    int m_dpiY = 0;
    int m_width = 0;
    std::vector<Piece> m_pieces;
};
