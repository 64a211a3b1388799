#include "mainwindow/frmMain.h"
#include "settings/CommentaryCatalog.h"

#include "settings/WindowIni.h"

#include "app/AfterFirstPaint.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bible/FileProblem.h"
#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "mainwindow/frmSearchResults.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/ElidedLabel.h"
#include "platform/gui/PassageText.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/Twips.h"
#include "search/gui/PictureBox.h"
#include "search/gui/frmSearch.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Runs one step of the start-up; a failure is reported as "number,description"
// and the start-up goes on with the next step.
void Step(Program& program, QWidget* owner, const std::function<void()>& step)
{
    // A failure abandons the rest of its own step only, so work that must not be lost together
    // belongs in separate steps. A RuntimeError keeps its own number; other standard exceptions
    // are shown under InvalidProcedureCall.
    try {
        step();
    } catch (const RuntimeError& error) {
        program.Messages().Show(owner, QString::number(error.Number()) + QLatin1Char(',') + error.Description());
    } catch (const std::exception& error) {
        program.Messages().Show(
            owner, QStringLiteral("%1,%2").arg(ErrorNumber::InvalidProcedureCall).arg(QString::fromUtf8(error.what())));
    }
}

} // namespace

frmMain::frmMain(Program& program) : m_program(program)
{
    setWindowTitle(tr("Quorvane Bible"));
    BuildControls();
    BuildMenus();
    // The window is never smaller than 4080 x 3000 twips.
    setMinimumSize(TwipsToPixels(4080, this), TwipsToPixels(3000, this));
    resize(TwipsToPixels(9195, this), TwipsToPixels(6075, this) + menuBar()->sizeHint().height());
    NameControls();
    // (the three boxes have no label of their own: their tabs name them)
    rtfPassage->setAccessibleName(tr("Passage"));
    rtfORV->setAccessibleName(tr("Commentary"));
    rtfNotes->setAccessibleName(tr("Notes"));
    NameControlsForAccessibility(*this);
    // An import (or any other change of the catalog) shows in Switch
    // Translation and on the commentary tab at once.
    m_catalogChanged = m_program.Catalog().OnChanged([this] {
        ListTranslationsInMenu();
        CommentariesChanged();
    });
}

frmMain::~frmMain()
{
    SaveHistory(false);
}

// ---- controls -------------------------------------------------------------------

