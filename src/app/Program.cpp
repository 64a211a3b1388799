#include "app/Program.h"

#include "app/frmLoadVersion.h"
#include "compare/gui/frmCompare.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmImportSword.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmStrongLexicon.h"
#include "library/gui/frmTopics.h"
#include "library/gui/frmVerseofDay.h"
#include "mainwindow/frmMain.h"
#include "settings/gui/frmOptions.h"

#include "platform/CaseInsensitivePath.h"
#include <QTabBar>

#include <QCoreApplication>
#include <QEvent>

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine parsed;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--home") && i + 1 < arguments.size())
            parsed.Home = arguments.at(++i);
        else
            rest.append(arguments.at(i));
    }
    parsed.Version = rest.join(QLatin1Char(' '));
    return parsed;
}

Program::Program(QString programFolder)
    : m_folder(std::move(programFolder)), m_messages(QStringLiteral("Quorvane Bible"))
{
    while (m_folder.size() > 1 && (m_folder.endsWith(QLatin1Char('/')) || m_folder.endsWith(QLatin1Char('\\'))))
        m_folder.chop(1);
    m_ini.SetReporter(this); // window.ini failures reach the user once per run
}

Program::~Program()
{
    // The study windows go before the main window that owns them.
    delete m_dictionary.data();
    delete m_bibleNames.data();
    delete m_strongLexicon.data();
    delete m_topics.data();
    delete m_stories.data();
    delete m_prophecies.data();
    delete m_verseOfDay.data();
    delete m_options.data();
    delete m_importSword.data();
    delete m_compare.data();
}

QString Program::Path(const QString& name) const
{
    return JoinPath(m_folder, name, QStringLiteral("/"));
}

void Program::SetAutomaticDialogs(bool automatic)
{
    m_messages.SetAutomatic(automatic);
    m_choosers.SetAutomatic(automatic);
}

clsBible& Program::Bible()
{
    if (!m_bible)
        m_bible = std::make_unique<clsBible>(this);
    return *m_bible;
}

clsBible& Program::RefBible()
{
    if (!m_refBible)
        m_refBible = std::make_unique<clsBible>(this);
    return *m_refBible;
}

clsBible& Program::CommentaryBible()
{
    if (!m_commentary)
        m_commentary = std::make_unique<clsBible>(this);
    return *m_commentary;
}

clsBible& Program::NotesBible()
{
    if (!m_notes)
        m_notes = std::make_unique<clsBible>(this);
    return *m_notes;
}

frmLoadVersion& Program::LoadVersionWindow()
{
    if (!m_loadVersion)
        m_loadVersion = std::make_unique<frmLoadVersion>(*this);
    return *m_loadVersion;
}

frmMain& Program::MainWindow()
{
    if (!m_main) {
        m_main = std::make_unique<frmMain>(*this);
        m_main->Form_Load();
    }
    return *m_main;
}

PassageHost& Program::MainWindowHost()
{
    return MainWindow();
}

namespace {

const char* const ClosedProperty = "quorvaneClosed";

// Marks a window that deletes itself when closed once its close came (it
// lingers until the event loop deletes it): the program then makes a fresh
// one instead of handing out the one going away.
class CloseWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            watched->setProperty(ClosedProperty, true);
        return false;
    }
};

bool Usable(const QObject* window)
{
    return window != nullptr && !window->property(ClosedProperty).toBool();
}

template <typename Window>
Window& StudyWindow(QPointer<Window>& window, Program& program, bool deletesOnClose)
{
    if (!Usable(window.data())) {
        window = new Window(program, program.MainWindowHost());
        if (deletesOnClose)
            window->installEventFilter(new CloseWatcher(window.data()));
    }
    return *window;
}

} // namespace

frmDictionary& Program::DictionaryWindow()
{
    if (Usable(m_dictionary.data()) && m_dictionary->FilePath() != DictionaryPath)
        m_dictionary->close(); // another translation's dictionary
    return StudyWindow(m_dictionary, *this, true);
}

frmBibleNames& Program::BibleNamesWindow()
{
    // Closing unloads this one; it stays and loads again when next used.
    return StudyWindow(m_bibleNames, *this, false);
}

frmStrongLexicon& Program::StrongLexiconWindow()
{
    return StudyWindow(m_strongLexicon, *this, true);
}

frmTopics& Program::TopicsWindow()
{
    return StudyWindow(m_topics, *this, true);
}

frmStories& Program::StoriesWindow()
{
    return StudyWindow(m_stories, *this, true);
}

frmProphecies& Program::PropheciesWindow()
{
    return StudyWindow(m_prophecies, *this, true);
}

frmOptions& Program::OptionsWindow()
{
    if (!Usable(m_options.data())) {
        m_options = new frmOptions(*this, MainWindow().OptionsHost());
        m_options->installEventFilter(new CloseWatcher(m_options.data()));
        m_options->Form_Load();
    }
    return *m_options;
}

frmImportSword& Program::ImportSwordWindow()
{
    return StudyWindow(m_importSword, *this, true);
}

frmImportSword* Program::ImportSwordWindowIfOpen() const
{
    return Usable(m_importSword.data()) ? m_importSword.data() : nullptr;
}

frmCompare& Program::CompareWindow()
{
    frmCompare& window = StudyWindow(m_compare, *this, true);
    if (window.References() != ShownReferences)
        window.ShowReferences(ShownReferences);
    return window;
}

frmCompare* Program::CompareWindowIfOpen() const
{
    return Usable(m_compare.data()) ? m_compare.data() : nullptr;
}

void Program::PassageShown(const QStringList& references)
{
    ShownReferences = references;
    if (frmCompare* window = CompareWindowIfOpen())
        window->ShowReferences(references);
}

frmOptions* Program::OptionsWindowIfOpen() const
{
    return Usable(m_options.data()) ? m_options.data() : nullptr;
}

frmDictionary* Program::DictionaryWindowIfOpen() const
{
    return Usable(m_dictionary.data()) ? m_dictionary.data() : nullptr;
}

frmBibleNames* Program::BibleNamesWindowIfOpen() const
{
    return m_bibleNames.data();
}

frmStrongLexicon* Program::StrongLexiconWindowIfOpen() const
{
    return Usable(m_strongLexicon.data()) ? m_strongLexicon.data() : nullptr;
}

void Program::ConnectWindows()
{
    LoadVersionWindow().OnVersionLoaded = [this](const QString& folder) {
        // The caption of the passage tab comes first: the start-up reads it.
        if (m_main)
            m_main->SSTab1Tabs->setTabText(0, folder);
        frmMain& main = MainWindow();
        main.SSTab1Tabs->setTabText(0, folder);
        main.show();
        // The verse of the day greets the start of the run (unless its box
        // was unticked), not every later switch of translation.
        if (!m_verseOfDayOffered) {
            m_verseOfDayOffered = true;
            frmVerseofDay::Open(*this, main, m_verseOfDay, frmVerseofDay::Opening::Startup);
        }
    };
}

bool Program::StartUp()
{
    frmLoadVersion& chooser = LoadVersionWindow();
    if (!chooser.Form_Load())
        return false;
    if (!chooser.VersionLoaded() && !m_ended)
        chooser.show();
    return true;
}

void Program::EndProgram()
{
    m_ended = true;
    if (OnEnd)
        OnEnd();
}

void Program::ShowMessage(const QString& text)
{
    m_messages.Show(nullptr, text, MsgBox::Icon::None, MsgBox::Buttons::Ok);
}
