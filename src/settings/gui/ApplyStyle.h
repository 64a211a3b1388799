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
// What happens to the colours of the text in the box: all of it takes the
// style's fore colour (a passage), or the text keeps the colours it was
// given and only text without a colour of its own shows the new one (the
// user's notes).
enum class TextColours { Recolour, Keep };
void ApplyStyleToRichText(RichTextBox* box, const DisplayStyle& style, TextColours colours = TextColours::Recolour);
