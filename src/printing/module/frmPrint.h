#pragma once

#include "printing/gui/PrintModule.h"

#include <QDialog>
#include <QString>

class ChooserAnswers;
class MsgBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSizeF;
class RichTextBox;

// "Print": prints the main window's passage, or only its selection, as plain
// text under a title line, on a printer of the system (through CUPS) or into
// a PDF file, inside margins typed in inches, as many copies as asked, each
// copy its own print job.
//
// The printer list holds the installed printers by name, then the entry
// "PDF file", which asks for a file name when printing. After a failure
// (a printer that is gone or refuses the job, a file that cannot be written,
// margins that do not fit the paper or leave no room) the dialog stays open
// with its values, and a PDF file it began is removed.
class frmPrint : public QDialog {
    Q_OBJECT
public:
    // What the dialog prints, from the main window.
    using Source = PrintSource;

    // `currentPrinter` is the program's current printer for the run (a name
    // of the list; empty for the system's default printer): choosing another
    // one in the list changes it, also when the dialog is then cancelled.
    frmPrint(MsgBox& messages, ChooserAnswers* choosers, QString& currentPrinter, Source source);
    ~frmPrint() override;

    // The entry after the installed printers.
    static QString PdfFileEntry();
    // What is wrong with margins (twips from the paper's edges) on paper of
    // `paperTwips`: a margin below 0, or two that meet or cross; empty when
    // they fit. The dialog refuses to print then.
    static QString MarginProblem(double left, double top, double right, double bottom, const QSizeF& paperTwips);

    void Form_Load();
    void cmbPrinters_Click();
    void VScroll1_Change();
    // Prints each copy; closes when every copy was printed.
    void cmdPrint_Click();
    void cmdCancel_Click();

    // Copies printed by the last cmdPrint_Click (print jobs sent whole).
    // The dialog closes as accepted when every copy was printed, as
    // rejected on Cancel.
    int CopiesPrinted() const { return m_copiesPrinted; }

    QGroupBox* Frame2 = nullptr;
    QComboBox* cmbPrinters = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* txtCopies = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* optSelection = nullptr;
    QRadioButton* optEverything = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtLeft = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtRight = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtTop = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtBottom = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtTitle = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    RichTextBox* rtfPrint = nullptr;

public slots:
    // Escape: the same as Cancel.
    void reject() override;

private:
    void BuildControls();
    // The number typed in txtCopies (its leading number); above the
    // spinner's range it becomes 100, and the box shows 100.
    double Copies();
    // Empties the print buffer and closes with `result`.
    void Close(int result);

    MsgBox& m_messages;
    ChooserAnswers* m_choosers;
    QString& m_currentPrinter;
    Source m_source;
    int m_copiesPrinted = 0;
};
