#pragma once

#include <QRect>

class QWidget;

// Lengths stored in window.ini and the window designs are twips (1/1440
// inch): 15 twips are one pixel at 96 dpi. The conversion uses the screen's
// logical dpi (of the widget's screen, else the primary screen).
int TwipsToPixels(int twips, const QWidget* widget = nullptr);
int PixelsToTwips(int pixels, const QWidget* widget = nullptr);
// The fewest twips that cover `pixels` whole (rounding never takes one away).
int TwipsCovering(int pixels, const QWidget* widget = nullptr);
// The same at a given dpi.
int TwipsToPixelsAt(int twips, double dpi);
int PixelsToTwipsAt(int pixels, double dpi);

// A window rectangle moved (and, if it must be, shrunk) so that it lies on a
// visible screen: the screen it overlaps most, else the primary screen.
QRect MoveOntoScreen(const QRect& frame);
// The same against a given list of screen areas (for tests).
QRect MoveOntoAreas(const QRect& frame, const QList<QRect>& areas);
