#pragma once

#include <functional>

class QListWidget;
class QObject;

// Runs `handler` whenever an entry of `list` is picked: when another entry
// is selected (by a click, the keys or code), and when the entry already
// chosen is clicked again or Enter is pressed on it (so that a story's
// reference can be shown again after the main window moved elsewhere). Once
// per pick. The focus entering the list, which makes its first entry current
// without selecting it, picks nothing. Connections live as long as
// `context`.
void ConnectListPick(QListWidget* list, QObject* context, const std::function<void()>& handler);

// How much wider than now `list` must be for its longest entry to show whole
// beside its vertical scroll bar, in pixels, at most `limit` (0 when it is
// wide enough). The entries and their font must be set.
int ListWidthShort(const QListWidget* list, int limit);
