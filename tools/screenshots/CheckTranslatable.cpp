// In a run under the marking translator, every caption a window shows went
// through the translation: its title, labels, buttons, group boxes, tabs,
// menus, placeholders, tooltips and list headers carry the markers. What a
// window shows from data (the passage, lists of books, verses and entries,
// the user's text, titles naming a reference) is exempt: the controls and
// menus named below, and what a window marks with a dynamic property where it
// shows data: "dataText" on a control or menu item, "dataTitle" on a window
// whose title the file gives, "dataTabs" (the indexes) on a tab bar or tab
// widget. A text without a letter has nothing to translate.
#include "Checks.h"
#include "PseudoTranslator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QVariant>

namespace {

// The controls whose text is data, not a caption.
const QSet<QString>& DataControls()
{
    static const QSet<QString> names{
        QStringLiteral("lblTitle"),                  // the passage, entry or search shown
        QStringLiteral("mnuToolsSwitchTranslation"), // the translations installed
        QStringLiteral("mnuToolsCommentary"),        // the commentaries installed
        QStringLiteral("mnuRightclickWord"),         // the word picked
    };
    return names;
}

bool HasLetter(const QString& text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

bool Exempt(const QObject& object)
{
    return DataControls().contains(object.objectName()) || object.property("dataText").toBool();
}

class Inspector {
public:
    Inspector(QStringList& problems) : m_problems(problems) {}

    void Text(const QObject& control, const QString& what, const QString& text)
    {
        if (!HasLetter(text) || PseudoTranslator::Marked(text))
            return;
        const QString name = control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                                            : control.objectName();
        m_problems.append(QStringLiteral("%1 %2 is not translated: \"%3\"").arg(name, what, text));
    }

    void Menu(const QObject& owner, const QList<QAction*>& actions)
    {
        for (const QAction* action : actions) {
            if (action->isSeparator() || Exempt(*action))
                continue;
            Text(action->objectName().isEmpty() ? owner : *action, QStringLiteral("menu item"), action->text());
            if (action->menu() != nullptr && !Exempt(*action->menu()))
                Menu(*action->menu(), action->menu()->actions());
        }
    }

private:
    QStringList& m_problems;
};

// True when the control or one of its owners (up to the window) shows data.
bool ShowsData(const QWidget& control, const QWidget& window)
{
    for (const QWidget* w = &control; w != nullptr; w = w->parentWidget()) {
        if (Exempt(*w))
            return true;
        if (w == &window)
            break;
    }
    return false;
}

void Headers(Inspector& inspector, const QHeaderView& header)
{
    const QAbstractItemModel* model = header.model();
    if (model == nullptr || header.isHidden())
        return;
    const int count = header.orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int i = 0; i < count; ++i) {
        inspector.Text(header, QStringLiteral("header"),
                       model->headerData(i, header.orientation(), Qt::DisplayRole).toString());
    }
}

} // namespace

void CheckTranslatable(const CheckedWindow& checked, QStringList& problems)
{
    if (!checked.Pseudo)
        return;
    Inspector inspector(problems);
    QWidget& window = checked.Window;
    if (window.isWindow() && !window.property("dataTitle").toBool())
        inspector.Text(window, QStringLiteral("window title"), window.windowTitle());
    QList<QWidget*> controls = window.findChildren<QWidget*>();
    controls.prepend(&window);
    for (const QWidget* control : controls) {
        if (!control->isVisibleTo(&window) && control != &window)
            continue;
        if (ShowsData(*control, window))
            continue;
        inspector.Text(*control, QStringLiteral("tooltip"), control->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(control))
            inspector.Text(*label, QStringLiteral("caption"), label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            inspector.Text(*button, QStringLiteral("caption"), button->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(control))
            inspector.Text(*group, QStringLiteral("title"), group->title());
        else if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            inspector.Text(*edit, QStringLiteral("placeholder"), edit->placeholderText());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            QVariant data = tabs->property("dataTabs");
            if (!data.isValid() && tabs->parentWidget() != nullptr)
                data = tabs->parentWidget()->property("dataTabs");
            const QVariantList dataTabs = data.toList();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!dataTabs.contains(i))
                    inspector.Text(*tabs, QStringLiteral("tab"), tabs->tabText(i));
                inspector.Text(*tabs, QStringLiteral("tab tooltip"), tabs->tabToolTip(i));
            }
        } else if (const auto* header = qobject_cast<const QHeaderView*>(control))
            Headers(inspector, *header);
        else if (const auto* bar = qobject_cast<const QMenuBar*>(control))
            inspector.Menu(*bar, bar->actions());
    }
    // The context menus and other menus the window owns, shown or not.
    for (const QMenu* menu : window.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (!ShowsData(*menu, window))
            inspector.Menu(*menu, menu->actions());
    }
}

QStringList CheckTranslatedMessages(const QStringList& texts)
{
    QStringList problems;
    for (const QString& text : texts) {
        if (HasLetter(text) && !PseudoTranslator::Marked(text))
            problems.append(QStringLiteral("a message box is not translated: \"%1\"").arg(text));
    }
    return problems;
}
