/*
 * Runs the print dialog from its controls to the finished jobs. The constructor builds the
 * controls, then Form_Load() has to fill the printer list and the title. Pressing Print picks a
 * PDF file or an installed printer, copies title and text into a hidden box, checks the margins
 * against the paper, and draws that box once per copy, straight to a file or through a spooled
 * job. A failure on the way returns with the dialog still open; success and Cancel both leave
 * through Close(). The chosen printer is kept in a string of the caller's, so it outlasts the
 * dialog.
 */
#include "printing/module/frmPrint.h"

#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/clsCommonOpenDialog.h"
#include "printing/module/PrintRTF.h"
#include "printing/module/PrintSpool.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeF>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int MaxCopies = 100;

// The number at the start of `text` after blanks, with its sign and decimals
// ("2.5 copies" is 2.5); 0 when there is none.
double LeadingValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
            ++i;
    }
    bool ok = false;
    // A lone sign or point, or a number too large for a double, fails here and counts as 0.
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Inches typed in a margin box as twips, to the nearest twip.
double MarginTwips(const QLineEdit* box)
{
    // 0.75 inch gives 1080 twips; an empty box gives a margin of 0.
    return std::round(LeadingValue(box->text()) * 1440.0);
}

// Inches with at most two decimals, for messages ("1", "0.5", "7.25").
QString Inches(double twips)
{
    return QString::number(std::round(twips / 1440.0 * 100.0) / 100.0, 'g', 6);
}

} // namespace

QString frmPrint::MarginProblem(double left, double top, double right, double bottom, const QSizeF& paperTwips)
{
    // The sums must stay below the paper's size, not reach it: on paper 12240 twips wide, 1440
    // left and 10800 right add up to 12240 and are refused, since no width would remain.
    const bool fit = left >= 0 && top >= 0 && right >= 0 && bottom >= 0 && left + right < paperTwips.width()
                     && top + bottom < paperTwips.height();
    if (fit)
        return QString();
    return tr("The margins (left %1, top %2, right %3, bottom %4 inches) do not fit on a page of %5 x %6 inches: "
              "each is 0 or more, and between them the page keeps room for the text.")
        .arg(Inches(left), Inches(top), Inches(right), Inches(bottom), Inches(paperTwips.width()),
             Inches(paperTwips.height()));
}

QString frmPrint::PdfFileEntry()
{
    // cmdPrint_Click() recognizes the PDF choice by comparing the list's text with this one, so
    // both must come from here.
    return tr("PDF file");
}

// The message box object and the current printer are held by reference and must outlive the
// dialog. The controls exist after this, but the printer list stays empty until Form_Load().
frmPrint::frmPrint(MsgBox& messages, ChooserAnswers* choosers, QString& currentPrinter, Source source)
    : QDialog(source.Owner), m_messages(messages), m_choosers(choosers), m_currentPrinter(currentPrinter),
      m_source(std::move(source))
{
    setWindowTitle(tr("Print"));
    setWindowModality(Qt::ApplicationModal);
    BuildControls();
}

frmPrint::~frmPrint() = default;

