// The quick search of the main window's bottom strip, and the opening of the
// advanced search window.
#include "app/Program.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"
#include "search/HitSpans.h"
#include "search/QuickSearch.h"
#include "search/gui/PictureBox.h"
#include "search/gui/clsProgressBar.h"
#include "search/gui/frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include <new>

namespace {

// Restores the pointer and hides the progress box however the search ends.
class BusyGuard {
public:
    BusyGuard(QWidget* progress, bool& running) : m_progress(progress), m_running(running)
    {
        m_running = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyGuard()
    {
        QApplication::restoreOverrideCursor();
        if (m_progress)
            m_progress->hide();
        m_running = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    QPointer<QWidget> m_progress;
    bool& m_running;
};

} // namespace

void frmMain::cmdSearch_Click()
{
    // A second search while one runs would interleave with it in the same
    // boxes: it is refused.
    if (m_quickSearchRunning) {
        m_program.Messages().Show(this, SearchRunningMessage(), MsgBox::Icon::Critical);
        return;
    }
    const QString typed = txtQuery->text();
    if (TrimSpaces(typed).isEmpty())
        return;
    if (!ShowPassageTab())
        return;

    Program& program = m_program;
    // The engine knows the book files of one translation; a switch of
    // translation gives a new one.
    const QList<SearchBook> books = SearchBooks(program.Bible(), program.Translation().TestamentFolders);
    if (!m_quickSearch || m_quickSearch->Books() != books)
        m_quickSearch = std::make_unique<QuickSearchEngine>(books);

    BusyGuard busy(picProgress, m_quickSearchRunning);
    lblTitle->setText(QString());
    txtQuery->setFocus();
    ShowPlainText(QString());
    if (!m_progress)
        m_progress = std::make_unique<clsProgressBar>(program.Messages(), this);
    m_progress->SetProgresscontrol(picProgress);
    m_progress->SetMax(static_cast<int>(books.size()));
    picProgress->show();

    SearchHooks hooks;
    hooks.WholeWord = [this] { return chkWordSearch->isChecked(); };
    hooks.Progress = [this](int book, const QString& name) {
        lblTitle->setText(QuickSearchProgressTitle(name));
        m_progress->SetValue(book);
        QCoreApplication::processEvents();
        return !m_closing;
    };
    QuickSearchResult result;
    // Out of memory for the results: said, and the count found so far.
    auto tooManyToList = [&] {
        program.Messages().Show(this, QStringLiteral(
                                          "There were too many results to List!!!  Try to modify your search query"));
        lblTitle->setText(QString::number(result.MatchCount) + QStringLiteral("+ matches were found"));
    };
    try {
        result = m_quickSearch->Search(typed, program.Translation().MaxSearchResults, hooks);
    } catch (const std::bad_alloc&) {
        tooManyToList();
        return;
    }
    if (result.Stopped)
        return;
    if (!result.UnreadableFiles.isEmpty())
        program.Messages().Show(this, UnreadableBooksMessage(result.UnreadableFiles), MsgBox::Icon::Exclamation);
    if (!result.Message.isEmpty())
        program.Messages().Show(this, result.Message, MsgBox::Icon::Critical);
    lblTitle->setText(result.Title);
    try {
        // The results follow one another as plain text.
        ShowPlainText(result.Results.join(QString()));
    } catch (const std::bad_alloc&) {
        tooManyToList();
        return;
    }
    MarkSearchHits(SearchHits::Quick(typed, chkWordSearch->isChecked()));
    rtfPassage->SetSelStart(0);
    rtfPassage->ensureCursorVisible();
}

void frmMain::txtQuery_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    cmdSearch_Click();
}

void frmMain::txtQuery_GotFocus()
{
    // After the focus change has settled, so that a mouse click does not
    // undo the selection at once.
    QTimer::singleShot(0, txtQuery, [box = QPointer<QLineEdit>(txtQuery)] {
        if (box)
            box->setSelection(0, static_cast<int>(box->text().size()));
    });
}

void frmMain::QuickSearch(const QString& query)
{
    txtQuery->setText(query);
    cmdSearch_Click();
}

void frmMain::Command1_Click()
{
    mnuToolsSearch_Click();
}

void frmMain::mnuToolsSearch_Click()
{
    // A window closed during its search goes away once the search returns:
    // a fresh one opens meanwhile.
    frmSearch& search = m_program.SearchWindow();
    search.show();
    search.raise();
    search.activateWindow();
}

frmSearch* frmMain::SearchWindow() const
{
    return m_program.SearchWindowIfOpen();
}
