/*
 * An event filter that waits for one paint event, then posts its work to the event loop and
 * deletes itself. The filter is a child of the owner and the timer has the owner as its context,
 * so neither the wait nor the queued work outlives it.
 */
#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

void AfterFirstPaint::Watch(QObject* watched, std::function<void()> then)
{
    watched->installEventFilter(new AfterFirstPaint(watched, watched, nullptr, std::move(then)));
}

void AfterFirstPaint::WatchWindow(QWidget* window, std::function<void()> then)
{
    QCoreApplication::instance()->installEventFilter(
        new AfterFirstPaint(window, QCoreApplication::instance(), window, std::move(then)));
}

AfterFirstPaint::AfterFirstPaint(QObject* owner, QObject* watched, QWidget* window, std::function<void()> then)
    : QObject(owner), m_owner(owner), m_watched(watched), m_window(window), m_then(std::move(then))
{}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_then
        && (m_window == nullptr || (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window))) {
        // Another paint may come before deleteLater takes effect; the emptied m_then keeps the
        // work from being queued twice.
        m_watched->removeEventFilter(this);
        // Once this painting (and the rest of the window's) is done.
        QTimer::singleShot(0, m_owner, std::exchange(m_then, nullptr));
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
