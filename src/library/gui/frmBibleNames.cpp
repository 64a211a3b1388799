/*
 * Shows a list of names beside a text box for the definition of the one searched for. The window
 * loads itself when built; closing it saves its position, empties the controls and marks it
 * unloaded, and the next show, edit or search loads it again through EnsureLoaded. Typing only
 * moves the selection within the list already loaded, while a search goes back to the names file.
 * A failed read, at load or during a search, turns searching off until the next load.
 */
#include "library/gui/frmBibleNames.h"
#include "library/gui/StudyListPick.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "bible/TextUtil.h"
#include "library/BibleNames.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

QString DesignCaption()
{
    return QCoreApplication::translate("frmBibleNames", "Wendmoor's Bible Names Dictionary");
}
QString Found()
{
    return QCoreApplication::translate("frmBibleNames", "Found!!!");
}
QString NotFound()
{
    return QCoreApplication::translate("frmBibleNames", "Not Found!");
}

} // namespace

// The controls must exist before Form_Load, which styles and fills them. Loading here means that a
// read error can be reported while the window is still hidden.
frmBibleNames::frmBibleNames(const WindowContext& context, PassageHost& host, QString namesPath)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_namesPath(std::move(namesPath))
{
    BuildControls();
    Form_Load();
}

frmBibleNames::~frmBibleNames() = default;

// ---- controls -------------------------------------------------------------------