void frmMain::BuildControls()
{
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    auto place = [this](QWidget* control, int left, int top, int width, int height) {
        m_twips.Place(control, left, top, width, height);
    };

    NavigationLists::Frame lists;
    lists.ShowPassageTab = [this] { return ShowPassageTab(); };
    lists.ShowChapter = [this](const QString& book, int chapter) { return ShowChapter(book, chapter); };
    m_lists = std::make_unique<NavigationLists>(m_client, m_twips, m_program.Bible(), m_program.Translation(),
                                                std::move(lists));
    cmbTestaments = m_lists->cmbTestaments;
    lstBooks = m_lists->lstBooks;
    lstChapters = m_lists->lstChapters;

    // A long title (a topic with all its references) is cut to the label's
    // width, and shown whole on hovering.
    lblTitle = new ElidedLabel(m_client);
    lblTitle->setAutoFillBackground(true);
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    place(lblTitle, 2670, 30, 6315, 255);

    SSTab1 = new QWidget(m_client);
    place(SSTab1, 2670, 330, 6315, 4785);
    SSTab1Tabs = new QTabBar(SSTab1);
    // The first two tabs name the translation and the commentary.
    SSTab1Tabs->addTab(QStringLiteral("KJV"));
    SSTab1Tabs->addTab(QStringLiteral("ORV"));
    SSTab1Tabs->addTab(tr("Notes"));
    SSTab1Tabs->setProperty("dataTabs", QVariantList{0, CommentaryTab});
    SSTab1Tabs->setDrawBase(true);
    SSTab1Tabs->move(0, 0);
    SSTab1Tabs->adjustSize();
    auto* pageFrame = new QFrame(SSTab1);
    pageFrame->setFrameShape(QFrame::StyledPanel);
    pageFrame->lower();
    pageFrame->setObjectName(QStringLiteral("SSTab1Page"));

    // The boxes stand below the tab strip (at least where the design has them).
    const int boxTop = std::max(360, PixelsToTwips(SSTab1Tabs->sizeHint().height(), this) + 30);
    rtfPassage = new RichTextBox(SSTab1);
    rtfPassage->SetReadOnly(true);
    place(rtfPassage, 30, boxTop, 6195, 4365);
    // The first chapter is laid out once, at the box's width less the scroll
    // bar that most chapters need: the bar is there from the start, and gives
    // way after the first painting where the text fits.
    rtfPassage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AfterFirstPaint::Watch(rtfPassage->viewport(),
                           [box = rtfPassage] { box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded); });
    rtfORV = new RichTextBox(SSTab1);
    rtfORV->SetReadOnly(true);
    place(rtfORV, 30, boxTop, 6195, 4365);
    m_notes = std::make_unique<NotesPanel>(SSTab1, boxTop, m_twips, m_program.NotesBible(), m_program.Messages(),
                                           m_program.Choosers(), this);
    rtfNotes = m_notes->rtfNotes;
    frmNotesCommands = m_notes->frmNotesCommands;
    cmdBold = m_notes->cmdBold;
    cmdItalic = m_notes->cmdItalic;
    cmdUnderline = m_notes->cmdUnderline;
    cmdStrikeThru = m_notes->cmdStrikeThru;
    cmdColor = m_notes->cmdColor;
    cmdSaveNotes = m_notes->cmdSaveNotes;
    rtfORV->hide();
    rtfNotes->hide();
    frmNotesCommands->hide();

    for (int i = 0; i < 2; ++i) {
        imgSplitter[static_cast<size_t>(i)] = new QWidget(m_client);
        imgSplitter[static_cast<size_t>(i)]->setCursor(Qt::SplitHCursor);
        imgSplitter[static_cast<size_t>(i)]->installEventFilter(this);
        imgSplitter[static_cast<size_t>(i)]->setMouseTracking(true);
    }
    place(imgSplitter[0], 1620, 270, 150, 4785);
    place(imgSplitter[1], 2610, -30, 150, 5085);

    // The bottom strip: the quick-search bar, then the reference box, laid
    // out in the strip (LayOutBottomStrip).
    Frame1 = new QFrame(m_client);
    place(Frame1, 0, 5100, 8955, 870);
    QuickSearchBar::Frame search;
    search.ShowPassageTab = [this] { return ShowPassageTab(); };
    search.ShowResultLines = [this](const QString& text) { ShowVerseLines(text); };
    search.MarkSearchHits = [this](const SearchHits& hits) { MarkSearchHits(hits); };
    search.OpenAdvancedSearch = [this] { mnuToolsSearch_Click(); };
    m_quickSearch = std::make_unique<QuickSearchBar>(Frame1, m_program.Bible(), m_program.Translation(), lblTitle,
                                                     rtfPassage, m_program.Messages(), this, std::move(search));
    Label1 = m_quickSearch->Label1;
    txtQuery = m_quickSearch->txtQuery;
    cmdSearch = m_quickSearch->cmdSearch;
    chkWordSearch = m_quickSearch->chkWordSearch;
    Command1 = m_quickSearch->Command1;
    picProgress = m_quickSearch->picProgress;
    Label2 = new QLabel(tr("&Reference:"), Frame1);
    txtReference = new QLineEdit(Frame1);
    txtReference->setToolTip(tr("Standard Reference Entry Box (ie: John 3:16)"));
    txtReference->installEventFilter(this);
    Label2->setBuddy(txtReference);
    chkUpdateList = new QCheckBox(tr("&Update Books List"), Frame1);
    chkUpdateList->setToolTip(
        tr("Updates the selection on the lists to the left when using the standard reference method"));
    cmdGet = new QPushButton(tr("Get it"), Frame1);
    cmdGet->setToolTip(tr("Retrive the reference typed"));
    cmdCopy = new QPushButton(tr("&Copy"), Frame1);
    cmdCopy->setToolTip(tr("Copies the currently displayed passage to the clipboard"));

    LayOutBottomStrip(Frame1, BottomStrip{Label1, txtQuery, cmdSearch, chkWordSearch, Command1, picProgress, Label2,
                                          txtReference, cmdGet, cmdCopy, chkUpdateList});
    m_twips[Frame1].Height = BottomStripHeight(Frame1);

    picSplitter = new QFrame(m_client);
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picSplitter->setPalette(grey);
    place(picSplitter, 9075, 90, 72, 4800);
    picSplitter->hide();

    // Ctrl+C in the three boxes is the menu's Copy Selection.
    for (RichTextBox* box : {rtfPassage, rtfORV, rtfNotes})
        box->installEventFilter(this);
    connect(txtReference, &QLineEdit::returnPressed, this, &frmMain::cmdGet_Click);
    connect(cmdGet, &QPushButton::clicked, this, &frmMain::cmdGet_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmMain::cmdCopy_Click);
    connect(SSTab1Tabs, &QTabBar::currentChanged, this, [this](int) {
        const int previous = m_previousTab;
        m_previousTab = SSTab1Tabs->currentIndex();
        SSTab1_Click(previous);
    });
    ApplyGeometry();
}

