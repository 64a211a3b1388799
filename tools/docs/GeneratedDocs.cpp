/*
 * Builds the text blocks that go between the markers of the help pages, manual pages and README.
 * The menu part walks the live menu bar; the command line parts loop over tables of commands,
 * options and exit codes, and put each block into one hash under a fixed name. For the manual
 * pages, raw text goes to RoffSynopsis and RoffEntry, which do the escaping, so callers must not
 * escape it beforehand. The README blocks take the same descriptions as they are.
 */
#include "GeneratedDocs.h"

#include "app/Program.h"
#include "cli/CliArguments.h"
#include "cli/CliSay.h"
#include "import/ImportUsage.h"

#include "bible/TextUtil.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace {

QString Caption(const QAction& action)
{
    return action.text().remove(QLatin1Char('&')).trimmed();
}

// Goes down the menus depth first, adding one caption to the path at each level. The whole
// recursion appends to the same list, which keeps the entries in menu order.
void AddShortcuts(const QList<QAction*>& items, const QStringList& path, QList<MenuShortcut>& found)
{
    for (const QAction* item : items) {
        if (item->isSeparator())
            continue;
        const QStringList itemPath = path + QStringList{Caption(*item)};
        if (item->menu() != nullptr) {
            AddShortcuts(item->menu()->actions(), itemPath, found);
        } else if (!item->shortcuts().isEmpty()) {
            // Portable text gives the same key names on each platform and in each language, so the
            // documents do not change with the machine.
            QStringList keys;
            for (const QKeySequence& key : item->shortcuts())
                keys.append(key.toString(QKeySequence::PortableText));
            // ShortcutRows splits the keys at this same separator, so the two have to change
            // together.
            found.append({itemPath, keys.join(QStringLiteral(", "))});
        }
    }
}

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

// The rows of the shortcut table: keys, then the menu path.
QString ShortcutRows(const QList<MenuShortcut>& shortcuts)
{
    QString rows;
    for (const MenuShortcut& shortcut : shortcuts) {
        QStringList keys;
        for (const QString& key : shortcut.Keys.split(QStringLiteral(", ")))
            keys.append(QStringLiteral("<kbd>") + Html(key) + QStringLiteral("</kbd>"));
        QStringList path;
        for (const QString& caption : shortcut.Path)
            path.append(QStringLiteral("<span class=\"ui\">") + Html(caption) + QStringLiteral("</span>"));
        rows += QStringLiteral("  <tr><td>") + keys.join(QStringLiteral(", ")) + QStringLiteral("</td><td>")
                + path.join(QStringLiteral(" &gt; ")) + QStringLiteral("</td></tr>\n");
    }
    return rows;
}

// A word in roff.
QString RoffEscaped(QString text)
{
    // Backslashes are doubled first; the other way round, the backslash put before a hyphen would
    // be doubled as well.
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('-'), QLatin1String("\\-"));
}

