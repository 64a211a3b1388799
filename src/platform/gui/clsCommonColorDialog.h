#pragma once

#include <QtGlobal>

#include <array>

class ChooserAnswers;
class QColorDialog;
class QWidget;

// The colour chooser behind properties: set Color (0x00BBGGRR), call Show,
// read Color back when it returned nonzero.
class clsCommonColorDialog {
public:
    static constexpr int CustomColorCount = 16;

    // `answers`: the test seam (may be null: always the real dialog).
    explicit clsCommonColorDialog(ChooserAnswers* answers = nullptr);

    // Nonzero when the user confirmed, 0 when cancelled.
    int Show(QWidget* owner);

    // The two halves of Show around the dialog's exec(): set up the dialog
    // from these properties (and the application's custom colours from this
    // object's), and take the colour of a dialog that was accepted and the
    // custom colours as the user left them.
    void Configure(QColorDialog& dialog) const;
    void ReadBack(const QColorDialog& dialog);
    // The custom colours as the dialog holds them now (after any showing).
    void ReadBackCustomColors();

    qint32 Color() const { return m_color; }
    void SetColor(qint32 color) { m_color = color; }
    // The dialog always shows its custom-colour part; kept for callers.
    bool FullOpen() const { return m_fullOpen; }
    void SetFullOpen(bool value) { m_fullOpen = value; }
    // Offer Color first (true from creation).
    bool RGBInit() const { return m_rgbInit; }
    void SetRGBInit(bool value) { m_rgbInit = value; }
    // Custom-colour slots 0..15, white at creation; other slots are ignored.
    void SetCustomColors(int slot, qint32 color);
    qint32 CustomColor(int slot) const;

private:
    ChooserAnswers* m_answers;
    qint32 m_color = 0;
    bool m_fullOpen = false;
    bool m_rgbInit = true;
    std::array<qint32, CustomColorCount> m_custom{};
};