TwipRect frmMain::Geometry(const QWidget* control) const
{
    return m_twips.At(control);
}

MainWindowPlaces frmMain::Places()
{
    // Every member is a reference into m_twips, so writing through the result changes the records
    // directly, and ApplyGeometry must follow for the widgets to move. The entries go by position
    // and share one type: a swapped pair would compile and lay out the wrong controls.
    return MainWindowPlaces{m_twips[Frame1],           m_twips[cmbTestaments],  m_twips[lstBooks],
                            m_twips[lstChapters],      m_twips[SSTab1],         m_twips[lblTitle],
                            m_twips[rtfPassage],       m_twips[rtfORV],         m_twips[rtfNotes],
                            m_twips[frmNotesCommands], m_twips[imgSplitter[0]], m_twips[imgSplitter[1]],
                            m_twips[picSplitter]};
}

void frmMain::ApplyGeometry()
{
    m_twips.Apply();
    // the tab strip spans the tab control; the page frame lies under the boxes
    SSTab1Tabs->setGeometry(0, 0, SSTab1->width(), SSTab1Tabs->sizeHint().height());
    if (auto* page = SSTab1->findChild<QFrame*>(QStringLiteral("SSTab1Page"))) {
        // The frame starts one pixel inside the strip so that their edges meet: a strip 30 pixels
        // high puts the frame's top at 29.
        const int top = SSTab1Tabs->height() - 1;
        page->setGeometry(0, top, SSTab1->width(), SSTab1->height() - top);
    }
    // The splitters overlap their neighbours (the first spans 1620 to 1770 while the chapter list
    // starts at 1650), so they must be on top to receive the mouse. The drag bar is raised last to
    // stay above them.
    for (QWidget* splitter : imgSplitter)
        splitter->raise();
    picSplitter->raise();
}

// The client area below the menu bar, from the window's own size (the
// central widget is laid out only once the window shows).
int frmMain::InnerWidth() const
{
    return PixelsToTwips(width(), this);
}

int frmMain::InnerHeight() const
{
    return PixelsToTwips(height() - menuBar()->sizeHint().height(), this);
}

// ---- layout -----------------------------------------------------------------------

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event != nullptr && event->type() == QEvent::WindowStateChange && !isMinimized())
        Form_Resize();
}

void frmMain::Form_Resize()
{
    if (isMinimized() || m_resizing)
        return;
    m_resizing = true;
    MainWindowPlaces places = Places();
    FitToClient(places, InnerWidth(), InnerHeight(), m_narrowestTabs);
    ApplyGeometry();
    m_resizing = false;
}

void frmMain::FitMinimumSize()
{
    // The passage box: 25 average characters of its font, beside its frame,
    // the document's margins and the scroll bar; three lines of the notes box
    // above the notes commands (which stand in the passage box's height).
    const QFontMetrics passage(rtfPassage->font());
    const int chrome =
        2 * rtfPassage->frameWidth() + 2 * static_cast<int>(std::ceil(rtfPassage->document()->documentMargin()));
    const int boxWidth = 25 * passage.averageCharWidth() + chrome + rtfPassage->verticalScrollBar()->sizeHint().width();
    const int boxHeight = 3 * passage.lineSpacing() + chrome + frmNotesCommands->height();
    // The tab control holds the box 30 twips in from either side, and its
    // tabs whole.
    m_narrowestTabs = std::max(TwipsCovering(boxWidth, this) + 60, TwipsCovering(SSTab1Tabs->sizeHint().width(), this));
    // The bottom strip holds its controls whole.
    m_twips[Frame1].Height = BottomStripHeight(Frame1);
    // Down the client, as FitToClient lays it out: the testament box, the
    // box's top in the tab control, the box, the 30 twips below it, the strip.
    const int clientHeight = m_twips.At(cmbTestaments).Height + m_twips.At(rtfPassage).Top
                             + TwipsCovering(boxHeight, this) + 30 + m_twips.At(Frame1).Height;
    const QSize design(TwipsToPixels(4080, this), TwipsToPixels(3000, this));
    const QSize needed(TwipsToPixels(NarrowestClient(m_narrowestTabs, NarrowestBottomStrip(Frame1)), this),
                       TwipsToPixels(clientHeight, this) + menuBar()->sizeHint().height());
    setMinimumSize(design.expandedTo(needed));
    Form_Resize();
}

