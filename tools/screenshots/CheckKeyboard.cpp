// The keyboard reaches every control of a window: Tab stops at each shown,
// enabled control (a group of radio buttons counts as reached when one of
// them is: the arrow keys move inside it), every menu of a menu bar has an
// access key, and no access key opens two menus of one bar or names two
// controls of one window, or a control and a menu.
#include "Checks.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>

namespace {

// The widget that takes the focus for `widget` (its focus proxy, followed).
const QWidget* FocusTaker(const QWidget* widget)
{
    while (widget->focusProxy() != nullptr)
        widget = widget->focusProxy();
    return widget;
}

// What a radio button moves among with the arrow keys: its button group,
// else (when it is exclusive by itself) the radio buttons of its parent.
const QObject* RadioGroup(const QAbstractButton& button)
{
    if (button.group() != nullptr)
        return button.group();
    return button.autoExclusive() ? button.parent() : nullptr;
}

// A caption with its access key, and what it belongs to.
struct Caption {
    QString Owner;
    QString Text;
};
using KeyOwners = QHash<QChar, Caption>;

// The access keys of `captions` that are taken already (in `taken`, or by an
// earlier caption), as problem lines; each key is then taken. A caption
// without a key is left out.
void SharedKeys(const QList<Caption>& captions, KeyOwners& taken, QStringList& problems)
{
    for (const Caption& caption : captions) {
        const QChar key = AccessKey(caption.Text);
        if (key.isNull())
            continue;
        if (taken.contains(key)) {
            const Caption& first = taken.value(key);
            problems.append(QStringLiteral("'%1' (%2) and '%3' (%4) share the access key Alt+%5")
                                .arg(first.Text, first.Owner, caption.Text, caption.Owner, QString(key)));
        } else {
            taken.insert(key, caption);
        }
    }
}

void CheckTabChain(const QWidget& window, QStringList& problems)
{
    const QWidget* top = window.window();
    // Every widget is on its window's chain; Tab stops at those that take
    // the focus from it and are shown and enabled.
    QSet<const QWidget*> chain;
    QSet<const QWidget*> stops;
    qsizetype guard = top->findChildren<QWidget*>().size() + 1;
    for (const QWidget* widget = top->nextInFocusChain(); widget != nullptr && widget != top && guard-- > 0;
         widget = widget->nextInFocusChain()) {
        chain.insert(widget);
        if (widget->window() == top && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && widget->focusProxy() == nullptr && widget->isEnabled() && widget->isVisibleTo(top))
            stops.insert(widget);
    }
    QSet<const QObject*> reachedGroups;
    QList<QPair<const QWidget*, QString>> missed;
    for (const QWidget* control : ShownControls(window)) {
        if (!control->isEnabled())
            continue;
        const QWidget* taker = FocusTaker(control);
        const auto* radio = qobject_cast<const QRadioButton*>(control);
        const QObject* group = radio != nullptr ? RadioGroup(*radio) : nullptr;
        if (stops.contains(taker)) {
            if (group != nullptr)
                reachedGroups.insert(group);
            continue;
        }
        QString why;
        if ((taker->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            why = QStringLiteral("takes no focus from Tab (only the mouse reaches it)");
        else if (!chain.contains(taker))
            why = QStringLiteral("is not on the window's Tab chain");
        else
            why = QStringLiteral("gives its focus to %1, which Tab does not reach").arg(ControlName(*taker));
        missed.append({control, why});
    }
    for (const auto& [control, why] : missed) {
        const auto* radio = qobject_cast<const QRadioButton*>(control);
        if (radio != nullptr && reachedGroups.contains(RadioGroup(*radio)))
            continue;
        problems.append(QStringLiteral("%1 (%2) %3")
                            .arg(ControlName(*control), QString::fromLatin1(control->metaObject()->className()), why));
    }
}

// Alt and a menu's key open the menu; Alt and a control's key (a button's, a
// tab's, a group box's, or the key of the label that is its buddy) press or
// focus the control: one key for two of them reaches only one.
void CheckAccessKeys(const QWidget& window, QStringList& problems)
{
    const QWidget* top = window.window();
    KeyOwners menuKeys;
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        if (bar->window() != top || !bar->isVisibleTo(&window))
            continue;
        QList<Caption> menus;
        for (const QAction* action : bar->actions()) {
            if (action->menu() == nullptr || !action->isVisible())
                continue;
            if (AccessKey(action->text()).isNull())
                problems.append(
                    QStringLiteral("%1: the menu '%2' has no access key").arg(ControlName(*bar), action->text()));
            menus.append({ControlName(*bar), action->text()});
        }
        KeyOwners barKeys;
        SharedKeys(menus, barKeys, problems);
        for (auto it = barKeys.cbegin(); it != barKeys.cend(); ++it)
            menuKeys.insert(it.key(), it.value());
    }
    QList<Caption> captions;
    for (const QWidget* control : ShownControls(window)) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            captions.append({ControlName(*button), button->text()});
        if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i))
                    captions.append({ControlName(*tabs), tabs->tabText(i)});
            }
        }
    }
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
        if (box->window() == top && box->isVisibleTo(&window))
            captions.append({ControlName(*box), box->title()});
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr && label->window() == top && label->isVisibleTo(&window))
            captions.append({ControlName(*label), label->text()});
    }
    SharedKeys(captions, menuKeys, problems);
}

} // namespace

void CheckKeyboard(const CheckedWindow& checked, QStringList& problems)
{
    CheckTabChain(checked.Window, problems);
    CheckAccessKeys(checked.Window, problems);
}
