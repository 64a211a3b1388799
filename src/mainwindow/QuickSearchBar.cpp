/*
 * Runs a keyword search over the open translation and shows the matching verses as plain text in
 * the passage box. Enter in the query box, the Search button and QuickSearch all end in
 * cmdSearch_Click, which does the work in one blocking call. The engine calls back once in a while
 * to report progress, and that callback processes pending events, so clicks and a window close can
 * arrive in the middle of a search. Two flags deal with this: m_running refuses a second search,
 * and m_closing makes the callback tell the engine to stop.
 */
#include "mainwindow/QuickSearchBar.h"

#include "bible/TextUtil.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"
#include "search/HitSpans.h"
#include "search/QuickSearch.h"
#include "search/SearchScan.h"
#include "search/gui/PictureBox.h"
#include "search/gui/clsProgressBar.h"
#include "settings/TranslationCatalog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <new>
#include <utility>

namespace {

// Restores the pointer and hides the progress box however the search ends.
class BusyGuard {
public:
    // The flag is held by reference, so the bar itself sees the change while the guard lives.
    BusyGuard(QWidget* progress, bool& running) : m_progress(progress), m_running(running)
    {
        m_running = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyGuard()
    {
        // Qt keeps override cursors on a stack, so each set in the constructor needs exactly one
        // restore here.
        QApplication::restoreOverrideCursor();
        if (m_progress)
            m_progress->hide();
        m_running = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    // A QPointer turns null if the box is destroyed while a search processes events, and the
    // destructor then skips the hide.
    QPointer<QWidget> m_progress;
    bool& m_running;
};

} // namespace

// The bible and the translation are kept as references and read again at each search, so both must
// outlive the bar. The controls are children of the strip, which deletes them.
QuickSearchBar::QuickSearchBar(QWidget* strip, const clsBible& bible, const OpenTranslation& translation, QLabel* title,
                               RichTextBox* passage, MsgBox& messages, QWidget* owner, Frame frame)
    : m_bible(bible), m_translation(translation), m_title(title), m_passage(passage), m_messages(messages),
      m_owner(owner), m_frame(std::move(frame))
{
    // (The window lays the controls out in its strip.)
    Label1 = new QLabel(tr("&KeyWord:"), strip);
    txtQuery = new QLineEdit(strip);
    txtQuery->setToolTip(tr("Keyword Search"));
    Label1->setBuddy(txtQuery);
    cmdSearch = new QPushButton(tr("&Search"), strip);
    cmdSearch->setToolTip(tr("Start Search"));
    chkWordSearch = new QCheckBox(tr("&Word Search"), strip);
    chkWordSearch->setToolTip(tr("Search for whole words only "));
    Command1 = new QPushButton(tr("Ad&vanced Search"), strip);
    Command1->setToolTip(tr("Opens the Advanced search dialog box"));
    picProgress = new PictureBox(strip);
    picProgress->hide();

    txtQuery->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, &QuickSearchBar::cmdSearch_Click);
    connect(Command1, &QPushButton::clicked, this, &QuickSearchBar::Command1_Click);
}

// Defined here, where clsProgressBar and QuickSearchEngine are complete types: the header only
// declares them, and unique_ptr cannot delete an incomplete type.
QuickSearchBar::~QuickSearchBar() = default;

bool QuickSearchBar::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events are only observed: they go on to the line edit, which still needs them for its
    // caret.
    if (watched == txtQuery && event != nullptr && event->type() == QEvent::FocusIn)
        txtQuery_GotFocus();
    if (watched == txtQuery && event != nullptr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad. Either passes 13 to the
        // handler, which sets it to 0; the filter then returns true and the line edit never sees
        // the key.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = 13;
            txtQuery_KeyPress(keyAscii);
            return keyAscii == 0;
        }
    }
    return QObject::eventFilter(watched, event);
}

