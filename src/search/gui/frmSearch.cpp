#include "search/gui/frmSearch.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/gui/Twips.h"
#include "search/AdvancedSearch.h"
#include "search/BookSelection.h"
#include "search/gui/PictureBox.h"
#include "search/gui/clsProgressBar.h"
#include "settings/TranslationCatalog.h"
#include "settings/WindowIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A book of lstBooks, whose tick is its selection: one state, however it is
// changed. Clicking the name or the box, Space, or the testament boxes
// select or unselect it; the box drawn beside the name shows the selection,
// and checkState() reads it, so the search, processcheckedbooks and the
// "books" setting all see what the user sees. The item is not user-checkable,
// so that a click on the box toggles the selection once and only once.
class BookItem : public QListWidgetItem {
public:
    BookItem(const QString& name, QListWidget* list) : QListWidgetItem(name, list)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    QVariant data(int role) const override
    {
        if (role == Qt::CheckStateRole)
            return static_cast<int>(isSelected() ? Qt::Checked : Qt::Unchecked);
        return QListWidgetItem::data(role);
    }
    void setData(int role, const QVariant& value) override
    {
        if (role == Qt::CheckStateRole)
            setSelected(value.toInt() == Qt::Checked);
        else
            QListWidgetItem::setData(role, value);
    }
};

} // namespace

frmSearch::frmSearch(const WindowContext& context, PassageHost& host, clsBible& bible,
                     const OpenTranslation& translation)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_bible(bible),
      m_translation(translation)
{
    setWindowTitle(tr("Search"));
    BuildControls();
    Form_Load();
}

frmSearch::~frmSearch() = default;

// ---- controls -------------------------------------------------------------------

