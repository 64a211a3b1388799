/*
 * Fills a word list from a dictionary file and looks single words up in it. Construction builds
 * the controls, reads the headwords and places the window, so the list and m_headwords are in step
 * before the caller shows it. Typing moves the list selection, while Find reads the file anew and
 * fills the definition and the references. A read problem at either point ends in Disable, after
 * which Find only clears the results. Find lets events run halfway through, so it checks
 * afterwards whether the window was closed or destroyed meanwhile.
 */
#include "library/gui/frmDictionary.h"
#include "library/gui/StudyListPick.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "library/DictionaryFile.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

QString DesignCaption()
{
    return QCoreApplication::translate("frmDictionary", "Dictionary");
}
QString Searching()
{
    return QCoreApplication::translate("frmDictionary", "Searching...");
}
// cmdFind_Click compares the status label with this text to tell a hit from a miss, so the label
// and the test must both take it from here.
QString Found()
{
    return QCoreApplication::translate("frmDictionary", "Found!!!");
}
QString NotFound()
{
    return QCoreApplication::translate("frmDictionary", "Not Found");
}

} // namespace

// The host is kept by reference and its widget becomes the parent, so the host has to outlive this
// window.
frmDictionary::frmDictionary(const WindowContext& context, PassageHost& host, QString dictionaryPath)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_path(std::move(dictionaryPath))
{
    // Set before Form_Load, which replaces it when the file brings a title of its own; otherwise
    // this caption stays.
    setWindowTitle(DesignCaption());
    BuildControls();
    Form_Load();
}

frmDictionary::~frmDictionary() = default;

// ---- controls -------------------------------------------------------------------

void frmDictionary::BuildControls()
{
    Label1 = new QLabel(tr("Enter &Word"), this);
    txtWord = new QLineEdit(this);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    txtWord->setFont(verdana);
    txtWord->setToolTip(tr("Enter a word to search for and hit <enter>"));
    Label1->setBuddy(txtWord);
    cmdFind = new QPushButton(tr("Find"), this);
    cmdFind->setDefault(true);
    lblStatus = new QLabel(this);
    lstWords = new QListWidget(this);
    lstWords->setToolTip(tr("Double Click a word to see its data"));
    txtDefinition = new QPlainTextEdit(this);
    txtDefinition->setReadOnly(true);
    txtDefinition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDefinition->setToolTip(tr("Result of search"));
    lstReferences = new QListWidget(this);
    lstReferences->setToolTip(tr("References where word is found"));

    auto* grid = new QGridLayout(this);
    auto* wordRow = new QHBoxLayout;
    wordRow->addWidget(Label1);
    wordRow->addWidget(txtWord, 1);
    wordRow->addWidget(cmdFind);
    grid->addLayout(wordRow, 0, 0, 1, 2);
    grid->addWidget(lblStatus, 1, 0, 1, 2);
    grid->addWidget(lstWords, 2, 0, 2, 1);
    grid->addWidget(txtDefinition, 2, 1);
    grid->addWidget(lstReferences, 3, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(2, 3);
    grid->setRowStretch(3, 2);
    resize(640, 440);

    // The focus and key events of the box go to the box itself, not to this window, so eventFilter
    // has to be installed to see them.
    txtWord->installEventFilter(this);
    connect(txtWord, &QLineEdit::textChanged, this, &frmDictionary::txtWord_Change);
    connect(cmdFind, &QPushButton::clicked, this, &frmDictionary::cmdFind_Click);
    connect(lstWords, &QListWidget::itemDoubleClicked, this, &frmDictionary::lstWords_DblClick);
    connect(lstReferences, &QListWidget::itemDoubleClicked, this, &frmDictionary::lstReferences_DblClick);
}

// ---- load and unload ------------------------------------------------------------------

void frmDictionary::Form_Load()
{
    ApplyStyleToControl(txtDefinition, m_context.Settings.Display.Passage);
    ApplyStyleToControl(lstReferences, m_context.Settings.Display.Passage);
    ApplyStyleToControl(lstWords, m_context.Settings.Display.Navigation);

    const DictionaryWords words = ReadDictionaryWords(m_path);
    if (words.Problem) {
        // The window is still under construction and not shown yet, so the message box belongs to
        // the host's window; a failure during Find uses this window instead.
        Disable(*words.Problem, m_host.OwnerWidget());
    } else {
        if (words.HasTitle && !words.Title.isEmpty()) {
            setWindowTitle(words.Title);
            setProperty("dataTitle", true); // the title the file gives
        }
        // txtWord_Change uses an index into m_headwords as a row of lstWords, so both must keep
        // the same entries in the same order.
        m_headwords = words.Keys;
        FillList(lstWords, m_headwords);
    }

    PlaceWindow(*this, m_context, WindowIni::DictionarySection, m_host.OwnerWidget());
}

void frmDictionary::Form_Unload()
{
    SaveWindowPosition(*this, m_context, WindowIni::DictionarySection);
}

void frmDictionary::closeEvent(QCloseEvent* event)
{
    // Deletion is deferred, so a second close event can still arrive; the flag keeps the position
    // from being saved twice and also tells a Find that is waiting in processEvents to stop.
    if (!m_closing) {
        m_closing = true;
        Form_Unload();
    }
    event->accept();
    // Not deleted at once, because the close may come from an event handled inside cmdFind_Click,
    // whose frame still uses this object.
    deleteLater();
}

void frmDictionary::Disable(const FileProblem& problem, QWidget* owner)
{
    // Everything is emptied before the message box opens, so no stale results stand behind it.
    // Nothing sets m_usable back to true, which makes this state final for the window.
    m_usable = false;
    m_headwords.clear();
    lstWords->clear();
    txtDefinition->clear();
    lstReferences->clear();
    lblStatus->clear();
    m_context.Messages.Show(owner, FeatureDisabledMessage(problem), MsgBox::Icon::Critical);
}

// ---- the background -----------------------------------------------------------------

void frmDictionary::mouseReleaseEvent(QMouseEvent* event)
{
    // A release over a label can be passed up to the window, hence the childAt test; the rect test
    // drops a press that was dragged outside before the button was let go.
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr
        && rect().contains(event->position().toPoint())) {
        Form_Click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void frmDictionary::Form_Click()
{
    m_context.Messages.Show(this, tr("There are %1 words in the database").arg(lstWords->count()));
}

// ---- the word box ---------------------------------------------------------------------

bool frmDictionary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtWord) {
        if (event->type() == QEvent::FocusIn) {
            txtWord_GotFocus();
            // a click places the caret after the focus came: select again then
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, txtWord, [this] { txtWord_GotFocus(); });
        } else if (event->type() == QEvent::KeyPress) {
            txtWord_KeyDown(static_cast<QKeyEvent*>(event)->key());
        }
    }
    return QWidget::eventFilter(watched, event); // the key goes on to the box
}

