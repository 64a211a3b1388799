// Every list window loads in time linear in its file. Counted, never timed:
// each change notification of a list's model may make its views (and
// assistive technology behind them) go over the whole list, so the count is
// the rows the list holds at each of them.
// A list filled one entry at a time (an insertion, then its data set, for
// every entry) comes to about n * n / 2 rows for n entries; a list filled in
// one insertion comes to n.
#include "app/Program.h"

#include "ListWindows.h"
#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QListWidget>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The rows counted while it lives. It follows every list widget that gets
// an event (a new list gets several before it is filled: its font, its
// placing) and, from then on, counts for each notification of its model the
// rows the model holds then.
class RowsNotified : public QObject {
public:
    RowsNotified() { QCoreApplication::instance()->installEventFilter(this); }
    qint64 Rows() const { return m_rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* list = qobject_cast<QListWidget*>(watched);
        // (a list gets events while it is made, before it has its model)
        if (list != nullptr && list->model() != nullptr && !m_followed.contains(list)) {
            m_followed.insert(list);
            QAbstractItemModel* model = list->model();
            const auto count = [this, model] { m_rows += model->rowCount(); };
            connect(model, &QAbstractItemModel::rowsInserted, this, count);
            connect(model, &QAbstractItemModel::rowsRemoved, this, count);
            connect(model, &QAbstractItemModel::dataChanged, this, count);
            connect(model, &QAbstractItemModel::layoutChanged, this, count);
            connect(model, &QAbstractItemModel::modelReset, this, count);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSet<const QListWidget*> m_followed;
    qint64 m_rows = 0;
};

class ListWindowsLoad : public ::testing::TestWithParam<ListWindow> {
protected:
    // The rows notified while the window opens over a file of `entries`.
    qint64 RowsToOpen(int entries)
    {
        const ListWindow& window = GetParam();
        TempFolder dir;
        dir.Write(window.File, window.Bytes(entries, [](int i) { return "Entry " + QByteArray::number(i); }));
        Program program(dir.Path());
        program.SetAutomaticDialogs(true);
        RecordingPassageHost host;
        qint64 rows = 0;
        {
            const RowsNotified counter;
            const std::unique_ptr<QWidget> opened(window.Open(program, host, dir.Path(window.File)));
            opened->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(window.List(opened.get())->count(), entries);
            rows = counter.Rows();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return rows;
    }
};

TEST_P(ListWindowsLoad, TenTimesTheEntriesCostAboutTenTimesAsMuch)
{
    constexpr int Small = 300;
    const qint64 small = RowsToOpen(Small);
    const qint64 large = RowsToOpen(10 * Small);
    EXPECT_GE(small, Small); // the counter sees the list filled
    EXPECT_LE(large, 12 * small) << "opening " << Small << " entries notified " << small << " rows, " << 10 * Small
                                 << " entries " << large;
}

INSTANTIATE_TEST_SUITE_P(EveryListWindow, ListWindowsLoad, ::testing::ValuesIn(ListWindows()));

} // namespace
