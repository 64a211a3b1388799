/*
 * Describes the commands and options in tables, and derives from them the synopsis, the usage, the
 * help and the checks of the parser, so that these cannot drift apart. ParseCliArguments first
 * sorts the arguments into command, options and words, and judges the options only when the
 * command is known. The descriptions in the tables are untranslated source texts; CliPlainText
 * looks up their translation when the help is built. A new command needs a row here and also a
 * branch in RunCli, where a command without one would run as a passage.
 */
#include "CliArguments.h"

#include "bible/TextUtil.h"

#include <QCoreApplication>

// clang-format off
const CliOptionInfo CliOptions[12] = {
    {"--home", "DIR", nullptr,
     QT_TRANSLATE_NOOP("CliUsage", "Uses DIR as the program folder; without it, the folder that `QUORVANE_HOME` "
                                   "names, else the executable's folder when it holds window.ini, else the per-user "
                                   "folder.")},
    {"--translation", "NAME", nullptr,
     QT_TRANSLATE_NOOP("CliUsage", "Uses the translation folder NAME of the program folder (such as `KJV`, `WEB`, "
                                   "`RV1909`); without it, the translation saved for automatic loading when it "
                                   "exists, else the only one installed.")},
    {"--no-breaks", nullptr, nullptr,
     QT_TRANSLATE_NOOP("CliUsage", "Joins the verses of a passage with spaces instead of line breaks.")},
    {"--no-headings", nullptr, nullptr,
     QT_TRANSLATE_NOOP("CliUsage", "Leaves out the references in the passage text.")},
    {"--mode", "quick|exact|all|any", "search",
     QT_TRANSLATE_NOOP("CliUsage", "`quick` (the default) prints the matching verse lines; `exact`, `all` and `any` "
                                   "run the advanced search for the exact phrase, all of the words or any of them "
                                   "and print the references.")},
    {"--word", nullptr, "search", QT_TRANSLATE_NOOP("CliUsage", "Matches whole words only.")},
    {"--books", "LIST", "search",
     QT_TRANSLATE_NOOP("CliUsage", "Searches only the books of LIST, such as `Gen-Deu,Ps,Matt-John`.")},
    {"--limit", "N", "search", QT_TRANSLATE_NOOP("CliUsage", "Stops after N results.")},
    {"--greek", nullptr, "lexicon",
     QT_TRANSLATE_NOOP("CliUsage", "Reads a bare number as a Greek entry rather than a Hebrew one.")},
    {"--translations", "LIST", "compare",
     QT_TRANSLATE_NOOP("CliUsage", "The translations to compare, such as `KJV,WEB`; without it, every installed "
                                   "translation.")},
    {"--colour", "NAME", "highlights",
     QT_TRANSLATE_NOOP("CliUsage", "Only the verses highlighted in colour NAME: `Yellow`, `Green`, `Blue`, `Pink` or "
                                   "`Orange`.")},
    {"--name", "NAME", "commentary",
     QT_TRANSLATE_NOOP("CliUsage", "The commentary to read, such as `ORV`, `Scofield` or `TDavid`; without it, the "
                                   "one the commentary tab shows (window.ini's choice, else ORV or the first "
                                   "installed).")},
};

