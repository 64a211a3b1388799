/*
 * Fills a window from one data file of entries and, for the entry picked, looks up its passage in
 * every gospel that has one. Open makes the window, display stores the file name and runs
 * Form_Load on its first call, and from then on lstParables_Click does the work. The row in the
 * list doubles as the index into m_items.Items, and a gospel number g doubles as the index of the
 * tab, the text box and the entry's place, so these orders must stay in step. File problems and
 * engine errors end in a message box and leave the window usable.
 */
#include "library/gui/frmParables.h"

#include "app/PassageHost.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "library/gui/StudyListPick.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/SingleWindow.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A function and not a constant, so the translation is looked up when a window is built and not
// during static initialization, before any translator can be installed.
QString DesignCaption()
{
    return QCoreApplication::translate("frmParables", "Parables of Jesus Christ");
}
QString DesignLabel()
{
    return QCoreApplication::translate("frmParables", "&Parable");
}
// How much wider the window may grow so that the longest name shows whole.
constexpr int MaxListGrowth = 4500;

} // namespace

// Reads no file, because the file name arrives only with display().
frmParables::frmParables(const WindowContext& context, PassageHost& host, clsBible& bible, QString programFolder)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_bible(bible),
      m_programFolder(std::move(programFolder))
{
    setWindowTitle(DesignCaption());
    BuildControls();
}

frmParables::~frmParables() = default;

// ---- opening ---------------------------------------------------------------------

frmParables* frmParables::FindByTag(const QWidget* owner, const QString& tag)
{
    // The constructor makes the owner widget the parent, so searching its direct children is
    // enough. Without an owner the windows are top-level and are picked out of the application's
    // list by type.
    const QList<frmParables*> windows =
        owner != nullptr ? owner->findChildren<frmParables*>(Qt::FindDirectChildrenOnly) : [] {
            QList<frmParables*> all;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* parables = qobject_cast<frmParables*>(window))
                    all.append(parables);
            }
            return all;
        }();
    for (frmParables* window : windows) {
        // A closed window lives on until the event loop deletes it, so it can still turn up here
        // and has to be passed over.
        if (!window->Closing() && window->Tag() == tag)
            return window;
    }
    return nullptr;
}

frmParables& frmParables::Open(const WindowContext& context, PassageHost& host, clsBible& bible,
                               const QString& programFolder, QPointer<frmParables>& slot, Kind kind)
{
    return SingleWindow(slot, [&] {
        const bool parables = kind == Kind::Parables;
        auto* window = new frmParables(context, host, bible, programFolder);
        // This loads the file too, so the tag is not yet set while Form_Load runs.
        window->display(parables ? QStringLiteral("parables.dat") : QStringLiteral("miracles.dat"));
        window->SetTag(parables ? QStringLiteral("PARABLES") : QStringLiteral("MIRACLES"));
        return window;
    });
}

void frmParables::display(const QString& fileName)
{
    m_fileName = fileName;
    // The flag is set before the load, so a display() reached from inside Form_Load cannot start a
    // second one. A later call with another name changes m_fileName but does not read that file.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    show();
}

// ---- controls -------------------------------------------------------------------

