#include "CliApp.h"
#include "CliCompare.h"
#include "CliDictionary.h"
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

constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;

const char* const Usage =
    "usage: quorvane-cli [--home DIR] [--translation NAME] [--no-breaks] [--no-headings] passage REFERENCE...\n"
    "       quorvane-cli [--home DIR] [--translation NAME] search [--mode quick|exact|all|any] [--word]\n"
    "                    [--books LIST] [--limit N] QUERY...\n"
    "       quorvane-cli [--home DIR] [--translation NAME] topics QUERY...\n"
    "       quorvane-cli [--home DIR] [--translation NAME] [--no-breaks] [--no-headings] topic NAME...\n"
    "       quorvane-cli [--home DIR] lexicon H430|G2316|NUMBER|WORD [--greek]\n"
    "       quorvane-cli [--home DIR] names NAME...\n"
    "       quorvane-cli [--home DIR] [--translation NAME] dictionary WORD...\n"
    "       quorvane-cli [--home DIR] compare [--translations KJV,WEB] REFERENCE...\n"
    "       quorvane-cli --version\n";

class CollectingSink : public MessageSink {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    QStringList Messages;
};

// The options of the search command, which follow its name.
struct SearchOptions {
    enum class Mode { Quick, Exact, All, Any };
    Mode SearchMode = Mode::Quick;
    bool WholeWord = false;
    QString Books; // empty: every book
    bool HasLimit = false;
    int Limit = 0;
    QString Query; // the words joined by single spaces
};

struct Options {
    QString Home;
    QString Translation;
    bool NoBreaks = false;
    bool NoHeadings = false;
    QString Command;
    QStringList Words;
    SearchOptions Search;
};

// The words after "search": its options, then the query ("--" ends the
// options, so that a query may begin with "--").
bool ParseSearchOptions(const QStringList& words, SearchOptions& search, QString& problem)
{
    qsizetype i = 0;
    for (; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (word == QLatin1String("--")) {
            ++i;
            break;
        }
        if (!word.startsWith(QLatin1String("--")))
            break;
        if (word == QLatin1String("--word")) {
            search.WholeWord = true;
            continue;
        }
        if (word != QLatin1String("--mode") && word != QLatin1String("--books") && word != QLatin1String("--limit")) {
            problem = QStringLiteral("unknown search option ") + word;
            return false;
        }
        if (i + 1 >= words.size()) {
            problem = word + QStringLiteral(" needs a value");
            return false;
        }
        const QString& value = words.at(++i);
        if (word == QLatin1String("--mode")) {
            static const std::pair<const char*, SearchOptions::Mode> Modes[] = {
                {"quick", SearchOptions::Mode::Quick},
                {"exact", SearchOptions::Mode::Exact},
                {"all", SearchOptions::Mode::All},
                {"any", SearchOptions::Mode::Any},
            };
            bool known = false;
            for (const auto& [name, mode] : Modes) {
                if (value == QLatin1String(name)) {
                    search.SearchMode = mode;
                    known = true;
                }
            }
            if (!known) {
                problem = QStringLiteral("--mode is quick, exact, all or any, not ") + value;
                return false;
            }
        } else if (word == QLatin1String("--books")) {
            search.Books = value;
        } else {
            bool ok = false;
            const int limit = value.toInt(&ok);
            if (!ok || limit < 0 || limit > 32767) {
                problem = QStringLiteral("--limit is a number from 0 to 32767, not ") + value;
                return false;
            }
            search.HasLimit = true;
            search.Limit = limit;
        }
    }
    search.Query = words.mid(i).join(QLatin1Char(' '));
    if (TrimSpaces(search.Query).isEmpty()) {
        problem = QStringLiteral("search needs a query");
        return false;
    }
    return true;
}

