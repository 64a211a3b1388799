#include "mainwindow/NavigationLists.h"

#include "bible/clsBible.h"
#include "platform/gui/TwipLayout.h"
#include "settings/TranslationCatalog.h"

#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>
#include <utility>

NavigationLists::NavigationLists(QWidget* client, TwipLayout& layout, const clsBible& bible,
                                 const OpenTranslation& translation, Frame frame)
    : m_bible(bible), m_translation(translation), m_frame(std::move(frame))
{
    cmbTestaments = new QComboBox(client);
    cmbTestaments->setToolTip(tr("Select Testament"));
    layout.Place(cmbTestaments, 0, 0, 2595, 315);
    lstBooks = new QListWidget(client);
    lstBooks->setToolTip(tr("Select Book"));
    layout.Place(lstBooks, 0, 330, 1605, 4740);
    lstChapters = new QListWidget(client);
    lstChapters->setToolTip(tr("Select Chapter"));
    layout.Place(lstChapters, 1650, 330, 945, 4740);

    connect(cmbTestaments, qOverload<int>(&QComboBox::activated), this, [this] { cmbTestaments_Click(); });
    for (QListWidget* list : {lstBooks, lstChapters}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // A move of the selection: a key moves the current entry after
        // selecting it, a mouse press selects it after making it current.
        connect(list, &QListWidget::currentRowChanged, this, [this, list] { ListSelectionMoved(list); });
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { ListSelectionMoved(list); });
        connect(list, &QListWidget::itemClicked, this,
                [this, list](QListWidgetItem* item) { ListEntryChosen(list, item); });
        connect(list, &QListWidget::itemActivated, this,
                [this, list](QListWidgetItem* item) { ListEntryChosen(list, item); });
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
}

bool NavigationLists::eventFilter(QObject* watched, QEvent* event)
{
    if (event == nullptr)
        return false; // Qt sends none; said so that the analyzer knows it
    for (QListWidget* list : {lstBooks, lstChapters}) {
        const bool key = watched == list && event->type() == QEvent::KeyPress;
        if (key && SelectsTheFocusMark(*list, static_cast<const QKeyEvent&>(*event)))
            return true;
        const bool mouse =
            watched == list->viewport()
            && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick);
        if (key || mouse)
            m_rowAtPress[Index(list)] = list->currentRow();
    }
    return QObject::eventFilter(watched, event);
}

bool NavigationLists::SelectsTheFocusMark(QListWidget& list, const QKeyEvent& key)
{
    // The focus entering a list with nothing chosen makes its first entry
    // current without selecting it: the first Up or Down selects that entry
    // (Qt would move on to the next one, and the user's first step would
    // skip the first chapter).
    if (key.key() != Qt::Key_Down && key.key() != Qt::Key_Up)
        return false;
    QListWidgetItem* current = list.currentItem();
    if (current == nullptr || !list.selectedItems().isEmpty())
        return false;
    current->setSelected(true); // (the handler runs as for any selection)
    return true;
}

void NavigationLists::RunHandler(const QListWidget* list)
{
    if (list == lstBooks)
        lstBooks_Click();
    else
        lstChapters_Click();
}

void NavigationLists::SelectQuietly(QListWidget* list, int row)
{
    const QSignalBlocker quiet(list);
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
    m_movedRow[Index(list)] = list->currentRow();
}

void NavigationLists::ListSelectionMoved(QListWidget* list)
{
    const QListWidgetItem* current = list->currentItem();
    if (current == nullptr || !current->isSelected())
        return; // halfway through a move, a focus mark only, or nothing chosen
    int& moved = m_movedRow[Index(list)];
    if (list->currentRow() == moved)
        return; // this move has been seen
    moved = list->currentRow();
    RunHandler(list);
}

void NavigationLists::ListEntryChosen(QListWidget* list, QListWidgetItem* item)
{
    int& rowAtPress = m_rowAtPress[Index(list)];
    if (item == nullptr || list->row(item) != rowAtPress || !item->isSelected())
        return;      // the press moved the selection, and that ran the handler
    rowAtPress = -1; // once per press (a click can activate as well)
    RunHandler(list);
}

