#pragma once

#include "platform/gui/TwipLayout.h"

// The layout rules of the main window, in twips, on the places of its
// controls (no widget is touched here: the window applies the result).
struct MainWindowPlaces {
    TwipRect& Frame;      // the quick-search and reference strip at the bottom
    TwipRect& Testaments; // the testament box above the two lists
    TwipRect& Books;
    TwipRect& Chapters;
    TwipRect& Tabs;    // the tab control
    TwipRect& Title;   // the title label above the tab control
    TwipRect& Passage; // the three boxes and the notes commands, in the tab control
    TwipRect& Commentary;
    TwipRect& Notes;
    TwipRect& NotesCommands;
    TwipRect& LeftSplitter;  // between the lists
    TwipRect& RightSplitter; // between the chapters and the tabs
    TwipRect& Bar;           // the grey bar that follows a splitter drag
};

// The narrowest a list beside a splitter becomes.
constexpr int NarrowestList = 250;

// The controls fitted to a client area of `width` x `height` twips: the strip
// at the bottom, the lists and the tab control down to it, the tab control
// and the title to the right edge less 150, the boxes inside the tabs. A tab
// control that would be narrower than `narrowestTabs` is given the room it
// lacks by the chapter list, then by the book list (neither narrower than
// NarrowestList), the splitters, the title and the testament box moving with
// them.
void FitToClient(MainWindowPlaces& places, int width, int height, int narrowestTabs = 0);

// The narrowest client area in which FitToClient keeps the tab control
// `narrowestTabs` wide, and the bottom strip holds controls that end
// `stripRight` twips from its left edge.
int NarrowestClient(int narrowestTabs, int stripRight);

// Where the drag bar stands for a pointer at `position` twips from the
// client's left edge: within 0 and the client's width.
int DragBarLeft(int position, int clientWidth);

// A splitter (0: between the lists, 1: between the chapters and the tabs)
// dropped with its left edge at `x`: the two controls beside it share the
// room between them, neither narrower than 250 twips on the left; the title
// and the testament box follow the second splitter. FitToClient then fits the
// rest. An `index` other than 0 and 1 changes nothing.
void DropSplitter(MainWindowPlaces& places, int index, int x);
