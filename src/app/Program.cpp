/*
 * Reads the command line, and makes the program's engines and windows when they are first asked
 * for. StartUp settles what the command line meant and lets the load window's start-up run; when
 * the catalog opens a translation it calls TranslationOpening, which points the engines at the
 * folder and then calls OnTranslationOpened. ConnectWindows sets that callback, which shows the
 * main window, so it has to run before a translation is opened. The windows share the engines, the
 * settings and the translation held here, and the destructor deletes them in a fixed order.
 */
#include "app/Program.h"

#include "app/AfterFirstPaint.h"
#include "app/HelpPages.h"
#include "app/frmHelp.h"
#include "app/frmLoadVersion.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "compare/gui/frmCompare.h"
#include "highlights/VerseHighlights.h"
#include "highlights/gui/frmHighlights.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmProphecies.h"
#include "library/gui/frmStories.h"
#include "library/gui/frmStrongLexicon.h"
#include "library/gui/frmTopics.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/SingleWindow.h"
#include "search/gui/frmSearch.h"
#include "settings/gui/frmOptions.h"

#include "bible/ReferenceGrammar.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTabBar>

#include <algorithm>

CommandLineSyntax QuorvaneCommandLine()
{
    // Built when it is read, so the texts are in the language of the translator installed by then.
    CommandLineSyntax syntax;
    syntax.Description = QCoreApplication::translate("CommandLine", "Quorvane Bible, a Bible reader and study tool.");
    // The version text keeps Qt's own translation context, so Qt's translation of its standard
    // option serves here too.
    syntax.Options = {
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QCoreApplication::translate("CommandLine", "Shows this help.")),
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           QCoreApplication::translate("QCommandLineParser", "Displays version information.")),
        QCommandLineOption(QStringLiteral("home"), QCoreApplication::translate("CommandLine", "The program folder."),
                           QStringLiteral("DIR")),
    };
    syntax.Arguments = {
        {QStringLiteral("TRANSLATION"),
         QCoreApplication::translate("CommandLine", "The translation folder to open (for this run only)."),
         QStringLiteral("[TRANSLATION]")},
        {QStringLiteral("REFERENCE"),
         QCoreApplication::translate("CommandLine", "A reference to show, such as John 3:16."),
         QStringLiteral("[REFERENCE...]")},
    };
    return syntax;
}

// `arguments` comes without the program's name, which is put in front because the parser skips the
// first entry. The checks run in order and the first that fits returns: a problem, then help, then
// version, so "--help --version" gives the help. Nothing is printed here and the program is not
// ended, as QCommandLineParser::process would do; the caller acts on Do and Text.
CommandLine ParseCommandLine(const QStringList& arguments)
{
    const CommandLineSyntax syntax = QuorvaneCommandLine();
    QCommandLineParser parser;
    parser.setApplicationDescription(syntax.Description);
    for (const QCommandLineOption& option : syntax.Options)
        parser.addOption(option);
    for (const CommandLineArgument& argument : syntax.Arguments)
        parser.addPositionalArgument(argument.Name, argument.Description, argument.Syntax);
    const QString help = QStringLiteral("help");
    const QString version = QStringLiteral("version");
    const QString home = QStringLiteral("home");
    // (The usage line names the program as its caller started it, or not at
    // all before the application is made: it names the installed program.)
    const auto usage = [&parser] {
        QString text = parser.helpText();
        // (Qt's own text, as the parser translates it: "Usage: %1", the name last.)
        const QString head = QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(QString());
        const qsizetype options = text.indexOf(QLatin1String(" [options]"));
        // The name is what stands between the head and " [options]": "Usage: ./bin/q [options]"
        // becomes "Usage: quorvane [options]". When either mark is not found, the text stays as Qt
        // made it.
        if (text.startsWith(head) && options > head.size())
            text.replace(head.size(), options - head.size(), QStringLiteral("quorvane"));
        return text;
    };
    CommandLine parsed;
    if (!parser.parse(QStringList{QStringLiteral("quorvane")} + arguments)) {
        parsed.Do = CommandLine::Action::Problem;
        parsed.Text = QStringLiteral("quorvane: ") + parser.errorText() + QLatin1Char('\n') + usage();
        return parsed;
    }
    if (parser.isSet(help)) {
        parsed.Do = CommandLine::Action::ShowHelp;
        parsed.Text = usage();
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.Do = CommandLine::Action::ShowVersion;
        parsed.Text = QStringLiteral("quorvane ") + VersionString() + QLatin1Char('\n');
        return parsed;
    }
    parsed.Home = parser.value(home);
    // The first word is taken as the translation and the rest, joined by blanks, as the reference:
    // "KJV John 3:16" gives "KJV" and "John 3:16". "John 3:16" alone gives "John" and "3:16",
    // which StartUp puts together again.
    QStringList words = parser.positionalArguments();
    if (!words.isEmpty())
        parsed.Version = words.takeFirst();
    parsed.Reference = words.join(QLatin1Char(' '));
    return parsed;
}