bool ParseOptions(const QStringList& arguments, Options& options, QString& problem)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!options.Command.isEmpty()) {
            options.Words.append(argument);
            continue;
        }
        if (argument == QLatin1String("--home") || argument == QLatin1String("--translation")) {
            if (i + 1 >= arguments.size()) {
                problem = argument + QStringLiteral(" needs a value");
                return false;
            }
            (argument == QLatin1String("--home") ? options.Home : options.Translation) = arguments.at(++i);
        } else if (argument == QLatin1String("--no-breaks")) {
            options.NoBreaks = true;
        } else if (argument == QLatin1String("--no-headings")) {
            options.NoHeadings = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            problem = QStringLiteral("unknown option ") + argument;
            return false;
        } else {
            options.Command = argument;
        }
    }
    if (options.Command.isEmpty()) {
        problem = QStringLiteral("no command given");
        return false;
    }
    if (options.Command == QLatin1String("search"))
        return ParseSearchOptions(options.Words, options.Search, problem);
    if (options.Command == QLatin1String("topics") || options.Command == QLatin1String("topic"))
        return true;
    if (options.Command == QLatin1String("lexicon"))
        return true;
    if (options.Command == QLatin1String("names"))
        return true;
    if (options.Command == QLatin1String("dictionary"))
        return true;
    if (options.Command == QLatin1String("compare"))
        return true;
    if (options.Command != QLatin1String("passage")) {
        problem = QStringLiteral("unknown command ") + options.Command;
        return false;
    }
    return true;
}

QString InstalledList(const QList<TranslationInfo>& installed)
{
    QStringList names;
    for (const TranslationInfo& info : installed)
        names.append(info.Folder);
    return names.join(QStringLiteral(", "));
}

bool IsPlainFolderName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String("..") && name != QLatin1String(".");
}

// The translation folder to open, or an empty text after reporting why none.
QString ChooseTranslation(const QString& home, const Options& options, QByteArray& err)
{
    TranslationInfo info;
    if (!options.Translation.isEmpty()) {
        if (!IsPlainFolderName(options.Translation) || !ReadTranslationInfo(home, options.Translation, info)) {
            Say(err, QStringLiteral("no translation ") + options.Translation + QStringLiteral(" in ") + home
                         + QStringLiteral(" (") + DisplayPath(JoinPath(home, options.Translation, QStringLiteral("/")))
                         + QStringLiteral("/bible.dat not found)"));
            return QString();
        }
        return options.Translation;
    }
    clsIni ini;
    if (ini.Create(JoinPath(home, QStringLiteral("window.ini"), QStringLiteral("/")))) {
        QString saved = WindowIni::Read(ini, WindowIni::Version);
        if (IsPlainFolderName(saved) && ReadTranslationInfo(home, saved, info))
            return saved;
    }
    const QList<TranslationInfo> installed = ListTranslations(home);
    if (installed.size() == 1)
        return installed.first().Folder;
    if (installed.isEmpty())
        Say(err, QStringLiteral("no translation is installed in ") + home);
    else
        Say(err, QStringLiteral("choose a translation with --translation; installed: ") + InstalledList(installed));
    return QString();
}

