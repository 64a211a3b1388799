#pragma once

#include "platform/gui/TwipLayout.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The layout rules of the main window, in twips, on the places of its
// controls (no widget is touched by them: the window applies the result).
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
// `narrowestTabs` wide and the bottom strip `narrowestStrip` wide.
int NarrowestClient(int narrowestTabs, int narrowestStrip);

// Where the drag bar stands for a pointer at `position` twips from the
// client's left edge: within 0 and the client's width.
int DragBarLeft(int position, int clientWidth);

// A splitter (0: between the lists, 1: between the chapters and the tabs)
// dropped with its left edge at `x`: the two controls beside it share the
// room between them, neither narrower than 250 twips on the left; the title
// and the testament box follow the second splitter. FitToClient then fits the
// rest. An `index` other than 0 and 1 changes nothing.
void DropSplitter(MainWindowPlaces& places, int index, int x);

// The controls of the bottom strip. The strip itself keeps its place in
// twips (on the client's bottom edge, as wide as the columns above it); its
// controls are laid out inside it in two rows, the quick search on the left
// and the reference entry on the right:
//
//   KeyWord: [query...........] [Search]   Reference: [reference....] [Get it] [Copy]
//            [x] Word Search [Advanced Search]         [x] Update Books List
//
// The two text boxes take the room the strip has beyond what its captions
// need; the progress box lies over the second row of the quick search while
// a search runs.
struct BottomStrip {
    QLabel* Label1;
    QLineEdit* txtQuery;
    QPushButton* cmdSearch;
    QCheckBox* chkWordSearch;
    QPushButton* Command1;
    QWidget* picProgress;
    QLabel* Label2;
    QLineEdit* txtReference;
    QPushButton* cmdGet;
    QPushButton* cmdCopy;
    QCheckBox* chkUpdateList;
};

// Lays out the controls in `strip`, whose height in twips is then at least
// what they need (BottomStripHeight).
void LayOutBottomStrip(QWidget* strip, const BottomStrip& controls);

// The strip's narrowest width and its height, in twips: its controls whole
// (and never lower than the design's 870 twips).
int NarrowestBottomStrip(const QWidget* strip);
int BottomStripHeight(const QWidget* strip);
