// Every list window loads in time linear in its file. Counted, never timed:
// each change notification of a list's model may make its views (and
// assistive technology behind them) go over the whole list, so the count is
// the rows the list holds at each of them.
// A list filled one entry at a time (an insertion, then its data set, for
// every entry) comes to about n * n / 2 rows for n entries; a list filled in
// one insertion comes to n.
#include "app/Program.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmParables.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmStrongLexicon.h"
#include "library/gui/frmTopics.h"

#include "RecordingPassageHost.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QListWidget>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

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

struct ListWindow {
    const char* File;
    bool Title; // the file's first line is its title
    QByteArray (*Line)(int);
    std::function<QWidget*(Program&, PassageHost&, const QString&)> Open;
    std::function<int(QWidget*)> Count;
};

std::ostream& operator<<(std::ostream& out, const ListWindow& window)
{
    return out << window.File;
}

QByteArray Name(int i)
{
    return "Entry " + QByteArray::number(i);
}

const ListWindow Windows[] = {
    {"stories.dat", true, [](int i) { return Name(i) + "|Gen 1:1"; },
     [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
         return new frmStories(p.Context(), h, p.Bible(), path);
     },
     [](QWidget* w) { return static_cast<frmStories*>(w)->lstStories->count(); }},
    {"topics.dat", true, [](int i) { return Name(i) + "|Gen 1:27"; },
     [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
         return new frmTopics(p.Context(), h, p.Bible(), path);
     },
     [](QWidget* w) { return static_cast<frmTopics*>(w)->lstTopics->count(); }},
    {"parables.dat", true, [](int i) { return Name(i) + "|13:1-23|4:1-20|8:4-15|"; },
     [](Program& p, PassageHost& h, const QString&) -> QWidget* {
         auto* window = new frmParables(p.Context(), h, p.Bible(), p.Path(QString()));
         window->display(QStringLiteral("parables.dat"));
         return window;
     },
     [](QWidget* w) { return static_cast<frmParables*>(w)->lstParables->count(); }},
    {"prophecy.dat", true, [](int i) { return Name(i) + "|Isa 7:14|Matt 1:22-23"; },
     [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
         return new frmProphecies(p.Context(), h, p.Bible(), path);
     },
     [](QWidget* w) { return static_cast<frmProphecies*>(w)->lstProphecies->count(); }},
    {"names.dat", true, [](int i) { return Name(i) + "|a meaning"; },
     [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
         return new frmBibleNames(p.Context(), h, path);
     },
     [](QWidget* w) { return static_cast<frmBibleNames*>(w)->lstNames->count(); }},
    {"Dictionary.dat", true, [](int i) { return Name(i) + "|a definition|Gen 1:1"; },
     [](Program& p, PassageHost& h, const QString& path) -> QWidget* {
         return new frmDictionary(p.Context(), h, path);
     },
     [](QWidget* w) { return static_cast<frmDictionary*>(w)->lstWords->count(); }},
    {"strong/hebrew.idx", false, [](int i) { return Name(i); },
     [](Program& p, PassageHost& h, const QString&) -> QWidget* {
         return new frmStrongLexicon(p.Context(), h, p.Path(QString()));
     },
     [](QWidget* w) { return static_cast<frmStrongLexicon*>(w)->lstHebrewWords->count(); }},
};

class ListWindowsLoad : public ::testing::TestWithParam<ListWindow> {
protected:
    // The rows notified while the window opens over a file of `entries`.
    qint64 RowsToOpen(int entries)
    {
        const ListWindow& window = GetParam();
        TempFolder dir;
        QByteArray bytes = window.Title ? "A List\r\n" : "";
        for (int i = 0; i < entries; ++i)
            bytes += window.Line(i) + "\r\n";
        dir.Write(window.File, bytes);
        Program program(dir.Path());
        program.SetAutomaticDialogs(true);
        RecordingPassageHost host;
        qint64 rows = 0;
        {
            const RowsNotified counter;
            const std::unique_ptr<QWidget> opened(window.Open(program, host, dir.Path(window.File)));
            opened->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(window.Count(opened.get()), entries);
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

INSTANTIATE_TEST_SUITE_P(EveryListWindow, ListWindowsLoad, ::testing::ValuesIn(Windows));

} // namespace
