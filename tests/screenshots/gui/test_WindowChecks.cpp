// The keyboard and screen-reader checks of quorvane-screenshots over small
// windows built here: a window every control of which the keyboard reaches
// and a screen reader names passes; one fault of each kind is found and names
// the control.
#include "Checks.h"

#include "platform/gui/ElidedLabel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A window the keyboard and a screen reader get along with: a menu bar, a
// labelled line edit, a named list, a named read-only passage box, a button
// and a pair of radio buttons of which only one stops Tab (the arrow keys
// reach the other).
struct TinyWindow {
    // Must stay the first member: the initializers below run in order of declaration and take its
    // address as parent. As the parent it also deletes the controls, so the plain pointers need no
    // cleanup.
    QWidget Window;
    QMenuBar* Bar = new QMenuBar(&Window);
    QMenu* File = Bar->addMenu("&File");
    QMenu* Edit = Bar->addMenu("&Edit");
    // The captions use the keys F, E, L, G, W and P, each once. Several fault cases work by making
    // two of them equal, so a new control here needs a key of its own.
    QLabel* Label = new QLabel("&Look for:", &Window);
    QLineEdit* Text = new QLineEdit(&Window);
    QListWidget* List = new QListWidget(&Window);
    QTextEdit* Passage = new QTextEdit(&Window);
    QPushButton* Go = new QPushButton("&Go", &Window);
    QRadioButton* Whole = new QRadioButton("&Whole words", &Window);
    QRadioButton* Part = new QRadioButton("&Part of words", &Window);

    TinyWindow()
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->setMenuBar(Bar);
        for (QWidget* control : std::initializer_list<QWidget*>{Label, Text, List, Passage, Go, Whole, Part})
            layout->addWidget(control);
        // The buddy link makes the label's access key lead to the line edit and gives the edit its
        // name for a screen reader. One fault case removes it.
        Label->setBuddy(Text);
        // Object names let a problem point to a control that has no caption; the fault table looks
        // for these exact strings.
        Text->setObjectName("txtFind");
        List->setObjectName("lstBooks");
        List->setAccessibleName("Books");
        Passage->setObjectName("rtfPassage");
        Passage->setReadOnly(true);
        // StrongFocus accepts both Tab and a click, whereas the ClickFocus given to Part below
        // leaves Tab out.
        Passage->setFocusPolicy(Qt::StrongFocus);
        Passage->setAccessibleName("Passage");
        Go->setObjectName("cmdGo");
        Whole->setObjectName("optWhole");
        Part->setObjectName("optPart");
        Part->setFocusPolicy(Qt::ClickFocus);
        Window.adjustSize(); // the layout places the controls, each as large as its text needs
    }
};

using WindowCheck = void (*)(const CheckedWindow&, QStringList&);

// Runs a single check, so that a fault made for one check is not also counted by the others.
QStringList Problems(WindowCheck check, QWidget& window)
{
    QStringList problems;
    check(CheckedWindow{window, "tiny"}, problems);
    return problems;
}

TEST(WindowChecks, AGoodWindowPasses)
{
    TinyWindow tiny;
    // The problems are joined and compared as text, so that a failure prints what was found and
    // not merely that something was.
    EXPECT_EQ(RunChecks(CheckedWindow{tiny.Window, "tiny"}).join("\n").toStdString(), "");
}

