#include "library/gui/frmStories.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "library/gui/StudyListPick.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {

QString DesignCaption()
{
    return QCoreApplication::translate("frmStories", "Famous Bible Stories");
}
// The design's client width and the height it has until it takes the main
// window's.
constexpr int DesignWidth = 5040;
constexpr int DesignHeight = 7200;
// How much wider the window may grow so that the longest story shows whole.
constexpr int MaxListGrowth = 4500;
// A list on a tab page ends this far above the bottom of the tab control.
constexpr int ListBottomGap = 20;
// The tab control ends this far above the references list.
constexpr int TabBottomGap = 10;

// Keeps the lists of the tab pages ending ListBottomGap twips above the
// bottom of the tab control, whenever a page changes size.
class PageListFitter : public QObject {
public:
    PageListFitter(QWidget* page, TwipLayout& places, QListWidget* list) : QObject(page), m_places(places), m_list(list)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* page = static_cast<QWidget*>(watched);
            TwipRect& place = m_places[m_list];
            place.Height = std::max(0, PixelsToTwips(page->height(), page) - place.Top - ListBottomGap);
            m_places.Apply(m_list);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TwipLayout& m_places;
    QListWidget* m_list;
};

} // namespace

frmStories::frmStories(const WindowContext& context, PassageHost& host, clsBible& bible, QString storiesPath)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_bible(bible),
      m_storiesPath(std::move(storiesPath))
{
    setWindowTitle(DesignCaption());
    BuildControls();
    Form_Load();
}

frmStories::~frmStories() = default;

// ---- controls -------------------------------------------------------------------

void frmStories::BuildControls()
{
    resize(TwipsToPixels(DesignWidth, this), TwipsToPixels(DesignHeight, this));

    SSTab1 = new QTabWidget(this);
    Place(SSTab1, 60, 60, 4920, 4590);

    auto* storiesPage = new QWidget;
    SSTab1->addTab(storiesPage, tr("Stories"));
    lstStories = new QListWidget(storiesPage);
    lstStories->setToolTip(tr("Select a story to see its references"));
    Place(lstStories, 60, 60, 4770, 4000);

    auto* searchPage = new QWidget;
    SSTab1->addTab(searchPage, tr("Search"));
    txtQuery = new QLineEdit(searchPage);
    txtQuery->setToolTip(tr("Type word(s) to search for in stories"));
    Place(txtQuery, 60, 75, 3615, 315);
    cmdSearch = new QPushButton(tr("Search"), searchPage);
    cmdSearch->setDefault(true);
    Place(cmdSearch, 3735, 60, 1095, 345);
    lstResults = new QListWidget(searchPage);
    lstResults->setAccessibleName(tr("Stories found"));
    Place(lstResults, 60, 480, 4770, 3580);
    // (taller where the captions need it)
    m_places.FitRowHeight({txtQuery, cmdSearch}, {lstResults});
    m_places.FitWidthLeftward(cmdSearch, txtQuery);

    lstReferences = new QListWidget(this);
    lstReferences->setToolTip(tr("Click a reference to see the text in the main bible window"));
    Place(lstReferences, 60, 4740, 4920, 2400);

    new PageListFitter(storiesPage, m_places, lstStories);
    new PageListFitter(searchPage, m_places, lstResults);

    ConnectListPick(lstStories, this, [this] { lstStories_Click(); });
    ConnectListPick(lstReferences, this, [this] { lstReferences_Click(); });
    ConnectListPick(lstResults, this, [this] { lstResults_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmStories::cmdSearch_Click);
}

// ---- load and unload ------------------------------------------------------------------

void frmStories::Form_Load()
{
    for (QListWidget* list : {lstStories, lstResults, lstReferences})
        ApplyStyleToControl(list, m_context.Settings.Display.Navigation);

    // over the left part of the main window: its left, top and height
    if (const QWidget* owner = m_host.OwnerWidget()) {
        resize(width(), owner->height());
        move(owner->pos());
    }

    m_stories = StoryList::Read(m_storiesPath);
    if (m_stories.Problem) {
        m_context.Messages.Show(m_host.OwnerWidget(),
                                FeatureDisabledMessage(*m_stories.Problem, QStringLiteral("'stories.dat'")),
                                MsgBox::Icon::Critical);
        return;
    }
    if (!m_stories.Title.isEmpty()) {
        setWindowTitle(m_stories.Title);
        setProperty("dataTitle", true); // the title the file gives
    }
    // one insertion for the whole list (row i is story i)
    FillList(lstStories, m_stories.Names());
    // The lists as wide as the longest story name (up to a limit): the
    // window grows by as much.
    if (const int shortBy = ListWidthShort(lstStories, TwipsToPixels(MaxListGrowth, this)); shortBy > 0) {
        const int grow = PixelsToTwips(shortBy + 1, this);
        for (QWidget* control :
             {static_cast<QWidget*>(SSTab1), static_cast<QWidget*>(lstStories), static_cast<QWidget*>(txtQuery),
              static_cast<QWidget*>(lstResults), static_cast<QWidget*>(lstReferences)})
            m_places[control].Width += grow;
        m_places[cmdSearch].Left += grow;
        m_places.Apply();
        resize(TwipsToPixels(DesignWidth + grow, this), height());
    }

    clsIni& ini = m_context.Ini;
    // anything but the "Search" tab (a missing key included) is the first tab
    SSTab1->setCurrentIndex(WindowIni::Read(ini, WindowIni::StoriesTab));
    RestoreWindowPosition(*this, m_context, WindowIni::StoriesSection); // (else where the owner stands)
}

void frmStories::Form_Unload()
{
    clsIni& ini = m_context.Ini;
    SaveWindowPosition(*this, m_context, WindowIni::StoriesSection);
    WindowIni::Write(ini, WindowIni::StoriesTab, SSTab1->currentIndex());
}

void frmStories::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        m_closing = true;
        Form_Unload();
    }
    event->accept();
    deleteLater();
}

