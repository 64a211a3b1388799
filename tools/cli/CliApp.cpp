/*
 * Runs one command line and leaves its output in the two byte arrays of the caller, with the exit
 * code as the result. RunCli works in stages, any of which can end the run: parse the arguments,
 * check the search options, find the program folder, choose a translation, open it. A command
 * branches off as soon as the stages it needs are done, so a new one has to be placed by what it
 * depends on. Most commands hand over to a Run function in another source; the search and the
 * passage are done here. Output goes to `out` and complaints to `err`, so results can be piped
 * without the messages.
 */
#include "CliApp.h"
#include "CliArguments.h"
#include "CliCommentary.h"
#include "CliCompare.h"
#include "CliDictionary.h"
#include "CliHighlights.h"
#include "CliLexicon.h"
#include "CliNames.h"
#include "CliSay.h"
#include "CliTopics.h"

#include "bible/MessageSink.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/InstalledFolder.h"
#include "platform/ProgramFolder.h"
#include "search/AdvancedSearch.h"
#include "search/BookSelection.h"
#include "search/QuickSearch.h"
#include "settings/SettingsRecords.h"
#include "settings/WindowIni.h"
#include "settings/clsIni.h"

#include <QFileInfo>

#include <utility>

namespace {

// The quick search writes what it has found once this much has gathered.
constexpr qsizetype WriteBlock = qsizetype(1) << 16;

// Receives what the bible shows while it works. Nothing gathered here reaches `out` or `err`:
// RunCli reports a map that did not load from the bible's own error text instead.
class CollectingSink : public MessageSink {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    QStringList Messages;
};

// The options of the search command.
struct SearchOptions {
    enum class Mode { Quick, Exact, All, Any };
    Mode SearchMode = Mode::Quick;
    bool WholeWord = false;
    QString Books; // empty: every book
    // Tells `--limit 0` from no `--limit` at all; in the second case RunSearch takes the limit
    // from general.cfg.
    bool HasLimit = false;
    int Limit = 0;
    QString Query; // the words joined by single spaces
};

// The search command's options and query from the command line.
bool ReadSearchOptions(const CliArguments& arguments, SearchOptions& search, QString& problem)
{
    search.WholeWord = arguments.Has(QStringLiteral("--word"));
    search.Books = arguments.Value(QStringLiteral("--books"));
    if (arguments.Has(QStringLiteral("--mode"))) {
        // The names are compared exactly, so `--mode Quick` is refused. Without `--mode` the
        // search stays Quick, the default of SearchOptions.
        static const std::pair<const char*, SearchOptions::Mode> Modes[] = {
            {"quick", SearchOptions::Mode::Quick},
            {"exact", SearchOptions::Mode::Exact},
            {"all", SearchOptions::Mode::All},
            {"any", SearchOptions::Mode::Any},
        };
        const QString value = arguments.Value(QStringLiteral("--mode"));
        bool known = false;
        for (const auto& [name, mode] : Modes) {
            if (value == QLatin1String(name)) {
                search.SearchMode = mode;
                known = true;
            }
        }
        if (!known) {
            problem = QCoreApplication::translate("Cli", "--mode is quick, exact, all or any, not %1").arg(value);
            return false;
        }
    }
    if (arguments.Has(QStringLiteral("--limit"))) {
        const QString value = arguments.Value(QStringLiteral("--limit"));
        bool ok = false;
        const int limit = value.toInt(&ok);
        // `ok` catches text that is no number or too large for an int (`12x`, an empty value); the
        // range test then catches numbers such as -1 and 40000.
        if (!ok || limit < 0 || limit > 32767) {
            problem = QCoreApplication::translate("Cli", "--limit is a number from 0 to 32767, not %1").arg(value);
            return false;
        }
        search.HasLimit = true;
        search.Limit = limit;
    }
    // Quoting on the command line makes no difference: `search living water` and `search "living
    // water"` both give the query `living water`. Only the test for emptiness trims; the query
    // itself is passed on as typed.
    search.Query = arguments.Words.join(QLatin1Char(' '));
    if (TrimSpaces(search.Query).isEmpty()) {
        problem = QCoreApplication::translate("Cli", "search needs a query");
        return false;
    }
    return true;
}

// Lists folder names because that is the form `--translation` takes, for example `KJV, WEB`.
QString InstalledList(const QList<TranslationInfo>& installed)
{
    QStringList names;
    for (const TranslationInfo& info : installed)
        names.append(info.Folder);
    return names.join(QStringLiteral(", "));
}

// Accepts a single folder name and no path: both kinds of slash are refused, and so are `.` and
// `..`, which have none. ChooseTranslation applies it to the name saved in window.ini as well as
// to the option, before either is joined to the program folder.
bool IsPlainFolderName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String("..") && name != QLatin1String(".");
}

