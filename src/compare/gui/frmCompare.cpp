#include "compare/gui/frmCompare.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"
#include "settings/TranslationCatalog.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Passage text as HTML, shown as the main window shows it: "[" "]" around
// words in italics, "{" "}" around a raised part that starts with an
// apostrophe of no size and no ink; the brackets themselves not shown.
void AppendPassageHtml(QString& html, const QString& text)
{
    bool italic = false;
    int raised = 0;
    bool open = false;
    const auto close = [&] {
        if (open)
            html += QStringLiteral("</span>");
        open = false;
    };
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
            continue;
        } else if (raised > 0) {
            --raised;
        }
        start();
    }
    flush(text.size());
    close();
}

} // namespace

QString CompareTableHtml(const CompareTable& table, const QColor& titleColor)
{
    const qsizetype columns = table.Folders.size();
    QString html;
    html.reserve(4096);
    const QString width =
        QString::number(100.0 / static_cast<double>(std::max<qsizetype>(columns, 1))) + QLatin1Char('%');
    const QString bold = QStringLiteral("<b style=\"color:") + titleColor.name() + QStringLiteral(";\">");
    html += QStringLiteral("<html><body style=\"white-space:pre-wrap;\">"
                           "<table border=\"0\" cellpadding=\"4\" cellspacing=\"0\" width=\"100%\"><thead><tr>");
    for (qsizetype c = 0; c < columns; ++c) {
        html += QStringLiteral("<td width=\"") + width + QStringLiteral("\">") + bold
                + (c < table.Titles.size() ? table.Titles.at(c) : QString()).toHtmlEscaped()
                + QStringLiteral("</b></td>");
    }
    html += QStringLiteral("</tr></thead>");
    for (const CompareRow& row : table.Rows) {
        html += QStringLiteral("<tr>");
        if (row.Heading) {
            html += QStringLiteral("<td colspan=\"") + QString::number(columns) + QStringLiteral("\">") + bold
                    + row.HeadingText.toHtmlEscaped() + QStringLiteral("</b></td>");
        } else {
            for (qsizetype c = 0; c < columns; ++c) {
                html += QStringLiteral("<td>");
                if (c < row.Cells.size())
                    AppendPassageHtml(html, row.Cells.at(c));
                html += QStringLiteral("</td>");
            }
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

frmCompare::frmCompare(const WindowContext& context, PassageHost& host, const TranslationCatalog& catalog)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_catalog(catalog),
      m_reader(catalog.ProgramFolder())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Compare Translations"));
    auto* layout = new QVBoxLayout(this);
    auto* ticks = new QHBoxLayout();
    const QStringList hidden =
        WindowIni::Read(m_context.Ini, WindowIni::CompareHidden).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const TranslationInfo& info : m_catalog.Translations()) {
        auto* box = new QCheckBox(info.Folder, this);
        box->setObjectName(QStringLiteral("chkTranslation_") + info.Folder);
        box->setToolTip(info.Name);
        box->setProperty("dataText", true); // the translation's folder and name
        box->setChecked(!hidden.contains(info.Folder, Qt::CaseInsensitive));
        connect(box, &QCheckBox::toggled, this, &frmCompare::chkTranslation_Click);
        ticks->addWidget(box);
        chkTranslations.append(box);
    }
    ticks->addStretch(1);
    layout->addLayout(ticks);
    rtfCompare = new RichTextBox(this);
    rtfCompare->setObjectName(QStringLiteral("rtfCompare"));
    rtfCompare->setAccessibleName(tr("Comparison"));
    rtfCompare->SetReadOnly(true);
    // Its scroll bar always there: a table that grows past the box would
    // otherwise be laid out once more, narrower, when the bar appears.
    rtfCompare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(rtfCompare, 1);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->hide();
    layout->addWidget(lblStatus);
    resize(900, 600);
    Form_Load();
}

frmCompare::~frmCompare() = default;

void frmCompare::Form_Load()
{
    if (QWidget* owner = m_host.OwnerWidget())
        PlaceOverOwner(*this, *owner);
    PlaceWindow(*this, m_context, WindowIni::CompareSection, m_host.OwnerWidget());
}

void frmCompare::Form_Unload()
{
    SaveWindowPosition(*this, m_context, WindowIni::CompareSection);
}

void frmCompare::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmCompare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    KeepOnScreen(*this);
}

QStringList frmCompare::ChosenFolders() const
{
    QStringList folders;
    for (const QCheckBox* box : chkTranslations) {
        if (box->isChecked())
            folders.append(box->text());
    }
    return folders;
}

void frmCompare::chkTranslation_Click()
{
    QStringList hidden;
    for (const QCheckBox* box : chkTranslations) {
        if (!box->isChecked())
            hidden.append(box->text());
    }
    WindowIni::Write(m_context.Ini, WindowIni::CompareHidden, hidden.join(QLatin1Char(',')));
    Fill();
}

void frmCompare::ShowReferences(const QStringList& references)
{
    m_references = references;
    ReadRows();
    // The rows are read at once (a fraction of a millisecond), but laying out
    // the table costs as much as the main window's own passage: it is drawn
    // when the event loop next turns, after the main window has shown and
    // painted its passage, and a run of passages (a key held down in the
    // chapter list) draws only the last. (Qt posts a window's paint request
    // with low priority, so the request to draw is posted with low priority
    // too, after it.)
    if (!m_drawPending) {
        m_drawPending = true;
        QCoreApplication::postEvent(this, new QEvent(DrawTableEvent), Qt::LowEventPriority);
    }
}

bool frmCompare::event(QEvent* event)
{
    if (event->type() == DrawTableEvent) {
        DrawPendingTable();
        return true;
    }
    return QWidget::event(event);
}

void frmCompare::DrawPendingTable()
{
    if (!m_drawPending)
        return;
    m_drawPending = false;
    DrawTable();
}

void frmCompare::Fill()
{
    ReadRows();
    m_drawPending = false;
    DrawTable();
}

void frmCompare::DrawTable()
{
    rtfCompare->SuspendRepaint();
    rtfCompare->SetText(QString());
    ApplyStyleToRichText(rtfCompare, m_context.Settings.Display.Passage);
    // The whole table as one HTML text, put in at once: the box lays it out
    // once, and no cell goes through a converter of its own.
    if (!m_table.Folders.isEmpty())
        rtfCompare->document()->setHtml(
            CompareTableHtml(m_table, ColorFromBgr(m_context.Settings.Display.Passage.ForeColor)));
    rtfCompare->moveCursor(QTextCursor::Start);
    rtfCompare->ResumeRepaint();
}

void frmCompare::ReadRows()
{
    m_table = m_reader.Rows(ChosenFolders(), m_references);
    QStringList status = m_table.Errors;
    if (m_table.Folders.isEmpty())
        status.append(tr("Tick the translations to compare."));
    else if (!TrimSpaces(m_references.join(QString())).isEmpty() && !m_table.HasVerses()) {
        QStringList shown;
        for (const QString& reference : m_references) {
            if (!TrimSpaces(reference).isEmpty())
                shown.append(TrimSpaces(reference));
        }
        status.append(tr("None of these translations has %1.").arg(shown.join(QStringLiteral("; "))));
    }
    lblStatus->setText(status.join(QLatin1Char('\n')));
    lblStatus->setVisible(!status.isEmpty());
}
