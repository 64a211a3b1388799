// CheckTextsFit: every caption of the window shown is whole. A label, a
// button (push, tick, option, tool), a frame's title and a tab is at least as
// wide and as tall as its text needs in its font and its style. Labels that
// cut their text on purpose (ElidedLabel) and labels that wrap their words
// are left out.
#include "Checks.h"

#include "platform/gui/ElidedLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace {

// How a control is named in a problem line: its object name, else its class,
// and its text.
QString Describe(const QWidget& control, const QString& text)
{
    const QString name =
        control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className()) : control.objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, text);
}

void Compare(const QWidget& control, const QString& text, QSize has, QSize needs, QStringList& problems)
{
    if (has.width() < needs.width())
        problems.append(QStringLiteral("%1 is %2 px wide, its text needs %3")
                            .arg(Describe(control, text))
                            .arg(has.width())
                            .arg(needs.width()));
    if (has.height() < needs.height())
        problems.append(QStringLiteral("%1 is %2 px tall, its text needs %3")
                            .arg(Describe(control, text))
                            .arg(has.height())
                            .arg(needs.height()));
}

// The text as drawn: "&" marks the access key and is not drawn.
QSize TextSize(const QWidget& control, const QString& text)
{
    return control.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// A push button: its text and icon inside the style's frame and margins.
// (The style is asked with the text left out of the option, so that a
// smallest width some styles give every captioned button does not count.)
QSize PushButtonNeeds(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.features = QStyleOptionButton::None;
    if (button.isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button.autoDefault() || button.isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    QSize contents = TextSize(button, button.text());
    if (!button.icon().isNull()) {
        contents.rwidth() += button.iconSize().width() + 4;
        contents.setHeight(std::max(contents.height(), button.iconSize().height()));
    }
    QSize needs = button.style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, &button);
    // Down, the line of text fits once it stands inside the frame (the
    // style's margin above and below it is room to spare, not text).
    int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    if ((option.features & QStyleOptionButton::AutoDefaultButton) != 0)
        frame += button.style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, &button);
    const int line = std::max(button.fontMetrics().height(), button.icon().isNull() ? 0 : button.iconSize().height());
    needs.setHeight(line + 2 * frame);
    return needs;
}

QSize ButtonNeeds(const QAbstractButton& button)
{
    if (const auto* push = qobject_cast<const QPushButton*>(&button))
        return PushButtonNeeds(*push);
    // Tick boxes, option buttons and tool buttons measure their indicator,
    // icon and text themselves; none of them adds room beyond that.
    return button.sizeHint();
}

void CheckLabel(const QLabel& label, QStringList& problems)
{
    if (qobject_cast<const ElidedLabel*>(&label) != nullptr || label.wordWrap() || label.text().isEmpty())
        return;
    Compare(label, label.text(), label.size(), label.minimumSizeHint(), problems);
}

void CheckButton(const QAbstractButton& button, QStringList& problems)
{
    if (button.text().isEmpty())
        return;
    if (const auto* tool = qobject_cast<const QToolButton*>(&button);
        tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return; // the text is not drawn
    Compare(button, button.text(), button.size(), ButtonNeeds(button), problems);
}

void CheckGroupBox(const QGroupBox& box, QStringList& problems)
{
    if (box.title().isEmpty())
        return;
    // the title, and the controls a layout holds in the frame
    Compare(box, box.title(), box.size(), box.minimumSizeHint(), problems);
}

void CheckTabs(const QTabBar& bar, QStringList& problems)
{
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i) || bar.tabText(i).isEmpty())
            continue;
        QStyleOptionTab option;
        option.initFrom(&bar);
        option.shape = bar.shape();
        option.text = bar.tabText(i);
        // (a tab measures its text's line height, as the bar does)
        const QSize text(TextSize(bar, bar.tabText(i)).width(), bar.fontMetrics().height());
        const int across = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, &bar);
        const int down = bar.style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, &bar);
        const QSize needs =
            bar.style()->sizeFromContents(QStyle::CT_TabBarTab, &option, text + QSize(across, down), &bar);
        const QRect tab = bar.tabRect(i);
        Compare(bar, bar.tabText(i), tab.size(), needs, problems);
        // a tab cut off by the end of its bar (unless the bar scrolls to it)
        if (!bar.usesScrollButtons() && tab.right() >= bar.width())
            problems.append(QStringLiteral("%1 ends at %2 px, past its tab bar's %3")
                                .arg(Describe(bar, bar.tabText(i)))
                                .arg(tab.right() + 1)
                                .arg(bar.width()));
    }
}

} // namespace

void CheckTextsFit(const CheckedWindow& checked, QStringList& problems)
{
    QWidget& window = checked.Window;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // (a window of its own is checked when a scene shows it)
        if (control->window() != window.window() || !control->isVisibleTo(&window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            CheckLabel(*label, problems);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            CheckButton(*button, problems);
        else if (const auto* box = qobject_cast<const QGroupBox*>(control))
            CheckGroupBox(*box, problems);
        else if (const auto* bar = qobject_cast<const QTabBar*>(control))
            CheckTabs(*bar, problems);
    }
}
