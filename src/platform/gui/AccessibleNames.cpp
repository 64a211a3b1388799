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
            while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QLatin1Char(' ')))
                caption.chop(1);
            captions.insert(label->buddy(), caption);
        }
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->accessibleName().isEmpty() || qobject_cast<QAbstractButton*>(control) != nullptr
            || qobject_cast<QLabel*>(control) != nullptr || qobject_cast<QGroupBox*>(control) != nullptr)
            continue;
        const QString caption = captions.value(control);
        if (!caption.isEmpty())
            control->setAccessibleName(caption);
        else if (!control->toolTip().isEmpty())
            control->setAccessibleName(control->toolTip());
    }
}
