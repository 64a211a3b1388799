#include "CliApp.h"

#include "bible/MessageSink.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/Translations.h"
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/ProgramFolder.h"
#include "settings/clsIni.h"

#include <QFileInfo>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;

const char* const Usage =
    "usage: quorvane-cli [--home DIR] [--translation NAME] [--no-breaks] [--no-headings] passage REFERENCE...\n"
    "       quorvane-cli --version\n";

class CollectingSink : public MessageSink {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    QStringList Messages;
};

struct Options {
    QString Home;
    QString Translation;
    bool NoBreaks = false;
    bool NoHeadings = false;
    QString Command;
    QStringList Words;
};

void Say(QByteArray& err, const QString& text)
{
    err += "quorvane-cli: " + text.toUtf8() + "\n";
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
        const QString saved = ini.Text(QStringLiteral("load"), QStringLiteral("version"));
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

    const QString home = FindProgramFolder(options.Home, executableFolder);
    const QFileInfo homeInfo(CaseInsensitivePath(home));
    if (!homeInfo.isDir()) {
        Say(err, QStringLiteral("program folder not found: ") + home);
        return ExitFailure;
    }
    const QString folder = ChooseTranslation(home, options, err);
    if (folder.isEmpty())
        return ExitFailure;

    CollectingSink messages;
    clsBible bible(&messages);
    bible.SetVersionPath(JoinPath(home, folder, QStringLiteral("/")));
    bible.SetVersionInitial(folder);
    if (!bible.MapLoaded()) {
        const QString& message = bible.MapErrorMessage();
        Say(err, message.contains(bible.MapErrorFile()) ? message : bible.MapErrorFile() + QStringLiteral(": ") + message);
        return ExitFailure;
    }
    if (options.NoBreaks)
        bible.SetSeparator(QStringLiteral(" "));
    if (options.NoHeadings)
        bible.SetInTextReference(false);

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
