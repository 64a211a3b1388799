/*
 * Holds the command-line help of an import tool as constant tables, and turns two of them into the
 * usage text. ImportUsageText walks ImportForms for the short usage and, when asked for the full
 * one, ImportOptions as well, passing each option's description through ImportPlainText. The
 * tables keep untranslated source strings, and translation happens only when the text is built, so
 * the result follows the translators installed at that moment. ImportExitCodes is not read by
 * either function, so a change there does not alter the usage text.
 */
#pragma once

#include "bible/TextUtil.h"

#include <QCoreApplication>
#include <QString>

// The one description of quorvane-import's command line: what --help
// prints and what its manual page lists. A description is plain text in
// which `word` marks a literal word.
struct ImportUsageInfo {
    // Printed as it stands, never translated, and read as Latin-1, so keep it to plain ASCII.
    const char* Text;        // a form of the command line ("--verify DIR"), or an option ("--folder FOLDER")
    // The macro only marks the literal for extraction and leaves it unchanged; its context must
    // match the one ImportPlainText looks up, or the translation is not found. Null in the last
    // entry of ImportForms, so code that reads the descriptions of forms must check for it.
    const char* Description; // (QT_TRANSLATE_NOOP "ImportUsage")
};

// clang-format off
constexpr ImportUsageInfo ImportForms[] = {
    {"--out DIR [--only STEP,...]",
     QT_TRANSLATE_NOOP("ImportUsage", "Builds the library in DIR from the SWORD modules that Debian packages, "
                                      "through a staging folder, so that a failed import installs nothing.")},
    {"--steps", QT_TRANSLATE_NOOP("ImportUsage", "Lists the steps of `--out`: a name and what the step imports.")},
    {"--verify DIR", QT_TRANSLATE_NOOP("ImportUsage", "Checks the KJV of DIR verse for verse against its module.")},
    {"--list",
     QT_TRANSLATE_NOOP("ImportUsage", "Lists the installed SWORD Bible and commentary modules, one per line: name, "
                                      "kind (`Bible` or `Commentary`), language, versification and description, "
                                      "separated by tabs.")},
    {"--module NAME [--folder FOLDER] [--strongs] [--replace] [--progress] DIR",
     QT_TRANSLATE_NOOP("ImportUsage", "Imports one installed module: a Bible as the translation folder DIR/FOLDER, "
                                      "a commentary as the commentary folder DIR/commentaries/FOLDER (which the "
                                      "commentary tab offers).")},
    {"--help | --version", nullptr},
};

// Printed in this order. A Text over 19 characters would push its description out of the column;
// the longest now, `--folder FOLDER`, has 15.
constexpr ImportUsageInfo ImportOptions[] = {
    {"--out DIR", QT_TRANSLATE_NOOP("ImportUsage", "The program folder to build the library in.")},
    {"--only STEP,...", QT_TRANSLATE_NOOP("ImportUsage", "Runs only the steps named (`--steps` lists them).")},
    {"--steps", QT_TRANSLATE_NOOP("ImportUsage", "Lists the steps of `--out`.")},
    {"--verify DIR", QT_TRANSLATE_NOOP("ImportUsage", "Checks the KJV of DIR against the SWORD module engKJV2006eb.")},
    {"--list", QT_TRANSLATE_NOOP("ImportUsage", "Lists the installed SWORD Bible and commentary modules.")},
    {"--module NAME", QT_TRANSLATE_NOOP("ImportUsage", "The SWORD module to import.")},
    {"--folder FOLDER",
     QT_TRANSLATE_NOOP("ImportUsage", "The translation or commentary folder to write (the module's name when not "
                                      "given): one plain name of letters, digits, `-` and `_`.")},
    {"--strongs", QT_TRANSLATE_NOOP("ImportUsage", "Keeps the Strong's numbers after each tagged word.")},
    {"--replace",
     QT_TRANSLATE_NOOP("ImportUsage", "Replaces a translation or commentary folder of that name (without it, an "
                                      "existing folder is left alone and the exit code is 3).")},
    {"--progress", QT_TRANSLATE_NOOP("ImportUsage", "Prints the import's progress on standard output: the number of "
                                          "books, then a line per book written or skipped.")},
    {"--help", QT_TRANSLATE_NOOP("ImportUsage", "Prints this usage on standard output and exits with 0.")},
    {"--version", QT_TRANSLATE_NOOP("ImportUsage", "Prints the version and exits with 0.")},
};

// The type has no name, so a loop over the table needs `auto`. 130 follows the shell convention of
// 128 plus the signal number, SIGINT being 2. The meaning of 3 is also told under `--replace` in
// ImportOptions, so change both together.
constexpr struct {
    int Code;
    const char* Description;
} ImportExitCodes[] = {
    {0, QT_TRANSLATE_NOOP("ImportUsage", "Done.")},
    {1, QT_TRANSLATE_NOOP("ImportUsage", "The import failed (a line on standard error says why); nothing was "
                                         "installed.")},
    {2, QT_TRANSLATE_NOOP("ImportUsage", "The command line is wrong.")},
    {3, QT_TRANSLATE_NOOP("ImportUsage", "The translation or commentary folder exists and `--replace` was not "
                                         "given.")},
    {130, QT_TRANSLATE_NOOP("ImportUsage", "The import was interrupted (SIGINT or SIGTERM); it left nothing "
                                           "behind.")},
};
// clang-format on

// A description as --help gives it: the `marks` taken out, translated.
inline QString ImportPlainText(const char* description)
{
    // The marks go after the lookup, because the source string with its marks is the key; a
    // translation may therefore carry marks too.
    return QCoreApplication::translate("ImportUsage", description).remove(QLatin1Char('`'));
}

// The usage: one line per form, "usage: " first; with `full`, every option
// with its description after them.
inline QString ImportUsageText(bool full)
{
    // Translated once and kept, since its length also sets the indent of the later forms.
    const QString usage = QCoreApplication::translate("ImportUsage", "usage: ");
    QString text;
    for (const ImportUsageInfo& form : ImportForms) {
        // The text is empty only for the first form; the others get as many spaces as the prefix
        // is long, 7 for the English one, so that the commands line up in any language.
        text += (text.isEmpty() ? usage : QString(usage.size(), QLatin1Char(' '))) + QStringLiteral("quorvane-import ")
                + QLatin1String(form.Text) + QLatin1Char('\n');
    }
    // The short usage ends here, with a newline after its last form.
    if (!full)
        return text;
    text += QLatin1Char('\n') + QCoreApplication::translate("ImportUsage", "Options:") + QLatin1Char('\n');
    // 22 is the width of the head built below: 2 spaces, 19 for the option, 1 space. Change them
    // together, or wrapped lines no longer start under the description.
    const QString indent(22, QLatin1Char(' '));
    for (const ImportUsageInfo& option : ImportOptions) {
        // Padding never cuts a longer option, and the space after it keeps option and description
        // apart even then.
        const QString head =
            QStringLiteral("  ") + QString::fromLatin1(option.Text).leftJustified(19) + QLatin1Char(' ');
        text += WrapWords(ImportPlainText(option.Description), head, indent, 100);
    }
    return text;
}
