#include "platform/gui/AccessibleNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// What a screen reader is given for each control of a window: a name of its
// own stays, a buddy's caption (without its access key and colon) comes
// before the tooltip, and a button showing only an icon is named by its
// tooltip while a captioned one keeps reading its caption.
TEST(AccessibleNames, ControlsWithoutACaptionAreNamed)
{
    QWidget window;
    auto* label = new QLabel("&Reference:", &window);
    auto* labelled = new QLineEdit(&window);
    labelled->setToolTip("tip of the box");
    label->setBuddy(labelled);
    auto* tipped = new QListWidget(&window);
    tipped->setToolTip("The books");
    auto* named = new QListWidget(&window);
    named->setAccessibleName("Chapters");
    named->setToolTip("tip of the chapters");
    auto* icon = new QPushButton(&window);
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::black);
    icon->setIcon(QIcon(pixmap));
    icon->setToolTip("Bold");
    auto* captioned = new QPushButton("&Save", &window);
    captioned->setToolTip("Save the notes");
    auto* bare = new QLineEdit(&window);

    NameControlsForAccessibility(window);

    const struct {
        const QWidget* Control;
        QString Name;
    } cases[] = {{labelled, "Reference"}, {tipped, "The books"}, {named, "Chapters"},
                 {icon, "Bold"},          {captioned, ""},       {bare, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Control->accessibleName(), c.Name) << c.Name.toStdString();
}

} // namespace
