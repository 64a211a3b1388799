#include "library/gui/frmTopics.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "library/gui/StudyListPick.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTabWidget>

namespace {

const QString FileName = QStringLiteral("topics.dat");

// The window's inner size in twips when it is built; the controls are placed
// in twips within their tab page, and the lists then stretch to its bottom.
constexpr int FormWidth = 4560;
constexpr int FormHeight = 6210;

} // namespace

frmTopics::frmTopics(const WindowContext& context, PassageHost& host, clsBible& bible, QString topicsPath)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_bible(bible),
      m_topicsPath(std::move(topicsPath))
{
    setWindowTitle(tr("Bible Topics"));
    BuildControls();
    Form_Load();
}

frmTopics::~frmTopics() = default;

// ---- controls -------------------------------------------------------------------

void frmTopics::BuildControls()
{
    resize(TwipsToPixels(FormWidth, this), TwipsToPixels(FormHeight, this));

    SSTab1 = new QTabWidget(this);
    Place(SSTab1, 0, 0, FormWidth, FormHeight);
    m_topicsPage = new QWidget;
    m_searchPage = new QWidget;
    SSTab1->addTab(m_topicsPage, tr("Topics"));
    SSTab1->addTab(m_searchPage, tr("Search"));

    lstTopics = new QListWidget(m_topicsPage);
    lstTopics->setToolTip(tr("Select topic to see its text in the main bible window"));
    Place(lstTopics, 60, 60, 4320, 5400);

    txtQuery = new QLineEdit(m_searchPage);
    txtQuery->setToolTip(tr("Enter word(s) to search for in the topics"));
    Place(txtQuery, 60, 75, 3105, 315);
    cmdSearch = new QPushButton(tr("Search"), m_searchPage);
    cmdSearch->setDefault(true);
    Place(cmdSearch, 3225, 60, 1155, 345);
    lstResults = new QListWidget(m_searchPage);
    lstResults->setAccessibleName(tr("Topics found"));
    Place(lstResults, 60, 480, 4320, 4980);
    // (taller where the captions need it)
    m_places.FitRowHeight({txtQuery, cmdSearch}, {lstResults});
    m_places.FitWidthLeftward(cmdSearch, txtQuery);

    for (QWidget* page : {m_topicsPage, m_searchPage})
        page->installEventFilter(this);

    ConnectListPick(lstTopics, this, [this] { lstTopics_Click(); });
    ConnectListPick(lstResults, this, [this] { lstResults_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmTopics::cmdSearch_Click);
}

// ---- load and unload ------------------------------------------------------------------

void frmTopics::Form_Load()
{
    ApplyStyleToControl(lstTopics, m_context.Settings.Display.Navigation);
    ApplyStyleToControl(lstResults, m_context.Settings.Display.Navigation);

    PlaceOverOwner();

    m_topics = TopicList::Read(m_topicsPath);
    if (m_topics.Problem) {
        m_context.Messages.Show(m_host.OwnerWidget(),
                                FeatureDisabledMessage(*m_topics.Problem,
                                                       QLatin1Char('\'') + FileName + QLatin1Char('\'')),
                                MsgBox::Icon::Critical);
        return;
    }
    if (!m_topics.Title.isEmpty()) {
        setWindowTitle(m_topics.Title);
        setProperty("dataTitle", true); // the title the file gives
    }

    // one insertion for the whole list (row i is topic i); the names the
    // list holds serve the search's results too
    m_names = m_topics.Names();
    FillList(lstTopics, m_names);

    // 1 is the "Search" tab; anything else (a missing key reads -1) the first
    SSTab1->setCurrentIndex(WindowIni::Read(m_context.Ini, WindowIni::TopicsTab));
}

void frmTopics::Form_Unload()
{
    WindowIni::Write(m_context.Ini, WindowIni::TopicsTab, SSTab1->currentIndex());
}

void frmTopics::closeEvent(QCloseEvent* event)
{
    // A closed window exists until its deferred deletion, so another close event may come; the tab
    // is written for the first one only.
    if (!m_closing) {
        m_closing = true;
        Form_Unload();
    }
    event->accept();
    deleteLater();
}

// ---- place and size ------------------------------------------------------------------

void frmTopics::PlaceOverOwner()
{
    const QWidget* owner = m_host.OwnerWidget();
    // Without an owner the window keeps the size from BuildControls and the position the system
    // gives it.
    if (owner == nullptr)
        return;
    const QRect frame = owner->frameGeometry();
    // the frame's height, as far as the window's own frame is known yet
    const int chrome = frameGeometry().height() - height();
    // resize() sets the inner height without the frame, so the frame's share is taken off first:
    // an owner 800 high and 30 of frame here give 770. The lower limit of 1 keeps the height
    // positive.
    resize(width(), std::max(frame.height() - chrome, 1));
    // move() places the outer corner of the frame, which is why the owner's frameGeometry is used
    // and not its inner geometry.
    move(frame.topLeft());
}

void frmTopics::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // the window's frame is known now: the frame as high as the main window's
    PlaceOverOwner();
}

