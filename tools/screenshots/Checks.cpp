/*
 * Runs the listed window checks into one problem list and holds the helpers they share for picking
 * controls and reading captions. ShownControls puts each descendant widget, then its ancestors, to
 * IsControl, so a compound control counts once. The helpers keep no state between calls.
 */
#include "Checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

QStringList RunChecks([[maybe_unused]] const CheckedWindow& checked)
{
    QStringList problems;
#define QUORVANE_RUN_CHECK(name) name(checked, problems);
    // The checks append to one list in the order of QUORVANE_CHECKS; the shot's name is put in
    // front afterwards, so a check must not add it itself.
    QUORVANE_CHECKS(QUORVANE_RUN_CHECK)
#undef QUORVANE_RUN_CHECK
    for (QString& problem : problems)
        problem.prepend(checked.Shot + QStringLiteral(": "));
    return problems;
}

namespace {

bool IsControl(const QWidget& widget)
{
    // (a scroll area's scroll bars are part of it)
    if (qobject_cast<const QScrollBar*>(&widget) != nullptr) {
        // A scroll bar is also a QAbstractSlider and would pass the test below; one outside any
        // scroll area still does.
        for (const QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea*>(up) != nullptr)
                return false;
        }
    }
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr
           || qobject_cast<const QLineEdit*>(&widget) != nullptr || qobject_cast<const QComboBox*>(&widget) != nullptr
           || qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr
           || qobject_cast<const QAbstractItemView*>(&widget) != nullptr
           || qobject_cast<const QTextEdit*>(&widget) != nullptr
           || qobject_cast<const QPlainTextEdit*>(&widget) != nullptr
           || qobject_cast<const QAbstractSlider*>(&widget) != nullptr
           || qobject_cast<const QTabBar*>(&widget) != nullptr;
}

} // namespace

QList<QWidget*> ShownControls(const QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != window.window() || !IsControl(*widget) || !widget->isVisibleTo(&window))
            continue;
        // The walk stops short of `window`, so a window that is itself a control does not hide its
        // children.
        bool part = false;
        for (const QWidget* up = widget->parentWidget(); up != nullptr && up != &window && !part;
             up = up->parentWidget())
            part = IsControl(*up);
        if (!part)
            controls.append(widget);
    }
    return controls;
}

QString ControlName(const QWidget& control)
{
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

QChar AccessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        // Steps over the pair's second ampersand: "A&&B&C" gives 'C', where without this step it
        // would give 'B'.
        ++i;
    }
    return {};
}
