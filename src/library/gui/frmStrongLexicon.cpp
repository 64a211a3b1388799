/*
 * Runs a two-language dictionary window: each tab pairs a word box with a list, a definition box
 * and two buttons. The paired slots only name a language and pass it to shared methods, which work
 * on that language's LanguageTab. Finds, list double clicks and links in a definition end in
 * ShowEntry, which selects a row, reads the entry and rewrites the word box. The word list must be
 * filled before a number or word is looked up, so Find and FollowLink call FillList first. List
 * rows count from 0 and entry numbers from 1, so the two differ by one throughout.
 */
#include "library/gui/frmStrongLexicon.h"
#include "library/gui/StudyListPick.h"
#include "platform/gui/SingleWindow.h"

#include "app/PassageHost.h"
#include "bible/TextUtil.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/clsIni.h"
#include "settings/gui/ApplyStyle.h"
#include "settings/gui/WindowPosition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

LexiconDefinitionBox::LexiconDefinitionBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // setReadOnly replaces the interaction flags with its own set, so the flags below must be set
    // after it; otherwise selecting by keyboard would be lost.
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void LexiconDefinitionBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class must run first: FollowLink reads the selection as soon as the signal arrives,
    // and would otherwise find the text selected before the double click.
    QPlainTextEdit::mouseDoubleClickEvent(event); // selects the word under the pointer
    emit DoubleClicked();
}

// m_tabs must hold Hebrew first and Greek second, since Tab() picks element 0 for Hebrew and 1 for
// any other language.
frmStrongLexicon::frmStrongLexicon(const WindowContext& context, PassageHost& host, const QString& lexiconFolder)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context),
      m_host(host), m_tabs{LanguageTab(lexiconFolder, LexiconLanguage::Hebrew),
                           LanguageTab(lexiconFolder, LexiconLanguage::Greek)}
{
    setWindowTitle(tr("Strong's Lexicon"));
    BuildControls();
    Form_Load();
}

frmStrongLexicon::~frmStrongLexicon() = default;

// ---- controls --------------------------------------------------------------------

QWidget* frmStrongLexicon::BuildTab(LanguageTab& tab, QLabel*& label, QPushButton*& find, QPushButton*& findAll)
{
    // Made without a parent, because addTab in BuildControls takes ownership of the page. The
    // label and both buttons go back through the reference parameters into the window's own
    // members, while the other controls are kept in the LanguageTab.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    label = new QLabel(tr("Enter the word or its strong's number below:"), page);
    tab.Word = new QLineEdit(page);
    label->setBuddy(tab.Word);
    find = new QPushButton(tr("Find"), page);
    find->setToolTip(tr("Run search"));
    tab.List = new QListWidget(page);
    tab.List->setToolTip(tr("Double click a word from the list to see its information"));
    tab.List->setUniformItemSizes(true); // lists of thousands of entries
    tab.Definition = new LexiconDefinitionBox(page);
    tab.Definition->setToolTip(tr("Search results"));
    findAll = new QPushButton(tr("Find All Occurrences"), page);

    grid->addWidget(label, 0, 0, 1, 3);
    grid->addWidget(tab.Word, 1, 0, 1, 2);
    grid->addWidget(find, 1, 2);
    grid->addWidget(tab.List, 2, 0);
    grid->addWidget(tab.Definition, 2, 1, 1, 2);
    grid->addWidget(findAll, 3, 1, 1, 2, Qt::AlignRight);
    // Spare width is shared 3 to 5 between the list and the definition; column 2 has no stretch,
    // so the Find button keeps its natural width. Row 2 alone takes the spare height.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 5);
    grid->setRowStretch(2, 1);
    return page;
}

