/*
 * Finds the help page for a window and turns a plain press of F1 into a request for help. HelpKey
 * filters key presses and hands the window of the widget that got the key to its callback.
 * HelpPageOf takes a window and climbs through its owners until one of the two tables has an entry
 * for it.
 */
#include "app/HelpPages.h"

#include "app/frmHelp.h"
#include "app/frmLoadVersion.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "compare/gui/frmCompare.h"
#include "highlights/gui/frmHighlights.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmImportSword.h"
#include "library/gui/frmParables.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmStrongLexicon.h"
#include "library/gui/frmTopics.h"
#include "library/gui/frmVerseofDay.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSearchResults.h"
#include "search/gui/frmSearch.h"
#include "settings/gui/frmOptions.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

struct WindowPage {
    const QMetaObject* Kind;
    const char* Page;
};

// clang-format off
const WindowPage WindowPages[] = {
    {&frmMain::staticMetaObject,              "reading.html"},
    {&frmLoadVersion::staticMetaObject,       "getting-started.html#choose"},
    {&frmSearch::staticMetaObject,            "searching.html#advanced"},
    {&frmSearchResults::staticMetaObject,     "searching.html#find"},
    {&frmAddBookmark::staticMetaObject,       "bookmarks.html#add"},
    {&frmOrganizeBookmarks::staticMetaObject, "bookmarks.html#organize"},
    {&frmDictionary::staticMetaObject,        "study-tools.html#dictionary"},
    {&frmBibleNames::staticMetaObject,        "study-tools.html#names"},
    {&frmStrongLexicon::staticMetaObject,     "study-tools.html#strong"},
    {&frmTopics::staticMetaObject,            "study-tools.html#topics"},
    {&frmStories::staticMetaObject,           "study-tools.html#stories"},
    {&frmParables::staticMetaObject,          "study-tools.html#parables"},
    {&frmProphecies::staticMetaObject,        "study-tools.html#prophecies"},
    {&frmVerseofDay::staticMetaObject,        "study-tools.html#verse"},
    {&frmOptions::staticMetaObject,           "options.html"},
    {&frmImportSword::staticMetaObject,       "menus.html#import"},
    {&frmCompare::staticMetaObject,           "menus.html#compare"},
    {&frmHighlights::staticMetaObject,        "highlights.html"},
    {&frmAbout::staticMetaObject,             "index.html#help-menu"},
    {&frmHelp::staticMetaObject,              "index.html"},
};
// clang-format on

// The windows of the modules loaded on demand (the program does not link
// them), by class name.
struct ModuleWindowPage {
    const char* ClassName;
    const char* Page;
};
const ModuleWindowPage ModuleWindowPages[] = {
    {"frmPrint", "printing.html"},
};

} // namespace

QString HelpPageOf(const QWidget* window)
{
    // A message box owned by the options window has no entry itself, so the climb goes on to
    // frmOptions and gives "options.html". Widgets on the way that are not windows are passed
    // over, and a null window gives the contents at once.
    for (const QWidget* above = window; above != nullptr; above = above->parentWidget()) {
        if (!above->isWindow())
            continue;
        // The first entry that fits wins, and inherits also accepts derived classes: an entry for
        // a class derived from another one listed has to stand before it.
        for (const WindowPage& entry : WindowPages) {
            if (above->metaObject()->inherits(entry.Kind))
                return QString::fromLatin1(entry.Page);
        }
        for (const ModuleWindowPage& entry : ModuleWindowPages) {
            if (above->inherits(entry.ClassName))
                return QString::fromLatin1(entry.Page);
        }
    }
    return frmHelp::ContentsPage();
}

HelpKey::HelpKey(Open open) : m_open(std::move(open)) {}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // Key events also reach objects that are not widgets, such as the QWindow behind a top-level
    // widget. Those go on untouched, as the cast below needs a widget.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only these three modifiers count, so other flags, such as the keypad's, do not stop F1.
    const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (key->key() != Qt::Key_F1 || held != Qt::NoModifier)
        return false;
    m_open(static_cast<QWidget*>(watched)->window());
    return true;
}