namespace {

// The folder without trailing separators.
QString TrimmedFolder(QString folder)
{
    // The last character is never cut, so "/" stays the root, while "/opt/bible//" becomes
    // "/opt/bible".
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

} // namespace

// Members are initialised in the order the class declares them, so m_folder has to be declared
// before m_catalog, which takes it. The callbacks set here hold `this`, so the object must stay
// where it was made.
Program::Program(QString programFolder)
    : m_folder(TrimmedFolder(std::move(programFolder))),
      m_messages(QCoreApplication::translate("Program", "Quorvane Bible")), m_catalog(m_folder, m_ini)
{
    m_ini.SetReporter(this); // window.ini failures reach the user once per run
    m_catalog.SetOpener([this](const QString& folder) { TranslationOpening(folder); });
    // Without a QApplication there are no widgets and no F1 to catch, so a run with a plain
    // QCoreApplication, or with none, gets no filter.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        m_helpKey = std::make_unique<HelpKey>([this](const QWidget* window) { ShowHelpFor(window); });
        QCoreApplication::instance()->installEventFilter(m_helpKey.get());
    }
}

Program::~Program()
{
    // The windows go before the main window that owns most of them; first
    // the help window, which may belong to another of them.
    delete m_help.data();
    // The list copies the plain pointers before the first delete, so no window in it may be owned
    // by another one in it: that one would be deleted twice. Windows never made, or already gone,
    // are null here, and deleting null does nothing.
    for (QObject* window :
         std::initializer_list<QObject*>{m_dictionary.data(), m_bibleNames.data(), m_strongLexicon.data(),
                                         m_topics.data(), m_stories.data(), m_prophecies.data(), m_parables[0].data(),
                                         m_parables[1].data(), m_verseOfDay.data(), m_search.data(),
                                         m_addBookmark.data(), m_organizeBookmarks.data(), m_options.data(),
                                         m_importSword.data(), m_compare.data(), m_highlightsWindow.data()})
        delete window;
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

// An engine of its own for looking up references: a lookup here leaves the current passage of
// Bible() as it was.
clsBible& Program::RefBible()
{
    // It opens the files Bible() opens, whose engine says what is wrong
    // with them: told twice, a damaged map would be two messages.
    if (!m_refBible)
        m_refBible = std::make_unique<clsBible>(nullptr);
    return *m_refBible;
}

// TranslationOpening gives a path only to Bible() and RefBible(), not to this engine or to
// NotesBible().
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

// The order matters: both engines get the new path first, m_translation is then read from Bible(),
// and only then is the callback told, since the windows it may bring up are made from
// m_translation.
void Program::TranslationOpening(const QString& folder)
{
    const QString path = Path(folder);
    for (clsBible* engine : {&Bible(), &RefBible()}) {
        engine->SetVersionPath(path);
        engine->SetVersionInitial(folder);
    }
    m_translation = OpenTranslation::Of(Bible(), folder, Settings.General.SearchResults);
    if (OnTranslationOpened)
        OnTranslationOpened(folder);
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
        // m_main is set before Form_Load runs, so a call of MainWindow() from within the loading
        // finds this window instead of making a second one.
        m_main->Form_Load();
    }
    return *m_main;
}

