#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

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
// one line when the result is not Ok. The commands and options are those of
// CliCommands and CliOptions. "--help" anywhere before "--" asks for the
// usage.
CliParse ParseCliArguments(const QStringList& arguments, CliArguments& parsed, QString& problem);

// The one description of quorvane-cli's command line: what it accepts, what
// --help prints and what the manual page and the README list. A description
// is plain text in which `word` marks a literal word (bold in the manual
// page, code in the README).
struct CliOptionInfo {
    const char* Name;        // "--limit"
    const char* Value;       // its value's name ("N"); nullptr when it takes none
    const char* Command;     // the command it belongs to; nullptr: every command
    const char* Description; // (QT_TRANSLATE_NOOP "CliUsage")
};
struct CliCommandInfo {
    const char* Name;        // "passage"
    const char* Uses;        // the options of every command that its synopsis names, in order
    const char* Words;       // what follows the command's own options: "REFERENCE..."; "" for nothing
    const char* Description; // (QT_TRANSLATE_NOOP "CliUsage")
};
extern const CliOptionInfo CliOptions[12];
extern const CliCommandInfo CliCommands[10];
// --help and --version, which stand outside the commands.
extern const CliOptionInfo CliProgramOptions[2];
// CliOptions, then CliProgramOptions.
std::vector<CliOptionInfo> AllCliOptions();

// One command's synopsis, from the tables: "quorvane-cli [--home DIR] ...
// passage REFERENCE...".
QString CliSynopsis(const CliCommandInfo& command);
// Every command's synopsis, "usage: " first, one line each, then the
// --help | --version line and the note on where options may stand.
QString CliUsage();
// What --help prints: the usage, then every command and option with its
// description.
QString CliHelp();
// A description as --help gives it: the `marks` taken out, translated.
QString CliPlainText(const char* description);
