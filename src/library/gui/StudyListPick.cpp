#include "library/gui/StudyListPick.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QListWidget>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// What a list's picks need to know between its signals: the entry that was
// current and selected when the last mouse press began (-1: none), and the
// entry whose pick ran last (-1: none since the list was emptied).
class PickState : public QObject {
public:
    explicit PickState(QListWidget* list) : QObject(list), m_list(list) { list->viewport()->installEventFilter(this); }
    int ChosenAtPress = -1;
    int Picked = -1;

    // The row of the current entry when it is also selected; -1 when the
    // current entry is only the focus mark (the focus entering a list makes
    // its first entry current without selecting it) or there is none.
    int ChosenRow() const
    {
        const QListWidgetItem* item = m_list->currentItem();
        return item != nullptr && item->isSelected() ? m_list->currentRow() : -1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            ChosenAtPress = ChosenRow();
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
};

} // namespace

void ConnectListPick(QListWidget* list, QObject* context, const std::function<void()>& handler)
{
    auto* state = new PickState(list);
    // A move that selects another entry (a key, a click, code): once, when
    // the entry is both current and selected, whichever signal comes last.
    const auto moved = [state, handler] {
        const int row = state->ChosenRow();
        if (row < 0 || row == state->Picked)
            return;
        state->Picked = row;
        handler();
    };
    QObject::connect(list, &QListWidget::currentRowChanged, context, [state, moved](int row) {
        if (row < 0)
            state->Picked = -1; // emptied
        moved();
    });
    QObject::connect(list, &QListWidget::itemSelectionChanged, context, moved);
    // Emptied or refilled (also with the list's own signals blocked): the
    // next selection is a pick, whatever its row.
    const auto forget = [state] { state->Picked = -1; };
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, context, forget);
    QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, context, forget);
    // The chosen entry picked again: clicked, or Enter on it.
    QObject::connect(list, &QListWidget::itemClicked, context, [list, state, handler](QListWidgetItem* item) {
        if (item != nullptr && list->row(item) == state->ChosenAtPress) {
            state->ChosenAtPress = -1;
            handler();
        }
    });
    QObject::connect(list, &QListWidget::itemActivated, context, [list, state, handler](QListWidgetItem* item) {
        // (a double click activates too: its clicks have run the pick)
        if (QGuiApplication::mouseButtons() != Qt::NoButton || item == nullptr || !item->isSelected())
            return;
        if (list->row(item) == state->Picked)
            handler(); // (a move has run it otherwise)
    });
}

int ListWidthShort(const QListWidget* list, int limit)
{
    // Laying out an entry costs microseconds, too much for a million of
    // them: in a longer list only the MeasuredEntries entries with the most
    // characters are laid out.
    constexpr int MeasuredEntries = 512;
    const int count = list->count();
    int widest = 0;
    auto measure = [&](int row) {
        widest = std::max(widest, list->sizeHintForIndex(list->model()->index(row, 0)).width());
    };
    if (count <= MeasuredEntries) {
        for (int row = 0; row < count; ++row)
            measure(row);
    } else {
        QList<qsizetype> lengths(count);
        for (int row = 0; row < count; ++row)
            lengths[row] = list->item(row)->text().size();
        QList<qsizetype> sorted = lengths;
        std::nth_element(sorted.begin(), sorted.end() - MeasuredEntries, sorted.end());
        const qsizetype shortest = *(sorted.end() - MeasuredEntries);
        int budget = MeasuredEntries;
        for (int row = 0; row < count; ++row) {
            if (lengths.at(row) > shortest) {
                measure(row);
                --budget;
            }
        }
        for (int row = 0; row < count && budget > 0; ++row) {
            if (lengths.at(row) == shortest) {
                measure(row);
                --budget;
            }
        }
    }
    const int needed = widest + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    return std::clamp(needed - list->width(), 0, std::max(0, limit));
}

void FillList(QListWidget* list, const QStringList& texts)
{
    list->clear();
    list->setUniformItemSizes(texts.size() > UniformListEntries);
    list->addItems(texts);
}