PassageHost& Program::MainWindowHost()
{
    return MainWindow();
}

frmDictionary& Program::DictionaryWindow()
{
    // The dictionary belongs to the translation, so a window that still shows the file of the
    // previous one is closed before the window for the current path is asked for.
    if (frmDictionary* open = DictionaryWindowIfOpen();
        open != nullptr && open->FilePath() != m_translation.DictionaryPath)
        open->close(); // another translation's dictionary
    return SingleWindow(m_dictionary, [this] {
        return new frmDictionary(m_context, MainWindowHost(), m_translation.DictionaryPath);
    });
}

frmBibleNames& Program::BibleNamesWindow()
{
    // Closing unloads this one; it stays and loads again when next used.
    return SingleWindow(
        m_bibleNames,
        [this] {
            return new frmBibleNames(m_context, MainWindowHost(), JoinPath(m_folder, QStringLiteral("names.dat")));
        },
        WhenClosed::Stays);
}

frmStrongLexicon& Program::StrongLexiconWindow()
{
    return SingleWindow(m_strongLexicon,
                        [this] { return new frmStrongLexicon(m_context, MainWindowHost(), m_folder); });
}

frmTopics& Program::TopicsWindow()
{
    return SingleWindow(m_topics, [this] {
        return new frmTopics(m_context, MainWindowHost(), Bible(), Path(QStringLiteral("topics.dat")));
    });
}

frmStories& Program::StoriesWindow()
{
    return SingleWindow(m_stories, [this] {
        return new frmStories(m_context, MainWindowHost(), Bible(), JoinPath(m_folder, QStringLiteral("stories.dat")));
    });
}

frmProphecies& Program::PropheciesWindow()
{
    // This window gets RefBible(), while topics and stories get Bible(): what is looked up from
    // here does not become the current passage of the main engine.
    return SingleWindow(m_prophecies, [this] {
        return new frmProphecies(m_context, MainWindowHost(), RefBible(),
                                 JoinPath(m_folder, QStringLiteral("prophecy.dat")));
    });
}

frmParables& Program::ParablesWindow(frmParables::Kind kind)
{
    // Each kind has its own slot, 0 for Parables and 1 for the other, so the two do not take each
    // other's place. The slot is a reference to the member, which the destructor reads.
    QPointer<frmParables>& slot = m_parables[kind == frmParables::Kind::Parables ? 0 : 1];
    return frmParables::Open(m_context, MainWindowHost(), RefBible(), m_folder, slot, kind);
}

frmVerseofDay* Program::VerseOfDayWindow(frmVerseofDay::Opening how)
{
    return frmVerseofDay::Open(m_context, MainWindowHost(), RefBible(), Path(QStringLiteral("verses.dat")),
                               m_verseOfDay, how);
}

frmVerseofDay* Program::VerseOfDayWindowIfOpen() const
{
    return UsableWindow(m_verseOfDay);
}

frmSearch& Program::SearchWindow()
{
    return SingleWindow(m_search,
                        [this] { return new frmSearch(m_context, MainWindowHost(), Bible(), m_translation); });
}

frmSearch* Program::SearchWindowIfOpen() const
{
    return UsableWindow(m_search);
}

frmAddBookmark& Program::AddBookmarkWindow()
{
    return SingleWindow(
        m_addBookmark, [this] { return new frmAddBookmark(m_context, MainWindowHost(), m_folder); }, WhenClosed::Stays);
}

frmAddBookmark* Program::AddBookmarkWindowIfOpen() const
{
    // This window stays when closed, so the pointer is given as it is held: a window returned here
    // may be hidden. BibleNamesWindowIfOpen does the same.
    return m_addBookmark.data();
}