// The translation folder to open, or an empty text after reporting why none.
QString ChooseTranslation(const QString& home, const QString& named, QByteArray& err)
{
    TranslationInfo info;
    // A translation named on the command line is final: when it cannot be read the run fails,
    // rather than quietly answering from the saved one.
    if (!named.isEmpty()) {
        if (!IsPlainFolderName(named) || !ReadTranslationInfo(home, named, info)) {
            Say(err, QCoreApplication::translate("Cli", "no translation %1 in %2 (%3/bible.dat not found)")
                         .arg(named, home, DisplayPath(JoinPath(home, named, QStringLiteral("/")))));
            return QString();
        }
        return named;
    }
    // A saved name that is not a plain folder name, or whose folder can no longer be read, is
    // passed over without a message, and the choice falls to the installed list.
    clsIni ini;
    if (ini.Create(JoinPath(home, QStringLiteral("window.ini"), QStringLiteral("/")))) {
        QString saved = WindowIni::Read(ini, WindowIni::Version);
        if (IsPlainFolderName(saved) && ReadTranslationInfo(home, saved, info))
            return saved;
    }
    const QList<TranslationInfo> installed = ListTranslations(home);
    // With one translation installed there is nothing to choose. With two or more the run stops
    // and lists them, as picking one would give results from a text the user did not ask for.
    if (installed.size() == 1)
        return installed.first().Folder;
    if (installed.isEmpty())
        Say(err, QCoreApplication::translate("Cli", "no translation is installed in %1").arg(home));
    else
        Say(err, QCoreApplication::translate("Cli", "choose a translation with --translation; installed: %1")
                     .arg(InstalledList(installed)));
    return QString();
}