void frmPrint::BuildControls()
{
    auto* layout = new QGridLayout(this);

    Frame2 = new QGroupBox(tr("Select &Printer"), this);
    cmbPrinters = new QComboBox(Frame2);
    cmbPrinters->setObjectName(QStringLiteral("cmbPrinters"));
    cmbPrinters->setEditable(false);
    cmbPrinters->setToolTip(tr("Select your printer here"));
    cmbPrinters->setAccessibleName(tr("Printer"));
    cmbPrinters->setMinimumContentsLength(18);
    cmbPrinters->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    (new QVBoxLayout(Frame2))->addWidget(cmbPrinters);

    Frame4 = new QGroupBox(tr("&Copies"), this);
    txtCopies = new QLineEdit(QStringLiteral("1"), Frame4);
    txtCopies->setObjectName(QStringLiteral("txtCopies"));
    txtCopies->setAccessibleName(tr("Copies"));
    txtCopies->setFixedWidth(txtCopies->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    VScroll1 = new QScrollBar(Qt::Vertical, Frame4);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, MaxCopies);
    VScroll1->setPageStep(1);
    // The bar runs backwards, because its up arrow lowers the value: copies are maximum minus
    // value, so 99 stands for the 1 in the text box. Set before the signal is connected, it does
    // not trigger VScroll1_Change().
    VScroll1->setValue(MaxCopies - 1);
    VScroll1->setFixedHeight(txtCopies->sizeHint().height() + 6);
    // Tab stops at it too: its arrow keys step the copies.
    VScroll1->setFocusPolicy(Qt::TabFocus);
    VScroll1->setAccessibleName(tr("Copies"));
    auto* copiesRow = new QHBoxLayout(Frame4);
    copiesRow->addStretch();
    copiesRow->addWidget(txtCopies);
    copiesRow->addWidget(VScroll1);
    copiesRow->addStretch();
    // The group box's access key goes to the box it frames.
    connect(Frame4, &QGroupBox::clicked, txtCopies, [this] { txtCopies->setFocus(); });

    Frame3 = new QGroupBox(tr("Print range"), this);
    optSelection = new QRadioButton(tr("&Selection"), Frame3);
    optSelection->setObjectName(QStringLiteral("optSelection"));
    optSelection->setToolTip(tr("Clicking this will print only your current selection"));
    optEverything = new QRadioButton(tr("&Everything"), Frame3);
    optEverything->setObjectName(QStringLiteral("optEverything"));
    optEverything->setToolTip(tr("This will print the currently displayed passage"));
    optEverything->setChecked(true);
    auto* rangeLayout = new QVBoxLayout(Frame3);
    rangeLayout->addWidget(optSelection);
    rangeLayout->addWidget(optEverything);

    Frame1 = new QGroupBox(tr("Margins"), this);
    auto* marginLayout = new QGridLayout(Frame1);
    // Takes label and box as references to the member pointers, so each call fills in two members.
    // The box goes in the column right of its label, which puts the labels in columns 0 and 2.
    const auto margin = [&](QLabel*& label, QLineEdit*& box, const QString& caption, const char* name, int row,
                            int column) {
        label = new QLabel(caption, Frame1);
        box = new QLineEdit(QStringLiteral("1"), Frame1);
        box->setObjectName(QLatin1String(name));
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
        label->setBuddy(box);
        marginLayout->addWidget(label, row, column);
        marginLayout->addWidget(box, row, column + 1);
    };
    margin(Label2, txtLeft, tr("&Left:"), "txtLeft", 0, 0);
    margin(Label3, txtRight, tr("&Right:"), "txtRight", 1, 0);
    margin(Label4, txtTop, tr("&Top:"), "txtTop", 0, 2);
    margin(Label5, txtBottom, tr("&Bottom:"), "txtBottom", 1, 2);
    marginLayout->setColumnMinimumWidth(2, 0);

    Frame5 = new QGroupBox(tr("Title"), this);
    txtTitle = new QLineEdit(Frame5);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setAccessibleName(tr("Title"));
    txtTitle->setToolTip(tr("Shows the title to display at the top of the printed page"));
    (new QVBoxLayout(Frame5))->addWidget(txtTitle);

    cmdPrint = new QPushButton(tr("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setDefault(true);
    cmdPrint->setAutoDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Cancel would become the default button when it gets the focus, and Enter would
    // no longer mean Print.
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();

    // The print buffer: never shown.
    rtfPrint = new RichTextBox(this);
    rtfPrint->setObjectName(QStringLiteral("rtfPrint"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    rtfPrint->SetBaseFont(font);
    rtfPrint->setVisible(false);

    layout->addWidget(Frame2, 0, 0);
    layout->addWidget(Frame4, 0, 1);
    layout->addWidget(Frame3, 1, 0);
    layout->addWidget(Frame1, 1, 1);
    layout->addWidget(Frame5, 2, 0, 1, 2);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmbPrinters, &QComboBox::activated, this, &frmPrint::cmbPrinters_Click);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmPrint::VScroll1_Change);
    connect(txtCopies, &QLineEdit::editingFinished, this, [this] { Copies(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
}

void frmPrint::Form_Load()
{
    cmbPrinters->clear();
    const QString current = m_currentPrinter.isEmpty() ? QPrinterInfo::defaultPrinterName() : m_currentPrinter;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        cmbPrinters->addItem(name);
    // Added even when no printer is installed, so the list has at least one entry and index 0
    // below is valid.
    cmbPrinters->addItem(PdfFileEntry());
    const int chosen = cmbPrinters->findText(current, Qt::MatchExactly);
    cmbPrinters->setCurrentIndex(chosen >= 0 ? chosen : 0);
    // Setting the index in code sends no activated signal, so the choice is stored by hand; a
    // remembered printer that is gone is thereby replaced by the first entry.
    cmbPrinters_Click();

    txtTitle->setText(m_source.Title);
    // A selection of nothing but blanks counts as none. The option is disabled then, and
    // cmdPrint_Click() checks that again before it uses the selection.
    const bool selected = m_source.Passage != nullptr && !m_source.Passage->SelText().trimmed().isEmpty();
    optSelection->setEnabled(selected);
}

void frmPrint::cmbPrinters_Click()
{
    if (cmbPrinters->currentIndex() >= 0)
        m_currentPrinter = cmbPrinters->currentText();
}

void frmPrint::VScroll1_Change()
{
    // A value of 98 gives 2 copies and 0 gives 100; the top value 100 would give 0 and is raised
    // to 1.
    int copies = VScroll1->maximum() - VScroll1->value();
    if (copies <= 0)
        copies = 1;
    txtCopies->setText(QString::number(copies));
}

double frmPrint::Copies()
{
    // A fraction is returned as it is: 2.5 makes the loop in cmdPrint_Click() run for copies 1 and
    // 2.
    const double copies = LeadingValue(txtCopies->text());
    if (copies > MaxCopies) {
        txtCopies->setText(QString::number(MaxCopies));
        return MaxCopies;
    }
    return copies;
}

void frmPrint::cmdPrint_Click()
{
    // Reset before the first early return, so a cancelled or refused attempt does not show the
    // count of an earlier one.
    m_copiesPrinted = 0;
    const QString printerName = cmbPrinters->currentText();
    const bool toPdf = printerName == PdfFileEntry();

    QPrinterInfo printerInfo;
    QString pdfPath;
    if (toPdf) {
        clsCommonOpenDialog chooser(m_choosers);
        chooser.Dialogtitle = tr("Print to PDF File");
        chooser.Filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
        // A title such as "John 3:16" suggests "John 3.16.pdf"; a blank title suggests
        // passage.pdf.
        chooser.filename =
            txtTitle->text().trimmed().isEmpty()
                ? QStringLiteral("passage.pdf")
                : txtTitle->text().trimmed().replace(QLatin1Char(':'), QLatin1Char('.')) + QStringLiteral(".pdf");
        if (chooser.ShowSave() == 0)
            return; // cancelled: the dialog stays with its values
        pdfPath = chooser.filename;
        if (QFileInfo(pdfPath).suffix().isEmpty())
            pdfPath += QStringLiteral(".pdf");
    } else {
        printerInfo = QPrinterInfo::printerInfo(printerName);
        // The list was filled when the dialog loaded, so a printer may have been removed since;
        // its name then yields a null info.
        if (printerInfo.isNull() || printerName.isEmpty()) {
            m_messages.Show(this, tr("Error in printing: the printer \"%1\" is not installed (%2)")
                                      .arg(printerName, QString::number(PrinterErrorNumber)));
            return;
        }
    }

    const QString title = txtTitle->text();
    QString text = m_source.Passage == nullptr
                       ? QString()
                       : (optSelection->isChecked() && optSelection->isEnabled() ? m_source.Passage->SelText()
                                                                                 : m_source.Passage->Text());
    // Line breaks take the same form as the one put between title and text below. The buffer is
    // filled once and serves all copies.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Everything prints as plain text in the font of the print buffer.
    rtfPrint->SetText(title + QStringLiteral("\r\n") + text);

    // Margins the paper cannot hold are refused before anything is printed
    // (a huge number would not even be a margin).
    {
        QPrinter probe(QPrinter::HighResolution);
        if (toPdf)
            probe.setOutputFormat(QPrinter::PdfFormat);
        else
            probe.setPrinterName(printerInfo.printerName());
        // The whole sheet, as the margins count from the paper's edges: 612 x 792 points become
        // 12240 x 15840 twips.
        const QSizeF paper = probe.pageLayout().fullRectPoints().size() * 20.0; // points to twips
        const QString problem = MarginProblem(MarginTwips(txtLeft), MarginTwips(txtTop), MarginTwips(txtRight),
                                              MarginTwips(txtBottom), paper);
        if (!problem.isEmpty()) {
            m_messages.Show(this, problem);
            return; // the dialog stays open with its values
        }
    }

    const double copies = Copies();
    const QString jobName = title.trimmed().isEmpty() ? tr("Quorvane Bible") : title.trimmed();
    // PrintRTF() takes the left margin as an int. The check above has bounded it by the paper's
    // width, so a huge typed number does not get this far.
    const int left = int(std::lround(MarginTwips(txtLeft)));
    for (int copy = 1; copy <= copies; ++copy) {
        if (toPdf) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // Copy 1 is the chosen file; each further copy a file of its own
            // beside it (NAME-2.pdf ...), as each copy is a print job.
            QString path = pdfPath;
            if (copy > 1) {
                const QFileInfo file(pdfPath);
                // completeBaseName() keeps inner points: copy 2 of "John 3.16.pdf" is "John
                // 3.16-2.pdf".
                path = file.dir().filePath(file.completeBaseName() + QLatin1Char('-') + QString::number(copy)
                                           + QLatin1Char('.') + file.suffix());
            }
            printer.setOutputFileName(path);
            printer.setDocName(jobName);
            const QFileInfo before(path);
            // Both values are read now because QFileInfo asks the file system only when queried;
            // read after the job, they would describe the new file.
            const bool existed = before.exists();
            const QDateTime written = before.lastModified();
            if (!PrintRTF(*rtfPrint, printer, left, MarginTwips(txtTop), MarginTwips(txtRight), MarginTwips(txtBottom),
                          m_messages, this)) {
                // What was not printed whole leaves no file; a file that was
                // there and that the job never wrote is left alone.
                const QFileInfo after(path);
                // A file that is new, or whose time changed, is taken as written by this job.
                // Files of earlier copies stay.
                if (after.exists() && (!existed || after.lastModified() != written))
                    QFile::remove(path);
                return; // the dialog stays open with its values
            }
        } else {
            // The pages are drawn as the printer lays them out, then handed to
            // the print server, whose answer is checked.
            SpooledPrintJob job(printerInfo);
            if (!job.IsValid()) {
                ShowPrintError(m_messages, this,
                               tr("%1: no temporary folder for the print job").arg(job.Destination()));
                return;
            }
            job.Printer().setDocName(jobName);
            if (!PrintRTF(*rtfPrint, job.Printer(), left, MarginTwips(txtTop), MarginTwips(txtRight),
                          MarginTwips(txtBottom), m_messages, this, job.Destination()))
                return;
            // Runs only after PrintRTF() has ended its painter, so the PDF is complete. The
            // temporary folder goes when job leaves scope at the end of the pass, by when the call
            // to CUPS has returned.
            if (!job.Submit(jobName)) {
                ShowPrintError(m_messages, this,
                               tr("%1 refused the print job: %2").arg(job.Destination(), job.Error()));
                return;
            }
        }
        ++m_copiesPrinted;
    }
    Close(QDialog::Accepted);
}

void frmPrint::cmdCancel_Click()
{
    Close(QDialog::Rejected);
}

void frmPrint::Close(int result)
{
    rtfPrint->SetText(QString());
    done(result);
}

void frmPrint::reject()
{
    // QDialog calls reject() for Escape and for the window's close button; going through Close()
    // empties the buffer there too. done() does not call reject(), so this does not loop.
    cmdCancel_Click();
}
