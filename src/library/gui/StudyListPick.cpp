#include "library/gui/StudyListPick.h"

#include <QEvent>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// Notes the current row of a list as each mouse press on it begins, before
// the press can move it.
class RowAtPress : public QObject {
public:
    RowAtPress(QListWidget* list) : QObject(list), m_list(list) { list->viewport()->installEventFilter(this); }
    int Row = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            Row = m_list->currentRow();
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
};

} // namespace

void ConnectListPick(QListWidget* list, QObject* context, std::function<void()> handler)
{
    auto* press = new RowAtPress(list);
    QObject::connect(list, &QListWidget::currentRowChanged, context, [handler](int row) {
        if (row >= 0)
            handler();
    });
    QObject::connect(list, &QListWidget::itemClicked, context,
                     [list, press, handler = std::move(handler)](QListWidgetItem* item) {
                         // a click that moved the current entry has run the handler already
                         if (item != nullptr && list->row(item) == press->Row) {
                             press->Row = -1;
                             handler();
                         }
                     });
}

int ListWidthShort(const QListWidget* list, int limit)
{
    const int needed =
        list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    return std::clamp(needed - list->width(), 0, std::max(0, limit));
}