void frmStrongLexicon::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setToolTip(tr("Choose the appropriate language"));
    LanguageTab& hebrew = Tab(LexiconLanguage::Hebrew);
    LanguageTab& greek = Tab(LexiconLanguage::Greek);
    // The order of the pages is fixed: LanguageOfTab, FollowLink and the tab index saved in
    // window.ini all take 0 as Hebrew and 1 as Greek.
    SSTab1->addTab(BuildTab(hebrew, Label1, cmdFind, cmdFindAllHeb), tr("Hebrew"));
    SSTab1->addTab(BuildTab(greek, Label2, cmdFindGreek, cmdFindAllGreek), tr("Greek"));
    // These members are second pointers to the controls BuildTab has just made, so they can be
    // copied only after both calls above, and the connections below need them set.
    txtHebrewWord = hebrew.Word;
    lstHebrewWords = hebrew.List;
    txtHebrewDefinition = hebrew.Definition;
    txtGreekWord = greek.Word;
    lstGreekWords = greek.List;
    txtGreekDefinition = greek.Definition;
    chkHighlightWord = new QCheckBox(tr("Highlight word in the list as I am typing"), this);
    layout->addWidget(SSTab1, 1);
    layout->addWidget(chkHighlightWord);
    resize(TwipsToPixels(9600, this), TwipsToPixels(6600, this));

    // Connected after the pages are added, so that adding the first page does not already read an
    // index file.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmStrongLexicon::SSTab1_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmStrongLexicon::cmdFind_Click);
    connect(cmdFindGreek, &QPushButton::clicked, this, &frmStrongLexicon::cmdFindGreek_Click);
    connect(cmdFindAllHeb, &QPushButton::clicked, this, &frmStrongLexicon::cmdFindAllHeb_Click);
    connect(cmdFindAllGreek, &QPushButton::clicked, this, &frmStrongLexicon::cmdFindAllGreek_Click);
    connect(lstHebrewWords, &QListWidget::itemDoubleClicked, this, &frmStrongLexicon::lstHebrewWords_DblClick);
    connect(lstGreekWords, &QListWidget::itemDoubleClicked, this, &frmStrongLexicon::lstGreekWords_DblClick);
    connect(txtHebrewWord, &QLineEdit::textChanged, this, &frmStrongLexicon::txtHebrewWord_Change);
    connect(txtGreekWord, &QLineEdit::textChanged, this, &frmStrongLexicon::txtGreekWord_Change);
    // Enter in a word box runs the tab's find (and goes no further).
    connect(txtHebrewWord, &QLineEdit::returnPressed, this, &frmStrongLexicon::cmdFind_Click);
    connect(txtGreekWord, &QLineEdit::returnPressed, this, &frmStrongLexicon::cmdFindGreek_Click);
    connect(txtHebrewDefinition, &LexiconDefinitionBox::DoubleClicked, this,
            &frmStrongLexicon::txtHebrewDefinition_DblClick);
    connect(txtGreekDefinition, &LexiconDefinitionBox::DoubleClicked, this,
            &frmStrongLexicon::txtGreekDefinition_DblClick);
}

// ---- load and unload ------------------------------------------------------------------

void frmStrongLexicon::Form_Load()
{
    ApplyStyleToControl(txtHebrewDefinition, m_context.Settings.Display.Passage);
    ApplyStyleToControl(txtGreekDefinition, m_context.Settings.Display.Passage);
    ApplyStyleToControl(lstHebrewWords, m_context.Settings.Display.Navigation);
    ApplyStyleToControl(lstGreekWords, m_context.Settings.Display.Navigation);

    clsIni& ini = m_context.Ini;
    // Emits currentChanged, and so fills the list, only if the remembered tab differs from the
    // current one. The direct call of SSTab1_Click at the end covers the other case; IndexTried
    // keeps the file from being read twice.
    SSTab1->setCurrentIndex(WindowIni::Read(ini, WindowIni::StrongTab));

    const QWidget* owner = m_host.OwnerWidget();
    PlaceWindow(*this, m_context, WindowIni::StrongSection, owner);

    chkHighlightWord->setChecked(WindowIni::Read(ini, WindowIni::StrongHighlightWord));
    SSTab1_Click();
}

