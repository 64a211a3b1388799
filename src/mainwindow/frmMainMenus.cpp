// The main window's menu bar and the menu commands that do their own work.
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "app/frmHelp.h"
#include "app/frmLoadVersion.h"
#include "bible/FileProblem.h"
#include "bible/RuntimeError.h"
#include "bible/TextFile.h"
#include "bible/TextUtil.h"
#include "compare/gui/frmCompare.h"
#include "highlights/VerseHighlights.h"
#include "highlights/gui/HighlightSwatch.h"
#include "library/gui/frmImportSword.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmSearchResults.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/CShell.h"
#include "platform/gui/RichTextBox.h"
#include "platform/gui/clsCommonOpenDialog.h"

#include "Version.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QWidgetAction>

namespace {

// A menu's separator line that shows also as the menu's last entry (a plain
// separator there is drawn against the menu's frame and cannot be seen): a
// line in the palette's mid colour with room above and below it.
class MenuLine : public QWidget {
public:
    MenuLine()
    {
        setFocusPolicy(Qt::NoFocus);
        setFixedHeight(9);
    }
    // (A menu leaves out an entry whose size hint is empty.)
    QSize sizeHint() const override { return {16, 9}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        const int y = height() / 2;
        painter.drawLine(4, y, width() - 5, y);
    }
};

// Builds the main window's menu bar and the passage context menu, then carries out the file, edit,
// tools and help commands that need no other source of their own. BuildMenus ties each caption to
// a click method and marks the wired actions with the property named here, which HasHandler reads
// back. The commands take their text from the passage box or from the box CurrentBox gives, turn
// line ends into CR LF, and hand the result to the clipboard or to a file. Commands that replace
// the shown passage first call ShowPassageTab and stop when it returns false, so unsaved notes are
// not lost.
const char* const HandlerProperty = "quorvaneHandler";

// Writes text followed by CR LF, whole, through a temporary file.
bool WriteTextFile(const QString& path, const QByteArray& content)
{
    // The extra line end goes after rich text too, since mnuFileSave_Click sends both formats
    // through here. The result tells the caller whether to report a failure; nothing is shown from
    // here.
    return SaveFileWhole(path, content + "\r\n");
}

// The plain text of a box with CR LF line ends, as the files and the
// clipboard of a Windows program hold it.
QString WithCrLf(const QString& text)
{
    // Expects bare LF line ends, as a CR already before an LF would be doubled. Each LF grows to
    // two characters: "a\nb" with 3 characters comes back as 4, so positions in the box don't fit
    // the returned text.
    QString result = text;
    result.replace(QLatin1Char('\n'), CrLf);
    return result;
}

} // namespace

void frmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    auto item = [this](QMenu* menu, const QString& caption, void (frmMain::*handler)(), const QKeySequence& key = {}) {
        QAction* action = menu->addAction(caption);
        if (!key.isEmpty())
            action->setShortcut(key);
        if (handler != nullptr) {
            connect(action, &QAction::triggered, this, handler);
            action->setProperty(HandlerProperty, true);
        } else {
            action->setEnabled(false); // no window behind it yet
        }
        return action;
    };

    QMenu* file = bar->addMenu(tr("&File"));
    QMenu* exportMenu = file->addMenu(tr("&Export"));
    mnuFileExportNotepad = item(exportMenu, tr("to &Notepad"), &frmMain::mnuFileExportNotepad_Click);
    mnuFileSave = item(file, tr("&Save"), &frmMain::mnuFileSave_Click);
    mnuFilePrint = item(file, tr("&Print current passage"), &frmMain::mnuFilePrint_Click);
    mnuFileExit = item(file, tr("E&xit"), &frmMain::mnuFileExit_Click);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    mnuEditSelectAll =
        item(edit, tr("Select &All"), &frmMain::mnuEditSelectAll_Click, QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEditCopy = item(edit, tr("&Copy Selection"), &frmMain::mnuEditCopy_Click, QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditCopyPassage = item(edit, tr("Copy &Passage"), &frmMain::mnuEditCopyPassage_Click);
    // (Ctrl+B, Ctrl+I and Ctrl+U are the notes' bold, italic and underline.)
    mnuEditCopyBookName = item(edit, tr("Copy &Book Name"), &frmMain::mnuEditCopyBookName_Click,
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    edit->addSeparator();
    mnuEditFind = item(edit, tr("&Find"), &frmMain::mnuEditFind_Click);

    QMenu* references = bar->addMenu(tr("Refere&nces"));
    mnuReferencesDictionary = item(references, tr("&Dictionary"), &frmMain::mnuReferencesDictionary_Click);
    mnuReferencesNamesDictionary =
        item(references, tr("&Names Dictionary"), &frmMain::mnuReferencesNamesDictionary_Click);
    mnuReferencesBibleTopics = item(references, tr("Bible &Topics"), &frmMain::mnuReferencesBibleTopics_Click);
    references->addSeparator();
    mnuReferencesStrongLexicon = item(references, tr("&Strong's Lexicon"), &frmMain::mnuReferencesStrongLexicon_Click);
    references->addSeparator();
    mnuReferencesStories = item(references, tr("&Famous Bible Stories"), &frmMain::mnuReferencesStories_Click);
    mnuReferencesProphecies =
        item(references, tr("&Prophecies of the Messiah"), &frmMain::mnuReferencesProphecies_Click);
    mnuReferencesParables = item(references, tr("Parables of &Jesus Christ"), &frmMain::mnuReferencesParables_Click);
    mnuReferencesMiracles = item(references, tr("&Miracles of Jesus Christ"), &frmMain::mnuReferencesMiracles_Click);
    references->addSeparator();
    mnuReferencesUnits = item(references, tr("&Units Table"), &frmMain::mnuReferencesUnits_Click);

    QMenu* tools = bar->addMenu(tr("&Tools"));
    mnuToolsSearch = item(tools, tr("Bible &Search"), &frmMain::mnuToolsSearch_Click);
    mnuToolsVerseofDay = item(tools, tr("&Verse of the Day"), &frmMain::mnuToolsVerseofDay_Click);
    mnuToolsSwitchTranslation = tools->addMenu(tr("Switch &Translation"));
    mnuToolsCommentary = tools->addMenu(tr("Co&mmentary"));
    connect(mnuToolsCommentary, &QMenu::aboutToShow, this, &frmMain::ListCommentariesInMenu);
    mnuToolsImportSword = item(tools, tr("&Import SWORD Bible..."), &frmMain::mnuToolsImportSword_Click);
    mnuToolsCompare = item(tools, tr("&Compare Translations"), &frmMain::mnuToolsCompare_Click);
    tools->addSeparator();
    mnuToolsOptions = item(tools, tr("&Options"), &frmMain::mnuToolsOptions_Click);

    mnuBookmarks = bar->addMenu(tr("&Bookmarks"));
    mnuBookmarksAdd = item(mnuBookmarks, tr("Add Passage to bookmarks"), &frmMain::mnuBookmarksAdd_Click);
    mnuBookmarksOrganize = item(mnuBookmarks, tr("&Organize Bookmarks"), &frmMain::mnuBookmarksOrganize_Click);
    // Shown also with no bookmark below it.
    auto* line = new QWidgetAction(this);
    line->setDefaultWidget(new MenuLine);
    line->setEnabled(false); // (nothing to choose)
    mnuBookmarks->addAction(line);
    mnuBookmarksLine = line;
    QAction* bookmarkTemplate = mnuBookmarks->addAction(QString());
    bookmarkTemplate->setVisible(false);
    mnuBookmarksBookmarks.append(bookmarkTemplate);

    // The History menu (frmMainHistory.cpp).
    mnuHistory = bar->addMenu(tr("H&istory"));
    mnuHistoryBack =
        item(mnuHistory, tr("&Back"), &frmMain::mnuHistoryBack_Click, QKeySequence(Qt::ALT | Qt::Key_Left));
    mnuHistoryForward =
        item(mnuHistory, tr("&Forward"), &frmMain::mnuHistoryForward_Click, QKeySequence(Qt::ALT | Qt::Key_Right));
    ConnectHistory();

    QMenu* help = bar->addMenu(tr("&Help"));
    mnuHelpContents = item(help, tr("&Contents"), &frmMain::mnuHelpContents_Click);
    mnuHelpWebSite = item(help, tr("Visit Program &Website"), &frmMain::mnuHelpWebSite_Click);
    mnuHelpMailingList = item(help, tr("&Mailing List"), &frmMain::mnuHelpMailingList_Click);
    mnuHelpAbout = item(help, tr("&About"), &frmMain::mnuHelpAbout_Click);

    // The passage context menu (frmMainContextMenu.cpp), only ever popped
    // up; it is kept off the menu bar. Its first line shows the picked text
    // and does nothing (so it is greyed).
    mnuRightClick = new QMenu(tr("Right Click"), this);
    mnuRightclickWord = item(mnuRightClick, QStringLiteral("..."), nullptr);
    mnuRightClick->addSeparator();
    mnuRightclickCopy = item(mnuRightClick, tr("Copy"), &frmMain::mnuRightclickCopy_Click);
    mnuRightClick->addSeparator();
    mnuRightclickSearch = item(mnuRightClick, tr("Bible Search"), &frmMain::mnuRightclickSearch_Click);
    mnuRightclickDicionary = item(mnuRightClick, tr("Dictionary Search"), &frmMain::mnuRightclickDicionary_Click);
    mnuRichtclickBiblenames = item(mnuRightClick, tr("Bible Names Search"), &frmMain::mnuRichtclickBiblenames_Click);
    mnuRightclickStrongLexicon =
        item(mnuRightClick, tr("Strong's Lexicon Entry?"), &frmMain::mnuRightclickStrongLexicon_Click);
    mnuRightClickLookupReference =
        item(mnuRightClick, tr("Look up reference"), &frmMain::mnuRightClickLookupReference_Click);
    // Verse highlights: the colours of the context menu, and the References
    // items of the window and of the last colour again.
    mnuRightClick->addSeparator();
    mnuRightclickHighlight = mnuRightClick->addMenu(tr("&Highlight"));
    QList<HighlightColour> colours = HighlightColours();
    colours.append(HighlightColour::None);
    for (const HighlightColour colour : colours) {
        QAction* action =
            colour == HighlightColour::None
                ? (mnuRightclickHighlight->addSeparator(), mnuRightclickHighlight->addAction(tr("&Remove Highlight")))
                : mnuRightclickHighlight->addAction(HighlightSwatch(colour), HighlightColourCaption(colour));
        // (named for the pictures' scenes, which find them by name)
        action->setObjectName(
            QStringLiteral("mnuRightclickHighlight")
            + (colour == HighlightColour::None ? QStringLiteral("Remove") : HighlightColourName(colour)));
        connect(action, &QAction::triggered, this, [this, colour] { mnuRightclickHighlight_Click(colour); });
        action->setProperty(HandlerProperty, true);
        mnuRightclickHighlightColours.append(action);
    }
    references->addSeparator();
    mnuReferencesHighlights = item(references, tr("&Highlights"), &frmMain::mnuReferencesHighlights_Click);
    mnuReferencesHighlightAgain = item(references, tr("&Repeat Highlight"), &frmMain::mnuReferencesHighlightAgain_Click,
                                       QKeySequence(Qt::CTRL | Qt::Key_M));
    ConnectContextMenu();
    ConnectHitMarks();
}

bool frmMain::HasHandler(const QAction* item)
{
    // A null item gives false, and so does an action that never had the property, because an unset
    // property reads as an invalid variant and converts to false.
    return item != nullptr && item->property(HandlerProperty).toBool();
}

void frmMain::mnuFileExportNotepad_Click()
{
    const QString path = JoinPath(m_program.Folder(), QStringLiteral("export.txt"), QStringLiteral("/"));
    if (!WriteTextFile(path, WithCrLf(rtfPassage->Text()).toUtf8())) {
        m_program.Messages().Show(this, tr("%1 could not be written").arg(path), MsgBox::Icon::Critical);
        return;
    }
    // The desktop's editor for text files stands in for Notepad.
    CShell shell;
    shell.SetWindowState(1);
    shell.Execute(path);
}

void frmMain::mnuFileSave_Click()
{
    clsCommonOpenDialog chooser(&m_program.Choosers());
    chooser.Dialogtitle = tr("Filename to save to?");
    chooser.Filter = tr("Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*");
    chooser.FilterIndex = 1;
    chooser.HideReadOnly = true;
    // The name typed is not the name written (the extension is appended to
    // it), so the chooser does not ask about replacing it: the file that will
    // be written is asked about below.
    chooser.OverWritePrompt = false;
    chooser.PathMustExist = true;
    chooser.ShowHelp = false;
    if (chooser.ShowSave() == 0)
        return;
    const bool rich = chooser.FilterIndex == 2;
    const QString path = chooser.filename + (rich ? QStringLiteral(".rtf") : QStringLiteral(".txt"));
    if (QFileInfo::exists(path)) {
        const MsgBox::Answer answer =
            m_program.Messages().Show(this,
                                      tr("%1 already exists.").arg(DisplayPath(path)) + CrLf
                                          + tr("Do you want to replace it?"),
                                      MsgBox::Icon::Exclamation, MsgBox::Buttons::YesNo, MsgBox::Answer::No);
        if (answer != MsgBox::Answer::Yes)
            return;
    }
    const QByteArray content = rich ? rtfPassage->TextRTF() : WithCrLf(rtfPassage->Text()).toUtf8();
    if (!WriteTextFile(path, content))
        m_program.Messages().Show(this, tr("%1 could not be written").arg(path), MsgBox::Icon::Critical);
}

void frmMain::mnuFileExit_Click()
{
    // Ends at once: no layout is saved, no window runs its close handler;
    // only notes not yet saved are asked about first.
    if (!ConfirmUnsavedNotes(NotesLeaving::Closing))
        return;
    m_program.EndProgram();
}

void frmMain::mnuEditSelectAll_Click()
{
    // Works on the box CurrentBox gives, which need not be the passage box.
    RichTextBox* box = CurrentBox();
    box->Select(0, box->TextLength());
}

void frmMain::mnuEditCopy_Click()
{
    const QString selected = CurrentBox()->SelText();
    // With nothing selected the clipboard keeps what it held, which is why this test stands before
    // clear().
    if (selected.isEmpty())
        return;
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(WithCrLf(selected));
}

void frmMain::mnuEditCopyPassage_Click()
{
    const QString text = WithCrLf(rtfPassage->Text());
    if (text.isEmpty())
        return;
    QApplication::clipboard()->clear();
    // Drops the last two characters, which are one CR LF when the passage ends in a line break:
    // "ab\n" becomes "ab\r\n" and is copied as "ab". The size test leaves a one-character text
    // whole.
    QApplication::clipboard()->setText(text.size() < 2 ? text : text.left(text.size() - 2));
}

void frmMain::cmdCopy_Click()
{
    mnuEditCopyPassage_Click();
}

void frmMain::mnuEditCopyBookName_Click()
{
    // The selected entry only: the list's current row may be one that is
    // not selected (the keyboard's focus entered an unselected list).
    const QListWidgetItem* book = lstBooks->currentItem();
    if (book == nullptr || !book->isSelected() || book->text().isEmpty())
        return;
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(book->text());
}

void frmMain::mnuEditFind_Click()
{
    if (!m_find)
        m_find = std::make_unique<frmSearchResults>(
            m_program.Messages(), [this] { return CurrentBox(); }, this);
    m_find->display(this);
}

void frmMain::mnuReferencesUnits_Click()
{
    const QString units = JoinPath(m_program.Folder(), QStringLiteral("Units.rtf"));
    if (!FileExists(units)) {
        m_program.Messages().Show(this, FeatureDisabledMessage(FileProblem::Missing(units), units),
                                  MsgBox::Icon::Critical);
        return;
    }
    if (!ShowPassageTab())
        return;
    if (!rtfPassage->LoadFile(units)) {
        m_program.Messages().Show(this, tr("%1 could not be read.").arg(DisplayPathOnDisk(units)),
                                  MsgBox::Icon::Critical);
        return;
    }
    lblTitle->setText(tr("Units Table"));
}

void frmMain::mnuToolsImportSword_Click()
{
    frmImportSword& window = m_program.ImportSwordWindow();
    window.show();
    // show() alone doesn't bring an already open window to the front, so it is also raised and
    // activated. The main window stays usable meanwhile.
    window.raise();
    window.activateWindow();
}

void frmMain::mnuToolsCompare_Click()
{
    frmCompare& window = m_program.CompareWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void frmMain::mnuToolsTranslations_Click(int index)
{
    const QList<TranslationInfo>& translations = m_program.Catalog().Translations();
    if (index < 0 || index >= translations.size()) {
        TickOpenTranslation();
        return;
    }
    // The new translation is shown on the passage tab: unsaved notes are
    // asked about first. Choosing an item ticks it: when the user stays,
    // the tick goes back to the translation open.
    if (!ShowPassageTab()) {
        TickOpenTranslation();
        return;
    }
    const QString reference = m_program.Bible().Standard();
    m_program.Catalog().Open(translations.at(index).Folder, true);
    {
        // (the start-up's first chapter is no step: the passage comes next)
        const QScopedValueRollback<bool> pause(m_recordSteps, false);
        Form_Load();
    }
    QString text;
    if (!PassageOrReport(reference, text))
        return;
    ShowPassage(text);
    lblTitle->setText(m_program.Bible().Standard());
}

void frmMain::mnuHelpContents_Click()
{
    // Our help is HTML in the program folder's help folder, shown inside the
    // program.
    m_program.ShowHelp(frmHelp::ContentsPage());
}

void frmMain::mnuHelpWebSite_Click()
{
    OpenAddress(QStringLiteral(QUORVANE_WEBSITE), m_program.Messages(), this);
}

void frmMain::mnuHelpMailingList_Click()
{
    MsgBox& messages = m_program.Messages();
    const QString title = messages.Title();
    messages.SetTitle(tr("Mailing List"));
    const MsgBox::Answer answer = messages.Show(
        this,
        tr("The mailinglist is designed to provide updates regarding software releases and updates to our product line.")
            + CrLf + tr("Please visit our site and use the subscription form on there") + CrLf + CrLf
            + tr("Click yes to visit our site to subscribe (you need to be connected to the internet to do this)?"),
        MsgBox::Icon::Question, MsgBox::Buttons::YesNo, MsgBox::Answer::Yes, true);
    messages.SetTitle(title);
    if (answer == MsgBox::Answer::Yes)
        mnuHelpWebSite_Click();
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(m_program.Messages(), this);
    about.exec();
}
