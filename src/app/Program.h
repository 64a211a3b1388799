#pragma once

#include "bible/MessageSink.h"
#include "bible/clsBible.h"
#include "library/gui/frmImportSword.h"
#include "library/gui/frmParables.h"
#include "library/gui/frmVerseofDay.h"
#include "platform/gui/ChooserAnswers.h"
#include "platform/gui/MsgBox.h"
#include "settings/SettingsRecords.h"
#include "settings/TranslationCatalog.h"
#include "settings/clsIni.h"
#include "settings/gui/WindowContext.h"
#include "settings/gui/frmOptions.h"

#include <QCommandLineOption>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class PassageHost;
class frmAddBookmark;
class frmBibleNames;
class frmCompare;
class frmDictionary;
class frmHelp;
class frmHighlights;
class VerseHighlights;
class HelpKey;
class frmLoadVersion;
class frmMain;
class frmOrganizeBookmarks;
class frmProphecies;
class frmSearch;
class frmStories;
class frmStrongLexicon;
class frmTopics;

// The windowed program's command line, the arguments after the program's
// name: quorvane [--home DIR] [TRANSLATION] [REFERENCE...]. "--home DIR"
// names the program folder; the first other argument names a translation
// folder under it, and the rest, joined by single spaces, is a reference to
// show once the main window is open. "--help" and "--version" ask for the
// usage or the version instead; an unknown option or one without its value
// is a usage error ("--" ends the options).
struct CommandLine {
    enum class Action {
        Run,         // open the program
        ShowHelp,    // print Text (the usage) on stdout and exit 0
        ShowVersion, // print Text on stdout and exit 0
        Problem,     // print Text (the problem, then the usage) on stderr and exit 2
    };
    Action Do = Action::Run;
    QString Home;
    QString Version;   // the translation folder ("" when none)
    QString Reference; // "" when none
    QString Text;
};
CommandLine ParseCommandLine(const QStringList& arguments);

// quorvane's options and arguments, the one description that the parser,
// --help and the manual page take them from.
struct CommandLineArgument {
    QString Name;
    QString Description;
    QString Syntax; // as the usage line gives it: "[REFERENCE...]"
};
struct CommandLineSyntax {
    QString Description;
    QList<QCommandLineOption> Options; // in the order --help lists them: help, version, home
    QList<CommandLineArgument> Arguments;
};
CommandLineSyntax QuorvaneCommandLine();

// Everything that lives for the whole run: the program folder, the shared
// window.ini access, the settings, the four text engines, the catalog of
// installed translations and the record of the open one, the message box
// and chooser seams, and the single instances of the windows (made on first
// use through one helper, each handed what it uses). There is no global
// state, so a test builds a fresh Program over a temporary program folder
// and throws it away. Program stands at the top: the windows never include
// it.
class Program : public MessageSink {
public:
    explicit Program(QString programFolder);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The folder that holds window.ini and the data (no trailing "/").
    const QString& Folder() const { return m_folder; }
    // Folder joined with a name written with "\" or "/" in any case.
    QString Path(const QString& name) const;

    clsIni& Ini() { return m_ini; }
    MsgBox& Messages() { return m_messages; }
    ChooserAnswers& Choosers() { return m_choosers; }
    // Tests: no dialog ever shows; answers come from the queues.
    void SetAutomaticDialogs(bool automatic);
    // What every window is handed (messages, window.ini, the settings, the
    // end of the program).
    const WindowContext& Context() const { return m_context; }

    // Settings (window.ini, general.cfg, display.cfg) and the colour
    // chooser's custom colours.
    ProgramSettings Settings;

    // The text engines, each created on first use.
    clsBible& Bible();
    clsBible& RefBible();
    clsBible& CommentaryBible();
    clsBible& NotesBible();
    bool HasCommentaryBible() const { return m_commentary != nullptr; }

