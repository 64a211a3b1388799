#pragma once

#include <QIcon>

enum class HighlightColour;

// A small square of a highlight colour with a grey border, for the menus
// and the Highlights window.
QIcon HighlightSwatch(HighlightColour colour);
