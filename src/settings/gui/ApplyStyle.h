#pragma once

#include "settings/SettingsRecords.h"

class QWidget;
class RichTextBox;

// Applies a display style to a window control: back colour, fore colour,
// font name, size, bold and italic, in that order. A property the control
// cannot take is skipped and the rest are still set.
void ApplyStyleToControl(QWidget* control, const DisplayStyle& style);

// Applies a display style to a rich-text box: back colour and base font from
// the style, and the fore colour as the colour of all text in the box (and of
// text typed later). The content stays as it was.
void ApplyStyleToRichText(RichTextBox* box, const DisplayStyle& style);
