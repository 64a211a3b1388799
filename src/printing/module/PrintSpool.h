#pragma once

#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QTemporaryDir>

// A print job for an installed (CUPS) printer that does not lose the print
// server's answer. QPrinter's own CUPS output hands its file to the server and
// drops the result, so a printer that refuses the job (one that is not
// accepting jobs, or a server that says no) looks printed. Here the pages are
// drawn into a PDF file of our own, laid out exactly as the printer lays out
// its pages (paper size, orientation, unprintable edges, resolution), and the
// file is handed to CUPS as one job whose result is checked.
class SpooledPrintJob {
public:
    explicit SpooledPrintJob(const QPrinterInfo& printer);

    // Draw the job's pages on this printer (a PDF printer in a temporary
    // folder of the job's own).
    QPrinter& Printer() { return m_printer; }
    // False when no temporary folder could be made for the file.
    bool IsValid() const { return m_folder.isValid(); }
    // The printer, for messages: the printer "NAME".
    QString Destination() const;

    // Sends the drawn file to the printer as one job named `title`. True with
    // the job's number in JobId(); false with the print server's reason in
    // Error().
    bool Submit(const QString& title);
    int JobId() const { return m_jobId; }
    QString Error() const { return m_error; }

private:
    QString m_printerName;
    QTemporaryDir m_folder;
    QPrinter m_printer;
    int m_jobId = 0;
    QString m_error;
};
