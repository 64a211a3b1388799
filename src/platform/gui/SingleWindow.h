#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "platform/gui/AccessibleNames.h"

namespace single_window_detail {

inline const char* const ClosedProperty = "quorvaneClosed";

// Marks its window once the window's close came.
class CloseWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            watched->setProperty(ClosedProperty, true);
        return false;
    }
};

} // namespace single_window_detail

// True when `window` is there and its close has not come.
inline bool WindowUsable(const QObject* window)
{
    return window != nullptr && !window->property(single_window_detail::ClosedProperty).toBool();
}

// The kind of window one that another window owns is: a window of its own
// (not modal, with its minimize and maximize buttons) that the desktop keeps
// in front of its owner, as it keeps a dialog (on X11 the "transient for"
// hint is honoured for dialogs only).
inline constexpr Qt::WindowFlags OwnedWindowFlags = Qt::Dialog | Qt::WindowMinMaxButtonsHint;

// What closing does to a window: it goes away (it deletes itself, or its
// owner deletes it), or it is only hidden and shown again when next used.
enum class WhenClosed { Goes, Stays };

// One window of a kind at a time. `slot` holds the window; while it is there
// (and, for a window that goes when closed, its close has not come) it is
// handed out again, otherwise `make()` makes a fresh one. A window that
// deletes itself when closed lingers until the event loop deletes it: once
// its close came, it is not handed out again. `made`, when given, tells
// whether this call made the window.
template <typename Window, typename Make>
Window& SingleWindow(QPointer<Window>& slot, Make&& make, WhenClosed closing = WhenClosed::Goes, bool* made = nullptr)
{
    const bool fresh = !WindowUsable(slot.data());
    if (fresh) {
        slot = make();
        NameControlsForAccessibility(*slot);
        if (closing == WhenClosed::Goes)
            slot->installEventFilter(new single_window_detail::CloseWatcher(slot.data()));
    }
    if (made != nullptr)
        *made = fresh;
    return *slot;
}

// The window in `slot` when it is usable, else null (nothing is made).
template <typename Window>
Window* UsableWindow(const QPointer<Window>& slot)
{
    return WindowUsable(slot.data()) ? slot.data() : nullptr;
}
