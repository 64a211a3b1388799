// A screen reader can name every control of a window: each shown control has
// an accessible name, a label that is its buddy, or (a button) a caption of
// its own; the passage box and the lists have none of their own and must be
// named.
#include "Checks.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>
#include <QTabBar>

void CheckAccessibleNames(const CheckedWindow& checked, QStringList& problems)
{
    QSet<const QWidget*> labelled;
    for (const QLabel* label : checked.Window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr && !label->text().remove(QLatin1Char('&')).trimmed().isEmpty())
            labelled.insert(label->buddy());
    }
    for (const QWidget* control : ShownControls(checked.Window)) {
        if (!control->accessibleName().trimmed().isEmpty() || labelled.contains(control))
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (!button->text().remove(QLatin1Char('&')).trimmed().isEmpty())
                continue;
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            // (a screen reader names the tabs by their captions)
            bool captioned = tabs->count() > 0;
            for (int i = 0; i < tabs->count(); ++i)
                captioned = captioned && !tabs->tabText(i).remove(QLatin1Char('&')).trimmed().isEmpty();
            if (captioned)
                continue;
        }
        problems.append(QStringLiteral("%1 (%2) has no accessible name, no label and no caption")
                            .arg(ControlName(*control), QString::fromLatin1(control->metaObject()->className())));
    }
}
