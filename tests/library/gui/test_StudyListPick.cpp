// The pick of a study list's entry: what runs the list's handler, and what
// does not (the focus entering the list, which makes its first entry
// current without selecting it).
#include "library/gui/StudyListPick.h"

#include "GuiTestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sends focus, key and click events to a real QListWidget and notes its current row each time the
// handler set by ConnectListPick runs. Every case acts on a fresh list of four entries, and the
// rows noted must equal the expected ones in number and order.
void FocusIn(QListWidget& list)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&list, &in);
}

void Key(QListWidget& list, int key)
{
    // Enter carries the text "\r", as it does from a keyboard; the other keys used here carry
    // none.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(&list, &press);
}

TEST(StudyListPick, OnlyAPickRunsTheHandler)
{
    const struct {
        const char* name;
        std::function<void(QListWidget&)> act;
        // A row that repeats means another run: {0, 1, 1} is the click, Down, then Enter on the
        // row already current.
        QList<int> picks; // the current rows the handler saw
    } cases[] = {
        {"the focus comes in", [](QListWidget& l) { FocusIn(l); }, {}},
        {"a click", [](QListWidget& l) { Click(&l, 2); }, {2}},
        {"a click, then the same entry again", [](QListWidget& l) { Click(&l, 2), Click(&l, 2); }, {2, 2}},
        {"Down after the focus came in", [](QListWidget& l) { FocusIn(l), Key(l, Qt::Key_Down); }, {1}},
        {"Down, then Enter",
         [](QListWidget& l) { Click(&l, 0), Key(l, Qt::Key_Down), Key(l, Qt::Key_Return); },
         {0, 1, 1}},
        {"Enter on the focus mark", [](QListWidget& l) { FocusIn(l), Key(l, Qt::Key_Return); }, {}},
        {"chosen by code", [](QListWidget& l) { l.setCurrentRow(3); }, {3}},
        {"refilled, the same row chosen again",
         [](QListWidget& l) {
             l.setCurrentRow(0);
             // Silences the list's own signals while it is emptied and refilled. They must be back
             // before the last setCurrentRow, whose pick is the second 0.
             QSignalBlocker quiet(&l);
             l.clear();
             l.addItems({"a", "b"});
             quiet.unblock();
             l.setCurrentRow(0);
         },
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QListWidget list;
        list.addItems({"one", "two", "three", "four"});
        list.setSelectionMode(QAbstractItemView::SingleSelection);
        QList<int> picks;
        // Connected once the entries are in, so adding them cannot count as a pick.
        ConnectListPick(&list, &list, [&] { picks.append(list.currentRow()); });
        list.show();
        c.act(list);
        EXPECT_EQ(picks, c.picks);
    }
}

} // namespace
