// The commentary and the notes of John 3, and the commentary chosen in
// Tools > Commentary on Psalm 23 (the notes are typed, not saved: the
// library's notes stay as they are).
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "platform/gui/RichTextBox.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QTabBar>

void ScenesNotes(Shots& shots)
{
    QWidget& main = shots.Main();
    shots.program.MainWindowHost().ShowReference(QStringLiteral("John 3"));
    auto& tabs = Find<QTabBar>(main, "SSTab1Tabs");
    tabs.setCurrentIndex(1);
    shots.Save(main, QStringLiteral("main-commentary"));
    // The last commentary of Tools > Commentary (the Treasury of David in the
    // library) on Psalm 23, then the first again.
    auto& chooser = Find<QMenu>(main, "mnuToolsCommentary");
    emit chooser.aboutToShow();
    if (chooser.actions().size() > 1) {
        tabs.setCurrentIndex(0);
        shots.program.MainWindowHost().ShowReference(QStringLiteral("Psalms 23"));
        tabs.setCurrentIndex(1);
        chooser.actions().last()->trigger();
        shots.Save(main, QStringLiteral("main-commentary-chosen"));
        emit chooser.aboutToShow();
        chooser.actions().first()->trigger();
        tabs.setCurrentIndex(0);
        shots.program.MainWindowHost().ShowReference(QStringLiteral("John 3"));
        tabs.setCurrentIndex(1);
    }
    main.show();
    tabs.setCurrentIndex(2);
    auto& notes = Find<RichTextBox>(main, "rtfNotes");
    notes.SetText(
        QStringLiteral("Born again: a new birth from above. Compare Ezekiel 36:26.\nFor God so loved the world."));
    notes.Select(0, 10);
    notes.SetSelBold(true);
    notes.Select(60, 27);
    notes.SetSelColor(QColor(0, 0, 160));
    notes.SetSelItalic(true);
    notes.Select(0, 0);
    shots.Save(main, QStringLiteral("main-notes"));
}
