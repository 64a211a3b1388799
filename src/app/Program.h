#pragma once

#include "bible/MessageSink.h"
#include "bible/clsBible.h"
#include "platform/gui/ChooserAnswers.h"
#include "platform/gui/MsgBox.h"
#include "settings/SettingsRecords.h"
#include "settings/clsIni.h"

#include <QPointer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class PassageHost;
class QObject;
class frmBibleNames;
class frmCompare;
class frmDictionary;
class frmStrongLexicon;
class frmProphecies;
class frmStories;
class frmTopics;
class frmVerseofDay;
class frmImportSword;
class frmLoadVersion;
class frmMain;
class frmOptions;

// The windowed program's command line, the arguments after the program's
// name: "--home DIR" names the program folder; the rest, joined by single
// spaces, names a translation folder under it.
struct CommandLine {
    QString Home;
    QString Version;
};
CommandLine ParseCommandLine(const QStringList& arguments);

// Everything that lives for the whole run: the program folder, the shared
// window.ini access, the settings, the four text engines, the program-wide
// paths and counts, the message box and chooser seams, and the single
// instances of the windows (created on first use). Windows get it by
// reference; there is no global state, so a test builds a fresh Program over
// a temporary program folder and throws it away.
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

    // Settings (window.ini, general.cfg, display.cfg).
    bool RememberWindowSetting = true;
    GeneralSettings General;
    DisplaySettings Display;

    // The text engines, each created on first use.
    clsBible& Bible();
    clsBible& RefBible();
    clsBible& CommentaryBible();
    clsBible& NotesBible();
    bool HasCommentaryBible() const { return m_commentary != nullptr; }

    // Set by the main window's start-up.
    std::array<QString, 2> TestamentFolders;
    quint8 OldTestamentCount = 0;
    quint8 NewTestamentCount = 0;
    quint8 BooksCount = 0;
    QString DictionaryPath;
    QString NamesPath;
    QString ProphecyPath;
    QString UnitsPath;
    int MaxSearchResults = 0;

    // The translation folder named on the command line ("" when none). It
    // opens for this run only: the translation and the autoload switch saved
    // in window.ini stay as they are.
    QString CommandLineVersion;

    // The translation chooser (created on first use; stays loaded).
    frmLoadVersion& LoadVersionWindow();
    // The main window: created on first use, which runs its start-up.
    frmMain& MainWindow();
    frmMain* MainWindowIfOpen() { return m_main.get(); }
    // The main window as other windows see it (created on first use, as
    // MainWindow()).
    PassageHost& MainWindowHost();
    // The word-study windows, one at a time for the whole run: made on first
    // use over MainWindowHost(), owned by the main window (they go with it),
    // not shown. A window that was closed (and so goes away) is replaced by
    // a fresh one, and so is a dictionary window made for another
    // translation's dictionary (DictionaryPath).
    frmDictionary& DictionaryWindow();
    frmBibleNames& BibleNamesWindow();
    frmStrongLexicon& StrongLexiconWindow();
    // The same without making one (null when there is none).
    frmDictionary* DictionaryWindowIfOpen() const;
    frmBibleNames* BibleNamesWindowIfOpen() const;
    frmStrongLexicon* StrongLexiconWindowIfOpen() const;
    // The study lists, the same way (each deletes itself when closed, and the
    // next use makes a fresh one that reads its file again).
    frmTopics& TopicsWindow();
    frmStories& StoriesWindow();
    frmProphecies& PropheciesWindow();
    // The options dialog: made on first use (its start-up reads the
    // settings), owned by the main window. Discarding it unloads it, and the
    // next use makes a fresh one; after a save it is only hidden and comes
    // back as it was.
    frmOptions& OptionsWindow();
    frmOptions* OptionsWindowIfOpen() const;
    // Tools > Import SWORD Bible: its one window, made on first use over
    // MainWindowHost(), owned by the main window; a closed one is replaced by
    // a fresh one (which lists the modules again).
    frmImportSword& ImportSwordWindow();
    frmImportSword* ImportSwordWindowIfOpen() const;
    // Tools > Compare Translations: its one window, made on first use over
    // MainWindowHost(), owned by the main window; a closed one is replaced by
    // a fresh one.
    frmCompare& CompareWindow();
    frmCompare* CompareWindowIfOpen() const;
    // The main window showed a passage of the open translation: the
    // reference lists it shows (one, or several for a text made of pieces)
    // are kept in ShownReferences and the compare window, when open, shows
    // them too.
    void PassageShown(const QStringList& references);
    void PassageShown(const QString& reference) { PassageShown(QStringList{reference}); }
    QStringList ShownReferences;
    // The importer that window runs: quorvane-import beside this program
    // unless set (tests name their own), with this environment (empty: the
    // program's own).
    QString ImporterPath;
    QProcessEnvironment ImporterEnvironment;
    // The verse of the day: its one window, shown at start-up (unless its box
    // was unticked) and from the Tools menu.
    QPointer<frmVerseofDay>& VerseOfDaySlot() { return m_verseOfDay; }
    // Wires the chooser to the main window: LoadVersion names the first tab
    // after the folder, opens the main window (its start-up runs the first
    // time) and shows it.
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

    // The colour chooser's 16 custom colours, kept for the run: the options
    // dialog starts them from its defaults the first time it loads, and
    // keeps what the user defines in the chooser from then on.
    std::array<qint32, 16> CustomColors{};
    bool CustomColorsSet = false;

    // Engine messages (the map errors) as message boxes: OK, no icon.
    void ShowMessage(const QString& text) override;

private:
    QString m_folder;
    clsIni m_ini;
    MsgBox m_messages;
    ChooserAnswers m_choosers;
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
    QPointer<frmVerseofDay> m_verseOfDay;
    QPointer<frmOptions> m_options;
    QPointer<frmImportSword> m_importSword;
    QPointer<frmCompare> m_compare;
    bool m_ended = false;
    bool m_verseOfDayOffered = false;
};
