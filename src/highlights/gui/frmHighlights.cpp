/*
 * Shows the highlighted verses in a list with a colour filter and sends an activated row to the
 * main window. The constructor builds the controls and ends in Form_Load, which places the window
 * and fills the list; choosing a colour fills it again through LoadHighlights. m_rows and the
 * tree's top-level items are built together in one order, so an item's index in the tree also
 * finds its row in m_rows. Closing the window saves its position, and the window then deletes
 * itself.
 */
#include "highlights/gui/frmHighlights.h"

#include "app/PassageHost.h"
#include "highlights/gui/HighlightSwatch.h"
#include "platform/gui/SingleWindow.h"
#include "settings/WindowIni.h"
#include "settings/gui/WindowPosition.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

frmHighlights::frmHighlights(const WindowContext& context, PassageHost& host, clsBible& bible,
                             VerseHighlights& highlights)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_bible(bible),
      m_highlights(highlights)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Highlights"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* label = new QLabel(tr("&Colour:"), this);
    cmbColour = new QComboBox(this);
    cmbColour->setObjectName(QStringLiteral("cmbColour"));
    label->setBuddy(cmbColour);
    cmbColour->addItem(tr("All colours"));
    for (const HighlightColour colour : HighlightColours())
        cmbColour->addItem(HighlightSwatch(colour), HighlightColourCaption(colour));
    // Connected after the items are added: the first item added to an empty box becomes current
    // and emits this signal, which would run LoadHighlights while the list and the count label are
    // still null.
    connect(cmbColour, &QComboBox::currentIndexChanged, this, &frmHighlights::cmbColour_Click);
    top->addWidget(label);
    top->addWidget(cmbColour);
    top->addStretch(1);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    top->addWidget(lblCount);
    layout->addLayout(top);

    lstHighlights = new QTreeWidget(this);
    lstHighlights->setObjectName(QStringLiteral("lstHighlights"));
    lstHighlights->setAccessibleName(tr("Highlighted verses"));
    lstHighlights->setRootIsDecorated(false);
    lstHighlights->setUniformRowHeights(true);
    lstHighlights->setHeaderLabels({tr("Verse"), tr("Colour"), tr("Text")});
    lstHighlights->header()->setStretchLastSection(true);
    connect(lstHighlights, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { lstHighlights_DblClick(item); });
    layout->addWidget(lstHighlights, 1);
    resize(720, 420);
    Form_Load();
}

frmHighlights::~frmHighlights() = default;

void frmHighlights::Form_Load()
{
    PlaceWindow(*this, m_context, WindowIni::HighlightsSection, m_host.OwnerWidget());
    LoadHighlights();
}

void frmHighlights::Form_Unload()
{
    SaveWindowPosition(*this, m_context, WindowIni::HighlightsSection);
}

void frmHighlights::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// A window gets a show event each time it is shown again, so m_placed limits the screen check to
// the first one.
void frmHighlights::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    KeepOnScreen(*this);
}

void frmHighlights::LoadHighlights()
{
    // Refresh comes before All(), so the rows are made from the file as it is now.
    const QString told = m_highlights.Refresh();
    if (!told.isEmpty())
        m_context.Messages.Show(this, told, MsgBox::Icon::Critical);
    std::optional<HighlightColour> only;
    // Item 0 leaves `only` empty, which means every colour. The others sit one place later than in
    // HighlightColours(): index 2 takes value(1), Green.
    if (const int index = cmbColour->currentIndex(); index > 0)
        only = HighlightColours().value(index - 1);
    m_rows = HighlightRows(m_bible, m_highlights.All(), only);

    lstHighlights->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_rows.size());
    for (const HighlightRow& row : m_rows) {
        auto* item =
            new QTreeWidgetItem(QStringList{row.Verse.Reference(), HighlightColourCaption(row.Verse.Colour), row.Text});
        item->setIcon(1, HighlightSwatch(row.Verse.Colour));
        items.append(item);
    }
    lstHighlights->addTopLevelItems(items);
    lstHighlights->resizeColumnToContents(0);
    lstHighlights->resizeColumnToContents(1);
    if (!items.isEmpty())
        lstHighlights->setCurrentItem(items.first());
    lblCount->setText(m_rows.size() == 1 ? tr("1 verse") : tr("%1 verses").arg(m_rows.size()));
}

void frmHighlights::cmbColour_Click()
{
    LoadHighlights();
}

void frmHighlights::lstHighlights_DblClick(QTreeWidgetItem* item)
{
    // The index is -1 for an item that is not at the top level of this tree.
    const int index = lstHighlights->indexOfTopLevelItem(item);
    if (index < 0 || index >= m_rows.size())
        return;
    m_host.ShowReference(m_rows.at(index).Verse.Reference());
}
