/*
 * Draws a job into a PDF file in a temporary folder and hands that file to CUPS. The constructor
 * copies the printer's layout and resolution to a PDF engine; the caller then paints on Printer()
 * and calls Submit() once painting has ended, because Submit() sends the file as it lies on disk.
 */
#include "printing/module/PrintSpool.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>

#include <cups/cups.h>

SpooledPrintJob::SpooledPrintJob(const QPrinterInfo& printer)
    : m_printerName(printer.printerName()), m_printer(printer, QPrinter::HighResolution)
{
    // The printer's own layout first, then the same layout on a PDF engine.
    const QPageLayout layout = m_printer.pageLayout();
    const int resolution = m_printer.resolution();
    // Layout and resolution are read before this switch, since it replaces the print engine they
    // come from.
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setPageLayout(layout);
    m_printer.setResolution(resolution);
    if (m_folder.isValid())
        m_printer.setOutputFileName(m_folder.filePath(QStringLiteral("job.pdf")));
}

QString SpooledPrintJob::Destination() const
{
    return QStringLiteral("the printer \"") + m_printerName + QLatin1Char('"');
}

bool SpooledPrintJob::Submit(const QString& title)
{
    m_jobId = 0;
    m_error.clear();
    const QString path = m_printer.outputFileName();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_error = QCoreApplication::translate("PrintSpool", "the pages could not be prepared");
        return false;
    }
    // "printer/instance" names an instance of a queue: the job goes to the queue.
    const QString queue = m_printerName.section(QLatin1Char('/'), 0, 0);
    const QByteArray queueName = queue.toUtf8();
    const QByteArray file = QFile::encodeName(path);
    const QByteArray jobTitle = title.toUtf8();
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, queueName.constData(), file.constData(), jobTitle.constData(), 0, nullptr);
    // CUPS returns the job number, or 0 when it fails. Its last error text belongs to the latest
    // call, so it is read at once.
    if (job <= 0) {
        const char* reason = cupsLastErrorString();
        m_error = reason != nullptr && *reason != '\0'
                      ? QString::fromUtf8(reason)
                      : QCoreApplication::translate("PrintSpool", "the print server did not take the job");
        return false;
    }
    m_jobId = job;
    return true;
}