// The search command over the opened translation: the result lines (quick)
// or the references (exact, all, any) on stdout, one per line; the
// too-many-results message and the books that could not be read on stderr.
// Nothing found (and not too many found) is exit code 1.
int RunSearch(const QString& home, clsBible& bible, const SearchOptions& search, QByteArray& out, QByteArray& err,
              const std::function<void(QByteArray&)>& write)
{
    SearchHooks hooks;
    const bool wholeWord = search.WholeWord;
    hooks.WholeWord = [wholeWord] { return wholeWord; };
    // Declared outside the block below because BookTicked keeps a reference to it and is called
    // during the search, after that block has ended.
    QList<bool> ticks;
    if (!search.Books.isEmpty()) {
        QString problem;
        if (!ParseBookList(bible, search.Books, ticks, problem)) {
            Say(err, QCoreApplication::translate("Cli", "--books: %1").arg(problem));
            return CliExit::Failure;
        }
        // Books count from 1 and the list from 0, so book 1 reads ticks.at(0).
        hooks.BookTicked = [&ticks](int book) { return ticks.at(book - 1); };
    }
    // An unreadable book only adds a line to `err`; the exit code still depends on `found` and
    // `message` alone.
    hooks.BookUnreadable = [&err](const QString&, const QString& file) {
        Say(err,
            QCoreApplication::translate("Cli", "%1 is missing or cannot be read; its book was not searched").arg(file));
    };
    // A limit from the command line wins, even 0. general.cfg is read only without one, so its
    // damage is not reported when `--limit` is given.
    int limit = search.Limit;
    if (!search.HasLimit) {
        const QString settings = JoinPath(home, QStringLiteral("general.cfg"), QStringLiteral("/"));
        QStringList outOfRange;
        limit = ReadGeneralSettings(settings, nullptr, &outOfRange).SearchResults;
        if (!outOfRange.isEmpty())
            Say(err,
                QCoreApplication::translate("Cli", "%1 is damaged: %2 cannot be right; %3 is used")
                    .arg(DisplayPathOnDisk(settings), outOfRange.join(QStringLiteral(", ")), QString::number(limit)));
    }

    // The results come as each book's UTF-8 lines (a quick search's result
    // line without its two line ends), ready to be written.
    bool found = false;
    QString message;
    if (search.SearchMode == SearchOptions::Mode::Quick) {
        // Its results are all it finds: each book's are written as it
        // finishes (in blocks of some size), and none is kept.
        hooks.KeepResults = false;
        // With KeepResults off, this hook is the one place that learns of a match, so it has to
        // set `found` as well as pass the lines on.
        hooks.ResultTextFound = [&](const QByteArray& lines) {
            out += lines;
            found = true;
        };
        if (write)
            hooks.Progress = [&](int, const QString&) {
                // Tested when the engine reports progress, not at each line, so `out` can grow
                // past the block size first. With 60000 bytes held nothing is written; once 65536
                // or more are held, the next report writes them. What remains below that at the
                // end stays in `out` for the caller.
                if (out.size() >= WriteBlock)
                    write(out);
                return true;
            };
        QuickSearchEngine engine(SearchBooks(bible));
        QuickSearchResult result = engine.Search(search.Query, limit, hooks);
        message = result.Message;
    } else {
        const SearchMode selected = search.SearchMode == SearchOptions::Mode::Exact ? SearchMode::ExactPhrase
                                    : search.SearchMode == SearchOptions::Mode::All ? SearchMode::AllWords
                                                                                    : SearchMode::AnyWord;
        // Held apart from `out` because only the finished search tells whether they may be listed.
        // These modes therefore never call `write`.
        QByteArray references;
        hooks.KeepResults = false;
        hooks.ResultTextFound = [&references](const QByteArray& lines) { references += lines; };
        AdvancedSearchEngine engine(SearchBooks(bible));
        const AdvancedSearchResult result = engine.Search(search.Query, selected, limit, hooks);
        // Past the limit the word searches list nothing.
        if (!result.TooMany || result.Routine == SearchMode::ExactPhrase) {
            out += references;
            found = !references.isEmpty();
        }
        message = result.Message;
    }
    // The engine's message has Windows line ends, which are turned into plain newlines here.
    if (!message.isEmpty())
        Say(err, QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Finding nothing counts as such only when there is no message either. A word search past its
    // limit lists nothing, yet ends with Ok, because its message is the answer.
    if (!found && message.isEmpty())
        return NothingFound(err,
                            QCoreApplication::translate("Cli", "no verse found for %1").arg(TrimSpaces(search.Query)));
    return CliExit::Ok;
}

} // namespace