// A placeholder (DIR, REFERENCE..., STEP,..., H430|G2316|NUMBER|WORD) is in
// capitals; it is set in italics, a literal word in bold.
bool IsPlaceholder(const QString& word)
{
    // One small letter settles it as literal, and at least one letter is needed: DIR is a
    // placeholder, while --home, a lone bar and an exit code such as 2 are not.
    bool letter = false;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// One synopsis line of a manual page: `program`, then the words of
// `synopsis` ("[--home DIR] passage REFERENCE..."), one macro each.
QString RoffSynopsis(const QString& program, const QString& synopsis)
{
    QString roff = QStringLiteral(".B ") + RoffEscaped(program) + QLatin1Char('\n');
    for (const QString& word : synopsis.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString bare = word;
        const bool opens = bare.startsWith(QLatin1Char('['));
        const bool closes = bare.endsWith(QLatin1Char(']'));
        if (opens)
            bare.remove(0, 1);
        if (closes)
            bare.chop(1);
        if (bare == QLatin1String("|")) {
            roff += QStringLiteral("|\n");
            continue;
        }
        const bool italic = IsPlaceholder(bare);
        const QString font = italic ? QStringLiteral("I") : QStringLiteral("B");
        // A two-letter macro alternates between two fonts and joins its arguments without a space.
        // In "[--home DIR]" the word "[--home" opens and gets .RB, a roman bracket before bold
        // --home; "DIR]" closes and gets .IR, italic DIR before the roman bracket.
        if (!opens && !closes)
            roff += QLatin1Char('.') + font + QStringLiteral(" \\%") + RoffEscaped(bare) + QLatin1Char('\n');
        else if (opens && closes)
            roff += QStringLiteral(".R") + font + QStringLiteral(" \\%[ ") + RoffEscaped(bare) + QStringLiteral(" ]\n");
        else if (opens)
            roff += QStringLiteral(".R") + font + QStringLiteral(" \\%[ ") + RoffEscaped(bare) + QLatin1Char('\n');
        else
            roff += QLatin1Char('.') + font + QStringLiteral("R \\%") + RoffEscaped(bare) + QStringLiteral(" ]\n");
    }
    return roff;
}

// A .TP entry: the tag in bold (its placeholders in italics), then the text.
QString RoffEntry(const QString& tag, const QString& text)
{
    // Roff takes the first line after .TP as the tag, so the whole tag stays on one line. "--home
    // DIR" becomes bold --home, a space and italic DIR.
    QString head;
    for (const QString& word : tag.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString font = IsPlaceholder(word) ? QStringLiteral("\\fI") : QStringLiteral("\\fB");
        head += (head.isEmpty() ? QString() : QStringLiteral(" ")) + font + RoffEscaped(word) + QStringLiteral("\\fR");
    }
    return QStringLiteral(".TP\n") + head + QLatin1Char('\n') + Roff(text) + QLatin1Char('\n');
}

QString Untranslated(const char* text)
{
    return QString::fromUtf8(text);
}

void AddCliBlocks(QHash<QString, QString>& blocks)
{
    QString synopsis;
    QString commands;
    QString readme = QStringLiteral("```sh\n");
    QString readmeList;
    for (const CliCommandInfo& command : CliCommands) {
        const QString line = CliSynopsis(command);
        const QString called =
            (QLatin1String(command.Name) + QLatin1Char(' ') + QLatin1String(command.Words)).trimmed();
        // RoffSynopsis sets the program name itself, so the 13 characters of "quorvane-cli " are
        // cut off. This relies on CliSynopsis beginning with just that text.
        synopsis += RoffSynopsis(QStringLiteral("quorvane-cli"), line.mid(QStringLiteral("quorvane-cli ").size()))
                    + QStringLiteral(".br\n");
        commands += RoffEntry(called, Untranslated(command.Description));
        readme += line + QLatin1Char('\n');
        readmeList += QStringLiteral("- `") + called + QStringLiteral("`: ") + Untranslated(command.Description)
                      + QLatin1Char('\n');
    }
    synopsis += QStringLiteral(".B quorvane\\-cli \\-\\-help\n.br\n.B quorvane\\-cli \\-\\-version\n");
    blocks.insert(QStringLiteral("quorvane-cli synopsis"), synopsis);
    blocks.insert(QStringLiteral("quorvane-cli commands"), commands);

    QString options;
    QString readmeOptions;
    for (const CliOptionInfo& option : AllCliOptions()) {
        QString tag = QLatin1String(option.Name);
        if (option.Value != nullptr)
            tag += QLatin1Char(' ') + QLatin1String(option.Value);
        QString text = Untranslated(option.Description);
        // An option tied to one command says so in front; the backticks turn bold in the manual
        // page and stay as code marks in the README.
        if (option.Command != nullptr)
            text = QStringLiteral("(`") + QLatin1String(option.Command) + QStringLiteral("`) ") + text;
        options += RoffEntry(tag, text);
        readmeOptions += QStringLiteral("- `") + tag + QStringLiteral("`: ") + text + QLatin1Char('\n');
    }
    blocks.insert(QStringLiteral("quorvane-cli options"), options);
    blocks.insert(QStringLiteral("quorvane-cli usage"),
                  readme + QStringLiteral("quorvane-cli --help | --version\n```\n\n") + readmeList
                      + QStringLiteral("\nOptions:\n\n") + readmeOptions);

    QString exits;
    for (const CliExitInfo& exit : CliExitCodes)
        exits += RoffEntry(QString::number(exit.Code), Untranslated(exit.Description));
    blocks.insert(QStringLiteral("quorvane-cli exit status"), exits);
}

void AddProgramBlocks(QHash<QString, QString>& blocks)
{
    const CommandLineSyntax syntax = QuorvaneCommandLine();
    QString line;
    QString options;
    for (const QCommandLineOption& option : syntax.Options) {
        QStringList names;
        for (const QString& name : option.names())
            names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        const QString value = option.valueName();
        // The synopsis shows the options that take a value, under their last name; the others
        // appear in the options block alone.
        if (!value.isEmpty())
            line += QStringLiteral("[") + names.constLast() + QLatin1Char(' ') + value + QStringLiteral("] ");
        QString tag = names.join(QStringLiteral(", "));
        if (!value.isEmpty())
            tag += QLatin1Char(' ') + value;
        options += RoffEntry(tag, option.description());
    }
    for (const CommandLineArgument& argument : syntax.Arguments) {
        line += argument.Syntax + QLatin1Char(' ');
        options += RoffEntry(argument.Name, argument.Description);
    }
    blocks.insert(QStringLiteral("quorvane synopsis"),
                  RoffSynopsis(QStringLiteral("quorvane"), line)
                      + QStringLiteral(".br\n.B quorvane \\-\\-help\n.br\n.B quorvane \\-\\-version\n"));
    blocks.insert(QStringLiteral("quorvane options"), options);
}

void AddImportBlocks(QHash<QString, QString>& blocks)
{
    QString synopsis;
    QString modes;
    for (const ImportUsageInfo& form : ImportForms) {
        synopsis += (synopsis.isEmpty() ? QString() : QStringLiteral(".br\n"))
                    + RoffSynopsis(QStringLiteral("quorvane-import"), QLatin1String(form.Text));
        // A form without a Description is shown in the synopsis but gets no entry here.
        if (form.Description != nullptr)
            modes += RoffEntry(QLatin1String(form.Text), Untranslated(form.Description));
    }
    QString options;
    for (const ImportUsageInfo& option : ImportOptions)
        options += RoffEntry(QLatin1String(option.Text), Untranslated(option.Description));
    QString exits;
    for (const auto& exit : ImportExitCodes)
        exits += RoffEntry(QString::number(exit.Code), Untranslated(exit.Description));
    blocks.insert(QStringLiteral("quorvane-import synopsis"), synopsis);
    blocks.insert(QStringLiteral("quorvane-import modes"), modes);
    blocks.insert(QStringLiteral("quorvane-import options"), options);
    blocks.insert(QStringLiteral("quorvane-import exit status"), exits);
}

} // namespace