void frmSearch::BuildControls()
{
    // The margins and gaps of the design's close layout (4 pixels at 96 dpi).
    const int gap = TwipsToPixels(60, this);
    // The query and its options on the left, the results on the right, the
    // books to search below them across the window.
    Frame2 = new QGroupBox(this);
    Label2 = new QLabel(tr("&Search for:"), Frame2);
    txtQuery = new QLineEdit(Frame2);
    txtQuery->setToolTip(tr("Enter word(s) to search for"));
    Label2->setBuddy(txtQuery);

    Frame3 = new QGroupBox(tr("Search method"), Frame2);
    optExact = new QRadioButton(tr("E&xact phrase"), Frame3);
    optExact->setToolTip(tr("This will search for the phrase exactly as you typed it"));
    optAnyWord = new QRadioButton(tr("An&y Word"), Frame3);
    optAnyWord->setToolTip(tr("this will search for any of the words you typed"));
    optAllWords = new QRadioButton(tr("&All Words"), Frame3);
    optAllWords->setToolTip(tr("This will find all the verses containing the words you entered"));
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    m_modes->addButton(optExact);
    m_modes->addButton(optAnyWord);
    m_modes->addButton(optAllWords);
    optAllWords->setChecked(true);
    auto* modes = new QGridLayout(Frame3);
    modes->setContentsMargins(gap, gap, gap, gap);
    modes->setVerticalSpacing(gap);
    modes->addWidget(optExact, 0, 0);
    modes->addWidget(optAnyWord, 0, 1);
    modes->addWidget(optAllWords, 1, 0);

    cmdSearch = new QPushButton(tr("Search"), Frame2);
    cmdSearch->setDefault(true);
    chkWordSearch = new QCheckBox(tr("&Word Search"), Frame2);
    chkWordSearch->setChecked(true);
    picProgress = new PictureBox(Frame2);
    picProgress->setFixedHeight(TwipsToPixels(225, this));

    auto* query = new QVBoxLayout(Frame2);
    query->setContentsMargins(gap, gap, gap, gap);
    query->setSpacing(gap);
    query->addWidget(Label2);
    query->addWidget(txtQuery);
    query->addWidget(Frame3);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdSearch);
    commands->addWidget(chkWordSearch, 1);
    query->addLayout(commands);
    query->addStretch(1);
    query->addWidget(picProgress);

    Frame1 = new QGroupBox(tr("Results"), this);
    lstResults = new QListWidget(Frame1);
    lstResults->setToolTip(tr("This shows the list of verses containing your search criteria"));
    cmdShowVerse = new QPushButton(tr("Show Verse"), Frame1);
    cmdShowVerse->setToolTip(tr("Click here to show the verse in the mail bible window"));
    cmdShowAll = new QPushButton(tr("Show All"), Frame1);
    cmdShowAll->setToolTip(tr("Click here to show all the verses in the main bible window"));
    lbltitle = new QLabel(Frame1);
    lbltitle->setWordWrap(true);
    lbltitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1 = new PictureBox(Frame1);
    Picture1->setFixedHeight(TwipsToPixels(225, this));

    // The column beside the list: as wide as the design draws it or as its
    // buttons need, the summary wrapped to it and tall enough for the longest
    // one a search writes.
    const int column =
        std::max({TwipsToPixels(1215, this), cmdShowVerse->sizeHint().width(), cmdShowAll->sizeHint().width()});
    for (QWidget* control : std::initializer_list<QWidget*>{cmdShowVerse, cmdShowAll, lbltitle, Picture1})
        control->setFixedWidth(column);
    lbltitle->setText(TooManyPhraseCaption(32767));
    lbltitle->setMinimumHeight(lbltitle->heightForWidth(column));
    lbltitle->clear();
    auto* results = new QGridLayout(Frame1);
    results->setContentsMargins(gap, gap, gap, gap);
    results->setSpacing(gap);
    results->addWidget(lstResults, 0, 0, 5, 1);
    results->addWidget(cmdShowVerse, 0, 1);
    results->addWidget(cmdShowAll, 1, 1);
    results->setRowStretch(2, 1);
    results->addWidget(lbltitle, 3, 1);
    results->addWidget(Picture1, 4, 1);
    results->setColumnStretch(0, 1);

    Label1 = new QLabel(tr("Choose &Books to search:"), this);
    lstBooks = new QListWidget(this);
    lstBooks->setToolTip(tr("Click here to choose a book to search"));
    // A click (or Space) ticks or unticks one book and leaves the others as
    // they are; the arrow keys only move the focus.
    lstBooks->setSelectionMode(QAbstractItemView::MultiSelection);
    // the books in columns, top to bottom, scrolled sideways
    lstBooks->setFlow(QListView::TopToBottom);
    lstBooks->setWrapping(true);
    lstBooks->setResizeMode(QListView::Adjust);
    // always shown: the books past the columns in view are there
    lstBooks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // never lower than the design draws it (FitBookColumns counts the rows
    // at this height)
    lstBooks->setMinimumHeight(TwipsToPixels(2430, this));
    Label1->setBuddy(lstBooks);
    chkOldTestament = new QCheckBox(tr("&Old Testament"), this);
    chkOldTestament->setToolTip(tr("Check this to check all the old testament books"));
    chkNewTestament = new QCheckBox(tr("&New Testament"), this);
    chkNewTestament->setToolTip(tr("Check here to check all the New Testament books"));

    auto* window = new QGridLayout(this);
    window->setContentsMargins(gap, gap, gap, gap);
    window->setSpacing(gap);
    window->addWidget(Frame2, 0, 0);
    window->addWidget(Frame1, 0, 1);
    window->addWidget(Label1, 1, 0, 1, 2);
    window->addWidget(lstBooks, 2, 0, 1, 2);
    auto* testaments = new QHBoxLayout;
    testaments->addWidget(chkOldTestament);
    testaments->addWidget(chkNewTestament);
    testaments->addStretch(1);
    window->addLayout(testaments, 3, 0, 1, 2);
    // the query's frame is never narrower than the design draws it; a
    // larger window gives the results and the books the room
    window->setColumnMinimumWidth(0, TwipsToPixels(3375, this));
    window->setColumnStretch(1, 1);
    window->setRowStretch(0, 1);
    window->setRowStretch(2, 1);

    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::cmdSearch_Click);
    connect(chkOldTestament, &QCheckBox::clicked, this, &frmSearch::chkOldTestament_Click);
    connect(chkNewTestament, &QCheckBox::clicked, this, &frmSearch::chkNewTestament_Click);
    connect(cmdShowVerse, &QPushButton::clicked, this, &frmSearch::cmdShowVerse_Click);
    connect(lstResults, &QListWidget::itemDoubleClicked, this, &frmSearch::lstResults_DblClick);
    connect(cmdShowAll, &QPushButton::clicked, this, &frmSearch::cmdShowAll_Click);
}

