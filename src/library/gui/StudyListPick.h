#pragma once

#include <functional>

class QListWidget;
class QObject;

// Runs `handler` whenever an entry of `list` is picked: when the current
// entry moves to another one (by a click, the keys or code), and when the
// entry that already is the current one is clicked again (so that a story's
// reference can be shown again after the main window moved elsewhere). Once
// per pick. Connections live as long as `context`.
void ConnectListPick(QListWidget* list, QObject* context, std::function<void()> handler);

// How much wider than now `list` must be for its longest entry to show whole
// beside its vertical scroll bar, in pixels, at most `limit` (0 when it is
// wide enough). The entries and their font must be set.
int ListWidthShort(const QListWidget* list, int limit);
