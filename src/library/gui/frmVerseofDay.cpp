/*
 * Shows one randomly drawn verse in a small window and hands its reference to the main window on a
 * double-click. Construction builds the controls, then loads: the draw is seeded, the list read,
 * an index drawn and that entry displayed. The next-verse button re-enters this path at the draw,
 * so the list is not read again. The index, the list and the reference last shown are the state
 * these steps share. The engine belongs to the caller, so its heading setting is changed only for
 * the length of one fetch.
 */
#include "library/gui/frmVerseofDay.h"

#include "app/PassageHost.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/gui/PassageText.h"
#include "platform/gui/SingleWindow.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Used only in the messages below; the file that is opened comes from the path given to the
// constructor.
const QString FileName = QStringLiteral("verses.dat");

// What the verse box says when the list cannot be read (or no file is named).
QString NotReadText(const VerseList& list)
{
    // An empty Problem reaches this function when LoadVerses returned early on an empty path. It
    // is tested first because the second half of the condition and the last return both
    // dereference it.
    if (!list.Problem || list.Problem->What == FileProblem::Kind::Missing)
        return QCoreApplication::translate("frmVerseofDay", "That the %1 file was not found? ").arg(FileName) + CrLf
               + CrLf
               + QCoreApplication::translate("frmVerseofDay",
                                             "Create a text file named %1 using NotePad with 1 verse per line. "
                                             "Then place it in the same directory as the application. ")
                     .arg(FileName);
    return FeatureDisabledMessage(*list.Problem, FileName);
}

// Puts an engine's InTextReference setting back when it goes out of scope.
class InTextReferenceKept {
public:
    // The value is captured here, so the object must be made before the setting is changed; made
    // later, it would put back the changed value.
    explicit InTextReferenceKept(clsBible& bible) : m_bible(bible), m_value(bible.InTextReference()) {}
    // Running in the destructor covers exceptions that the caller's catch does not handle, as well
    // as the normal way out.
    ~InTextReferenceKept() { m_bible.SetInTextReference(m_value); }
    InTextReferenceKept(const InTextReferenceKept&) = delete;
    InTextReferenceKept& operator=(const InTextReferenceKept&) = delete;

private:
    clsBible& m_bible;
    bool m_value;
};

} // namespace

frmVerseofDay::frmVerseofDay(const WindowContext& context, PassageHost& host, clsBible& bible, QString versesPath)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_bible(bible),
      m_versesPath(std::move(versesPath))
{
    setWindowTitle(tr("Verse of the Day"));
    // Must come before Form_Load, which styles the verse box and sets the check box.
    BuildControls();
    Form_Load();
}

frmVerseofDay::~frmVerseofDay() = default;

frmVerseofDay* frmVerseofDay::Open(const WindowContext& context, PassageHost& host, clsBible& bible,
                                   const QString& versesPath, QPointer<frmVerseofDay>& slot, Opening how)
{
    // Tested before the window is requested, so a start-up with the setting off neither builds a
    // window nor reads the verse list.
    if (how == Opening::Startup && !WindowIni::Read(context.Ini, WindowIni::ShowVerseOfDay))
        return nullptr; // a missing key reads -1: shown
    frmVerseofDay* instance = &SingleWindow(slot, [&] { return new frmVerseofDay(context, host, bible, versesPath); });
    if (how == Opening::Startup) {
        instance->chkLoadVerseAtStartup->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly to get the setting
        // written.
        instance->chkLoadVerseAtStartup_Click();
    }
    instance->show();
    instance->raise();
    return instance;
}

// ---- controls -------------------------------------------------------------------

