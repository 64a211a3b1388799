/*
 * Reads a list of topics, each with two Bible references, and shows both passages for the topic
 * picked. The constructor does everything up to a filled list: BuildControls places the controls
 * in twips through m_places, then Form_Load reads the file, fills the list and widens the window
 * if a topic does not fit. After that lstProphecies_Click takes the current row as the index into
 * m_prophecies.Prophecies, so the list must keep the order of the file. ShowPassage turns each
 * reference into rich text, or into a message and an empty box.
 */
#include "library/gui/frmProphecies.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "library/gui/StudyListPick.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

namespace {

QString DesignCaption()
{
    return QCoreApplication::translate("frmProphecies", "Prophecy");
}
// The client area as designed, and how much wider the window may grow so
// that the longest topic shows whole.
constexpr int DesignWidth = 9000;
// The lower edge of the controls is at 405 + 5115 = 5520 and the right edge at 4200 + 4680 = 8880,
// which leaves a margin of 120 on both sides. Change these sizes together with the positions in
// BuildControls.
constexpr int DesignHeight = 5640;
constexpr int MaxListGrowth = 4500;

} // namespace

// The controls must exist before Form_Load styles and fills them. A problem with the file is
// reported from in here, before the caller can show the window.
frmProphecies::frmProphecies(const WindowContext& context, PassageHost& host, clsBible& bible, QString prophecyPath)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_bible(bible),
      m_prophecyPath(std::move(prophecyPath))
{
    setWindowTitle(DesignCaption());
    BuildControls();
    Form_Load();
}

frmProphecies::~frmProphecies() = default;

// ---- controls -------------------------------------------------------------------

void frmProphecies::BuildControls()
{
    // The design's client area; the window has no resize logic.
    setFixedSize(TwipsToPixels(DesignWidth, this), TwipsToPixels(DesignHeight, this));

    Label3 = new QLabel(tr("&Prophecies Topics:"), this);
    Place(Label3, 120, 120, 3960, 255);
    lstProphecies = new QListWidget(this);
    lstProphecies->setToolTip(tr("Click on a prophecy to see its text"));
    Place(lstProphecies, 120, 405, 3960, 5115);
    Label3->setBuddy(lstProphecies);

    Label1 = new QLabel(tr("&Old Testament Prophecy"), this);
    Place(Label1, 4200, 120, 4680, 255);
    rtfOld = new RichTextBox(this);
    rtfOld->setReadOnly(true);
    Place(rtfOld, 4200, 405, 4680, 2355);
    // A label's access key moves the focus to its buddy, so Alt+O goes to this box although it is
    // read-only.
    Label1->setBuddy(rtfOld);

    Label2 = new QLabel(tr("&New Testament Fullfilment"), this);
    Place(Label2, 4200, 2880, 4680, 255);
    rtfNew = new RichTextBox(this);
    rtfNew->setReadOnly(true);
    Place(rtfNew, 4200, 3165, 4680, 2355);
    // (taller where the captions need it)
    m_places.FitRowHeight({Label3, Label1}, {lstProphecies, rtfOld});
    m_places.FitRowHeight({Label2}, {rtfNew});
    Label2->setBuddy(rtfNew);

    ConnectListPick(lstProphecies, this, [this] { lstProphecies_Click(); });
}

// ---- load and unload ------------------------------------------------------------------