// The second field names the shared options to show before the command, separated by spaces. It
// shapes the synopsis only; the parser goes by the command named in the option's own row. Options
// that belong to one command are left out of it, since CliSynopsis finds them by that row. The
// words field must be an empty text, not null, for a command that takes none (highlights), because
// CliSynopsis reads its first character. Rows appear in the usage and the help in this order.
const CliCommandInfo CliCommands[10] = {
    {"passage", "--home --translation --no-breaks --no-headings", "REFERENCE...",
     QT_TRANSLATE_NOOP("CliUsage", "Prints the standard form of the reference (such as `JOHN 3:16`), a newline, and "
                                   "the text of the passage. A reference is a book, a chapter and optionally verses, "
                                   "in any of the usual abbreviations and forms (see the README's References): "
                                   "`jn 3:16`, `Genesis 1`, `ps 23:1-4`, `John3.16`, `1st John 2:3; Jude 3`. A "
                                   "chapter past a book's end prints its last chapter, and stderr says so.")},
    {"search", "--home --translation", "QUERY...",
     QT_TRANSLATE_NOOP("CliUsage", "Searches the translation: the quick search (the matching verse lines) or the "
                                   "advanced search (the references), over all books or those of `--books`.")},
    {"topics", "--home --translation", "QUERY...",
     QT_TRANSLATE_NOOP("CliUsage", "Lists the topics of Nave's Topical Bible whose names hold every word.")},
    {"topic", "--home --translation --no-breaks --no-headings", "NAME...",
     QT_TRANSLATE_NOOP("CliUsage", "Prints a topic's references, then their passages.")},
    {"lexicon", "--home", "H430|G2316|NUMBER|WORD",
     QT_TRANSLATE_NOOP("CliUsage", "Prints an entry of Strong's lexicon, by number (a tag chooses its language; a "
                                   "bare number is Hebrew unless `--greek` is given) or by word (compared as typed "
                                   "first, then with diacritics and apostrophes ignored).")},
    {"names", "--home", "NAME...", QT_TRANSLATE_NOOP("CliUsage", "Prints the meaning of a Bible name (names.dat).")},
    {"dictionary", "--home --translation", "WORD...",
     QT_TRANSLATE_NOOP("CliUsage", "Prints the entry of an English word in the translation's Dictionary.dat: the "
                                   "definition line, then its references, one per line.")},
    {"compare", "--home", "REFERENCE...",
     QT_TRANSLATE_NOOP("CliUsage", "Prints the passage in several translations, verse by verse: a line of the "
                                   "translations' names, then a line per verse with a tab-separated cell per "
                                   "translation (empty where one lacks the verse) and a heading line before each "
                                   "chapter.")},
    {"highlights", "--home --translation", "",
     QT_TRANSLATE_NOOP("CliUsage", "Prints the highlighted verses (highlights.dat) in Bible order, a line each: the "
                                   "reference, the colour and the verse's text in the translation, separated by "
                                   "tabs.")},
    {"commentary", "--home --translation", "REFERENCE...",
     QT_TRANSLATE_NOOP("CliUsage", "Prints what the commentary tab shows for the chapter of the reference: its "
                                   "standard form (such as `PSALMS 23`), a newline, the commentary's name line and "
                                   "its text on the chapter.")},
};

// Kept out of CliOptions because the parser's table lookup must not find them: `--help` is caught
// in ParseCliArguments and `--version` in RunCli before parsing. AllCliOptions adds them back for
// the help.
const CliOptionInfo CliProgramOptions[2] = {
    {"--help", nullptr, nullptr,
     QT_TRANSLATE_NOOP("CliUsage", "Prints the usage of every command, the commands and the options on standard "
                                   "output and exits with 0; it may stand among the options of any command.")},
    {"--version", nullptr, nullptr,
     QT_TRANSLATE_NOOP("CliUsage", "Prints the version and exits with 0 (alone on the command line).")},
};
// clang-format on

namespace {

// Finds an option by its exact name, so `--limit=5` and `--Limit` have no rule. The pointer leads
// into the constant table and stays valid for the whole run; nullptr means the option is unknown,
// which each caller handles in its own way.
const CliOptionInfo* RuleOf(const QString& name)
{
    for (const CliOptionInfo& rule : CliOptions) {
        if (name == QLatin1String(rule.Name))
            return &rule;
    }
    return nullptr;
}

// Compares exactly, so `Search` is not the command `search`.
bool IsCommand(const QString& word)
{
    for (const CliCommandInfo& command : CliCommands) {
        if (word == QLatin1String(command.Name))
            return true;
    }
    return false;
}

// Stands in for the spaces inside brackets while CliUsage wraps a synopsis, and is turned back
// into a space afterwards.
constexpr QChar NoBreak(0x00A0);

// "[--limit N]", "[--word]"
QString Bracketed(const CliOptionInfo& option)
{
    QString text = QLatin1Char('[') + QLatin1String(option.Name);
    if (option.Value != nullptr)
        text += QLatin1Char(' ') + QLatin1String(option.Value);
    return text + QLatin1Char(']');
}

} // namespace