void frmStrongLexicon::Form_Unload()
{
    clsIni& ini = m_context.Ini;
    SaveWindowPosition(*this, m_context, WindowIni::StrongSection);
    WindowIni::Write(ini, WindowIni::StrongTab, SSTab1->currentIndex());
    WindowIni::Write(ini, WindowIni::StrongHighlightWord, chkHighlightWord->isChecked());
}

void frmStrongLexicon::closeEvent(QCloseEvent* event)
{
    // A second close event can arrive before the deferred deletion takes place; the flag makes
    // sure the settings are written once.
    if (!m_closing) {
        m_closing = true;
        Form_Unload();
    }
    event->accept();
    deleteLater();
}

void frmStrongLexicon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing adjusts the position; showing the window again leaves it where the
    // user put it.
    if (m_shown)
        return;
    m_shown = true;
    // the frame is known now: keep the whole window on the screen
    KeepOnScreen(*this);
}

// ---- the two tabs ----------------------------------------------------------------------

LexiconLanguage frmStrongLexicon::LanguageOfTab(int index)
{
    // Any index but 1, including the -1 of a tab control without pages, counts as Hebrew.
    return index == 1 ? LexiconLanguage::Greek : LexiconLanguage::Hebrew;
}

void frmStrongLexicon::ReportMissing(const FileProblem& problem)
{
    m_context.Messages.Show(this, FeatureDisabledMessage(problem), MsgBox::Icon::Critical);
}

void frmStrongLexicon::SSTab1_Click()
{
    FillList(LanguageOfTab(SSTab1->currentIndex()));
}

void frmStrongLexicon::FillList(LexiconLanguage language)
{
    LanguageTab& tab = Tab(language);
    if (tab.IndexTried)
        return;
    // Set before the reading, so that a failed attempt counts too and its message does not come
    // back at each change of tab. The list then stays empty, and ShowEntry turns down every
    // position.
    tab.IndexTried = true;
    if (const std::optional<FileProblem> problem = tab.Reader.LoadIndex()) {
        ReportMissing(*problem);
        return;
    }
    ::FillList(tab.List, tab.Reader.Words());
}

// Takes a list row, not an entry number: row 429 is read as entry 430. A row outside the list is
// ignored. After a failed read the row is still selected, but the data file is left alone and the
// definition box is not touched.
void frmStrongLexicon::ShowEntry(LexiconLanguage language, int position)
{
    LanguageTab& tab = Tab(language);
    if (position < 0 || position >= tab.List->count())
        return;
    tab.List->setCurrentRow(position);
    if (tab.DataFailed)
        return;
    LexiconEntry entry;
    if (const std::optional<FileProblem> problem = tab.Reader.ReadEntry(position + 1, entry)) {
        tab.DataFailed = true;
        ReportMissing(*problem);
        return;
    }
    tab.Definition->setPlainText(entry.Text());
    // The word box shows the entry's word; the entry shown stays selected
    // (an earlier entry with the same beginning must not take the selection).
    tab.ShowingEntry = true;
    // setText emits textChanged before it returns, so the flag needs to be up only around this
    // call to keep SelectionFollowsTyping from moving the selection.
    tab.Word->setText(tab.List->item(position)->text());
    tab.ShowingEntry = false;
}