// ---- load and unload ------------------------------------------------------------------

void frmSearch::Form_Load()
{
    ApplyStyleToControl(lstResults, m_context.Settings.Display.Passage);
    ApplyStyleToControl(lstBooks, m_context.Settings.Display.Navigation);

    clsBible& bible = m_bible;
    lstBooks->clear();
    for (int k = 1; k <= m_translation.BooksCount; ++k)
        new BookItem(bible.Book(k), lstBooks);
    FitResultsWidth();
    FitBookColumns();
    FitWindowSize();

    m_searchBar = std::make_unique<clsProgressBar>(m_context.Messages, this);
    m_searchBar->SetProgresscontrol(picProgress);
    m_searchBar->SetMin(0);
    m_searchBar->SetMax(m_translation.BooksCount);
    m_displayBar = std::make_unique<clsProgressBar>(m_context.Messages, this);
    m_displayBar->SetProgresscontrol(Picture1);
    m_displayBar->SetMin(0);

    m_searchRunning = false;

    clsIni& ini = m_context.Ini;
    PlaceWindow(*this, m_context, WindowIni::SearchSection, m_host.OwnerWidget());

    processcheckedbooks(WindowIni::Read(ini, WindowIni::SearchBooks));
}

// The books fill columns top to bottom, each as wide as its widest name.
// The results list shows a long reference whole ("1Thessalonians 3:13" in
// the passage font), and five whole columns of books (the Old Testament's at
// the list's lowest height) are seen without scrolling: the lists are never
// narrower than that, and the window grows to hold them.
void frmSearch::FitResultsWidth()
{
    QString longest = QStringLiteral("1Corinthians 13:13");
    for (int k = 1; k <= m_translation.BooksCount; ++k) {
        const QString book =
            m_bible.Book(k).trimmed() + QLatin1Char(' ') + QString::number(m_bible.Chapters(k)) + QStringLiteral(":88");
        if (lstResults->fontMetrics().horizontalAdvance(book) > lstResults->fontMetrics().horizontalAdvance(longest))
            longest = book;
    }
    const int needed = lstResults->fontMetrics().horizontalAdvance(longest) + 2 * lstResults->frameWidth()
                       + lstResults->verticalScrollBar()->sizeHint().width() + 8;
    lstResults->setMinimumWidth(std::max(needed, TwipsToPixels(2295, this)));
}

void frmSearch::FitBookColumns()
{
    constexpr int Columns = 5;
    const int count = lstBooks->count();
    if (count == 0)
        return;
    const int frame = lstBooks->frameWidth();
    const int scrollBar = lstBooks->horizontalScrollBar()->sizeHint().height();
    const int rowHeight = std::max(1, lstBooks->sizeHintForRow(0));
    const int rows = std::max(1, (lstBooks->minimumHeight() - 2 * frame - scrollBar) / rowHeight);
    int needed = 2 * frame + 2 * lstBooks->spacing();
    for (int column = 0; column < Columns && column * rows < count; ++column) {
        int widest = 0;
        for (int i = column * rows; i < std::min(count, (column + 1) * rows); ++i)
            widest = std::max(widest, lstBooks->sizeHintForIndex(lstBooks->model()->index(i, 0)).width());
        needed += widest + lstBooks->spacing();
    }
    lstBooks->setMinimumWidth(needed);
}

