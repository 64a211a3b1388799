// The References menu's study lists and Tools > Verse of the Day.
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "library/gui/frmParables.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmTopics.h"
#include "library/gui/frmVerseofDay.h"

namespace {

// A study list shown without blocking, above the main window.
void ShowList(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void frmMain::mnuReferencesBibleTopics_Click()
{
    ShowList(m_program.TopicsWindow());
}

void frmMain::mnuReferencesStories_Click()
{
    ShowList(m_program.StoriesWindow());
}

void frmMain::mnuReferencesProphecies_Click()
{
    ShowList(m_program.PropheciesWindow());
}

void frmMain::mnuReferencesParables_Click()
{
    m_program.ParablesWindow(frmParables::Kind::Parables);
}

void frmMain::mnuReferencesMiracles_Click()
{
    m_program.ParablesWindow(frmParables::Kind::Miracles);
}

void frmMain::mnuToolsVerseofDay_Click()
{
    m_program.VerseOfDayWindow(frmVerseofDay::Opening::Menu);
}