void frmBibleNames::BuildControls()
{
    setWindowTitle(DesignCaption());

    Label1 = new QLabel(tr("Enter &Name"), this);
    txtWord = new QLineEdit(this);
    QFont wordFont(QStringLiteral("Verdana"));
    wordFont.setPointSizeF(8.25);
    txtWord->setFont(wordFont);
    txtWord->setToolTip(tr("Enter a name to search for and hit enter"));
    Label1->setBuddy(txtWord);
    cmdFind = new QPushButton(tr("Find"), this);
    // the window's default button: Enter presses it (keyPressEvent)
    cmdFind->setDefault(true);
    lblStatus = new QLabel(this);
    lstNames = new QListWidget(this);
    lstNames->setToolTip(tr("Double click a name to see meaning"));
    lstNames->setSelectionMode(QAbstractItemView::SingleSelection);
    txtDefinition = new QPlainTextEdit(this);
    txtDefinition->setToolTip(tr("Result of search"));
    txtDefinition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDefinition->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(Label1);
    findRow->addWidget(txtWord, 1);
    findRow->addWidget(cmdFind);
    auto* results = new QHBoxLayout;
    results->addWidget(lstNames, 2);
    results->addWidget(txtDefinition, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(lblStatus);
    layout->addLayout(results, 1);

    resize(TwipsToPixels(8400, this), TwipsToPixels(5400, this));

    connect(txtWord, &QLineEdit::textChanged, this, &frmBibleNames::txtWord_Change);
    connect(cmdFind, &QPushButton::clicked, this, &frmBibleNames::cmdFind_Click);
    connect(lstNames, &QListWidget::itemDoubleClicked, this, &frmBibleNames::lstNames_DblClick);
}

void frmBibleNames::ResetControls()
{
    setWindowTitle(DesignCaption());
    {
        // closeEvent has already cleared m_loaded, so without the blocker clearing the text would
        // run txtWord_Change, whose EnsureLoaded would load the window again in the middle of
        // closing.
        const QSignalBlocker blocker(txtWord);
        txtWord->clear();
    }
    lblStatus->clear();
    lstNames->clear();
    txtDefinition->clear();
}

QString frmBibleNames::NamesFile() const
{
    return m_namesPath;
}

// While this window is hidden, as during the load in the constructor, the main window owns the
// message instead.
QWidget* frmBibleNames::MessageOwner()
{
    return isVisible() ? this : m_host.OwnerWidget();
}

// The flag keeps cmdFind_Click from reading the file again; the next Form_Load clears it. The list
// is emptied before the message is shown, so no names stand behind it.
void frmBibleNames::DisableFeature(const FileProblem& problem)
{
    m_disabled = true;
    lstNames->clear();
    m_context.Messages.Show(MessageOwner(), FeatureDisabledMessage(problem), MsgBox::Icon::Critical,
                            MsgBox::Buttons::Ok);
}

// ---- load and unload ------------------------------------------------------------------

void frmBibleNames::Form_Load()
{
    // Set before the file is read, so that a failed load counts as loaded too: EnsureLoaded then
    // doesn't repeat the read and its message at every key typed.
    m_loaded = true;
    m_disabled = false;
    m_placed = false;
    // Lets a search that is waiting in processEvents notice that the window was loaded anew
    // meanwhile.
    ++m_loads;
    ApplyStyleToControl(txtDefinition, m_context.Settings.Display.Passage);
    ApplyStyleToControl(lstNames, m_context.Settings.Display.Navigation);

    const QWidget* ownerWindow = m_host.OwnerWidget();
    if (ownerWindow != nullptr) {
        // where a window with no remembered place opens: over the main window
        PlaceOverOwner(*this, *ownerWindow);
    }

    // On a problem the return skips PlaceWindow as well, so the window stays where PlaceOverOwner
    // put it.
    const BibleNamesList list = ReadBibleNames(NamesFile());
    if (list.Problem) {
        DisableFeature(*list.Problem);
        return;
    }
    if (list.HasTitle) {
        setWindowTitle(list.Title);
        setProperty("dataTitle", true); // the title the file gives
    }
    FillList(lstNames, list.Keys);

    PlaceWindow(*this, m_context, WindowIni::BibleNamesSection, m_host.OwnerWidget());
}

void frmBibleNames::EnsureLoaded()
{
    if (!m_loaded)
        Form_Load();
}

void frmBibleNames::Form_Unload()
{
    SaveWindowPosition(*this, m_context, WindowIni::BibleNamesSection);
}

// The position is saved once per load, as m_loaded guards the block. The flag has to be cleared
// here, or the next show would find the window loaded and leave the emptied controls empty.
void frmBibleNames::closeEvent(QCloseEvent* event)
{
    if (m_loaded) {
        Form_Unload();
        m_loaded = false;
        m_disabled = false;
        ResetControls();
    }
    event->accept();
}

void frmBibleNames::showEvent(QShowEvent* event)
{
    // A window that was closed is filled again here, before it appears. That load also clears
    // m_placed, so the position check below runs once after each load, not at every show.
    EnsureLoaded();
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // the window's frame is known now: keep the whole of it on a screen
    const QRect frame = frameGeometry();
    const QRect placed = MoveOntoScreen(frame);
    // Only the corner is compared and moved; the size stays as it is.
    if (placed.topLeft() != frame.topLeft())
        move(placed.topLeft());
}

void frmBibleNames::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button, Find, unless another button has the
    // focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button != cmdFind)
            button->click();
        else
            cmdFind->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmBibleNames::mouseReleaseEvent(QMouseEvent* event)
{
    // a release that reaches the window from one of its controls (a label
    // passes its clicks on) is no click on the background
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr
        && rect().contains(event->position().toPoint())) {
        event->accept();
        Form_Click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- handlers -------------------------------------------------------------------

void frmBibleNames::Form_Click()
{
    m_context.Messages.Show(this, tr("There are %1 names in the database").arg(lstNames->count()), MsgBox::Icon::None,
                            MsgBox::Buttons::Ok);
}

// Matches against the names in the list, without reading the file. When nothing matches, the
// current row stays where it was. The definition is not touched: that takes a search.
void frmBibleNames::txtWord_Change()
{
    EnsureLoaded();
    QStringList names;
    names.reserve(lstNames->count());
    for (int i = 0; i < lstNames->count(); ++i)
        names.append(lstNames->item(i)->text());
    const int match = IncrementalNameMatch(names, txtWord->text());
    if (match >= 0)
        lstNames->setCurrentRow(match);
}

void frmBibleNames::lstNames_DblClick()
{
    QListWidgetItem* item = lstNames->currentItem();
    // Changing the text runs txtWord_Change, which may move the current row, so the name is taken
    // from the item first. With no current item the field is emptied and the search still runs.
    txtWord->setText(item != nullptr ? item->text() : QString());
    cmdFind_Click();
}

void frmBibleNames::cmdFind_Click()
{
    EnsureLoaded();
    txtDefinition->clear();
    // Copied before events are processed, so the search uses the word as it stood when Find was
    // pressed.
    const QString typed = txtWord->text();
    if (!m_disabled) {
        lblStatus->setText(tr("Searching..."));
        // processEvents lets the status text be painted, but it can also run a close, a reload or
        // another Find. If this search is number 5 and a second one starts inside the call,
        // m_finds becomes 6; the second runs to its end, and this one sees 5 against 6 and returns
        // without overwriting its result. The QPointer is tested first because no member may be
        // read once the window is gone.
        const int load = m_loads;
        const int find = ++m_finds;
        const QPointer<frmBibleNames> self(this);
        QCoreApplication::processEvents();
        // closed, reloaded or searched again meanwhile: that one counts
        if (self.isNull() || !m_loaded || load != m_loads || find != m_finds)
            return;
        const BibleNameLookup lookup = FindBibleName(NamesFile(), typed);
        if (lookup.Problem) {
            DisableFeature(*lookup.Problem);
        } else if (lookup.Found) {
            txtDefinition->setPlainText(lookup.Definition());
            lblStatus->setText(Found());
        }
    }
    // The label itself carries the outcome. A miss or a failed read leaves "Searching..." in it,
    // and a disabled window skips the lookup altogether; either way it ends as not found. Setting
    // "Searching..." beforehand also keeps an earlier "Found!!!" from passing for this result.
    if (lblStatus->text() != Found())
        lblStatus->setText(NotFound());
    // With the whole word selected, the next name typed replaces it.
    txtWord->setSelection(0, static_cast<int>(txtWord->text().size()));
}
