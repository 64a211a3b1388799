// Verse highlights: John 3 with three verses in three colours, and the
// Highlights window listing them.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "highlights/VerseHighlights.h"
#include "highlights/gui/frmHighlights.h"
#include "platform/gui/RichTextBox.h"

#include <QAction>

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

    frmHighlights& window = program.HighlightsWindow();
    window.LoadHighlights();
    shots.Save(window, QStringLiteral("highlights-window"));
    window.close();
}