frmOrganizeBookmarks& Program::OrganizeBookmarksWindow()
{
    return SingleWindow(m_organizeBookmarks,
                        [this] { return new frmOrganizeBookmarks(m_context, MainWindowHost(), RefBible(), m_folder); });
}

frmOrganizeBookmarks* Program::OrganizeBookmarksWindowIfOpen() const
{
    return UsableWindow(m_organizeBookmarks);
}

frmOptions& Program::OptionsWindow()
{
    bool made = false;
    frmOptions& options = SingleWindow(
        m_options,
        [this] { return new frmOptions(m_context, MainWindow(), m_catalog, Settings, m_choosers, m_folder); },
        WhenClosed::Goes, &made);
    // Only a window just made is loaded; one that is already open is returned as it stands.
    if (made)
        options.Form_Load();
    return options;
}

frmOptions* Program::OptionsWindowIfOpen() const
{
    return UsableWindow(m_options);
}

frmImportSword& Program::ImportSwordWindow()
{
    return SingleWindow(m_importSword,
                        [this] { return new frmImportSword(m_context, MainWindowHost(), m_catalog, Importer); });
}

frmImportSword* Program::ImportSwordWindowIfOpen() const
{
    return UsableWindow(m_importSword);
}

frmCompare& Program::CompareWindow()
{
    frmCompare& window = SingleWindow(m_compare, [this] {
        return new frmCompare(m_context, MainWindowHost(), m_catalog, &Highlights());
    });
    // A new window has yet to hear of the passage on show, as PassageShown tells only an open one.
    // When the references are the same, nothing is read again.
    if (window.References() != ShownReferences)
        window.ShowReferences(ShownReferences);
    return window;
}

frmCompare* Program::CompareWindowIfOpen() const
{
    return UsableWindow(m_compare);
}

// One object for the whole run, shared by the compare and highlights windows, so both work on the
// same highlights.
VerseHighlights& Program::Highlights()
{
    if (!m_highlights)
        m_highlights = std::make_unique<VerseHighlights>(HighlightStore::InProgramFolder(m_folder).Path());
    return *m_highlights;
}

frmHighlights& Program::HighlightsWindow()
{
    return SingleWindow(m_highlightsWindow,
                        [this] { return new frmHighlights(m_context, MainWindowHost(), RefBible(), Highlights()); });
}

frmHighlights* Program::HighlightsWindowIfOpen() const
{
    return UsableWindow(m_highlightsWindow);
}

// Tells only the windows that are open; none is made for it.
void Program::HighlightsChanged()
{
    if (frmCompare* window = CompareWindowIfOpen())
        window->HighlightsChanged();
    if (frmHighlights* window = HighlightsWindowIfOpen())
        window->LoadHighlights();
}

frmHelp* Program::ShowHelp(const QString& page)
{
    // Above a modal dialog when one takes the input, so that its help can
    // be read (and its links followed) while it is open.
    QWidget* owner = QApplication::activeModalWidget();
    // m_main is taken as it is, not through MainWindow(), so that asking for help before a
    // translation is open does not make the main window. With neither a dialog nor a main window,
    // the help has no owner.
    if (owner == nullptr)
        owner = m_main.get();
    bool made = false;
    frmHelp& help = SingleWindow(
        m_help, [this, owner] { return new frmHelp(m_context, Path(QStringLiteral("help")), owner); }, WhenClosed::Goes,
        &made);
    // setParent without the flags would turn the help into a child widget inside its owner. It
    // also hides the window, which the show() below makes good.
    if (help.parentWidget() != owner)
        help.setParent(owner, help.windowFlags());
    // When the page cannot be shown, a window made just for it is deleted again, which clears
    // m_help, so the result is null. A window that was there before is kept.
    if (!help.ShowPage(page)) {
        if (made)
            delete &help;
        return UsableWindow(m_help);
    }
    help.show();
    help.raise();
    help.activateWindow();
    return &help;
}