// Text with a leading value above zero is looked up as a number, anything else as a word. The
// definition is cleared first, so a search without a match leaves an empty box, which also makes
// FindAll do nothing.
void frmStrongLexicon::Find(LexiconLanguage language)
{
    LanguageTab& tab = Tab(language);
    FillList(language);
    tab.Definition->clear();
    const QString text = tab.Word->text();
    const double value = LeadingValue(text);
    if (value > 0) {
        const int number = LexiconNumberFor(value, tab.List->count());
        if (number < 1)
            return; // no entries
        ShowEntry(language, number - 1);
        // ShowEntry has put the entry's word in the box and lowered the flag again. It is raised
        // once more while the number replaces the word, so that a search by number leaves the
        // number standing.
        tab.ShowingEntry = true;
        tab.Word->setText(QString::number(number));
        tab.ShowingEntry = false;
        return;
    }
    const int position = tab.Reader.FindWord(text);
    if (position >= 0)
        ShowEntry(language, position);
}

// Needs both a text in the definition box and a selected row. The tag is built from the row:
// Hebrew row 429 gives number 430, hence H430.
void frmStrongLexicon::FindAll(LexiconLanguage language)
{
    const LanguageTab& tab = Tab(language);
    const int row = tab.List->currentRow();
    if (tab.Definition->toPlainText().isEmpty() || row < 0)
        return;
    m_host.QuickSearch(LexiconTag(language, row + 1));
}

// Moves only the selection; the definition box keeps its text until an entry is opened. Without a
// match the present selection stays.
void frmStrongLexicon::SelectionFollowsTyping(LexiconLanguage language)
{
    LanguageTab& tab = Tab(language);
    if (tab.ShowingEntry || !chkHighlightWord->isChecked())
        return;
    const int position = tab.Reader.FindBeginning(tab.Word->text());
    if (position >= 0 && position < tab.List->count())
        tab.List->setCurrentRow(position);
}

void frmStrongLexicon::FollowLink(LexiconLanguage language)
{
    const std::optional<LexiconLink> link =
        DefinitionLink(Tab(language).Definition->textCursor().selectedText(), language);
    if (!link)
        return;
    // The link may point into the other lexicon: H430 double clicked on the Greek tab brings the
    // Hebrew tab to the front, and ShowEntry then fills that tab's boxes, leaving the Greek ones
    // as they were.
    if (link->Language != language)
        SSTab1->setCurrentIndex(link->Language == LexiconLanguage::Hebrew ? 0 : 1); // fills its list
    // Does nothing if the change of tab has filled the list already. It must come before count(),
    // which gives the number of entries LexiconNumberFor works with.
    FillList(link->Language);
    const int number = LexiconNumberFor(link->Value, Tab(link->Language).List->count());
    if (number > 0)
        ShowEntry(link->Language, number - 1);
}

void frmStrongLexicon::cmdFind_Click()
{
    Find(LexiconLanguage::Hebrew);
}

void frmStrongLexicon::cmdFindGreek_Click()
{
    Find(LexiconLanguage::Greek);
}

void frmStrongLexicon::cmdFindAllHeb_Click()
{
    FindAll(LexiconLanguage::Hebrew);
}

void frmStrongLexicon::cmdFindAllGreek_Click()
{
    FindAll(LexiconLanguage::Greek);
}

// The item the signal carries is not taken: the double click has already made it the current row.
void frmStrongLexicon::lstHebrewWords_DblClick()
{
    ShowEntry(LexiconLanguage::Hebrew, lstHebrewWords->currentRow());
}

void frmStrongLexicon::lstGreekWords_DblClick()
{
    ShowEntry(LexiconLanguage::Greek, lstGreekWords->currentRow());
}

// Runs for text set by the program as well as for typing, which is why SelectionFollowsTyping
// checks ShowingEntry.
void frmStrongLexicon::txtHebrewWord_Change()
{
    SelectionFollowsTyping(LexiconLanguage::Hebrew);
}

void frmStrongLexicon::txtGreekWord_Change()
{
    SelectionFollowsTyping(LexiconLanguage::Greek);
}

void frmStrongLexicon::txtHebrewDefinition_DblClick()
{
    FollowLink(LexiconLanguage::Hebrew);
}

void frmStrongLexicon::txtGreekDefinition_DblClick()
{
    FollowLink(LexiconLanguage::Greek);
}
