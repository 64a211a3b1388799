/*
 * Prints the content of a rich text box as one job on a QPrinter, and words the messages about its
 * failures. Margins come in as twips from the paper's edges, are turned into device pixels inside
 * the printable area, and give one drawing rectangle that serves every page. The box then draws
 * page after page into it, each call handing back the character where the next page starts, until
 * the text is used up or something fails. Once painting has begun, every way out of the loop
 * reaches the same end, which closes the job and releases the box's formatting.
 */
#include "printing/module/PrintRTF.h"

#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;

// Inches with at most two decimals, for messages ("1", "0.5", "7.25").
QString Inches(double twips)
{
    // Rounding to hundredths comes first, then the 'g' format drops trailing zeros: 10440 twips
    // are 7.25, and 1440 are 1 rather than 1.00.
    return QString::number(std::round(twips / TwipsPerInch * 100.0) / 100.0, 'g', 6);
}

// What went wrong with the whole job at `where` (a printer, a PDF file).
QString JobRefused(const QString& where, bool toFile)
{
    return toFile ? QCoreApplication::translate("PrintRTF", "%1 cannot be written").arg(where)
                  : QCoreApplication::translate("PrintRTF", "%1 refused the print job").arg(where);
}

} // namespace

void ShowPrintError(MsgBox& messages, QWidget* owner, const QString& description)
{
    messages.Show(owner, QCoreApplication::translate("PrintRTF", "Err #%1 ocurred (%2)")
                             .arg(QString::number(PrinterErrorNumber), description));
}

QString PrintDestination(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QCoreApplication::translate("PrintRTF", "the PDF file \"%1\"").arg(printer.outputFileName());
    return QCoreApplication::translate("PrintRTF", "the printer \"%1\"").arg(printer.printerName());
}

bool PrintRTF(RichTextBox& box, QPrinter& printer, int leftMarginWidth, double topMarginHeight, double rightMarginWidth,
              double bottomMarginHeight, MsgBox& messages, QWidget* owner, const QString& destination)
{
    const QString where = destination.isEmpty() ? PrintDestination(printer) : destination;
    // A given destination means that a PDF output only stands in for a printer, so its failures
    // are worded as a refused job, not as a file that cannot be written.
    const bool toFile = destination.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat;
    // The printer's coordinates: device pixels from the top left corner of
    // its printable area (the paper less the edge it cannot print on).
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowPrintError(messages, owner, JobRefused(where, toFile));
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
    // Example at 600 dpi: a printable area that starts 100 pixels inside the paper gives an offset
    // of 240 twips, so a margin of 1440 becomes 1200 twips, or 500 pixels from the printable
    // corner.
    const int leftOffset = int(std::lround(twipsX(printable.left() - paper.left())));
    const int topOffset = int(std::lround(twipsY(printable.top() - paper.top())));
    const double pageWidth = twipsX(paper.width());
    const double pageHeight = twipsY(paper.height());

    // The margins, from the top left corner of the printable area.
    const int leftMargin = int(std::lround(leftMarginWidth - leftOffset));
    const int topMargin = int(std::lround(topMarginHeight - topOffset));
    // Right and bottom become positions, not widths: paper 12240 twips wide, a margin of 1440 and
    // an offset of 240 put the right edge at 10560.
    const int rightMargin = int(std::lround((pageWidth - rightMarginWidth) - leftOffset));
    const int bottomMargin = int(std::lround((pageHeight - bottomMarginHeight) - topOffset));
    // A QRect built from two points includes the second one, hence the 1 taken off.
    const QRect drawRect(QPoint(pixelsX(leftMargin), pixelsY(topMargin)),
                         QPoint(pixelsX(rightMargin) - 1, pixelsY(bottomMargin) - 1));

    const int textLength = box.TextLength();
    bool whole = true;
    int first = 0;
    int page = 1;
    for (;;) {
        const int next = box.FormatRange(&painter, drawRect, first);
        // Tested before the check for no progress, so an empty text, with 0 for both numbers, ends
        // normally.
        if (next >= textLength)
            break;
        if (next <= first) {
            // Nothing of the text fits: new pages would never hold more.
            messages.Show(owner, QCoreApplication::translate("PrintRTF",
                                                             "The margins (left %1, top %2, right %3, bottom %4 "
                                                             "inches) leave no room for the text on a page of %5 x "
                                                             "%6 inches: printing stopped after page %7.")
                                     .arg(Inches(leftMarginWidth), Inches(topMarginHeight), Inches(rightMarginWidth),
                                          Inches(bottomMarginHeight), Inches(pageWidth), Inches(pageHeight),
                                          QString::number(page)));
            whole = false;
            break;
        }
        first = next;
        if (!printer.newPage()) {
            ShowPrintError(
                messages, owner,
                QCoreApplication::translate("PrintRTF", "%1 refused page %2").arg(where, QString::number(page + 1)));
            whole = false;
            break;
        }
        ++page;
    }

    // The painter is ended first, also after a failed page, and only then is the printer's state
    // asked.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        ShowPrintError(messages, owner, JobRefused(where, toFile));
        whole = false;
    }
    box.ReleaseFormatRange();
    return whole;
}
