#include "mainwindow/MainWindowLayout.h"

#include <algorithm>

namespace {

// The tab control ends this far from the client's right edge; so does the
// bottom strip.
constexpr int RightMargin = 150;
// The widest gap a column leaves before the next (the design's, between the
// chapter list and the tab control; a splitter's drop leaves 40).
constexpr int WidestGap = 75;
// Room left in the bottom strip past its last control.
constexpr int StripMargin = 60;

// The widths of the two controls beside a splitter dropped at `x`, which is
// held at least 250 twips right of the left control's left edge and moved
// 250 back from `max` when beyond it.
void SizeControls(int x, TwipRect& left, TwipRect& image, TwipRect& right, int max)
{
    if (x < left.Left + NarrowestList)
        x = left.Left + NarrowestList;
    if (x > max)
        x = max - 250;
    left.Width = x - left.Left;
    image.Left = x;
    right.Left = x + 40;
    right.Width = max - left.Width - 40;
}

// The chapter list, then the book list, narrowed by what the tab control
// lacks of `narrowestTabs` in a client `width` twips wide; everything right of
// a narrowed list moves left with it.
void GiveTabsTheirRoom(MainWindowPlaces& p, int width, int narrowestTabs)
{
    int missing = narrowestTabs - (width - p.Tabs.Left - RightMargin);
    if (missing <= 0)
        return;
    const int fromChapters = std::min(missing, std::max(0, p.Chapters.Width - NarrowestList));
    p.Chapters.Width -= fromChapters;
    missing -= fromChapters;
    const int fromBooks = std::min(missing, std::max(0, p.Books.Width - NarrowestList));
    p.Books.Width -= fromBooks;
    p.LeftSplitter.Left -= fromBooks;
    p.Chapters.Left -= fromBooks;
    const int moved = fromChapters + fromBooks;
    p.RightSplitter.Left -= moved;
    p.Tabs.Left -= moved;
    p.Title.Left = p.Tabs.Left;
    p.Testaments.Width = p.Chapters.Left + p.Chapters.Width;
}

} // namespace

void FitToClient(MainWindowPlaces& p, int width, int height, int narrowestTabs)
{
    // (The window's minimum size keeps it at 4080 x 3000 twips or more, and
    // wide enough for NarrowestClient.)
    GiveTabsTheirRoom(p, width, narrowestTabs);
    p.Frame.Top = height - p.Frame.Height;
    p.Books.Height = p.Frame.Top - p.Testaments.Height;
    p.Chapters.Height = p.Books.Height;
    p.Tabs.Height = p.Books.Height;
    p.Tabs.Width = width - p.Tabs.Left - RightMargin;
    p.Title.Width = p.Tabs.Width;
    p.Frame.Width = p.Tabs.Left + p.Tabs.Width;
    p.LeftSplitter.Height = p.Frame.Top - p.Testaments.Height;
    p.RightSplitter.Height = p.Frame.Top;
    p.Passage.Left = 30;
    p.Passage.Width = p.Tabs.Width - 60;
    p.Passage.Height = p.Tabs.Height - p.Passage.Top - 30;
    p.Commentary = TwipRect{30, p.Passage.Top, p.Passage.Width, p.Passage.Height};
    p.NotesCommands.Left = 30;
    p.NotesCommands.Top = p.Tabs.Height - p.NotesCommands.Height - 30;
    p.NotesCommands.Width = p.Passage.Width;
    p.Notes = TwipRect{30, p.Passage.Top, p.Passage.Width, p.NotesCommands.Top - p.Passage.Top};
}

int NarrowestClient(int narrowestTabs, int stripRight)
{
    // the book list at the left edge, then the chapter list, both as narrow
    // as they go
    const int columns = 2 * (NarrowestList + WidestGap) + narrowestTabs;
    return std::max(columns, stripRight + StripMargin) + RightMargin;
}

int DragBarLeft(int position, int clientWidth)
{
    if (position < 0)
        return 0;
    return position > clientWidth ? clientWidth : position;
}

void DropSplitter(MainWindowPlaces& p, int index, int x)
{
    if (index == 0) {
        const int max = p.Chapters.Left + p.Chapters.Width;
        SizeControls(x, p.Books, p.LeftSplitter, p.Chapters, max);
    } else if (index == 1) {
        const int max = p.Tabs.Width + p.Chapters.Width + 40;
        SizeControls(x, p.Chapters, p.RightSplitter, p.Tabs, max);
        p.Title.Left = p.Tabs.Left;
        p.Title.Width = p.Tabs.Width;
        p.Testaments.Width = p.Chapters.Left + p.Chapters.Width;
    }
}