void frmProphecies::Form_Load()
{
    ApplyStyleToRichText(rtfOld, m_context.Settings.Display.Passage);
    ApplyStyleToRichText(rtfNew, m_context.Settings.Display.Passage);
    // Set before the list is measured below, as the font decides how wide a topic is.
    ApplyStyleToControl(lstProphecies, m_context.Settings.Display.Navigation);

    // over the middle of the main window unless a position is restored
    auto placeOverOwner = [this] {
        if (const QWidget* owner = m_host.OwnerWidget())
            PlaceOverOwner(*this, *owner);
    };

    // the main window's start-up names the file; before it, the program folder's
    const QString& path = m_prophecyPath;
    m_prophecies = ProphecyList::Read(path);
    if (m_prophecies.Problem) {
        m_context.Messages.Show(m_host.OwnerWidget(),
                                FeatureDisabledMessage(*m_prophecies.Problem, QStringLiteral("'prophecy.dat'")),
                                MsgBox::Icon::Critical);
        // Returning here leaves the design caption and an empty list, and skips PlaceWindow, so no
        // remembered position is applied.
        placeOverOwner();
        return;
    }
    // A file without a title keeps the design caption.
    if (!m_prophecies.Title.isEmpty()) {
        setWindowTitle(m_prophecies.Title);
        setProperty("dataTitle", true); // the title the file gives
    }
    QStringList topics;
    topics.reserve(m_prophecies.Prophecies.size());
    // Added in file order, so that a row number is also the index of its prophecy.
    for (const Prophecy& prophecy : m_prophecies.Prophecies)
        topics.append(prophecy.Topic);
    FillList(lstProphecies, topics); // one insertion for the whole list
    // The list as wide as its longest topic (up to a limit): the passages on
    // the right move over and the window grows by as much.
    if (const int shortBy = ListWidthShort(lstProphecies, TwipsToPixels(MaxListGrowth, this)); shortBy > 0) {
        // The extra pixel makes up for rounding between pixels and twips. At 96 dots per inch, a
        // list 40 pixels short grows by 41 * 15 = 615 twips.
        const int grow = PixelsToTwips(shortBy + 1, this);
        // The stored places are changed, not the widgets, so that Apply can set them all from the
        // same figures. With a growth of 615 the right column moves from 4200 to 4815.
        m_places[Label3].Width += grow;
        m_places[lstProphecies].Width += grow;
        // The casts give the braced list one element type, which the loop needs.
        for (QWidget* right : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(rtfOld),
                               static_cast<QWidget*>(Label2), static_cast<QWidget*>(rtfNew)})
            m_places[right].Left += grow;
        m_places.Apply();
        // The size is fixed, so it has to be set anew for the window to grow; 9000 + 615 twips are
        // 641 pixels.
        setFixedSize(TwipsToPixels(DesignWidth + grow, this), TwipsToPixels(DesignHeight, this));
    }
    // Done at the final size, and before PlaceWindow, which may put a remembered position in its
    // place.
    placeOverOwner();

    PlaceWindow(*this, m_context, WindowIni::ProphecySection, m_host.OwnerWidget());
}

void frmProphecies::Form_Unload()
{
    SaveWindowPosition(*this, m_context, WindowIni::ProphecySection);
}

void frmProphecies::closeEvent(QCloseEvent* event)
{
    // Further close events may come before the window is deleted; the position is saved on the
    // first one.
    if (!m_closing) {
        m_closing = true;
        Form_Unload();
    }
    event->accept();
    // Deletion waits for the event loop, so the window still exists while this event is being
    // handled.
    deleteLater();
}

// ---- picking --------------------------------------------------------------------

void frmProphecies::lstProphecies_Click()
{
    // No current row gives -1, and both boxes then keep what they show.
    const int i = lstProphecies->currentRow();
    if (i < 0 || i >= m_prophecies.Prophecies.size())
        return;
    const Prophecy& prophecy = m_prophecies.Prophecies.at(i);
    // Each passage has its own error handling, so a failed Old Testament reference does not stop
    // the New Testament one.
    ShowPassage(rtfOld, prophecy.OldTestament);
    ShowPassage(rtfNew, prophecy.NewTestament);
}

void frmProphecies::ShowPassage(RichTextBox* box, const QString& reference)
{
    QString text;
    try {
        text = m_bible.Passagebystandard(reference);
    } catch (const RuntimeError& error) {
        // Only the engine's own RuntimeError is handled here. The text is emptied so that the box
        // does not keep the passage of the topic picked before.
        m_context.Messages.Show(this, EngineErrorMessage(error), MsgBox::Icon::Critical);
        text.clear();
    }
    box->SetTextRTF(PassageToRtf(text, true).toUtf8());
}