void frmMain::imgSplitter_MouseDown(int index, Qt::MouseButton button, int, int)
{
    if (index < 0 || index > 1 || button != Qt::LeftButton)
        return;
    const TwipRect& image = m_twips[imgSplitter[static_cast<size_t>(index)]];
    TwipRect& bar = m_twips[picSplitter];
    bar.Left = image.Left;
    bar.Top = image.Top;
    bar.Width = static_cast<int>(std::lround(image.Width)) / 2;
    bar.Height = image.Height - 20;
    ApplyGeometry();
    picSplitter->show();
    picSplitter->raise();
    m_dragging = true;
    m_splittersPlaced = true;
}

void frmMain::imgSplitter_MouseMove(int index, Qt::MouseButtons, int x, int)
{
    if (index < 0 || index > 1)
        return;
    imgSplitter[static_cast<size_t>(index)]->setCursor(Qt::SplitHCursor);
    if (!m_dragging)
        return;
    // The pointer's x counts from the splitter's left edge, and the splitter itself stays put
    // during the drag. With the splitter at 1620 and the pointer 300 to the right, the bar goes to
    // 1920.
    const int position = m_twips[imgSplitter[static_cast<size_t>(index)]].Left + x;
    TwipRect& bar = m_twips[picSplitter];
    bar.Left = DragBarLeft(position, InnerWidth());
    // Moves the bar alone; the lists and tabs are resized once, on the drop.
    picSplitter->move(TwipsToPixels(bar.Left, this), picSplitter->y());
}

