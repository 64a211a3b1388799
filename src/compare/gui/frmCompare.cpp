#include "compare/gui/frmCompare.h"
#include "compare/gui/CompareView.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "bible/ReferenceGrammar.h"
#include "bible/StandardBooks.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "highlights/VerseHighlights.h"
#include "platform/gui/Colors.h"
#include "settings/TranslationCatalog.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmCompare::frmCompare(const WindowContext& context, PassageHost& host, const TranslationCatalog& catalog,
                       VerseHighlights* highlights)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_catalog(catalog),
      m_reader(catalog.ProgramFolder()), m_highlights(highlights)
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
    viewCompare = new CompareView(this);
    viewCompare->setObjectName(QStringLiteral("viewCompare"));
    viewCompare->setAccessibleName(tr("Comparison"));
    layout->addWidget(viewCompare, 1);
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
    // The rows are laid out as they come on screen, not all at once.
    ApplyStyleToControl(viewCompare, m_context.Settings.Display.Passage);
    viewCompare->SetTable(m_table, ColorFromBgr(m_context.Settings.Display.Passage.ForeColor));
    viewCompare->SetRowColours(RowColours());
}

void frmCompare::HighlightsChanged()
{
    if (!m_drawPending)
        viewCompare->SetRowColours(RowColours());
}

QString frmCompare::HeadingBook(const CompareRow& heading)
{
    // The heading names the book as the first translation that has it does,
    // and the row holds its number there: its standard name is by its place
    // in that translation.
    const QString key = BookKey(ParseReference(heading.HeadingText).Book);
    for (const QString& folder : m_table.Folders) {
        const clsBible& bible = m_reader.Engine(folder);
        if (heading.Book >= 1 && heading.Book <= bible.BooksCount() && BookKey(bible.Book(heading.Book)) == key)
            return StandardBooksOf(bible).at(heading.Book);
    }
    return StandardBookKey(key);
}

QList<QColor> frmCompare::RowColours()
{
    QList<QColor> colours;
    if (m_highlights == nullptr)
        return colours;
    const QString told = m_highlights->Refresh();
    if (!told.isEmpty())
        m_context.Messages.Show(this, told, MsgBox::Icon::Critical);
    if (m_highlights->IsEmpty())
        return colours;
    colours.reserve(m_table.Rows.size());
    QString book;
    for (const CompareRow& row : m_table.Rows) {
        if (row.Heading) {
            book = HeadingBook(row);
            colours.append(QColor());
            continue;
        }
        const HighlightColour colour = m_highlights->ColourOf({book, row.Chapter, row.Verse});
        colours.append(colour == HighlightColour::None ? QColor() : QColor::fromRgb(HighlightColourRgb(colour)));
    }
    return colours;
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
