#pragma once

#include <QObject>

#include <functional>

class QEvent;

// Runs a piece of work once, when the first painting of an object (a widget,
// or any widget when the application is watched) has been done: the
// start-up puts on screen first what the user came for, and does what is not
// needed for it (the windows' icon, for one) right after.
class AfterFirstPaint : public QObject {
public:
    // `then` runs from the event loop after the first paint event that
    // `watched` sees; never when `watched` goes first.
    static void Watch(QObject* watched, std::function<void()> then);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstPaint(QObject* watched, std::function<void()> then);

    QObject* m_watched;
    std::function<void()> m_then;
};