// The design's size, or larger where the controls need it.
void frmSearch::FitWindowSize()
{
    // (measured as the window will be drawn: polished by its style)
    ensurePolished();
    layout()->activate();
    resize(QSize(TwipsToPixels(7050, this), TwipsToPixels(5640, this)).expandedTo(minimumSizeHint()));
}

void frmSearch::Form_Unload()
{
    clsIni& ini = m_context.Ini;
    SaveWindowPosition(*this, m_context, WindowIni::SearchSection);
    QList<bool> ticks;
    for (int i = 0; i < lstBooks->count(); ++i)
        ticks.append(lstBooks->item(i)->checkState() == Qt::Checked);
    WindowIni::Write(ini, WindowIni::SearchBooks, BooksSettingFromTicks(ticks));
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        m_closing = true;
        Form_Unload();
    }
    event->accept();
    // A search or Show All inside its yield ends there; the window is
    // deleted once it has returned.
    if (m_yielding == 0)
        deleteLater();
}

void frmSearch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // the frame is known now: keep the whole window on the screen
    KeepOnScreen(*this);
}

void frmSearch::LeaveYieldingHandler()
{
    --m_yielding;
    if (m_yielding == 0 && m_closing)
        deleteLater();
}

void frmSearch::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button, Search, unless another button has
    // the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button != cmdSearch) {
            button->click();
        } else {
            cmdSearch->click();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- ticking books ------------------------------------------------------------------

void frmSearch::processcheckedbooks(const QString& books)
{
    QList<bool> ticks;
    for (int i = 0; i < lstBooks->count(); ++i)
        ticks.append(lstBooks->item(i)->checkState() == Qt::Checked);
    ApplyBooksSetting(books, ticks);
    for (int i = 0; i < lstBooks->count(); ++i)
        lstBooks->item(i)->setCheckState(ticks.at(i) ? Qt::Checked : Qt::Unchecked);
}

void frmSearch::TickRange(int first, int last, bool ticked)
{
    for (int i = std::max(first, 0); i <= last && i < lstBooks->count(); ++i)
        lstBooks->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    // no current item, the ticks untouched (setCurrentItem would change the
    // selection, which is the ticks)
    lstBooks->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void frmSearch::chkOldTestament_Click()
{
    TickRange(0, m_translation.OldTestamentCount - 1, chkOldTestament->isChecked());
}

void frmSearch::chkNewTestament_Click()
{
    TickRange(m_translation.OldTestamentCount, m_translation.BooksCount - 1, chkNewTestament->isChecked());
}

// ---- the search ---------------------------------------------------------------------

void frmSearch::cmdSearch_Click()
{
    MsgBox& messages = m_context.Messages;
    if (m_searchRunning) {
        messages.Show(this, SearchRunningMessage(), MsgBox::Icon::Critical, MsgBox::Buttons::Ok);
        return;
    }
    const QString query = txtQuery->text();
    if (TrimSpaces(query).isEmpty())
        return;
    lstResults->clear();
    m_searchRunning = true;
    lbltitle->setText(QString());
    m_queryWords = SearchQueryWords(query);

    const SearchMode selected = optExact->isChecked()      ? SearchMode::ExactPhrase
                                : optAllWords->isChecked() ? SearchMode::AllWords
                                                           : SearchMode::AnyWord;
    m_hits = SearchHits::Advanced(query, selected, chkWordSearch->isChecked());
    const int limit = m_translation.MaxSearchResults;
    AdvancedSearchEngine engine(SearchBooks(m_bible, m_translation.TestamentFolders));

    // The hooks read the window while it lives; the window is not deleted
    // while this handler runs unless its owner goes away, which `alive` sees.
    QPointer<frmSearch> alive(this);
    const bool& ending = m_context.Ending;
    SearchHooks hooks;
    hooks.WholeWord = [this] { return chkWordSearch->isChecked(); };
    hooks.BookTicked = [this](int book) {
        const QListWidgetItem* item = lstBooks->item(book - 1);
        return item != nullptr && item->checkState() == Qt::Checked;
    };
    hooks.Progress = [this, alive, &ending](int book, const QString&) {
        m_searchBar->SetValue(book);
        QCoreApplication::processEvents();
        return !alive.isNull() && !m_closing && !ending;
    };
    hooks.ResultFound = [this](const QString& reference) { lstResults->addItem(reference); };

    EnterYieldingHandler();
    const AdvancedSearchResult result = engine.Search(query, selected, limit, hooks);
    if (alive.isNull())
        return; // the owner went away with the window during the search
    m_searchRunning = false;

    if (!result.Stopped) {
        if (!result.Message.isEmpty())
            messages.Show(this, result.Message, MsgBox::Icon::Critical, MsgBox::Buttons::Ok);
        // the list holds what the search found (the word routines past the
        // limit list nothing)
        QStringList listed;
        for (int i = 0; i < lstResults->count(); ++i)
            listed.append(lstResults->item(i)->text());
        if (listed != result.References) {
            lstResults->clear();
            lstResults->addItems(result.References);
        }
        lbltitle->setText(result.Caption);
        if (!result.TooMany)
            m_searchBar->SetValue(0);
        if (!result.UnreadableFiles.isEmpty()) {
            messages.Show(this, UnreadableBooksMessage(result.UnreadableFiles), MsgBox::Icon::Exclamation,
                          MsgBox::Buttons::Ok);
        }
    }
    LeaveYieldingHandler();
}

// ---- showing results ----------------------------------------------------------------

bool frmSearch::ResultPassage(const QString& reference, QString& text)
{
    try {
        text = m_bible.Passagebystandard(reference);
    } catch (const RuntimeError& error) {
        m_context.Messages.Show(this, EngineErrorMessage(error), MsgBox::Icon::Critical);
        return false;
    }
    const qsizetype at = text.indexOf(QStringLiteral(" \r\n"));
    if (at >= 0)
        text.replace(at, 3, QStringLiteral(":"));
    text += CrLf;
    return true;
}

void frmSearch::cmdShowVerse_Click()
{
    const QListWidgetItem* item = lstResults->currentItem();
    if (item == nullptr)
        return;
    QString text;
    if (!ResultPassage(item->text(), text))
        return;
    // titled with the verse shown, not left with what was shown before
    // as the main window shows a passage (added words in italics), naming
    // the reference, which the windows that follow the passage show too
    if (m_host.ShowTitledPassage(m_bible.Standard(), text, QStringList{item->text()}))
        m_host.MarkSearchHits(m_hits);
}

void frmSearch::lstResults_DblClick()
{
    cmdShowVerse_Click();
}

void frmSearch::cmdShowAll_Click()
{
    // the results as listed now; a search started meanwhile does not change
    // what this run shows
    QStringList references;
    for (int i = 0; i < lstResults->count(); ++i)
        references.append(lstResults->item(i)->text());
    const SearchHits hits = m_hits;
    if (references.isEmpty())
        return;
    const int count = static_cast<int>(references.size());
    const QString title = tr("Search results for \"%1\" (%2 matches)").arg(txtQuery->text()).arg(count);
    if (!m_host.ShowTitledText(title, QString()))
        return;
    m_displayBar->SetMin(0);
    m_displayBar->SetMax(count - 1);

    QPointer<frmSearch> alive(this);
    EnterYieldingHandler();
    for (int i = 0; i < count; ++i) {
        m_displayBar->SetValue(i);
        QString text;
        if (!ResultPassage(references.at(i), text))
            break;
        m_host.AppendPassage(text);
        QCoreApplication::processEvents();
        if (alive.isNull())
            return; // the owner went away with the window
        if (m_closing || m_context.Ending)
            break;
    }
    m_host.MarkSearchHits(hits);
    m_displayBar->SetValue(m_displayBar->Min());
    LeaveYieldingHandler();
}