void frmMain::imgSplitter_MouseUp(int index, Qt::MouseButton, int, int)
{
    // Takes the drop position from the bar's record, so LoadSession and FitBookList can set that
    // record and call this to move a splitter without a mouse. DropSplitter shares out the room,
    // then Form_Resize fits the rest and moves the widgets. In the design layout, dropping
    // splitter 0 at 1920 makes the books 1920 wide and starts the chapters at 1960 with 2595 -
    // 1920 - 40 = 635.
    MainWindowPlaces places = Places();
    DropSplitter(places, index, places.Bar.Left);
    Form_Resize();
    picSplitter->hide();
    m_dragging = false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event == nullptr)
        return false; // Qt sends none; said so that the analyzer knows it
    for (int i = 0; i < 2; ++i) {
        if (watched != imgSplitter[static_cast<size_t>(i)])
            continue;
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (mouse == nullptr)
            break;
        const int x = PixelsToTwips(static_cast<int>(mouse->position().x()), this);
        const int y = PixelsToTwips(static_cast<int>(mouse->position().y()), this);
        if (event->type() == QEvent::MouseButtonPress)
            imgSplitter_MouseDown(i, mouse->button(), x, y);
        else if (event->type() == QEvent::MouseMove)
            imgSplitter_MouseMove(i, mouse->buttons(), x, y);
        else if (event->type() == QEvent::MouseButtonRelease && m_dragging)
            imgSplitter_MouseUp(i, mouse->button(), x, y);
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
    if ((watched == rtfPassage || watched == rtfORV || watched == rtfNotes)
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Taken from the box (which would copy its rich text too) and from
        // the menu's shortcut alike, so that every Ctrl+C copies the same way.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            mnuEditCopy_Click();
        return true;
    }
    if (watched == txtReference && event->type() == QEvent::FocusIn) {
        // Focusing the reference box selects its whole text, so typing replaces it.
        QTimer::singleShot(0, txtReference, &QLineEdit::selectAll);
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- start-up and session ----------------------------------------------------------

void frmMain::Form_Load()
{
    Program& program = m_program;
    Step(program, this, [&] { SSTab1_Click(0); });
    Step(program, this, [&] { SSTab1Tabs->setTabEnabled(1, !ListCommentaries(program.Folder()).isEmpty()); });
    Step(program, this, [&] {
        const bool lexicon = FileExists(JoinPath(program.Folder(), QStringLiteral("strong\\hebrew.dat")));
        // (and only once a window is behind them)
        mnuReferencesStrongLexicon->setEnabled(lexicon && HasHandler(mnuReferencesStrongLexicon));
        mnuRightclickStrongLexicon->setEnabled(lexicon && HasHandler(mnuRightclickStrongLexicon));
    });
    Step(program, this, [&] { mnuRightClick->menuAction()->setVisible(false); });
    Step(program, this, [&] {
        program.NotesBible().SetVersionPath(program.Folder() + QStringLiteral("\\notes"));
        program.NotesBible().SetInTextReference(false);
    });
    QStringList description;
    Step(program, this, [&] {
        bool ok = false;
        const QString path = JoinPath(program.Bible().VersionPath(), QStringLiteral("bible.dat"));
        description = ReadTextLines(path, &ok).mid(0, 3);
        if (!ok)
            throw RuntimeError(ErrorNumber::FileNotFound);
        // The name and the two testaments are three lines: a shorter file
        // is a read past its end (what was read is used).
        if (description.size() < 3)
            throw RuntimeError(ErrorNumber::InputPastEndOfFile);
    });
    while (description.size() < 3)
        description.append(QString());
    Step(program, this, [&] {
        cmbTestaments->clear();
        cmbTestaments->addItem(description.at(1));
        cmbTestaments->addItem(description.at(2));
    });
    Step(program, this, [&] { setWindowTitle(tr("%1 - Quorvane Bible %2").arg(description.at(0), VersionString())); });
    Step(program, this, [&] {
        // (The paths and counts of the translation are its record's, made
        // when it opened.)
        const bool dictionary = program.Translation().HasDictionary;
        mnuReferencesDictionary->setVisible(dictionary);
        mnuRightclickDicionary->setVisible(dictionary);
        if (const std::optional<FileProblem>& problem = program.Translation().DictionaryProblem)
            program.ShowMessage(tr("%1; the Dictionary is not offered.").arg(FileProblemText(*problem)));
    });
    Step(program, this, [&] { LoadBookmarks(); });
    Step(program, this, [&] { LoadSettingsFiles(); });
    Step(program, this, [&] {
        // The saved layout is the start's: a switch of translation keeps the
        // window as it is, with the book list widened only where the new
        // names need it and the user has not placed the splitters.
        if (!m_sessionLoaded) {
            m_sessionLoaded = true;
            LoadSession();
        } else if (!m_splittersPlaced) {
            FitBookList();
        }
    });
    Step(program, this, [&] { ListTranslationsInMenu(); });
}

void frmMain::ListTranslationsInMenu()
{
    const QList<TranslationInfo>& translations = m_program.Catalog().Translations();
    const int count = static_cast<int>(translations.size());
    for (int i = 0; i < count; ++i) {
        if (i >= mnuToolsTranslations.size()) {
            QAction* item = mnuToolsSwitchTranslation->addAction(QString());
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, i] { mnuToolsTranslations_Click(i); });
            mnuToolsTranslations.append(item);
        }
        QAction* item = mnuToolsTranslations.at(i);
        item->setChecked(false);
        item->setText(translations.at(i).Name);
        item->setVisible(true);
    }
    for (qsizetype i = count; i < mnuToolsTranslations.size(); ++i)
        mnuToolsTranslations.at(i)->setVisible(false);
    TickOpenTranslation();
}

void frmMain::TickOpenTranslation()
{
    const QList<TranslationInfo>& translations = m_program.Catalog().Translations();
    for (qsizetype i = 0; i < mnuToolsTranslations.size(); ++i) {
        mnuToolsTranslations.at(i)->setChecked(i < translations.size()
                                               && translations.at(i).Folder == m_program.Bible().VersionInitial());
    }
}

void frmMain::LoadSettingsFiles()
{
    // Each file is opened as a record file (a missing one is created empty)
    // and read; what fails is said, and the defaults are used.
    // A value out of its range is said once, here; the file is kept as it
    // is until the options are saved.
    const auto open = [this](const QString& name,
                             const std::function<void(const QString&, QString*, QStringList*)>& read) {
        const QString path = m_program.Path(name);
        QString error;
        if (!CreateMissingRecordFile(path, &error))
            m_program.ShowMessage(tr("%1 cannot be created (%2); the default settings are used.").arg(path, error));
        QStringList outOfRange;
        read(path, &error, &outOfRange);
        if (!error.isEmpty())
            m_program.ShowMessage(
                tr("%1 cannot be read (%2); the default settings are used.").arg(DisplayPathOnDisk(path), error));
        else if (!outOfRange.isEmpty())
            m_program.ShowMessage(tr("%1 is damaged: %2 cannot be right; the default is used in its place until "
                                     "the options are saved.")
                                      .arg(DisplayPathOnDisk(path), outOfRange.join(QStringLiteral(", "))));
    };
    open(QStringLiteral("general.cfg"), [this](const QString& path, QString* error, QStringList* outOfRange) {
        m_program.Settings.General = ReadGeneralSettings(path, error, outOfRange);
    });
    open(QStringLiteral("display.cfg"), [this](const QString& path, QString* error, QStringList* outOfRange) {
        m_program.Settings.Display = ReadDisplaySettings(path, error, outOfRange);
    });
    InitiateSession();
}