QList<MenuShortcut> MenuShortcuts(const QMenuBar& menus)
{
    QList<MenuShortcut> found;
    AddShortcuts(menus.actions(), {}, found);
    return found;
}

// Escapes and sets fonts character by character, then wraps, then guards the line starts. Each
// backtick toggles bold, so they must come in pairs, or the rest of the text stays bold.
QString Roff(const QString& text)
{
    QString roff;
    bool bold = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('`')) {
            roff += bold ? QStringLiteral("\\fR") : QStringLiteral("\\fB");
            bold = !bold;
        } else if (c == QLatin1Char('\\')) {
            roff += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('-')) {
            roff += QStringLiteral("\\-");
        } else {
            roff += c;
        }
    }
    // lines of at most 80 characters, none of them a control line
    QStringList lines = WrapWords(roff, QString(), QString(), 79).split(QLatin1Char('\n'));
    // Drops the piece after the last line end, which relies on WrapWords ending its text with one;
    // otherwise the last line would be lost.
    lines.removeLast();
    for (QString& line : lines) {
        // Roff would take a line starting with a dot or an apostrophe as a request and not print
        // it. Wrapping can move a word such as .cfg to a line start, so this has to come after it.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QStringLiteral("\\&"));
    }
    return lines.join(QLatin1Char('\n'));
}

// The names are what the documents' markers refer to. A marker whose name has no entry here stops
// the tool with code 2, so renaming a block means changing the documents too.
QHash<QString, QString> GeneratedDocBlocks(const QMenuBar& menus)
{
    QHash<QString, QString> blocks;
    blocks.insert(QStringLiteral("menu shortcuts"), ShortcutRows(MenuShortcuts(menus)));
    AddCliBlocks(blocks);
    AddProgramBlocks(blocks);
    AddImportBlocks(blocks);
    return blocks;
}

QStringList DocumentFiles(const QString& sourceFolder)
{
    // README.md is listed without checking that it exists. A missing folder adds nothing, and
    // names are sorted within each folder, so the order is the same from run to run.
    QStringList files{QStringLiteral("README.md")};
    const std::pair<const char*, const char*> folders[] = {{"data/help", "*.html"}, {"packaging", "*.1"}};
    for (const auto& [folder, pattern] : folders) {
        const QDir dir(sourceFolder + QLatin1Char('/') + QLatin1String(folder));
        for (const QString& name : dir.entryList({QLatin1String(pattern)}, QDir::Files, QDir::Name))
            files.append(QLatin1String(folder) + QLatin1Char('/') + name);
    }
    return files;
}