// ---- size -------------------------------------------------------------------------

void frmStories::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmStories::Form_Resize()
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // the references list keeps its height at the bottom; the tab control
    // ends TabBottomGap above it (its pages fit their lists, PageListFitter)
    TwipRect& references = m_places[lstReferences];
    references.Top = PixelsToTwips(height(), this) - references.Height;
    TwipRect& tabs = m_places[SSTab1];
    tabs.Height = std::max(0, references.Top - tabs.Top - TabBottomGap);
    m_places.Apply(lstReferences);
    m_places.Apply(SSTab1);
}

// ---- picking --------------------------------------------------------------------

void frmStories::lstStories_Click()
{
    const int index = lstStories->currentRow();
    if (index < 0)
        return;
    const QStringList references = StoryList::ReferencesOf(
        index >= 0 && index < m_stories.Stories.size() ? m_stories.Stories.at(index).References : QString());
    {
        const QSignalBlocker quiet(lstReferences);
        lstReferences->clear();
        lstReferences->addItems(references);
    }
    if (!references.isEmpty())
        lstReferences->setCurrentRow(0); // shows it
}

void frmStories::lstReferences_Click()
{
    const QListWidgetItem* story = lstStories->currentItem();
    const QListWidgetItem* reference = lstReferences->currentItem();
    if (story == nullptr || reference == nullptr)
        return;
    QString text;
    try {
        text = m_bible.Passagebystandard(reference->text());
    } catch (const RuntimeError& error) {
        m_context.Messages.Show(this, EngineErrorMessage(error), MsgBox::Icon::Critical);
        return;
    }
    m_host.ShowTitledPassage(story->text() + QStringLiteral(" - ") + reference->text(), text, {reference->text()});
}

// ---- search -------------------------------------------------------------------------

void frmStories::cmdSearch_Click()
{
    const QStringList names = m_stories.Names();
    const std::optional<QList<int>> found = SearchNames(names, txtQuery->text());
    if (!found)
        return; // nothing to search for: the results stay
    QStringList shown;
    shown.reserve(found->size());
    for (const int position : *found)
        shown.append(names.at(position));
    const QSignalBlocker quiet(lstResults);
    m_resultPositions = *found;
    FillList(lstResults, shown);
}

void frmStories::lstResults_Click()
{
    const int row = lstResults->currentRow();
    if (row < 0 || row >= m_resultPositions.size())
        return;
    const int position = m_resultPositions.at(row);
    if (lstStories->currentRow() == position)
        lstStories_Click(); // already selected: show it again
    else
        lstStories->setCurrentRow(position);
}

void frmStories::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button, Search, on the "Search" tab, unless
    // another button has the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SSTab1->currentIndex() == 1) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button == nullptr || button == cmdSearch) {
            cmdSearch_Click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