void frmMain::InitiateSession()
{
    ApplyDisplaySettings();
    m_lists->ShowFirstChapter();
    rtfPassage->SetSelStart(0);
}

void frmMain::ApplyDisplaySettings()
{
    Program& program = m_program;
    program.Bible().SetSeparator(program.Settings.General.LineBreaks ? CrLf : QStringLiteral(" "));
    program.Translation().MaxSearchResults = program.Settings.General.SearchResults;
    for (QWidget* control : std::initializer_list<QWidget*>{cmbTestaments, lstBooks, lstChapters})
        ApplyStyleToControl(control, program.Settings.Display.Navigation);
    ApplyStyleToControl(lblTitle, program.Settings.Display.Title);
    for (RichTextBox* box : {rtfPassage, rtfORV})
        ApplyStyleToRichText(box, program.Settings.Display.Passage);
    m_notes->ApplyStyle(program.Settings.Display.Passage);
    FitMinimumSize();
}

void frmMain::LoadSession()
{
    if (!m_program.Settings.RememberWindowSetting) {
        FitBookList();
        return;
    }
    clsIni& ini = m_program.Ini();
    // A window closed minimized comes back normal, where it was last closed
    // normal: a start shows the window.
    const int state = WindowIni::Read(ini, WindowIni::MainWindowState);
    if (state == 2) {
        showMaximized();
    } else {
        const QPoint place = WindowIni::ReadPosition(ini, WindowIni::MainSection);
        const int left = place.x();
        const int top = place.y();
        const int width = WindowIni::Read(ini, WindowIni::MainWidth);
        const int height = WindowIni::Read(ini, WindowIni::MainHeight);
        if (width > 0 && height > 0) {
            const QRect wanted(TwipsToPixels(left, this), TwipsToPixels(top, this), TwipsToPixels(width, this),
                               TwipsToPixels(height, this));
            const QRect placed = MoveOntoScreen(wanted);
            resize(placed.size().expandedTo(minimumSize()));
            move(placed.topLeft());
        }
    }
    Form_Resize();
    bool placed = false;
    for (int index : {1, 0}) {
        const int saved = WindowIni::Read(ini, index == 1 ? WindowIni::MainSplit1 : WindowIni::MainSplit0);
        if (saved < 0)
            continue; // never saved
        placed = true;
        m_splittersPlaced = true;
        m_twips[picSplitter].Left = saved;
        imgSplitter_MouseUp(index, Qt::LeftButton, 0, 0);
    }
    if (!placed)
        FitBookList();
}

void frmMain::FitBookList()
{
    const int extra = PixelsToTwips(m_lists->BookListWidthNeeded() - lstBooks->width(), this);
    if (extra <= 0)
        return;
    // Both splitters move right by what is missing: the chapter list keeps
    // its width, the tab control gives the room.
    for (int index : {1, 0}) {
        m_twips[picSplitter].Left = m_twips[imgSplitter[static_cast<size_t>(index)]].Left + extra;
        imgSplitter_MouseUp(index, Qt::LeftButton, 0, 0);
    }
}

void frmMain::SaveSession()
{
    clsIni& ini = m_program.Ini();
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    WindowIni::Write(ini, WindowIni::MainWindowState, state);
    if (state == 0) {
        // the position of the window frame and the size of the window, as
        // move() and resize() take them back
        SaveWindowPosition(*this, ini, WindowIni::MainSection);
        WindowIni::Write(ini, WindowIni::MainWidth, StoredTwips(width(), this));
        WindowIni::Write(ini, WindowIni::MainHeight, StoredTwips(height(), this));
    }
    WindowIni::Write(ini, WindowIni::MainSplit0, m_twips[imgSplitter[0]].Left);
    WindowIni::Write(ini, WindowIni::MainSplit1, m_twips[imgSplitter[1]].Left);
}

void frmMain::Form_Unload()
{
    SaveSession();
    SaveHistory();
    m_program.EndProgram();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!ConfirmUnsavedNotes(NotesLeaving::Closing)) {
        event->ignore();
        return;
    }
    // A quick search inside its yield ends there.
    m_quickSearch->WindowClosing();
    Form_Unload();
    event->accept();
}