frmHelp* Program::ShowHelpFor(const QWidget* window)
{
    return ShowHelp(HelpPageOf(window));
}

frmHelp* Program::HelpWindowIfOpen() const
{
    return UsableWindow(m_help);
}

void Program::PassageShown(const QStringList& references)
{
    // Kept even when no compare window is open, for CompareWindow() to show later.
    ShownReferences = references;
    if (frmCompare* window = CompareWindowIfOpen())
        window->ShowReferences(references);
}

frmDictionary* Program::DictionaryWindowIfOpen() const
{
    return UsableWindow(m_dictionary);
}

frmBibleNames* Program::BibleNamesWindowIfOpen() const
{
    return m_bibleNames.data();
}

frmStrongLexicon* Program::StrongLexiconWindowIfOpen() const
{
    return UsableWindow(m_strongLexicon);
}

void Program::ConnectWindows()
{
    OnTranslationOpened = [this](const QString& folder) {
        // The caption of the passage tab comes first: the start-up reads it.
        if (m_main)
            m_main->SSTab1Tabs->setTabText(0, folder);
        // On the first opening the main window is made only here, after the caption above was
        // skipped, so the caption is set again for it.
        frmMain& main = MainWindow();
        main.SSTab1Tabs->setTabText(0, folder);
        main.show();
        // A reference named on the command line, once, over the first
        // translation opened.
        if (!m_commandLineReferenceShown && !CommandLineReference.isEmpty()) {
            // The flag is set before the call, so a translation opened while the reference is
            // being shown would not show it a second time.
            m_commandLineReferenceShown = true;
            main.ShowReference(CommandLineReference);
        }
        // The verse of the day greets the start of the run (unless its box
        // was unticked), not every later switch of translation: once the
        // main window has painted, so that the passage comes first.
        if (!m_verseOfDayOffered) {
            m_verseOfDayOffered = true;
            AfterFirstPaint::WatchWindow(&main, [this] { VerseOfDayWindow(frmVerseofDay::Opening::Startup); });
        }
    };
}

bool Program::StartUp()
{
    RemoveLeftovers(m_folder); // of a save or an import that crashed

    // "quorvane John 3:16": the words name no translation but read as a
    // reference (a book, then a word that begins with a digit: a book name
    // alone may be a mistyped translation), so they are the reference.
    if (!CommandLineVersion.isEmpty()
        && !FileExists(JoinPath(Path(CommandLineVersion), QStringLiteral("bible.dat"), QStringLiteral("/")))) {
        // The words are joined and split afresh, so a quoted "John 3:16", which arrives as one
        // argument, reads like two. "1 John 4:8" passes because of "4:8", as the first word's
        // digit does not count; "Genesis" alone stays a translation name. This has to be settled
        // before the load window's start-up below.
        const QString words = QStringList{CommandLineVersion, CommandLineReference}.join(QLatin1Char(' ')).trimmed();
        const QStringList split = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (split.size() > 1
            && std::any_of(split.begin() + 1, split.end(), [](const QString& word) { return StartsWithDigit(word); })
            && !ParseReference(words).Book.isEmpty()) {
            CommandLineReference = words;
            CommandLineVersion.clear();
        }
    }
    if (!frmLoadVersion::StartUp(*this, m_loadVersion.get()))
        return false;
    // EndProgram may have been called during the start-up above; m_ended then keeps the load
    // window from coming up in a program that is ending.
    if (!m_catalog.IsOpen() && !m_ended)
        LoadVersionWindow().show();
    return true;
}

void Program::EndProgram()
{
    // Set before the callback, so whatever OnEnd runs already finds the program ended.
    m_ended = true;
    if (OnEnd)
        OnEnd();
}

// The engines made with `this` as their sink report here, for one when a map fails to load. The
// box gets no owner, since a message may come before there is a window.
void Program::ShowMessage(const QString& text)
{
    m_messages.Show(nullptr, text, MsgBox::Icon::None, MsgBox::Buttons::Ok);
}
