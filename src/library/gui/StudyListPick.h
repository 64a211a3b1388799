#pragma once

#include <QStringList>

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
// wide enough). The entries and their font must be set. In a long list only
// the entries with the most characters are measured.
int ListWidthShort(const QListWidget* list, int limit);

// Replaces the entries of `list` by `texts`, in one insertion. A list of
// more than UniformListEntries entries is laid out as if every entry were as
// high and wide as its first (measuring each of a million entries freezes
// the window for seconds): there an entry wider than the list is cut short
// instead of scrolled to.
inline constexpr int UniformListEntries = 50000;
void FillList(QListWidget* list, const QStringList& texts);