// ---- navigation -------------------------------------------------------------------

void frmMain::ReportError(const QString& what)
{
    m_program.Messages().Show(this, what, MsgBox::Icon::Critical);
}

bool frmMain::PassageOrReport(const QString& reference, QString& text, QString* title)
{
    try {
        text = title != nullptr ? m_program.Bible().PassageAndTitle(reference, *title)
                                : m_program.Bible().Passagebystandard(reference);
    } catch (const RuntimeError& error) {
        ReportError(EngineErrorMessage(error));
        return false;
    }
    return true;
}

namespace {

// The direction of the first letter of a strong direction in `text`
// (verse numbers, spaces and punctuation have none); Auto when none has.
Qt::LayoutDirection StrongDirection(const QString& text)
{
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL: return Qt::LeftToRight;
        // Arabic letters have a direction class of their own, so testing DirR alone would miss
        // them and match only scripts such as Hebrew.
        case QChar::DirR:
        case QChar::DirAL: return Qt::RightToLeft;
        default: break;
        }
    }
    return Qt::LayoutDirectionAuto;
}

bool HoldsRightToLeft(const QString& text)
{
    for (const QChar c : text) {
        if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return true;
    }
    return false;
}

// A passage of a right-to-left translation: a verse paragraph begins with
// its number, and the box would lay it out left to right (its own default),
// so each paragraph is given the direction of its text - the direction of
// most of the passage's paragraphs where its text has none, or is a heading
// of the other direction among them (the English book names) - and
// right-to-left ones are right-aligned. Passages without right-to-left
// letters are left as they are.
void SetParagraphDirections(QTextDocument& document)
{
    // Leaves before any formatting is touched, so left-to-right translations do not pay for the
    // two passes below.
    if (!HoldsRightToLeft(document.toPlainText()))
        return;
    int rightToLeft = 0;
    int leftToRight = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::LayoutDirection direction = StrongDirection(block.text());
        // Paragraphs without a letter of strong direction count for neither side.
        rightToLeft += direction == Qt::RightToLeft ? 1 : 0;
        leftToRight += direction == Qt::LeftToRight ? 1 : 0;
    }
    // A tie goes to right-to-left, since such letters are known to be present: one English heading
    // above one Hebrew verse counts 1 to 1 and still reads right to left.
    const Qt::LayoutDirection passage = rightToLeft >= leftToRight ? Qt::RightToLeft : Qt::LeftToRight;
    QTextCursor cursor(&document);
    // Groups the paragraph changes into one edit, so the document handles them together rather
    // than block by block.
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Qt::LayoutDirection direction = StrongDirection(block.text());
        // A line without verse text of its own (a heading, an empty line)
        // follows the passage.
        const bool verse = !block.text().isEmpty() && block.text().at(0).isDigit();
        // In a right-to-left passage the heading "Genesis 1" starts with a letter and reads left
        // to right, so it is turned to follow the passage. A line starting with a digit counts as
        // a verse and keeps the direction of its own letters.
        if (direction == Qt::LayoutDirectionAuto || (!verse && direction != passage))
            direction = passage;
        QTextBlockFormat format;
        format.setLayoutDirection(direction);
        // Qt mirrors left and right alignment in right-to-left paragraphs. AlignAbsolute turns
        // that off; without it AlignRight would put the text on the left.
        format.setAlignment(direction == Qt::RightToLeft ? (Qt::AlignRight | Qt::AlignAbsolute)
                                                         : (Qt::AlignLeft | Qt::AlignAbsolute));
        cursor.setPosition(block.position());
        // Merging sets only the direction and the alignment, so the indents and spacing that came
        // with the RTF remain.
        cursor.mergeBlockFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace

void frmMain::ShowVerseLines(const QString& text)
{
    QString converted = text;
    rtfPassage->SetTextRTF(PassageToRtf(converted, true).toUtf8());
    SetParagraphDirections(*rtfPassage->document());
}

void frmMain::ShowPassage(const QString& text, const QStringList& references)
{
    DropMarksBeforeText();
    ShowVerseLines(text);
    m_passageInBox = true;
    DrawVerseHighlights();
    PassageShown(references.isEmpty() ? QStringList{m_program.Bible().Standard()} : references);
}

bool frmMain::ShowChapter(const QString& book, int chapter)
{
    try {
        ShowPassage(m_program.Bible().passage(book, chapter, 0, 0, 0));
        lblTitle->setText(m_program.Bible().Standard());
    } catch (const RuntimeError& error) {
        ReportError(EngineErrorMessage(error));
        return false;
    }
    return true;
}

