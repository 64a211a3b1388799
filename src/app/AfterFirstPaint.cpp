#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>

#include <utility>

void AfterFirstPaint::Watch(QObject* watched, std::function<void()> then)
{
    watched->installEventFilter(new AfterFirstPaint(watched, std::move(then)));
}

AfterFirstPaint::AfterFirstPaint(QObject* watched, std::function<void()> then)
    : QObject(watched), m_watched(watched), m_then(std::move(then))
{
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_then) {
        m_watched->removeEventFilter(this);
        // Once this painting (and the rest of the window's) is done.
        QTimer::singleShot(0, m_watched, std::exchange(m_then, nullptr));
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