int RunCli(const QStringList& arguments, const QString& executableFolder, QByteArray& out, QByteArray& err,
           const std::function<void(QByteArray& out)>& write)
{
    // Counts only when it stands alone. Beside other arguments it goes to ParseCliArguments, whose
    // CliOptions table does not hold it.
    if (arguments.size() == 1 && arguments.first() == QLatin1String("--version")) {
        out += "quorvane-cli " + VersionString().toUtf8() + "\n";
        return CliExit::Ok;
    }
    CliArguments options;
    QString problem;
    const CliParse parse = ParseCliArguments(arguments, options, problem);
    if (parse == CliParse::Help) {
        out += CliHelp().toUtf8();
        return CliExit::Ok;
    }
    if (parse != CliParse::Ok) {
        Say(err, problem);
        // The usage follows only when the command itself is missing or unknown; a wrong option
        // gets its one line, which would be lost above the long usage text.
        if (parse == CliParse::CommandProblem)
            err += CliUsage().toUtf8();
        return CliExit::Failure;
    }
    const QString& command = options.Command;
    SearchOptions search;
    // Checked before the program folder is looked for, so a mistyped `--mode` is reported even
    // where no folder can be found.
    if (command == QLatin1String("search") && !ReadSearchOptions(options, search, problem)) {
        Say(err, problem);
        return CliExit::Failure;
    }

    QString folderProblem;
    const QString home = StartProgramFolder(options.Value(QStringLiteral("--home")), executableFolder, folderProblem);
    if (!folderProblem.isEmpty()) {
        Say(err, QString(folderProblem).replace(QLatin1String("\n\n"), QLatin1String("\n")));
        return CliExit::Failure;
    }
    const QFileInfo homeInfo(CaseInsensitivePath(home));
    if (!homeInfo.isDir()) {
        Say(err, QCoreApplication::translate("Cli", "program folder not found: %1").arg(home));
        return CliExit::Failure;
    }
    // This command and the next two return before ChooseTranslation, so they also work where
    // several translations are installed and none is chosen.
    if (command == QLatin1String("lexicon"))
        return RunLexicon(home, options.Words, options.Has(QStringLiteral("--greek")), out, err);
    if (command == QLatin1String("names"))
        return RunNames(home, options.Words, out, err);
    if (command == QLatin1String("compare")) {
        const QString translations = QStringLiteral("--translations");
        // The optional keeps an absent option apart from one given an empty value: `--translations
        // ""` arrives as an empty text, not as nullopt.
        return RunCompare(home, options.Words,
                          options.Has(translations) ? std::optional<QString>(options.Value(translations))
                                                    : std::nullopt,
                          out, err);
    }
    const QString folder = ChooseTranslation(home, options.Value(QStringLiteral("--translation")), err);
    // ChooseTranslation has already written the reason to `err`.
    if (folder.isEmpty())
        return CliExit::Failure;
    // Needs the folder but not the bible, so it returns before the bible is opened.
    if (command == QLatin1String("dictionary"))
        return RunDictionary(JoinPath(home, folder, QStringLiteral("/")), options.Words, out, err);

    // Declared before the bible, which holds a pointer to it: locals are destroyed in reverse
    // order, so the sink outlives its user.
    CollectingSink messages;
    clsBible bible(&messages);
    bible.SetVersionPath(JoinPath(home, folder, QStringLiteral("/")));
    bible.SetVersionInitial(folder);
    if (!bible.MapLoaded()) {
        const QString& message = bible.MapErrorMessage();
        // The file is put in front only when the message does not name it already, so that it is
        // not printed twice.
        Say(err, message.contains(bible.MapErrorFile())
                     ? message
                     : QCoreApplication::translate("Cli", "%1: %2").arg(bible.MapErrorFile(), message));
        return CliExit::Failure;
    }
    if (command == QLatin1String("search"))
        return RunSearch(home, bible, search, out, err, write);
    if (command == QLatin1String("highlights")) {
        const QString colour = QStringLiteral("--colour");
        return RunHighlights(home, bible, options.Words,
                             options.Has(colour) ? std::optional<QString>(options.Value(colour)) : std::nullopt, out,
                             err);
    }
    // This and the next setting come after search and highlights have returned, so they act on the
    // topic commands, the commentary and the passage.
    if (options.Has(QStringLiteral("--no-breaks")))
        bible.SetSeparator(QStringLiteral(" "));
    if (options.Has(QStringLiteral("--no-headings")))
        bible.SetInTextReference(false);
    if (command == QLatin1String("topics") || command == QLatin1String("topic"))
        return RunTopicsCommand(command, options.Words, home, bible, out, err);

    if (command == QLatin1String("commentary")) {
        const QString name = QStringLiteral("--name");
        return RunCommentary(home, bible, options.Words,
                             options.Has(name) ? std::optional<QString>(options.Value(name)) : std::nullopt, out, err);
    }

    // passage
    const QString reference = options.Words.join(QLatin1Char(' '));
    // Whatever reaches this point is the passage command: the parser lets through only names from
    // CliCommands, and each of the others has returned above.
    if (TrimSpaces(reference).isEmpty()) {
        Say(err, QCoreApplication::translate("Cli", "passage needs a REFERENCE"));
        return CliExit::Failure;
    }
    QString text;
    try {
        // A RuntimeError ends in Failure, while an empty text below counts as nothing found;
        // scripts can tell the two apart by the exit code.
        text = bible.Passagebystandard(reference);
    } catch (const RuntimeError& error) {
        Say(err, QString::fromStdString(error.what()));
        return CliExit::Failure;
    }
    if (text.isEmpty())
        return NothingFound(err,
                            QCoreApplication::translate("Cli", "no passage found for %1").arg(TrimSpaces(reference)));
    // a chapter past a book's end: its last chapter is shown, and said so
    if (const QString pastEnd = bible.ChaptersPastTheEnd(); !pastEnd.isEmpty())
        Say(err, pastEnd);
    // The first write to `out` for a passage, after the last early return, so a failed one prints
    // nothing on stdout. The text gets no newline of its own here.
    out += bible.Standard().toUtf8() + "\n";
    out += text.toUtf8();
    return CliExit::Ok;
}
