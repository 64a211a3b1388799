#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The command line of quorvane-cli: the command (the first argument that is
// no option), the words after it, and the options. An option is "--" and a
// name; it may stand anywhere, before the command or among its words, up to
// "--" (every argument after that is a word, so a word may begin with "--").
// An option that takes a value takes the next argument. An option that is
// unknown, or belongs to another command, is a usage error: never a word.
struct CliArguments {
    QString Command;
    QStringList Words;
    // The options given, by name ("--limit"): the value of the last one
    // given, empty for an option without a value.
    QHash<QString, QString> Options;

    bool Has(const QString& option) const { return Options.contains(option); }
    QString Value(const QString& option) const { return Options.value(option); }
};

enum class CliParse {
    Ok,             // `parsed` holds a known command, its words and options
    Help,           // --help stands among the options: print the usage on stdout
    CommandProblem, // no command, or an unknown one: say `problem`, then the usage
    OptionProblem,  // an option that is unknown, of another command or without its value: say `problem`
};

// Reads `arguments` (the program name excluded) into `parsed`; `problem` is
// one line when the result is not Ok. Options of every command: --home DIR,
// --translation NAME, --no-breaks, --no-headings. Of search: --mode M,
// --word, --books LIST, --limit N; of lexicon: --greek; of compare:
// --translations LIST. "--help" anywhere before "--" asks for the usage.
CliParse ParseCliArguments(const QStringList& arguments, CliArguments& parsed, QString& problem);

// Every command's synopsis, "usage: " first, one line each, "\n" at the end.
extern const char* const CliUsage;