// Puts the shared options before the command and its own options after it. For search this gives
// `quorvane-cli [--home DIR] [--translation NAME] search [--mode quick|exact|all|any] [--word]
// [--books LIST] [--limit N] QUERY...`.
QString CliSynopsis(const CliCommandInfo& command)
{
    QString text = QStringLiteral("quorvane-cli");
    for (const QString& name : QString::fromLatin1(command.Uses).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A name without a row in CliOptions is left out without a message, so a misspelt one in a
        // command's row simply vanishes from the usage.
        if (const CliOptionInfo* option = RuleOf(name))
            text += QLatin1Char(' ') + Bracketed(*option);
    }
    text += QLatin1Char(' ') + QLatin1String(command.Name);
    for (const CliOptionInfo& option : CliOptions) {
        // A null command marks an option shared by all commands, so it has to be ruled out before
        // the text is compared.
        if (option.Command != nullptr && QLatin1String(option.Command) == QLatin1String(command.Name))
            text += QLatin1Char(' ') + Bracketed(option);
    }
    // Skipped for a command without words, which would otherwise end in a stray space.
    if (*command.Words != '\0')
        text += QLatin1Char(' ') + QLatin1String(command.Words);
    return text;
}

QString CliUsage()
{
    const QString usage = QCoreApplication::translate("CliUsage", "usage: ");
    QString text;
    for (const CliCommandInfo& command : CliCommands) {
        // Only the first synopsis carries the label; the others get as many spaces. The width is
        // taken from the translated label, so the lines stay aligned in other languages too.
        const QString head = text.isEmpty() ? usage : QString(usage.size(), QLatin1Char(' '));
        // (a bracketed option stays on one line)
        QString synopsis = CliSynopsis(command);
        // Counts the brackets open at each character. In `[--limit N] QUERY...` the space before N
        // is met at depth 1 and replaced; the one after the closing bracket is met at depth 0 and
        // remains a place to break.
        int depth = 0;
        for (QChar& c : synopsis) {
            depth += c == QLatin1Char('[') ? 1 : c == QLatin1Char(']') ? -1 : 0;
            if (depth > 0 && c == QLatin1Char(' '))
                c = NoBreak;
        }
        // The spaces can be restored only after wrapping; done earlier, an option could be parted
        // from its value at a line end.
        text +=
            WrapWords(synopsis, head, QStringLiteral("                    "), 110).replace(NoBreak, QLatin1Char(' '));
    }
    text += QString(usage.size(), QLatin1Char(' ')) + QStringLiteral("quorvane-cli --help | --version\n");
    return text + QCoreApplication::translate("CliUsage", "Options may also follow the command; \"--\" ends them.")
           + QLatin1Char('\n');
}

// Returns copies of the rows, those of the commands first. The texts are not duplicated: the
// copies point to the same literals.
std::vector<CliOptionInfo> AllCliOptions()
{
    std::vector<CliOptionInfo> all(std::begin(CliOptions), std::end(CliOptions));
    all.insert(all.end(), std::begin(CliProgramOptions), std::end(CliProgramOptions));
    return all;
}

// Translates first and strips the backquotes second, because the text in the table, backquotes
// included, is the key of the translation.
QString CliPlainText(const char* description)
{
    return QCoreApplication::translate("CliUsage", description).remove(QLatin1Char('`'));
}