void frmMain::cmdGet_Click()
{
    if (!ShowPassageTab())
        return;
    clsBible& bible = m_program.Bible();
    QString text;
    QString title;
    if (!PassageOrReport(txtReference->text(), text, &title))
        return;
    ShowPassage(text, QStringList{title});
    if (text.isEmpty() && bible.Testament() > 1 && !TrimSpaces(txtReference->text()).isEmpty()) {
        // No book goes by that name: the empty box says so in the title,
        // and the reference stays selected for typing it again.
        lblTitle->setText(tr("%1 - no such book").arg(TrimSpaces(txtReference->text())));
        txtReference->setFocus();
        txtReference->selectAll();
        return;
    }
    if (text.isEmpty() && bible.Testament() <= 1) {
        // A verse past the chapter's end: the title says how many it has.
        const QString past = VersePastChapterEnd(txtReference->text());
        if (!past.isEmpty()) {
            lblTitle->setText(tr("%1 - %2").arg(TrimSpaces(txtReference->text()), past));
            txtReference->setFocus();
            txtReference->selectAll();
            return;
        }
    }
    // A chapter past a book's end showed its last chapter: the title says so,
    // and a bookmark added now names the passage shown.
    if (const QString pastEnd = bible.ChaptersPastTheEnd(); pastEnd.isEmpty()) {
        lblTitle->setText(title);
    } else {
        lblTitle->setText(tr("%1 - %2").arg(title, pastEnd));
        m_bookmarkTitle = {lblTitle->text(), title};
    }
    if (chkUpdateList->isChecked() && rtfPassage->TextLength() > 3 && bible.Testament() <= 1)
        m_lists->ListBook(bible.Testament(), bible.BookNumber());
}

QString frmMain::VersePastChapterEnd(const QString& reference)
{
    const QList<ReferenceItem> items = ParseReferenceList(reference);
    if (items.size() != 1)
        return QString();
    const clsBible& bible = m_program.Bible();
    // (in a book of one chapter a bare number is a verse: "Jude 9")
    const bool oneChapter = bible.Chapters(bible.BookNumber()) == 1;
    const int verse = (oneChapter ? AsVersesOfTheOnlyChapter(items.first()) : items.first()).Verse;
    if (verse <= 0)
        return QString();
    int verses = 0;
    try {
        // (the reference engine: the main engine keeps the lookup just made)
        verses = m_program.RefBible().LastVerseOfChapter(bible.CurrentBook(), bible.CurrentChapter());
    } catch (const RuntimeError&) {
        return QString(); // the lookup itself said what failed
    }
    if (verses <= 0 || verse <= verses)
        return QString();
    return (verses == 1 ? tr("%1 %2 has %3 verse") : tr("%1 %2 has %3 verses"))
        .arg(bible.Book(bible.BookNumber()), QString::number(bible.CurrentChapter()), QString::number(verses));
}

void frmMain::ShowReference(const QString& reference)
{
    // Puts the reference in the entry box and takes the same path as typing it, including the
    // error report and the update of the lists.
    txtReference->setText(reference);
    cmdGet_Click();
}

bool frmMain::ShowTitledText(const QString& title, const QString& text)
{
    // False means the user stayed on the notes tab, and neither the text nor the title has
    // changed.
    if (!ShowPassageTab())
        return false;
    // Plain text goes straight into the box. Unlike ShowPassage, this does not report a reference
    // to the program.
    rtfPassage->SetText(text);
    lblTitle->setText(title);
    return true;
}

bool frmMain::ShowTitledPassage(const QString& title, const QString& passage, const QStringList& references)
{
    if (!ShowPassageTab())
        return false;
    // The caller's title replaces the engine's, while `references` names what the program should
    // regard as shown.
    ShowPassage(passage, references);
    lblTitle->setText(title);
    return true;
}

void frmMain::AppendPassage(const QString& text)
{
    // at the end, wherever the caret was put meanwhile
    QTextCursor cursor(rtfPassage->document());
    cursor.movePosition(QTextCursor::End);
    InsertPassageText(cursor, text);
    rtfPassage->setTextCursor(cursor);
}

RichTextBox* frmMain::CurrentBox() const
{
    const int tab = SSTab1Tabs->currentIndex();
    if (tab == CommentaryTab)
        return rtfORV;
    if (tab == NotesTab)
        return rtfNotes;
    return rtfPassage;
}