// The search command over the opened translation: the result lines (quick)
// or the references (exact, all, any) on stdout, one per line; the
// too-many-results message and the books that could not be read on stderr.
int RunSearch(const QString& home, clsBible& bible, const SearchOptions& search, QByteArray& out, QByteArray& err)
{
    SearchHooks hooks;
    const bool wholeWord = search.WholeWord;
    hooks.WholeWord = [wholeWord] { return wholeWord; };
    QList<bool> ticks;
    if (!search.Books.isEmpty()) {
        QString problem;
        if (!ParseBookList(bible, search.Books, ticks, problem)) {
            Say(err, QStringLiteral("--books: ") + problem);
            return ExitFailure;
        }
        hooks.BookTicked = [&ticks](int book) { return ticks.at(book - 1); };
    }
    hooks.BookUnreadable = [&err](const QString&, const QString& file) {
        Say(err, file + QStringLiteral(" is missing or cannot be read; its book was not searched"));
    };
    const int limit =
        search.HasLimit
            ? search.Limit
            : ReadGeneralSettings(JoinPath(home, QStringLiteral("general.cfg"), QStringLiteral("/"))).SearchResults;

    QStringList lines;
    QString message;
    if (search.SearchMode == SearchOptions::Mode::Quick) {
        QuickSearchEngine engine(SearchBooks(bible));
        const QuickSearchResult result = engine.Search(search.Query, limit, hooks);
        for (const QString& found : result.Results)
            lines.append(found.endsWith(QLatin1String("\r\n\r\n")) ? found.chopped(4) : found);
        message = result.Message;
    } else {
        const SearchMode selected = search.SearchMode == SearchOptions::Mode::Exact ? SearchMode::ExactPhrase
                                    : search.SearchMode == SearchOptions::Mode::All ? SearchMode::AllWords
                                                                                    : SearchMode::AnyWord;
        AdvancedSearchEngine engine(SearchBooks(bible));
        const AdvancedSearchResult result = engine.Search(search.Query, selected, limit, hooks);
        lines = result.References;
        message = result.Message;
    }
    for (const QString& line : lines)
        out += line.toUtf8() + "\n";
    if (!message.isEmpty())
        Say(err, QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    return ExitOk;
}

} // namespace

int RunCli(const QStringList& arguments, const QString& executableFolder, QByteArray& out, QByteArray& err)
{
    if (arguments.size() == 1 && arguments.first() == QLatin1String("--version")) {
        out += "quorvane-cli " + VersionString().toUtf8() + "\n";
        return ExitOk;
    }
    Options options;
    QString problem;
    if (!ParseOptions(arguments, options, problem)) {
        Say(err, problem);
        err += Usage;
        return ExitFailure;
    }

    QString folderProblem;
    const QString home = StartProgramFolder(options.Home, executableFolder, folderProblem);
    if (!folderProblem.isEmpty()) {
        Say(err, QString(folderProblem).replace(QLatin1String("\n\n"), QLatin1String("\n")));
        return ExitFailure;
    }
    const QFileInfo homeInfo(CaseInsensitivePath(home));
    if (!homeInfo.isDir()) {
        Say(err, QStringLiteral("program folder not found: ") + home);
        return ExitFailure;
    }
    if (options.Command == QLatin1String("lexicon"))
        return RunLexicon(home, options.Words, out, err);
    if (options.Command == QLatin1String("names"))
        return RunNames(home, options.Words, out, err);
    if (options.Command == QLatin1String("compare"))
        return RunCompare(home, options.Words, out, err);
    const QString folder = ChooseTranslation(home, options, err);
    if (folder.isEmpty())
        return ExitFailure;
    if (options.Command == QLatin1String("dictionary"))
        return RunDictionary(JoinPath(home, folder, QStringLiteral("/")), options.Words, out, err);

    CollectingSink messages;
    clsBible bible(&messages);
    bible.SetVersionPath(JoinPath(home, folder, QStringLiteral("/")));
    bible.SetVersionInitial(folder);
    if (!bible.MapLoaded()) {
        const QString& message = bible.MapErrorMessage();
        Say(err,
            message.contains(bible.MapErrorFile()) ? message : bible.MapErrorFile() + QStringLiteral(": ") + message);
        return ExitFailure;
    }
    if (options.Command == QLatin1String("search"))
        return RunSearch(home, bible, options.Search, out, err);
    if (options.NoBreaks)
        bible.SetSeparator(QStringLiteral(" "));
    if (options.NoHeadings)
        bible.SetInTextReference(false);
    if (options.Command == QLatin1String("topics") || options.Command == QLatin1String("topic"))
        return RunTopicsCommand(options.Command, options.Words, home, bible, out, err);

    QString text;
    try {
        text = bible.Passagebystandard(options.Words.join(QLatin1Char(' ')));
    } catch (const RuntimeError& error) {
        Say(err, QString::fromStdString(error.what()));
        return ExitFailure;
    }
    out += bible.Standard().toUtf8() + "\n";
    out += text.toUtf8();
    return ExitOk;
}
