// The object names of the main window's controls, menus and menu items: each
// is named after its member, as a form drawn in Qt Designer names them, so
// that tools and accessibility clients find them by name.
#include "mainwindow/frmMain.h"

#include "platform/gui/RichTextBox.h"
#include "search/gui/PictureBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

// Gives the window's controls, menus and menu items their object names in one pass, through a
// small helper and a macro that turns a member into both the pointer and its name. The pointers
// are read at the moment of the call, so it has to run after BuildMenus and after the controls are
// made; whatever is created later stays unnamed.
void frmMain::NameControls()
{
    // A null member is passed over without a word, so a missing name points to an object that did
    // not exist yet.
    const auto name = [](QObject* object, const char* member) {
        if (object != nullptr)
            object->setObjectName(QLatin1String(member));
    };
// The # operator takes the argument as spelled: lstBooks gives "lstBooks". Renaming a member
// therefore also changes the name that outside lookups must use.
#define QUORVANE_NAME(member) name(member, #member)
    // controls
    QUORVANE_NAME(cmbTestaments);
    QUORVANE_NAME(lstBooks);
    QUORVANE_NAME(lstChapters);
    // Array elements are named by hand, since the macro would give "imgSplitter[0]", brackets
    // included.
    name(imgSplitter[0], "imgSplitter0");
    name(imgSplitter[1], "imgSplitter1");
    QUORVANE_NAME(lblTitle);
    QUORVANE_NAME(SSTab1);
    QUORVANE_NAME(SSTab1Tabs);
    QUORVANE_NAME(rtfPassage);
    QUORVANE_NAME(rtfORV);
    QUORVANE_NAME(rtfNotes);
    QUORVANE_NAME(frmNotesCommands);
    QUORVANE_NAME(cmdBold);
    QUORVANE_NAME(cmdItalic);
    QUORVANE_NAME(cmdUnderline);
    QUORVANE_NAME(cmdStrikeThru);
    QUORVANE_NAME(cmdColor);
    QUORVANE_NAME(cmdSaveNotes);
    QUORVANE_NAME(Frame1);
    QUORVANE_NAME(picSplitter);
    QUORVANE_NAME(Label1);
    QUORVANE_NAME(txtQuery);
    QUORVANE_NAME(cmdSearch);
    QUORVANE_NAME(chkWordSearch);
    QUORVANE_NAME(Command1);
    QUORVANE_NAME(picProgress);
    QUORVANE_NAME(Label2);
    QUORVANE_NAME(txtReference);
    QUORVANE_NAME(chkUpdateList);
    QUORVANE_NAME(cmdGet);
    QUORVANE_NAME(cmdCopy);
    // menus and menu items
    QUORVANE_NAME(mnuFileExportNotepad);
    QUORVANE_NAME(mnuFileSave);
    QUORVANE_NAME(mnuFilePrint);
    QUORVANE_NAME(mnuFileExit);
    QUORVANE_NAME(mnuEditSelectAll);
    QUORVANE_NAME(mnuEditCopy);
    QUORVANE_NAME(mnuEditCopyPassage);
    QUORVANE_NAME(mnuEditCopyBookName);
    QUORVANE_NAME(mnuEditFind);
    QUORVANE_NAME(mnuReferencesDictionary);
    QUORVANE_NAME(mnuReferencesNamesDictionary);
    QUORVANE_NAME(mnuReferencesBibleTopics);
    QUORVANE_NAME(mnuReferencesStrongLexicon);
    QUORVANE_NAME(mnuReferencesStories);
    QUORVANE_NAME(mnuReferencesProphecies);
    QUORVANE_NAME(mnuReferencesParables);
    QUORVANE_NAME(mnuReferencesMiracles);
    QUORVANE_NAME(mnuReferencesUnits);
    QUORVANE_NAME(mnuToolsSearch);
    QUORVANE_NAME(mnuToolsVerseofDay);
    QUORVANE_NAME(mnuToolsSwitchTranslation);
    QUORVANE_NAME(mnuToolsCommentary);
    QUORVANE_NAME(mnuToolsImportSword);
    QUORVANE_NAME(mnuToolsCompare);
    QUORVANE_NAME(mnuToolsOptions);
    QUORVANE_NAME(mnuBookmarks);
    QUORVANE_NAME(mnuBookmarksAdd);
    QUORVANE_NAME(mnuBookmarksOrganize);
    // The name goes to the QWidgetAction, not to the MenuLine widget it holds.
    QUORVANE_NAME(mnuBookmarksLine);
    // The entries for the single steps get no name here: FillHistoryMenu adds them as the menu
    // opens.
    QUORVANE_NAME(mnuHistory);
    QUORVANE_NAME(mnuHistoryBack);
    QUORVANE_NAME(mnuHistoryForward);
    QUORVANE_NAME(mnuHelpContents);
    QUORVANE_NAME(mnuHelpWebSite);
    QUORVANE_NAME(mnuHelpMailingList);
    QUORVANE_NAME(mnuHelpAbout);
    // Not on the menu bar, but a child of the window, so a search by name from the window still
    // reaches it.
    QUORVANE_NAME(mnuRightClick);
    QUORVANE_NAME(mnuRightclickWord);
    QUORVANE_NAME(mnuRightclickCopy);
    QUORVANE_NAME(mnuRightclickSearch);
    QUORVANE_NAME(mnuRightclickDicionary);
    QUORVANE_NAME(mnuRichtclickBiblenames);
    QUORVANE_NAME(mnuRightclickStrongLexicon);
    QUORVANE_NAME(mnuRightClickLookupReference);
    // BuildMenus names the colour entries itself with this name as the prefix, as in
    // mnuRightclickHighlightRemove.
    QUORVANE_NAME(mnuRightclickHighlight);
    QUORVANE_NAME(mnuReferencesHighlights);
    QUORVANE_NAME(mnuReferencesHighlightAgain);
#undef QUORVANE_NAME
}
