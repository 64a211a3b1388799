#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

// Runs a piece of work once, when the first painting of an object (a widget,
// or any widget when the application is watched) has been done: the
// start-up puts on screen first what the user came for, and does what is not
// needed for it (the windows' icon, for one) right after.
class AfterFirstPaint : public QObject {
public:
    // `then` runs from the event loop after the first paint event that
    // `watched` sees; never when `watched` goes first.
    static void Watch(QObject* watched, std::function<void()> then);
    // The same after the first painting of any widget of `window` (whichever
    // of its tabs or panes shows).
    static void WatchWindow(QWidget* window, std::function<void()> then);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstPaint(QObject* owner, QObject* watched, QWidget* window, std::function<void()> then);

    QObject* m_owner;   // the work goes with it
    QObject* m_watched; // where the filter is installed
    QWidget* m_window;  // the window whose widgets count; null: `m_watched`
    std::function<void()> m_then;
};
