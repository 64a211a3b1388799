#pragma once

#include <QString>

#include <optional>

class QWidget;

// Standard edit and window commands sent to a control or window: undo, cut,
// copy and paste on a text box (a line edit, a plain-text or rich-text box),
// and starting a window move or an edge resize as a press on the title bar or
// a border would. Each returns 1 when the command was carried out, else 0.
class CSendMessage {
public:
    int Undo(QWidget* textBox);
    int Cut(QWidget* textBox);
    // Copies the selection to the clipboard, with its formatting when the box
    // has any (a rich-text box puts plain text, RTF and HTML); an empty
    // selection leaves the clipboard unchanged.
    int Copy(QWidget* control);
    int Paste(QWidget* textBox);

    // With `releaseCapture`, a mouse grab is released first so that the press
    // can be handed to the window manager.
    int DragWindow(QWidget* window, bool releaseCapture = true);
    // Edge codes "L" "R" "T" "TL" "TR" "B" "BL" "BR" (any case); any other
    // code does nothing and returns 0.
    int SizeWindow(QWidget* window, const QString& edgeCode, bool releaseCapture = true);

    // The window edges of a code, or nothing for an unknown code.
    static std::optional<Qt::Edges> EdgesOfCode(const QString& edgeCode);
};
