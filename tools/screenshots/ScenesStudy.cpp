// The word-study windows over the KJV: the dictionary ("Lord"), the Bible
// names ("abraham"), the Strong's lexicon on both tabs (430 in Hebrew,
// "agape" in Greek), and the passage context menu opened on "LORD" in
// Genesis 2:4 (the main window with the word coloured, and the menu).
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmStrongLexicon.h"
#include "platform/gui/RichTextBox.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>

namespace {

// The middle of character `index` of the box, in viewport coordinates.
QPoint PointOn(RichTextBox& box, int index)
{
    QTextCursor cursor(box.document());
    cursor.setPosition(index);
    const QRect before = box.cursorRect(cursor);
    cursor.setPosition(index + 1);
    const QRect after = box.cursorRect(cursor);
    return QPoint((before.left() + after.left()) / 2, before.center().y());
}

// A right press and release, as the window system sends them.
void RightClick(RichTextBox& box, const QPoint& point)
{
    QWidget* viewport = box.viewport();
    const QPointF global = viewport->mapToGlobal(QPointF(point));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), global, Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &up);
}

void ContextMenu(Shots& shots)
{
    Program& program = shots.program;
    QWidget& main = shots.Main();
    main.show();
    Find<QTabBar>(main, "SSTab1Tabs").setCurrentIndex(0); // the passage, not the notes
    program.MainWindowHost().ShowReference(QStringLiteral("Genesis 2:4"));
    QApplication::processEvents();
    RichTextBox& box = Find<RichTextBox>(main, "rtfPassage");
    const QRegularExpressionMatch lord = QRegularExpression(QStringLiteral("\\bLORD\\b")).match(box.Text());
    if (!lord.hasMatch())
        throw MissingObject("the word LORD in the passage of Genesis 2:4");
    box.verticalScrollBar()->setValue(0);
    QApplication::processEvents();

    // The menu pops up as for the user: the main window is taken as the menu
    // is about to show (the word coloured), the menu once its own event loop
    // runs; then it closes with no command chosen, and the right click
    // returns.
    QMenu& menu = Find<QMenu>(main, "mnuRightClick");
    bool shown = false;
    const QMetaObject::Connection showing = QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        shown = true;
        shots.Grab(main, QStringLiteral("main-contextmenu-word"));
        QMetaObject::invokeMethod(
            &menu,
            [&] {
                shots.Grab(menu, QStringLiteral("contextmenu"));
                menu.hide();
            },
            Qt::QueuedConnection);
    });
    RightClick(box, PointOn(box, static_cast<int>(lord.capturedStart()) + 1));
    QObject::disconnect(showing);
    if (!shown)
        throw MissingObject("the passage context menu (it did not pop up)");
}

} // namespace

void ScenesStudy(Shots& shots)
{
    Program& program = shots.program;
    QWidget& main = shots.Main();
    main.show();

    // The dictionary of the KJV.
    {
        Find<QAction>(main, "mnuReferencesDictionary").trigger();
        frmDictionary& dictionary = program.DictionaryWindow();
        dictionary.txtWord->setText(QStringLiteral("Lord"));
        dictionary.cmdFind_Click();
        shots.Save(dictionary, QStringLiteral("dictionary"));
    }

    // The Bible names.
    {
        Find<QAction>(main, "mnuReferencesNamesDictionary").trigger();
        frmBibleNames& names = program.BibleNamesWindow();
        names.txtWord->setText(QStringLiteral("abraham"));
        names.cmdFind_Click();
        shots.Save(names, QStringLiteral("biblenames"));
    }

    // The lexicon: H430 on the Hebrew tab, "agape" on the Greek tab.
    {
        Find<QAction>(main, "mnuReferencesStrongLexicon").trigger();
        frmStrongLexicon& lexicon = program.StrongLexiconWindow();
        lexicon.SSTab1->setCurrentIndex(0);
        lexicon.txtHebrewWord->setText(QStringLiteral("430"));
        lexicon.cmdFind_Click();
        shots.Save(lexicon, QStringLiteral("lexicon-hebrew"));
        lexicon.SSTab1->setCurrentIndex(1);
        lexicon.txtGreekWord->setText(QStringLiteral("agape"));
        lexicon.cmdFindGreek_Click();
        shots.Save(lexicon, QStringLiteral("lexicon-greek"));
    }

    ContextMenu(shots);
}