QString CliHelp()
{
    // The column where descriptions start: two spaces, a name padded to 19 characters and one more
    // space make 22.
    const QString indent(22, QLatin1Char(' '));
    // Names of up to 19 characters share a line with their description: `--translations LIST` has
    // exactly 19 and just fits. `--mode quick|exact|all|any` has 26, so its description starts on
    // the next line, at the same column.
    const auto entry = [&indent](const QString& name, const char* description) {
        // (a name too long for its column stands on a line of its own)
        const QString head = name.size() > indent.size() - 3
                                 ? QStringLiteral("  ") + name + QLatin1Char('\n') + indent
                                 : QStringLiteral("  ") + name.leftJustified(indent.size() - 3) + QLatin1Char(' ');
        return WrapWords(CliPlainText(description), head, indent, 100);
    };
    QString text =
        CliUsage() + QLatin1Char('\n') + QCoreApplication::translate("CliUsage", "Commands:") + QLatin1Char('\n');
    for (const CliCommandInfo& command : CliCommands)
        text += entry(QLatin1String(command.Name), command.Description);
    text += QLatin1Char('\n') + QCoreApplication::translate("CliUsage", "Options:") + QLatin1Char('\n');
    for (const CliOptionInfo& option : AllCliOptions()) {
        QString name = QLatin1String(option.Name);
        if (option.Value != nullptr)
            name += QLatin1Char(' ') + QLatin1String(option.Value);
        text += entry(name, option.Description);
    }
    return text;
}

// Works in two passes, since options may stand before the command they belong to. The loop only
// collects, and stops early for `--help` or a missing value; the checks after it report the first
// problem they meet. `parsed` is complete only when the result is Ok, and `problem` is left alone
// for Ok and Help.
CliParse ParseCliArguments(const QStringList& arguments, CliArguments& parsed, QString& problem)
{
    parsed = CliArguments();
    // Lets the checks below go through the options as typed, so the first wrong one on the command
    // line is the one reported.
    QStringList given; // the options in the order given, unknown ones included
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Only the first `--` is dropped. Whatever follows is a command or a word even with dashes
        // in front, so `search -- --word` looks for the text `--word`.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument == QLatin1String("--help")) {
            // Wins over unknown options and commands, before or after it, as those are judged only
            // after the loop. It does not count after `--` or where an option takes it as its
            // value.
            return CliParse::Help;
        } else if (!optionsEnded && argument.startsWith(QLatin1String("--"))) {
            given.append(argument);
            const CliOptionInfo* rule = RuleOf(argument);
            // An unknown option is taken to have no value, so in `--foo KJV` the second argument
            // is read as the command. The complaint waits for the checks below.
            if (rule == nullptr || rule->Value == nullptr) {
                parsed.Options.insert(argument, QString());
            } else if (i + 1 < arguments.size()) {
                // Takes the next argument whatever it looks like and steps over it: `--limit -5`
                // stores `-5`, which ReadSearchOptions then refuses.
                parsed.Options.insert(argument, arguments.at(++i));
            } else {
                problem = QCoreApplication::translate("Cli", "%1 needs a value").arg(argument);
                return CliParse::OptionProblem;
            }
        } else if (parsed.Command.isEmpty()) {
            // The first argument that is no option becomes the command. A single dash does not
            // make an option, so a word such as `-5` can end up here or among the words.
            parsed.Command = argument;
        } else {
            parsed.Words.append(argument);
        }
    }
    // An unknown option is named in preference to the missing command: `--foo` alone gives
    // `unknown option --foo`. A known one such as `--limit 5` still ends in `no command given`.
    if (parsed.Command.isEmpty()) {
        for (const QString& option : given) {
            if (RuleOf(option) == nullptr) {
                problem = QCoreApplication::translate("Cli", "unknown option %1").arg(option);
                return CliParse::CommandProblem;
            }
        }
        problem = QCoreApplication::translate("Cli", "no command given");
        return CliParse::CommandProblem;
    }
    // Has to precede the last check, which compares each option with the command and names that
    // command in its message.
    if (!IsCommand(parsed.Command)) {
        problem = QCoreApplication::translate("Cli", "unknown command %1").arg(parsed.Command);
        return CliParse::CommandProblem;
    }
    for (const QString& option : given) {
        const CliOptionInfo* rule = RuleOf(option);
        // Refuses options without a rule and those of another command: `--limit 5 search grace`
        // passes, while `--limit 5 passage jn 3:16` gives `unknown passage option --limit`.
        // Options with no command in their row pass everywhere.
        if (rule == nullptr || (rule->Command != nullptr && parsed.Command != QLatin1String(rule->Command))) {
            problem = QCoreApplication::translate("Cli", "unknown %1 option %2").arg(parsed.Command, option);
            return CliParse::OptionProblem;
        }
    }
    return CliParse::Ok;
}