void frmDictionary::txtWord_Change()
{
    // Also runs when lstWords_DblClick sets the text. The upper bound matters after Disable: with
    // an empty list even a match of 0 is out of range (0 >= 0).
    const int match = IncrementalWordMatch(m_headwords, txtWord->text());
    if (match < 0 || match >= lstWords->count())
        return; // the selection stays
    lstWords->setCurrentRow(match);
    lstWords->scrollToItem(lstWords->item(match), QAbstractItemView::PositionAtCenter);
}

void frmDictionary::txtWord_GotFocus()
{
    txtWord->setSelection(0, static_cast<int>(txtWord->text().size()));
}

void frmDictionary::txtWord_KeyDown(int key)
{
    // With no selection the row is -1: Up does nothing, and Down selects row 0 if there is one. In
    // an empty list -1 < -1 is false, so the row stays. In a list of 5, Down stops at row 4.
    const int row = lstWords->currentRow();
    if (key == Qt::Key_Up) {
        if (row > 0)
            lstWords->setCurrentRow(row - 1);
    } else if (key == Qt::Key_Down) {
        if (row < lstWords->count() - 1)
            lstWords->setCurrentRow(row + 1);
    }
}

// A plain QWidget does not press a default button on Enter as QDialog does, so it is done here.
// The line edit passes Enter on after handling it, which is how a search starts from the word box.
void frmDictionary::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button, Find, unless another button has the
    // focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button == nullptr || button == cmdFind) {
            cmdFind_Click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// ---- the lists ------------------------------------------------------------------------

void frmDictionary::lstWords_DblClick()
{
    const QListWidgetItem* item = lstWords->currentItem();
    if (item == nullptr)
        return;
    // Setting the text first matters, since cmdFind_Click takes its word from the box and not from
    // the list.
    txtWord->setText(item->text());
    cmdFind_Click();
}

void frmDictionary::lstReferences_DblClick()
{
    const QListWidgetItem* item = lstReferences->currentItem();
    if (item == nullptr || item->text().isEmpty())
        return; // an entry without references lists one empty line: nothing to show
    m_host.ShowReference(item->text());
}

// ---- find -----------------------------------------------------------------------------

void frmDictionary::cmdFind_Click()
{
    if (m_finding)
        return; // a second press while the first one waits for the repaint
    // Old results go before the m_usable test, so they never stay beside a new search.
    txtDefinition->clear();
    lstReferences->clear();
    if (!m_usable)
        return;
    // Taken before events run, so keys handled during the repaint do not change which word is
    // looked up.
    const QString typed = txtWord->text();
    m_finding = true;
    lblStatus->setText(Searching());
    // The processEvents call may handle a close or the end of the owner. The guarded pointer is
    // tested before any member is touched; m_closing then covers a window that is closed but not
    // deleted yet.
    const QPointer<frmDictionary> alive(this);
    QCoreApplication::processEvents(); // the label repaints
    if (alive.isNull())
        return;
    m_finding = false;
    if (m_closing)
        return;

    const DictionaryLookup lookup = FindDictionaryWord(m_path, typed);
    if (lookup.Problem) {
        Disable(*lookup.Problem, this);
        return;
    }
    if (lookup.Found) {
        txtDefinition->setPlainText(lookup.Entry.DefinitionText());
        lstReferences->addItems(lookup.Entry.ReferenceList());
        lblStatus->setText(Found());
    }
    // After a hit the label reads Found() already; after a miss it still reads Searching(), which
    // is replaced here.
    if (lblStatus->text() != Found())
        lblStatus->setText(NotFound());
    // With the whole word selected, the next typing replaces it.
    txtWord->setSelection(0, static_cast<int>(txtWord->text().size()));
}
