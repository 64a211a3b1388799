/*
 * Prints the content of a rich-text box as one job and words the messages for a job that fails.
 * Margins arrive as twips from the paper's edges, are shifted to the printable area and turned
 * into device pixels, which gives one rectangle shared by every page. The box then draws page
 * after page into it, each call going on from the position the last one returned. The job counts
 * as whole only after the painter has ended without an error.
 */
#include "printing/gui/PrintRTF.h"

#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;

// Inches with at most two decimals, for messages ("1", "0.5", "7.25").
QString Inches(double twips)
{
    // Rounding to hundredths comes first, and the 'g' format then drops trailing zeros: 2000 twips
    // are 1.388... inches and read "1.39", 720 twips read "0.5".
    return QString::number(std::round(twips / TwipsPerInch * 100.0) / 100.0, 'g', 6);
}

} // namespace

void ShowPrintError(MsgBox& messages, QWidget* owner, const QString& description)
{
    messages.Show(owner, QStringLiteral("Err #") + QString::number(PrinterErrorNumber) + QStringLiteral(" ocurred")
                             + QStringLiteral(" (") + description + QStringLiteral(")"));
}

QString PrintDestination(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("the PDF file \"") + printer.outputFileName() + QLatin1Char('"');
    return QStringLiteral("the printer \"") + printer.printerName() + QLatin1Char('"');
}

bool PrintRTF(RichTextBox& box, QPrinter& printer, int leftMarginWidth, double topMarginHeight, double rightMarginWidth,
              double bottomMarginHeight, MsgBox& messages, QWidget* owner, const QString& destination)
{
    const QString where = destination.isEmpty() ? PrintDestination(printer) : destination;
    // A spooled job also draws on a PDF printer but passes a destination, so its failures read as
    // a printer's refusal and not as a file that cannot be written.
    const bool toFile = destination.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat;
    // The printer's coordinates: device pixels from the top left corner of
    // its printable area (the paper less the edge it cannot print on).
    printer.setFullPage(false);
    QPainter painter;
    // Leaving here needs no ReleaseFormatRange(), because the box has not formatted a page yet.
    if (!painter.begin(&printer)) {
        ShowPrintError(messages, owner,
                       toFile ? where + QStringLiteral(" cannot be written")
                              : where + QStringLiteral(" refused the print job"));
        return false;
    }

    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    const auto twipsX = [&](double pixels) { return pixels * TwipsPerInch / dpiX; };
    const auto twipsY = [&](double pixels) { return pixels * TwipsPerInch / dpiY; };
    const auto pixelsX = [&](double twips) { return int(std::lround(twips * dpiX / TwipsPerInch)); };
    const auto pixelsY = [&](double twips) { return int(std::lround(twips * dpiY / TwipsPerInch)); };

    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    // The unprintable edge in twips, taken off the margins below. With an edge of 240, a left
    // margin of 1440 starts 1200 twips into the printable area, which is pixel 500 at 600 dpi.
    const int leftOffset = int(std::lround(twipsX(printable.left() - paper.left())));
    const int topOffset = int(std::lround(twipsY(printable.top() - paper.top())));
    const double pageWidth = twipsX(paper.width());
    const double pageHeight = twipsY(paper.height());

    // The margins, from the top left corner of the printable area.
    const int leftMargin = int(std::lround(leftMarginWidth - leftOffset));
    const int topMargin = int(std::lround(topMarginHeight - topOffset));
    const int rightMargin = int(std::lround((pageWidth - rightMarginWidth) - leftOffset));
    const int bottomMargin = int(std::lround((pageHeight - bottomMarginHeight) - topOffset));
    // QRect counts both corners as inside, hence the - 1: edges at pixels 500 and 4400 give
    // columns 500 to 4399, a width of 3900.
    const QRect drawRect(QPoint(pixelsX(leftMargin), pixelsY(topMargin)),
                         QPoint(pixelsX(rightMargin) - 1, pixelsY(bottomMargin) - 1));

    const int textLength = box.TextLength();
    bool whole = true;
    int first = 0;
    int page = 1;
    for (;;) {
        const int next = box.FormatRange(&painter, drawRect, first);
        // Tested before the check for no progress, so that an empty text (length 0, next 0) ends
        // as a whole job of one page and not as margins without room.
        if (next >= textLength)
            break;
        if (next <= first) {
            // Nothing of the text fits: new pages would never hold more.
            messages.Show(owner, QStringLiteral("The margins (left ") + Inches(leftMarginWidth)
                                     + QStringLiteral(", top ") + Inches(topMarginHeight) + QStringLiteral(", right ")
                                     + Inches(rightMarginWidth) + QStringLiteral(", bottom ")
                                     + Inches(bottomMarginHeight)
                                     + QStringLiteral(" inches) leave no room for the text on a page of ")
                                     + Inches(pageWidth) + QStringLiteral(" x ") + Inches(pageHeight)
                                     + QStringLiteral(" inches: printing stopped after page ") + QString::number(page)
                                     + QLatin1Char('.'));
            whole = false;
            break;
        }
        first = next;
        if (!printer.newPage()) {
            ShowPrintError(messages, owner, where + QStringLiteral(" refused page ") + QString::number(page + 1));
            whole = false;
            break;
        }
        ++page;
    }

    // Runs after a stopped loop too, so the painter is always finished before the box releases
    // what it kept for formatting.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        ShowPrintError(messages, owner,
                       toFile ? where + QStringLiteral(" cannot be written")
                              : where + QStringLiteral(" refused the print job"));
        whole = false;
    }
    box.ReleaseFormatRange();
    return whole;
}