bool frmTopics::NormalState() const
{
    // Tests only the three states that take the size out of the user's hands; other bits, such as
    // the one for an active window, do not count.
    return (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

void frmTopics::Form_Resize()
{
    if (!NormalState())
        return;
    // the lists follow when the pages have taken the new height (eventFilter)
    SSTab1->resize(SSTab1->width(), height());
}

void frmTopics::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmTopics::FitToPage(QListWidget* list)
{
    const QWidget* page = list->parentWidget();
    // Top and width stay, and the height is what remains below the list's top: a page 500 high
    // with the list at 60 gives 440. A page shorter than that offset gives 0 instead of a negative
    // height.
    list->resize(list->width(), std::max(page->height() - list->y(), 0));
}

bool frmTopics::eventFilter(QObject* watched, QEvent* event)
{
    // A page changes height only when the tab control does, which
    // Form_Resize allows in the normal state alone.
    if (event->type() == QEvent::Resize) {
        // QTabWidget lays out its pages itself, so their new height can be relied on only when
        // their own resize event arrives, not right after SSTab1 has been resized.
        if (watched == m_topicsPage)
            FitToPage(lstTopics);
        else if (watched == m_searchPage)
            FitToPage(lstResults);
    }
    // The event is only observed; it goes on to the page as usual.
    return QWidget::eventFilter(watched, event);
}

void frmTopics::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button, Search, unless another button has
    // the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With the focus in the query box or in a list, focusWidget() is no button, so Enter runs
        // the search.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button != cmdSearch)
            button->click();
        else
            cmdSearch->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- topics ------------------------------------------------------------------

void frmTopics::lstTopics_Click()
{
    const int i = lstTopics->currentRow();
    if (i < 0 || i >= m_topics.Topics.size())
        return;
    const Topic topic = m_topics.Topics.at(i);
    const TopicPassage passage = TopicList::PassageOf(m_bible, topic.References);
    if (!m_host.ShowTitledPassage(TopicList::TitleOf(topic), passage.Text, TopicList::PiecesOf(topic.References)))
        return;
    if (passage.Error)
        m_context.Messages.Show(this, EngineErrorMessage(*passage.Error), MsgBox::Icon::Critical);
}

void frmTopics::cmdSearch_Click()
{
    const std::optional<QList<int>> found = m_topics.Search(txtQuery->text());
    if (!found)
        return; // nothing to search for: the results stay
    QStringList shown;
    shown.reserve(found->size());
    for (const int position : *found)
        shown.append(m_names.at(position));
    m_resultPositions = *found;
    FillList(lstResults, shown);
}

void frmTopics::lstResults_Click()
{
    const int row = lstResults->currentRow();
    if (row < 0 || row >= m_resultPositions.size())
        return;
    const int position = m_resultPositions.at(row);
    if (position < 0 || position >= lstTopics->count())
        return;
    if (lstTopics->currentRow() == position)
        lstTopics_Click(); // already selected: shown again all the same
    else
        lstTopics->setCurrentRow(position); // the selection shows it
}
