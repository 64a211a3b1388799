#include "mainwindow/MainWindowLayout.h"

namespace {

// The widths of the two controls beside a splitter dropped at `x`, which is
// held at least 250 twips right of the left control's left edge and moved
// 250 back from `max` when beyond it.
void SizeControls(int x, TwipRect& left, TwipRect& image, TwipRect& right, int max)
{
    if (x < left.Left + 250)
        x = left.Left + 250;
    if (x > max)
        x = max - 250;
    left.Width = x - left.Left;
    image.Left = x;
    right.Left = x + 40;
    right.Width = max - left.Width - 40;
}

} // namespace

void FitToClient(MainWindowPlaces& p, int width, int height)
{
    // (The window's minimum size keeps it at 4080 x 3000 twips or more.)
    p.Frame.Top = height - p.Frame.Height;
    p.Books.Height = p.Frame.Top - p.Testaments.Height;
    p.Chapters.Height = p.Books.Height;
    p.Tabs.Height = p.Books.Height;
    p.Tabs.Width = width - p.Tabs.Left - 150;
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
