// Verse highlights: John 3 with three verses in three colours, the search
// marks and a selection drawn over them, and the Highlights window listing
// them.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "highlights/VerseHighlights.h"
#include "highlights/gui/frmHighlights.h"
#include "platform/gui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>

void ScenesHighlights(Shots& shots)
{
    Program& program = shots.program;
    QWidget& main = shots.Main();
    auto* passage = main.findChild<RichTextBox*>(QStringLiteral("rtfPassage"));
    if (passage == nullptr)
        throw MissingObject("rtfPassage");
    program.MainWindowHost().ShowReference(QStringLiteral("John 3"));
    const struct {
        const char* Verse;
        HighlightColour Colour;
    } marks[] = {{"14 ", HighlightColour::Green}, {"16 ", HighlightColour::Yellow}, {"17 ", HighlightColour::Pink}};
    for (const auto& mark : marks) {
        const qsizetype at = passage->Text().indexOf(QLatin1Char('\n') + QLatin1String(mark.Verse));
        if (at < 0)
            throw MissingObject(std::string("John 3 without verse ") + mark.Verse);
        passage->SetSelStart(static_cast<int>(at + 2));
        const QString name = QStringLiteral("mnuRightclickHighlight") + HighlightColourName(mark.Colour);
        auto* item = main.findChild<QAction*>(name);
        if (item == nullptr)
            throw MissingObject(name.toStdString());
        item->trigger();
    }
    passage->SetSelStart(0);
    shots.Save(main, QStringLiteral("highlights-john3"));

    // The right-clicked word's mark and the selection stay above the
    // highlights: a selection made and the window taken as the menu is
    // about to show (the word marked), the menu closed once its own event
    // loop runs.
    const qsizetype word = passage->Text().indexOf(QStringLiteral("loved the world"));
    const qsizetype chosen = passage->Text().indexOf(QStringLiteral("only begotten Son"));
    if (word < 0 || chosen < 0)
        throw MissingObject("John 3:16 in the passage");
    QMenu& menu = Find<QMenu>(main, "mnuRightClick");
    bool shown = false;
    const QMetaObject::Connection showing = QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        shown = true;
        passage->Select(static_cast<int>(chosen), 17);
        shots.Grab(main, QStringLiteral("highlights-under-marks"));
        QMetaObject::invokeMethod(&menu, &QMenu::hide, Qt::QueuedConnection);
    });
    QTextCursor cursor(passage->document());
    cursor.setPosition(static_cast<int>(word) + 1);
    const QPointF point = passage->cursorRect(cursor).center();
    QWidget* viewport = passage->viewport();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, point, viewport->mapToGlobal(point), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &click);
    }
    QObject::disconnect(showing);
    if (!shown)
        throw MissingObject("the passage context menu (it did not pop up)");
    passage->SetSelStart(0);

    frmHighlights& window = program.HighlightsWindow();
    window.LoadHighlights();
    shots.Save(window, QStringLiteral("highlights-window"));
    window.close();
}
