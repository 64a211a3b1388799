#pragma once

#include <QString>

class ChooserAnswers;
class QFontDialog;
class QWidget;

// The font chooser behind properties: set the starting font, call Show, read
// the font back when it returned nonzero.
class clsCommonFontDialog {
public:
    explicit clsCommonFontDialog(ChooserAnswers* answers = nullptr);

    // Nonzero when the user confirmed, 0 when cancelled.
    int Show(QWidget* owner);

    // The two halves of Show around the dialog's exec(): set up the dialog
    // from these properties, and take the font of a dialog that was accepted.
    void Configure(QFontDialog& dialog) const;
    void ReadBack(const QFontDialog& dialog);

    QString FontName;
    bool FontBold = false;
    bool FontItalic = false;
    int FontSize = 10; // whole points
    // Start from the given font; list all fonts; accept only fonts that exist.
    // (The desktop's chooser always lists installed fonts only.)
    bool InitFont = true;
    bool ShowBoth = true;
    bool ForceFontExist = true;

private:
    ChooserAnswers* m_answers;
};
