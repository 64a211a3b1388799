#include "mainwindow/MainWindowLayout.h"

#include "platform/gui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The tab control ends this far from the client's right edge; so does the
// bottom strip.
constexpr int RightMargin = 150;
// The widest gap a column leaves before the next (the design's, between the
// chapter list and the tab control; a splitter's drop leaves 40).
constexpr int WidestGap = 75;
// The bottom strip's height in the design.
constexpr int DesignStripHeight = 870;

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

int NarrowestClient(int narrowestTabs, int narrowestStrip)
{
    // the book list at the left edge, then the chapter list, both as narrow
    // as they go
    const int columns = 2 * (NarrowestList + WidestGap) + narrowestTabs;
    return std::max(columns, narrowestStrip) + RightMargin;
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

namespace {

// A text box of the strip is never narrower than the design draws it, nor
// than a dozen characters of its font.
void KeepTextBoxWidth(QLineEdit* box, int designTwips)
{
    box->setMinimumWidth(std::max(TwipsToPixels(designTwips, box), 12 * box->fontMetrics().averageCharWidth()));
}

} // namespace

void LayOutBottomStrip(QWidget* strip, const BottomStrip& c)
{
    auto* grid = new QGridLayout(strip);
    // the design's margins: the first row 120 twips down, the first caption
    // 90 twips in
    grid->setContentsMargins(TwipsToPixels(90, strip), TwipsToPixels(120, strip), TwipsToPixels(90, strip),
                             TwipsToPixels(45, strip));
    grid->setHorizontalSpacing(TwipsToPixels(60, strip));
    grid->setVerticalSpacing(TwipsToPixels(45, strip));
    KeepTextBoxWidth(c.txtQuery, 1900);
    KeepTextBoxWidth(c.txtReference, 1800);

    // the quick search: columns 0 to 2
    grid->addWidget(c.Label1, 0, 0);
    grid->addWidget(c.txtQuery, 0, 1);
    grid->addWidget(c.cmdSearch, 0, 2);
    auto* options = new QHBoxLayout;
    options->setSpacing(TwipsToPixels(60, strip));
    options->addWidget(c.chkWordSearch);
    options->addStretch(1);
    options->addWidget(c.Command1);
    grid->addLayout(options, 1, 1, 1, 2);
    // (over the row below the query while a search runs)
    c.picProgress->setFixedHeight(TwipsToPixels(300, strip));
    grid->addWidget(c.picProgress, 1, 0, 1, 3, Qt::AlignVCenter);
    // a gap between the two halves
    grid->setColumnMinimumWidth(3, TwipsToPixels(90, strip));
    // the reference entry: columns 4 to 7
    grid->addWidget(c.Label2, 0, 4);
    grid->addWidget(c.txtReference, 0, 5);
    grid->addWidget(c.cmdGet, 0, 6);
    grid->addWidget(c.cmdCopy, 0, 7);
    grid->addWidget(c.chkUpdateList, 1, 5, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    for (QLabel* label : {c.Label1, c.Label2})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

int NarrowestBottomStrip(const QWidget* strip)
{
    const QLayout* layout = strip->layout();
    return layout == nullptr ? 0 : TwipsCovering(layout->minimumSize().width(), strip);
}

int BottomStripHeight(const QWidget* strip)
{
    const QLayout* layout = strip->layout();
    const int needed = layout == nullptr ? 0 : TwipsCovering(layout->minimumSize().height(), strip);
    return std::max(DesignStripHeight, needed);
}