void frmParables::BuildControls()
{
    // At 96 dots per inch a pixel is 15 twips, which makes this 680 by 400 pixels.
    resize(TwipsToPixels(10200, this), TwipsToPixels(6000, this));

    Label1 = new QLabel(DesignLabel(), this);
    lstParables = new QListWidget(this);
    lstParables->setToolTip(tr("Select an item from the list"));
    Label1->setBuddy(lstParables);

    txtTitle = new QLineEdit(this);
    txtTitle->setReadOnly(true);
    txtTitle->setAccessibleName(tr("Title"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setToolTip(tr("Choose a book to see the associated text"));
    QVariantList gospels;
    for (int g = 0; g < GospelList::Gospels; ++g) {
        // Made without a parent; addTab below hands the page to the tab widget, which then owns it
        // and the box on it.
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(TwipsToPixels(60, this), TwipsToPixels(60, this), TwipsToPixels(60, this),
                                       TwipsToPixels(60, this));
        rtfGospel[g] = new RichTextBox(page);
        rtfGospel[g]->setReadOnly(true);
        rtfGospel[g]->setAccessibleName(GospelList::GospelName(g));
        pageLayout->addWidget(rtfGospel[g]);
        SSTab1->addTab(page, GospelList::GospelName(g)); // book names
        gospels.append(g);
    }
    SSTab1->setProperty("dataTabs", gospels);

    // the list on the left (two fifths of the width), the title box and the
    // gospel tabs on the right
    auto* layout = new QGridLayout(this);
    const int gap = TwipsToPixels(120, this);
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setHorizontalSpacing(gap);
    layout->setVerticalSpacing(TwipsToPixels(60, this));
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(lstParables, 1, 0);
    layout->addWidget(txtTitle, 0, 1);
    layout->addWidget(SSTab1, 1, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    // The lower row takes all the spare height, so the label and the title box keep their natural
    // height when the window grows.
    layout->setRowStretch(1, 1);

    ConnectListPick(lstParables, this, [this] { lstParables_Click(); });
    // Connected after the tabs are added, since adding the first one already emits currentChanged.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmParables::SSTab1_Click);
}

// ---- load and unload ------------------------------------------------------------------

void frmParables::Form_Load()
{
    for (RichTextBox* box : rtfGospel)
        ApplyStyleToRichText(box, m_context.Settings.Display.Passage);
    // The styles come before the list is measured further down, because the font decides how wide
    // the longest name is.
    ApplyStyleToControl(lstParables, m_context.Settings.Display.Navigation);
    ApplyStyleToControl(txtTitle, m_context.Settings.Display.Title);

    // over the middle of the main window unless a position is restored
    auto placeOverOwner = [this] {
        // The host may have no owner widget; the window then stays where the system puts it.
        if (const QWidget* owner = m_host.OwnerWidget())
            PlaceOverOwner(*this, *owner);
    };

    m_items = GospelList::Read(JoinPath(m_programFolder, m_fileName, QStringLiteral("/")));
    if (m_items.Problem) {
        m_context.Messages.Show(m_host.OwnerWidget(), FeatureDisabledMessage(*m_items.Problem, m_fileName),
                                MsgBox::Icon::Critical);
        // Cleared only after the message has used Problem. With no entries left, lstParables_Click
        // returns at once.
        m_items = GospelList();
        placeOverOwner();
        return;
    }
    setWindowTitle(m_items.Title);
    setProperty("dataTitle", true); // the title the file gives
    Label1->setText(GospelList::TitleLead(m_items.Title));
    Label1->setProperty("dataText", true);
    FillList(lstParables, m_items.Names()); // one insertion for the whole list
    // The list as wide as its longest name (up to a limit); the window grows
    // by as much, so the gospel tabs keep their width.
    layout()->activate();
    // The layout was activated first because the window is not shown yet and the list would
    // otherwise not have its laid-out width. If the list is 40 pixels short, its minimum width and
    // the window's width both grow by 40.
    if (const int shortBy = ListWidthShort(lstParables, TwipsToPixels(MaxListGrowth, this)); shortBy > 0) {
        lstParables->setMinimumWidth(lstParables->width() + shortBy);
        resize(width() + shortBy, height());
    }
    // Centred after the resize, so the final width counts; PlaceWindow comes last so that a
    // remembered position wins.
    placeOverOwner();

    PlaceWindow(*this, m_context, WindowIni::ParablesSection, m_host.OwnerWidget());
}

void frmParables::Form_Unload()
{
    SaveWindowPosition(*this, m_context, WindowIni::ParablesSection);
}

void frmParables::closeEvent(QCloseEvent* event)
{
    // A second close event can arrive before the deletion, and the position must be saved just
    // once.
    if (!m_closing) {
        m_closing = true;
        Form_Unload();
    }
    event->accept();
    deleteLater();
}

// ---- picking --------------------------------------------------------------------

void frmParables::lstParables_Click()
{
    // The row is -1 when nothing is current.
    const int i = lstParables->currentRow();
    if (i < 0 || i >= m_items.Items.size())
        return;
    txtTitle->setText(m_items.Items.at(i).Name);
    // Kept because disabling the current tab makes Qt move to another one, so the index may change
    // during the loop below.
    const int current = SSTab1->currentIndex();
    for (int g = 0; g < GospelList::Gospels; ++g)
        ShowGospelPassage(g, i);
    // The tab is chosen only after all of them are updated. An entry with places at 1 and 2 alone
    // brings tab 1 to the front, whichever tab was there before.
    for (int g = 0; g < GospelList::Gospels; ++g) {
        if (SSTab1->isTabEnabled(g)) {
            SSTab1->setCurrentIndex(g);
            return;
        }
    }
    SSTab1->setCurrentIndex(current); // no gospel tells it: the current tab stays
}

void frmParables::ShowGospelPassage(int g, int i)
{
    // An empty place means that gospel g does not tell this entry.
    const QString place = m_items.Items.at(i).Places[g];
    if (!place.isEmpty()) {
        QString text;
        try {
            text = m_bible.Passagebystandard(GospelList::ReferenceOf(g, place));
        } catch (const RuntimeError& error) {
            // Caught for each gospel on its own, so one bad reference does not keep the others
            // from loading. The tab stays enabled, with its box emptied.
            m_context.Messages.Show(this, EngineErrorMessage(error), MsgBox::Icon::Critical);
            text.clear();
        }
        rtfGospel[g]->SetTextRTF(PassageToRtf(text, true).toUtf8());
    }
    // a disabled tab keeps what its box showed before
    SSTab1->setTabEnabled(g, !place.isEmpty());
}

void frmParables::SSTab1_Click()
{
    const int g = SSTab1->currentIndex();
    // The index is -1 when there is no current tab. This also runs when lstParables_Click changes
    // the tab.
    if (g >= 0 && g < GospelList::Gospels)
        rtfGospel[g]->raise();
}