    // The installed translations and the one open.
    TranslationCatalog& Catalog() { return m_catalog; }
    // The translation open now, made when it opened (the search limit is
    // set again when the settings are applied).
    const OpenTranslation& Translation() const { return m_translation; }
    OpenTranslation& Translation() { return m_translation; }
    // Runs after a translation opened (its engines and its record are
    // ready): the windowed program's main window part, set by
    // ConnectWindows; tests may watch or replace it.
    std::function<void(const QString& folder)> OnTranslationOpened;

    // The translation folder named on the command line ("" when none). It
    // opens for this run only: the translation and the autoload switch saved
    // in window.ini stay as they are.
    QString CommandLineVersion;
    // The reference named on the command line ("" when none): shown, as the
    // reference box shows it, when the main window first opens. When
    // CommandLineVersion names no translation but, with this, reads as a
    // reference ("John 3:16": a book followed by numbers), StartUp takes the
    // whole for the reference and opens the translation as it would without
    // a command line.
    QString CommandLineReference;

    // The translation chooser (created on first use; stays loaded).
    frmLoadVersion& LoadVersionWindow();
    // Null until the chooser has been made: the start-up makes it only to
    // show it.
    frmLoadVersion* LoadVersionWindowIfMade() const { return m_loadVersion.get(); }
    // The main window: created on first use, which runs its start-up.
    frmMain& MainWindow();
    frmMain* MainWindowIfOpen() { return m_main.get(); }
    // The main window as other windows see it (created on first use, as
    // MainWindow()).
    PassageHost& MainWindowHost();

    // The windows other than the main window and the chooser: one of each
    // kind at a time, made on first use over MainWindowHost() and owned by
    // the main window (they go with it), not shown. A window that was closed
    // and so goes away is replaced by a fresh one (which reads its file
    // again); the names window and the add-bookmark dialog are only hidden
    // when closed and come back as they were. A dictionary window made for
    // another translation's dictionary is replaced too. The ...IfOpen forms
    // make nothing (null when there is none).
    frmDictionary& DictionaryWindow();
    frmBibleNames& BibleNamesWindow();
    frmStrongLexicon& StrongLexiconWindow();
    frmDictionary* DictionaryWindowIfOpen() const;
    frmBibleNames* BibleNamesWindowIfOpen() const;
    frmStrongLexicon* StrongLexiconWindowIfOpen() const;
    frmTopics& TopicsWindow();
    frmStories& StoriesWindow();
    frmProphecies& PropheciesWindow();
    // The parables and the miracles: each list's window, opened (and loaded
    // the first time) as its References item does.
    frmParables& ParablesWindow(frmParables::Kind kind);
    // The verse of the day, at start-up or from the Tools menu (null at
    // start-up when its box was unticked).
    frmVerseofDay* VerseOfDayWindow(frmVerseofDay::Opening how);
    frmVerseofDay* VerseOfDayWindowIfOpen() const;
    // The advanced search window.
    frmSearch& SearchWindow();
    frmSearch* SearchWindowIfOpen() const;
    // The two bookmark dialogs.
    frmAddBookmark& AddBookmarkWindow();
    frmAddBookmark* AddBookmarkWindowIfOpen() const;
    frmOrganizeBookmarks& OrganizeBookmarksWindow();
    frmOrganizeBookmarks* OrganizeBookmarksWindowIfOpen() const;
    // The options dialog: its start-up reads the settings. Discarding it
    // unloads it, and the next use makes a fresh one; after a save it is
    // only hidden and comes back as it was.
    frmOptions& OptionsWindow();
    frmOptions* OptionsWindowIfOpen() const;
    // Tools > Import SWORD Bible (a fresh one lists the modules again).
    frmImportSword& ImportSwordWindow();
    frmImportSword* ImportSwordWindowIfOpen() const;
    // Tools > Compare Translations.
    frmCompare& CompareWindow();
    frmCompare* CompareWindowIfOpen() const;
    // The verse highlights of the program folder (highlights.dat), made on
    // first use; References > Highlights and the change every window that
    // draws them is told of.
    VerseHighlights& Highlights();
    frmHighlights& HighlightsWindow();
    frmHighlights* HighlightsWindowIfOpen() const;
    // The highlights changed: the compare window and the Highlights window,
    // when open, draw them again.
    void HighlightsChanged();
    // The help window: opened at `page` (a file of the help folder, with
    // "#section" for a part of it), above the window that takes the input
    // now (a modal dialog's help stays usable beside it), and brought to the
    // front. A page that is not there is named in a message; the help
    // window then shows what it showed, and is not opened when it was not
    // open (null).
    frmHelp* ShowHelp(const QString& page);
    // The help of `window` (F1, a Help button): the page that describes it.
    frmHelp* ShowHelpFor(const QWidget* window);
    frmHelp* HelpWindowIfOpen() const;
    // The main window showed a passage of the open translation: the
    // reference lists it shows (one, or several for a text made of pieces)
    // are kept in ShownReferences and the compare window, when open, shows
    // them too.
    void PassageShown(const QStringList& references);
    void PassageShown(const QString& reference) { PassageShown(QStringList{reference}); }
    QStringList ShownReferences;
    // The importer the import window runs (see ImporterCommand).
    ImporterCommand Importer;
    // Wires the chooser to the main window: opening a translation names the
    // first tab after the folder, opens the main window (its start-up runs
    // the first time) and shows it.
    void ConnectWindows();
    // The start-up of the windowed program: the chooser's start-up, then the
    // chooser is shown when it opened no translation. False when the program
    // cannot start (no window.ini).
    bool StartUp();

