// Verse highlights: John 3 with three verses in three colours, and the
// Highlights window listing them.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "highlights/VerseHighlights.h"
#include "highlights/gui/frmHighlights.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

void ScenesHighlights(Shots& shots)
{
    Program& program = shots.program;
    shots.Main();
    frmMain& main = program.MainWindow();
    program.MainWindowHost().ShowReference(QStringLiteral("John 3"));
    const struct {
        const char* Verse;
        HighlightColour Colour;
    } marks[] = {{"14 ", HighlightColour::Green}, {"16 ", HighlightColour::Yellow}, {"17 ", HighlightColour::Pink}};
    for (const auto& mark : marks) {
        const qsizetype at = main.rtfPassage->Text().indexOf(QLatin1Char('\n') + QLatin1String(mark.Verse));
        if (at < 0)
            throw MissingObject(std::string("John 3 without verse ") + mark.Verse);
        main.rtfPassage->SetSelStart(static_cast<int>(at + 2));
        main.mnuRightclickHighlight_Click(mark.Colour);
    }
    main.rtfPassage->SetSelStart(0);
    shots.Save(main, QStringLiteral("highlights-john3"));

    frmHighlights& window = program.HighlightsWindow();
    window.LoadHighlights();
    shots.Save(window, QStringLiteral("highlights-window"));
    window.close();
}
