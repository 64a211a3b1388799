/*
 * A first pass over the window's labels maps each buddy control to its cleaned caption; a second
 * gives unnamed controls that caption or else their tooltip. Call it once buddies, texts and
 * tooltips are set, since later changes are not picked up.
 */
#include "platform/gui/AccessibleNames.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QWidget>

void NameControlsForAccessibility(QWidget& window)
{
    // The labels' captions, by the control each one names.
    QHash<const QWidget*, QString> captions;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            QString caption = label->text();
            caption.remove(QLatin1Char('&'));
            // "&Font size: " has lost its "&" by now; the loop drops the space, then the colon,
            // leaving "Font size".
            while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QLatin1Char(' ')))
                caption.chop(1);
            captions.insert(label->buddy(), caption);
        }
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const bool captioned = button != nullptr && !QString(button->text()).remove(QLatin1Char('&')).isEmpty();
        if (!control->accessibleName().isEmpty() || captioned || qobject_cast<QLabel*>(control) != nullptr
            || qobject_cast<QGroupBox*>(control) != nullptr)
            continue;
        const QString caption = captions.value(control);
        if (!caption.isEmpty())
            control->setAccessibleName(caption);
        else if (!control->toolTip().isEmpty())
            control->setAccessibleName(control->toolTip());
    }
}