void NavigationLists::cmbTestaments_Click()
{
    const int t = cmbTestaments->currentIndex();
    {
        const QSignalBlocker quietBooks(lstBooks);
        const QSignalBlocker quietChapters(lstChapters);
        lstBooks->clear();
        lstChapters->clear();
    }
    m_movedRow = {-1, -1};
    m_shownChapterRow = -1;
    if (t < 0)
        return;
    const int m = m_translation.OldTestamentCount;
    const int n = m_translation.NewTestamentCount;
    for (int i = t * m + 1; i <= m + t * n; ++i)
        lstBooks->addItem(m_bible.Book(i).trimmed());
}

void NavigationLists::lstBooks_Click()
{
    {
        const QSignalBlocker quiet(lstChapters);
        lstChapters->clear();
    }
    m_movedRow[1] = -1;
    m_shownChapterRow = -1;
    const int k = lstBooks->currentRow();
    if (k < 0)
        return;
    const int t = std::max(0, cmbTestaments->currentIndex());
    const int chapters = m_bible.Chapters(std::abs(t * m_translation.OldTestamentCount + 1 + k));
    for (int c = 1; c <= chapters; ++c)
        lstChapters->addItem(QString::number(c));
}

void NavigationLists::lstChapters_Click()
{
    if (!m_frame.ShowPassageTab()) {
        // The user stays with unsaved notes: the list goes back to the
        // chapter shown once the move that led here is over.
        QMetaObject::invokeMethod(
            this, [this] { SelectQuietly(lstChapters, m_shownChapterRow); }, Qt::QueuedConnection);
        return;
    }
    if (lstBooks->currentItem() == nullptr || lstChapters->currentItem() == nullptr)
        return;
    if (m_frame.ShowChapter(lstBooks->currentItem()->text(), lstChapters->currentItem()->text().toInt()))
        m_shownChapterRow = lstChapters->currentRow();
}

void NavigationLists::ShowFirstChapter()
{
    if (cmbTestaments->count() > 0) {
        cmbTestaments->setCurrentIndex(0);
        cmbTestaments_Click();
    }
    if (lstBooks->count() > 0) {
        SelectQuietly(lstBooks, 0);
        lstBooks_Click();
    }
    if (lstChapters->count() > 0) {
        SelectQuietly(lstChapters, 0);
        lstChapters_Click();
    }
}

void NavigationLists::ListBook(int testament, int bookNumber)
{
    cmbTestaments->setCurrentIndex(testament);
    cmbTestaments_Click();
    const int row = bookNumber - testament * m_translation.OldTestamentCount - 1;
    if (row >= 0 && row < lstBooks->count()) {
        SelectQuietly(lstBooks, row);
        lstBooks_Click();
    }
}

int NavigationLists::BookListWidthNeeded() const
{
    // The widest name of every book, from the font's advance of each letter
    // (each letter measured once: laying out all the names would shape
    // every one; kerning only narrows a name), the longest laid out as well;
    // and what an entry needs beside its text (the style's margins), the
    // same for every entry, measured on the first one listed.
    const QFontMetrics metrics(lstBooks->font());
    QHash<QChar, int> advances;
    int widest = 0;
    QString longest;
    for (int book = 1; book <= m_translation.BooksCount; ++book) {
        const QString name = m_bible.Book(book).trimmed();
        int width = 0;
        for (const QChar letter : name) {
            auto known = advances.constFind(letter);
            if (known == advances.constEnd())
                known = advances.insert(letter, metrics.horizontalAdvance(letter));
            width += *known;
        }
        if (width > widest) {
            widest = width;
            longest = name;
        }
    }
    widest = std::max(widest, metrics.horizontalAdvance(longest));
    int margins = 0;
    if (lstBooks->count() > 0)
        margins = lstBooks->sizeHintForIndex(lstBooks->model()->index(0, 0)).width()
                  - metrics.horizontalAdvance(lstBooks->item(0)->text());
    return widest + margins + 2 * lstBooks->frameWidth() + lstBooks->verticalScrollBar()->sizeHint().width();
}