TEST(WindowChecks, EachFaultIsFoundAndNamesTheControl)
{
    struct Case {
        const char* Fault;
        WindowCheck Check;
        std::function<void(TinyWindow&)> Make;
        // Each name is searched for in all the problems joined together, so two names may come
        // from one problem, as when two menus share a key.
        QStringList Named; // what the problems found name
        // An exact number, so a fault that sets off extra reports fails as well. The radio group
        // gives 2, one for each button, and the case cut on purpose gives 0.
        qsizetype Count = 1;
    };
    const Case cases[] = {
        {"a list only the mouse reaches",
         CheckKeyboard,
         [](TinyWindow& w) { w.List->setFocusPolicy(Qt::ClickFocus); },
         {"lstBooks"}},
        {"a passage box Tab passes by",
         CheckKeyboard,
         [](TinyWindow& w) { w.Passage->setFocusPolicy(Qt::NoFocus); },
         {"rtfPassage"}},
        {"a focus proxy Tab does not reach",
         CheckKeyboard,
         [](TinyWindow& w) {
             // The line edit keeps its own focus policy but hands focus to a hidden control, which
             // cannot take it. The problem has to name both.
             auto* hidden = new QLineEdit(&w.Window);
             hidden->setObjectName("txtHidden");
             hidden->hide();
             w.Text->setFocusProxy(hidden);
         },
         {"txtFind", "txtHidden"}},
        {"a radio group Tab never stops in",
         CheckKeyboard,
         [](TinyWindow& w) { w.Whole->setFocusPolicy(Qt::NoFocus); },
         {"optWhole", "optPart"},
         2},
        {"a menu without an access key", CheckKeyboard, [](TinyWindow& w) { w.Edit->setTitle("Edit"); }, {"Edit"}},
        {"two menus on one key",
         CheckKeyboard,
         [](TinyWindow& w) { w.Edit->setTitle("&Format"); },
         {"&File", "&Format"}},
        {"a button on its label's key",
         CheckKeyboard,
         [](TinyWindow& w) { w.Go->setText("&Look now"); },
         {"&Look for:", "&Look now"}},
        {"a button on a menu's key", CheckKeyboard, [](TinyWindow& w) { w.Go->setText("&Edit"); }, {"&Edit", "cmdGo"}},
        {"two buttons on one key, one in a group",
         CheckKeyboard,
         [](TinyWindow& w) {
             // Go stays outside the group, so its "&Part" meets "&Part of words" on the key P
             // across the group's border. Buttons sharing a group must not hide a clash with one
             // that does not.
             auto* group = new QButtonGroup(&w.Window);
             group->addButton(w.Whole);
             group->addButton(w.Part);
             w.Go->setText("&Part");
         },
         {"&Part", "&Part of words"}},
        {"an unnamed list", CheckAccessibleNames, [](TinyWindow& w) { w.List->setAccessibleName({}); }, {"lstBooks"}},
        {"an unnamed passage box",
         CheckAccessibleNames,
         [](TinyWindow& w) { w.Passage->setAccessibleName({}); },
         {"rtfPassage"}},
        {"a line edit whose label names nothing",
         CheckAccessibleNames,
         [](TinyWindow& w) { w.Label->setBuddy(nullptr); },
         {"txtFind"}},
        {"a button without a caption", CheckAccessibleNames, [](TinyWindow& w) { w.Go->setText({}); }, {"cmdGo"}},
        {"a label cut by a fixed width",
         CheckTextsFit,
         [](TinyWindow& w) {
             // The text is made longer and the width fixed at 40 pixels, so the caption cannot fit
             // whatever font is in use.
             w.Label->setText("&Look for the words of the verse:");
             w.Label->setFixedWidth(40);
         },
         {"&Look for the words of the verse:"}},
        {"a button too narrow for its caption",
         CheckTextsFit,
         [](TinyWindow& w) {
             w.Go->setText("&Go to the chapter now");
             w.Go->setFixedWidth(30);
         },
         {"&Go to the chapter now"}},
        {"a word-wrapped label and an elided title are cut on purpose",
         CheckTextsFit,
         [](TinyWindow& w) {
             // The counterpart of the two cases above: the widths are just as tight, but no
             // problem may be reported for a label that wraps or one that shortens its own text.
             w.Label->setWordWrap(true);
             w.Label->setFixedWidth(20);
             // This title is not put into the layout, so it gets its width and is shown by hand.
             auto* title = new ElidedLabel(&w.Window);
             title->setText("A title much wider than the room it is given");
             title->setFixedWidth(30);
             title->show();
         },
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fault);
        // A new window for every case, so that one fault cannot carry over into the next.
        TinyWindow tiny;
        c.Make(tiny);
        const QStringList problems = Problems(c.Check, tiny.Window);
        const QString found = problems.join('\n');
        EXPECT_EQ(problems.size(), c.Count) << found.toStdString();
        for (const QString& name : c.Named)
            EXPECT_TRUE(found.contains(name)) << found.toStdString();
    }
}

// What is hidden, or belongs to a window inside this one, is not this
// window's to pass.
TEST(WindowChecks, OnlyTheWindowsShownControlsCount)
{
    TinyWindow tiny;
    // This list has no accessible name, which CheckAccessibleNames would report if hidden controls
    // counted.
    auto* hidden = new QListWidget(&tiny.Window);
    hidden->hide();
    // Declared after tiny so that it is destroyed first and leaves its parent's list of children.
    // In the other order the parent would delete it and the unique_ptr would delete it again.
    auto owned = std::make_unique<QWidget>(&tiny.Window, Qt::Dialog);
    new QListWidget(owned.get());
    EXPECT_EQ(RunChecks(CheckedWindow{tiny.Window, "tiny"}).join("\n").toStdString(), "");
    // Checked as a window of its own, the dialog does not pass. That shows the clean result above
    // comes from leaving it out, not from there being nothing to find.
    EXPECT_FALSE(RunChecks(CheckedWindow{*owned, "owned"}).isEmpty());
}

TEST(WindowChecks, AccessKeys)
{
    // The key comes back in upper case, so "Sh&ow all" gives 'O'. A doubled ampersand is a literal
    // one and is stepped over: "A && &b" still finds 'B', while "Tom && Jerry" has no key. An
    // ampersand at the very end marks nothing, and no key is a null QChar.
    const struct {
        QString Caption;
        QChar Key;
    } cases[] = {{"&Search", 'S'}, {"Sh&ow all", 'O'}, {"Tom && Jerry", QChar()}, {"A && &b", 'B'}, {"End&", QChar()}};
    for (const auto& c : cases)
        EXPECT_EQ(AccessKey(c.Caption), c.Key) << c.Caption.toStdString();
}

} // namespace
