#pragma once

class QWidget;

// Gives every control of a window that a screen reader could not name (a
// list, a text box, a rich-text box: controls without a caption of their
// own, a button that shows only an icon) an accessible name: the caption of
// the label that is its buddy, without its access key and colon, else its
// tooltip. Controls that have an accessible name already, or a caption
// (buttons, check boxes), keep theirs.
void NameControlsForAccessibility(QWidget& window);