    // Ending the program: the windowed program quits its event loop; tests
    // only see Ended() become true.
    void EndProgram();
    bool Ended() const { return m_ended; }
    std::function<void()> OnEnd;

    // Engine messages (the map errors) as message boxes: OK, no icon.
    void ShowMessage(const QString& text) override;

private:
    // Points the engines at a translation folder and makes its record (the
    // catalog's opener).
    void TranslationOpening(const QString& folder);

    QString m_folder;
    clsIni m_ini;
    MsgBox m_messages;
    ChooserAnswers m_choosers;
    bool m_ended = false;
    WindowContext m_context{m_messages, m_ini, Settings, m_ended};
    TranslationCatalog m_catalog;
    OpenTranslation m_translation;
    std::unique_ptr<clsBible> m_bible;
    std::unique_ptr<clsBible> m_refBible;
    std::unique_ptr<clsBible> m_commentary;
    std::unique_ptr<clsBible> m_notes;
    std::unique_ptr<frmLoadVersion> m_loadVersion;
    std::unique_ptr<frmMain> m_main;
    QPointer<frmDictionary> m_dictionary;
    QPointer<frmBibleNames> m_bibleNames;
    QPointer<frmStrongLexicon> m_strongLexicon;
    QPointer<frmTopics> m_topics;
    QPointer<frmStories> m_stories;
    QPointer<frmProphecies> m_prophecies;
    std::array<QPointer<frmParables>, 2> m_parables;
    QPointer<frmVerseofDay> m_verseOfDay;
    QPointer<frmSearch> m_search;
    QPointer<frmAddBookmark> m_addBookmark;
    QPointer<frmOrganizeBookmarks> m_organizeBookmarks;
    QPointer<frmOptions> m_options;
    QPointer<frmImportSword> m_importSword;
    QPointer<frmCompare> m_compare;
    QPointer<frmHelp> m_help;
    std::unique_ptr<VerseHighlights> m_highlights;
    QPointer<frmHighlights> m_highlightsWindow;
    std::unique_ptr<HelpKey> m_helpKey;
    bool m_verseOfDayOffered = false;
    bool m_commandLineReferenceShown = false;
};
