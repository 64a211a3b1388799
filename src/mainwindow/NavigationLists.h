#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class TwipLayout;
class clsBible;
struct OpenTranslation;

// The testament box and the book and chapter lists at the left of the main
// window: what they list, which selections run their handlers (once per
// move, however it is made, and again for a click or Enter on the selected
// entry), the program's own quiet selections, and the chapter last shown from
// the list, which the list goes back to when the user stays with unsaved
// notes.
class NavigationLists : public QObject {
    Q_OBJECT
public:
    // What the lists need of their window.
    struct Frame {
        // The passage tab to the front (false: the user stays with unsaved
        // notes, and the chapter list goes back to the chapter shown).
        std::function<bool()> ShowPassageTab;
        // Shows a chapter of a book (named as the book list names it) with
        // its title; false (the failure reported) when it cannot be read.
        std::function<bool(const QString& book, int chapter)> ShowChapter;
    };

    // Builds the three controls in `client` (the window's client area),
    // placed through the window's `layout`. The books are those of `bible`,
    // counted by `translation` (both as they are when a list is filled).
    NavigationLists(QWidget* client, TwipLayout& layout, const clsBible& bible, const OpenTranslation& translation,
                    Frame frame);

    QComboBox* cmbTestaments = nullptr;
    QListWidget* lstBooks = nullptr;
    QListWidget* lstChapters = nullptr;

    // The handlers run for every selection of an entry, however it is made (a
    // click, the arrow keys, Home/End, typing its first letters), and again
    // when the selected entry is clicked or Enter is pressed on it. The
    // program's own selections are made quietly and run them directly.
    // The books of the chosen testament, none chosen.
    void cmbTestaments_Click();
    // The chapters of the chosen book, none chosen.
    void lstBooks_Click();
    // The chosen chapter on the passage tab.
    void lstChapters_Click();

    // The first chapter of the first book of the first testament, shown.
    void ShowFirstChapter();
    // The books of `testament` (0, 1) listed and book `bookNumber` (counted
    // through the whole Bible) chosen among them with its chapters listed;
    // no book is chosen when it is not of that testament.
    void ListBook(int testament, int bookNumber);

    // The width in pixels the book list needs to show the widest book name of
    // the open translation whole, beside its frame and its scroll bar.
    int BookListWidthNeeded() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // 0 for the book list, 1 for the chapter list.
    size_t Index(const QListWidget* list) const { return list == lstBooks ? 0 : 1; }
    // Selects `row` of a list (none for -1) without running its handler.
    void SelectQuietly(QListWidget* list, int row);
    // A selection of the user moved in a list: its handler runs once the
    // moved entry is both current and selected.
    void ListSelectionMoved(QListWidget* list);
    // A click or Enter on an entry: the handler runs again when the entry was
    // already the selected one (a move has run it already).
    void ListEntryChosen(QListWidget* list, QListWidgetItem* item);
    // Up or Down in a list whose current entry is only a focus mark (nothing
    // selected): selects that entry. True when the key was taken.
    bool SelectsTheFocusMark(QListWidget& list, const QKeyEvent& key);
    void RunHandler(const QListWidget* list);

    const clsBible& m_bible;
    const OpenTranslation& m_translation;
    Frame m_frame;
    // Per list (books, chapters): the row current when the last key or mouse
    // press reached it.
    std::array<int, 2> m_rowAtPress{-1, -1};
    // Per list: the row whose selection last ran its handler or was made
    // quietly (a move is seen once, though Qt tells it twice).
    std::array<int, 2> m_movedRow{-1, -1};
    // The chapter list's row of the chapter last shown from it (-1: none of
    // its entries), where the list goes back to when a move is refused.
    int m_shownChapterRow = -1;
};