void frmVerseofDay::BuildControls()
{
    // A twip is 1/1440 inch, so at 96 dots per inch this is 440 x 240 pixels (15 twips to a
    // pixel).
    resize(TwipsToPixels(6600, this), TwipsToPixels(3600, this));

    Label1 = new QLabel(tr("Verse of the day:"), this);
    txtVerse = new QPlainTextEdit(this);
    txtVerse->setReadOnly(true);
    Label1->setBuddy(txtVerse);
    txtVerse->setToolTip(tr("Double-click to read the verse in the main window"));
    // Mouse events of a scrolling text box go to its viewport, so a filter on the box itself would
    // miss the double-click.
    txtVerse->viewport()->installEventFilter(this);
    txtVerse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chkLoadVerseAtStartup = new QCheckBox(tr("&Show verse of the day at startup"), this);
    cmdNextverse = new QPushButton(tr("&Next Verse"), this);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    const int gap = TwipsToPixels(120, this);
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(TwipsToPixels(60, this));
    layout->addWidget(Label1);
    layout->addWidget(txtVerse, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(gap);
    row->addWidget(chkLoadVerseAtStartup);
    row->addStretch(1);
    row->addWidget(cmdNextverse);
    row->addWidget(cmdOK);
    layout->addLayout(row);

    connect(cmdNextverse, &QPushButton::clicked, this, &frmVerseofDay::cmdNextverse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmVerseofDay::cmdOK_Click);
    // clicks of the user only: setting the box from code writes nothing
    connect(chkLoadVerseAtStartup, &QCheckBox::clicked, this, &frmVerseofDay::chkLoadVerseAtStartup_Click);
}

void frmVerseofDay::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cmdOK->click(); // the cancel button
        return;
    // The window is a plain QWidget, and Qt acts on a default button only inside a QDialog, so
    // Enter has to be handled here.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // the default button, unless another button has the focus
        (focusWidget() == cmdNextverse ? cmdNextverse : cmdOK)->click();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

bool frmVerseofDay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtVerse->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        txtVerse_DblClick();
        // Returning true ends the event here, so the text box does not also select the word under
        // the pointer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- load and close ------------------------------------------------------------------

void frmVerseofDay::Form_Load()
{
    ApplyStyleToControl(txtVerse, m_context.Settings.Display.Passage);

    if (const QWidget* owner = m_host.OwnerWidget())
        PlaceOverOwner(*this, *owner);

    // the box shows the stored setting (a missing key reads -1: on); only a
    // click writes it
    chkLoadVerseAtStartup->setChecked(WindowIni::Read(m_context.Ini, WindowIni::ShowVerseOfDay));

    m_current = 1;
    // Seeded before LoadVerses, which already draws the first verse when the read succeeds.
    m_draw = VerseDraw::FromClock();
    if (!LoadVerses(m_versesPath))
        txtVerse->setPlainText(NotReadText(m_verses));
}

void frmVerseofDay::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    event->accept();
    // Deletion waits for the event loop, so a handler that called close(), such as cmdOK_Click,
    // can still return into a live object.
    deleteLater();
}

// ---- verses ---------------------------------------------------------------------

bool frmVerseofDay::LoadVerses(const QString& path)
{
    // Clearing first means an empty path leaves neither old verses nor an old Problem behind.
    m_verses = VerseList();
    if (path.isEmpty())
        return false;
    m_verses = VerseList::Read(path);
    if (m_verses.Problem)
        return false;
    PickRandomVerse();
    return true;
}

void frmVerseofDay::PickRandomVerse()
{
    m_current = m_draw.Index(static_cast<int>(m_verses.Verses.size()));
    DisplayCurrentverse();
}

void frmVerseofDay::DisplayCurrentverse()
{
    // Leaves the box and m_shownReference untouched. With 3 entries, indexes 1 to 3 pass and read
    // positions 0 to 2.
    if (m_verses.Verses.isEmpty() || m_current < 1 || m_current > m_verses.Verses.size())
        return;
    const QString& entry = m_verses.Verses.at(m_current - 1);
    clsBible& bible = m_bible;
    QString text;
    QString reference;
    {
        // no chapter heading lines in the verse; the setting is back for the
        // other windows whatever happens
        const InTextReferenceKept kept(bible);
        bible.SetInTextReference(false);
        try {
            text = bible.Passagebystandard(entry);
        } catch (const RuntimeError& error) {
            m_context.Messages.Show(this, EngineErrorMessage(error), MsgBox::Icon::Critical);
            text.clear();
        }
        // an entry that gives no text shows as written, never as the
        // reference of the verse shown before
        reference = text.isEmpty() ? entry : bible.Standard();
        // Left empty when there is no text, which is what makes txtVerse_DblClick do nothing for
        // such an entry.
        m_shownReference = text.isEmpty() ? QString() : reference;
    }
    // the added words in italics, as the passage shows them
    txtVerse->setPlainText(reference + CrLf);
    // A new cursor starts at position 0; without the move to the end the verse would land in front
    // of its reference. Read-only stops the user's typing, not edits through a cursor.
    QTextCursor cursor(txtVerse->document());
    cursor.movePosition(QTextCursor::End);
    InsertPassageText(cursor, text);
}

// ---- handlers -------------------------------------------------------------------

void frmVerseofDay::cmdNextverse_Click()
{
    PickRandomVerse();
}

void frmVerseofDay::cmdOK_Click()
{
    close();
}

void frmVerseofDay::txtVerse_DblClick()
{
    if (!m_shownReference.isEmpty())
        m_host.ShowReference(m_shownReference);
}

void frmVerseofDay::chkLoadVerseAtStartup_Click()
{
    // Also called from Open at start-up, so it stores the state the box has now rather than
    // relying on a click.
    WindowIni::Write(m_context.Ini, WindowIni::ShowVerseOfDay, chkLoadVerseAtStartup->isChecked());
}