void QuickSearchBar::cmdSearch_Click()
{
    // A second search while one runs would interleave with it in the same
    // boxes: it is refused.
    if (m_running) {
        m_messages.Show(m_owner, SearchRunningMessage(), MsgBox::Icon::Critical);
        return;
    }
    // This copy serves the whole search, so text typed into the box meanwhile changes neither the
    // search nor the marking. Trimming is only for the test: a query of spaces leaves the earlier
    // results standing.
    const QString typed = txtQuery->text();
    if (TrimSpaces(typed).isEmpty())
        return;
    if (!m_frame.ShowPassageTab())
        return;

    // The engine knows the book files of one translation; a switch of
    // translation gives a new one.
    const QList<SearchBook> books = SearchBooks(m_bible, m_translation.TestamentFolders);
    // The engine is kept between searches and rebuilt only when the list of books differs.
    if (!m_engine || m_engine->Books() != books)
        m_engine = std::make_unique<QuickSearchEngine>(books);

    // From here each way out, an early return or an exception, goes through the guard's
    // destructor.
    BusyGuard busy(picProgress, m_running);
    m_title->setText(QString());
    txtQuery->setFocus();
    m_frame.ShowResultLines(QString());
    if (!m_progress)
        m_progress = std::make_unique<clsProgressBar>(m_messages, m_owner);
    m_progress->SetProgresscontrol(picProgress);
    m_progress->SetMax(static_cast<int>(books.size()));
    picProgress->show();

    SearchHooks hooks;
    hooks.WholeWord = [this] { return chkWordSearch->isChecked(); };
    hooks.Progress = [this](int book, const QString& name) {
        m_title->setText(QuickSearchProgressTitle(name));
        m_progress->SetValue(book);
        // Lets the window repaint and take input during the search. WindowClosing may be called in
        // here, which is why m_closing is read only afterwards; false asks the engine to stop.
        QCoreApplication::processEvents();
        return !m_closing;
    };
    QuickSearchResult result;
    // Out of memory for the results: said, and the count found so far.
    auto tooManyToList = [&] {
        m_messages.Show(m_owner, tr("There were too many results to List!!!  Try to modify your search query"));
        m_title->setText(tr("%1+ matches were found").arg(result.MatchCount));
    };
    try {
        result = m_engine->Search(typed, m_translation.MaxSearchResults, hooks);
    } catch (const std::bad_alloc&) {
        tooManyToList();
        return;
    }
    // Stopped by the closing window: no message or title is shown any more.
    if (result.Stopped)
        return;
    // Unreadable books do not end the search: they are named, and what the other books gave is
    // still listed.
    if (!result.UnreadableFiles.isEmpty())
        m_messages.Show(m_owner, UnreadableBooksMessage(result.UnreadableFiles), MsgBox::Icon::Exclamation);
    if (!result.Message.isEmpty())
        m_messages.Show(m_owner, result.Message, MsgBox::Icon::Critical);
    m_title->setText(result.Title);
    try {
        // The results follow one another as plain text.
        m_frame.ShowResultLines(result.Results.join(QString()));
    } catch (const std::bad_alloc&) {
        tooManyToList();
        return;
    }
    // Marking comes after the lines are in the box, since it works on the text shown there.
    m_frame.MarkSearchHits(SearchHits::Quick(typed, chkWordSearch->isChecked()));
    m_passage->SetSelStart(0);
    m_passage->ensureCursorVisible();
}

void QuickSearchBar::txtQuery_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    // Zero tells eventFilter that the key is used up.
    keyAscii = 0;
    cmdSearch_Click();
}

void QuickSearchBar::txtQuery_GotFocus()
{
    // After the focus change has settled, so that a mouse click does not
    // undo the selection at once.
    QTimer::singleShot(0, txtQuery, [box = QPointer<QLineEdit>(txtQuery)] {
        if (box)
            box->setSelection(0, static_cast<int>(box->text().size()));
    });
}

void QuickSearchBar::Command1_Click()
{
    m_frame.OpenAdvancedSearch();
}

// The query replaces the text of the box even when a running search makes cmdSearch_Click refuse
// the new one.
void QuickSearchBar::QuickSearch(const QString& query)
{
    txtQuery->setText(query);
    cmdSearch_Click();
}
