#include "CliArguments.h"

const char* const CliUsage =
    "usage: quorvane-cli [--home DIR] [--translation NAME] [--no-breaks] [--no-headings] passage REFERENCE...\n"
    "       quorvane-cli [--home DIR] [--translation NAME] search [--mode quick|exact|all|any] [--word]\n"
    "                    [--books LIST] [--limit N] QUERY...\n"
    "       quorvane-cli [--home DIR] [--translation NAME] topics QUERY...\n"
    "       quorvane-cli [--home DIR] [--translation NAME] [--no-breaks] [--no-headings] topic NAME...\n"
    "       quorvane-cli [--home DIR] lexicon H430|G2316|NUMBER|WORD [--greek]\n"
    "       quorvane-cli [--home DIR] names NAME...\n"
    "       quorvane-cli [--home DIR] [--translation NAME] dictionary WORD...\n"
    "       quorvane-cli [--home DIR] compare [--translations KJV,WEB] REFERENCE...\n"
    "       quorvane-cli --help | --version\n"
    "Options may also follow the command; \"--\" ends them.\n";

namespace {

struct OptionRule {
    const char* Name;
    bool TakesValue;
    const char* Command; // the command it belongs to; nullptr: every command
};

constexpr OptionRule Rules[] = {
    {"--home", true, nullptr},           {"--translation", true, nullptr}, {"--no-breaks", false, nullptr},
    {"--no-headings", false, nullptr},   {"--mode", true, "search"},       {"--word", false, "search"},
    {"--books", true, "search"},         {"--limit", true, "search"},      {"--greek", false, "lexicon"},
    {"--translations", true, "compare"},
};

const char* const Commands[] = {"passage", "search", "topics", "topic", "lexicon", "names", "dictionary", "compare"};

const OptionRule* RuleOf(const QString& name)
{
    for (const OptionRule& rule : Rules) {
        if (name == QLatin1String(rule.Name))
            return &rule;
    }
    return nullptr;
}

bool IsCommand(const QString& word)
{
    for (const char* command : Commands) {
        if (word == QLatin1String(command))
            return true;
    }
    return false;
}

} // namespace

CliParse ParseCliArguments(const QStringList& arguments, CliArguments& parsed, QString& problem)
{
    parsed = CliArguments();
    QStringList given; // the options in the order given, unknown ones included
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument == QLatin1String("--help")) {
            return CliParse::Help;
        } else if (!optionsEnded && argument.startsWith(QLatin1String("--"))) {
            given.append(argument);
            const OptionRule* rule = RuleOf(argument);
            if (rule == nullptr || !rule->TakesValue) {
                parsed.Options.insert(argument, QString());
            } else if (i + 1 < arguments.size()) {
                parsed.Options.insert(argument, arguments.at(++i));
            } else {
                problem = argument + QStringLiteral(" needs a value");
                return CliParse::OptionProblem;
            }
        } else if (parsed.Command.isEmpty()) {
            parsed.Command = argument;
        } else {
            parsed.Words.append(argument);
        }
    }
    if (parsed.Command.isEmpty()) {
        for (const QString& option : given) {
            if (RuleOf(option) == nullptr) {
                problem = QStringLiteral("unknown option ") + option;
                return CliParse::CommandProblem;
            }
        }
        problem = QStringLiteral("no command given");
        return CliParse::CommandProblem;
    }
    if (!IsCommand(parsed.Command)) {
        problem = QStringLiteral("unknown command ") + parsed.Command;
        return CliParse::CommandProblem;
    }
    for (const QString& option : given) {
        const OptionRule* rule = RuleOf(option);
        if (rule == nullptr || (rule->Command != nullptr && parsed.Command != QLatin1String(rule->Command))) {
            problem = QStringLiteral("unknown ") + parsed.Command + QStringLiteral(" option ") + option;
            return CliParse::OptionProblem;
        }
    }
    return CliParse::Ok;
}
