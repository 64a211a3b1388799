/*
 * Runs the built command-line program as a separate process and checks what a caller sees of it:
 * the exit code, standard output and standard error. Each run starts afresh, so what it knows
 * comes from its arguments and from the program folder named by --home, either a fixture or a
 * temporary copy that a test may damage. Results go to standard output and messages to standard
 * error, and the two are compared separately. A run that finds something exits with 0, one that
 * finds nothing with 1, and a usage error or an unreadable folder gives 2.
 */
#include "TestSupport.h"
#include "bible/TextUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// QStringLiteral accepts only a string literal, so the build has to define QUORVANE_CLI as a
// quoted path.
ProcessRun Cli(const QStringList& arguments)
{
    return RunProcess(QStringLiteral(QUORVANE_CLI), arguments);
}

// Runs quorvane-cli and checks its exit code and all it printed.
void ExpectRun(const QStringList& arguments, int code, const QByteArray& out, const QByteArray& err)
{
    const std::string label = arguments.join(' ').toStdString();
    const ProcessRun run = Cli(arguments);
    EXPECT_EQ(run.Code, code) << label << ": " << run.Err.toStdString();
    EXPECT_EQ(run.Out, out) << label;
    EXPECT_EQ(run.Err, err) << label;
}

// The verse text ends in CRLF while the reference line printed before it ends in a bare line feed;
// the outputs are compared byte for byte, so the difference matters.
const QByteArray John316 =
    "16 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not "
    "perish, but have everlasting life.\r\n";

TEST(Cli, PrintsStandardThenThePassage)
{
    const QString home = FixturePath("home");
    ProcessRun run = Cli({"--home", home, "passage", "jn", "3:16"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "JOHN 3:16\nJOHN 3 \r\n" + John316);
    EXPECT_TRUE(run.Err.isEmpty());

    // Without breaks each verse is followed by a space in place of its CRLF, so verses 17 and 18
    // run on and the output ends in a space. The heading keeps its own line end.
    run = Cli({"--home", home, "--translation", "MINI", "--no-breaks", "passage", "John 3:17-18"});
    EXPECT_EQ(run.Out, "JOHN 3:17-18\nJOHN 3 \r\n17 For God sent not his Son into the world to condemn the world; but "
                       "that the world through him might be saved. 18 He that believeth on him is not condemned. ");

    // Only the chapter heading goes; the line with the standard reference is still printed.
    run = Cli({"--home", home, "--no-headings", "passage", "jn 3:16"});
    EXPECT_EQ(run.Out, "JOHN 3:16\n" + John316);

    // a book name with spaces, typed in full as several words
    run = Cli({"--home", home, "--no-headings", "passage", "Song", "of", "Solomon", "2:1"});
    EXPECT_EQ(run.Out, "SONG OF SOLOMON 2:1\n1 I [am] the rose of Sharon, [and] the lily of the valleys.\r\n");
}

// A program folder with a dictionary and topics besides the miniature
// translation, for the commands that read them.
class CliFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.CopyFixture("home/MINI", "MINI");
        // The dictionary lies inside the translation's folder and the topics beside it in the
        // program folder, which is why the dictionary command takes --translation.
        dir.Write("MINI/Dictionary.dat", FixtureBytes("dictionary/Dictionary.dat"));
        dir.Write("topics.dat", FixtureBytes("topics/topics.dat"));
    }
    TempFolder dir;
};

// Every option may stand before the command, after it or among its words.
TEST_F(CliFolder, OptionsStandAnywhere)
{
    const QString home = dir.Path();
    // Several rows split the words of one query or reference around an option, so they pass only
    // if the words left over are joined in order: "God," and "Love" "of" must become the topic
    // "God, Love of". The topics search in turn finds its two words in either order.
    const struct {
        QStringList Arguments;
        QByteArray Out;
    } cases[] = {
        {{"passage", "--home", home, "jn", "3:16", "--no-headings"}, "JOHN 3:16\n" + John316},
        {{"--home", home, "passage", "John", "--translation", "MINI", "3:16", "--no-headings"},
         "JOHN 3:16\n" + John316},
        {{"passage", "--no-breaks", "John 3:17-18", "--home", home, "--no-headings"},
         "JOHN 3:17-18\n17 For God sent not his Son into the world to condemn the world; but that the world through "
         "him might be saved. 18 He that believeth on him is not condemned. "},
        {{"search", "love", "--mode", "all", "god", "--home", FixturePath("search"), "--word"},
         "Genesis 2:1\nPsalms 2:9\nPsalms 1:1\n"},
        {{"--word", "search", "--limit", "5", "--home", FixturePath("search"), "--mode", "exact", "is love"},
         "Genesis 2:1\nPsalms 1:1\n"},
        {{"lexicon", "agape", "--home", FixturePath("strong"), "--greek"},
         "5 - agápē (ag-ah'-pay) : from G4; love, i.e. affection or benevolence:--charity, love.\n"},
        {{"names", "abraham", "--home", FixturePath("names")}, "ABRAHAM: father of a multitude\n"},
        {{"dictionary", "--translation", "MINI", "abel", "--home", home},
         "ABEL: a meadow; the son of Adam\nGenesis 4:2\nGenesis 4:4\n"},
        {{"topics", "love", "--home", home, "god"}, "Love of God\nGod, Love of\n"},
        {{"topic", "God,", "--home", home, "Love", "of", "--no-headings"},
         "Jude 1:2\n2 Mercy unto you, and peace, and love, be multiplied.\r\n"},
        {{"compare", "Gen", "--home", FixturePath("compare"), "1:1", "--translations", "TWO"},
         "Second Test Bible\nGENESIS 1\n1 Two Gen 1:1.\n"},
    };
    for (const auto& c : cases)
        ExpectRun(c.Arguments, 0, c.Out, "");
}

// --help anywhere before "--" prints the usage on stdout; --version alone
// prints the version; both exit 0.
TEST_F(CliFolder, HelpAndVersion)
{
    const QByteArray version = "quorvane-cli " + VersionString().toUtf8() + "\n";
    // Help wins over other mistakes: the third row also has an unknown option and a --limit
    // without its value, either of which would otherwise be a usage error.
    const struct {
        QStringList Arguments;
        bool Usage; // the usage on stdout, else the version
    } cases[] = {
        {{"--help"}, true},
        {{"passage", "jn", "3:16", "--help"}, true},
        {{"--bogus", "search", "--help", "--limit"}, true},
        {{"--version"}, false},
    };
    for (const auto& c : cases) {
        const std::string label = c.Arguments.join(' ').toStdString();
        const ProcessRun run = Cli(c.Arguments);
        EXPECT_EQ(run.Code, 0) << label;
        EXPECT_EQ(run.Err, "") << label;
        if (c.Usage)
            EXPECT_TRUE(run.Out.startsWith("usage: quorvane-cli ") && run.Out.contains("--help | --version\n"))
                << label;
        else
            EXPECT_EQ(run.Out, version) << label;
    }
    // after "--", --help is a word of the reference
    ExpectRun({"--home", dir.Path(), "passage", "--", "--help"}, 1, "", "quorvane-cli: no passage found for --help\n");
}

// An option that is unknown, belongs to another command or lacks its value
// is a usage error wherever it stands, never a word.
TEST_F(CliFolder, AnOptionThatDoesNotFitIsAUsageError)
{
    const QString home = dir.Path();
    // Options are checked against the command, so --greek, which lexicon accepts, is unknown to
    // names. A value must be an argument of its own, not joined by "=". Words that are empty or
    // blank count as no reference. The first word that is no option is taken as the command, so
    // "--bogus gen" complains of gen, and only without such a word is --bogus itself named.
    const struct {
        QStringList Arguments;
        QByteArray Err; // the first line; the usage follows only when the command is not known
        bool Usage;
    } cases[] = {
        {{"passage", "gen", "--bogus"}, "quorvane-cli: unknown passage option --bogus", false},
        {{"passage", "--translations", "MINI", "gen"}, "quorvane-cli: unknown passage option --translations", false},
        {{"--translation=MINI", "passage", "gen"}, "quorvane-cli: unknown passage option --translation=MINI", false},
        {{"names", "dan", "--greek"}, "quorvane-cli: unknown names option --greek", false},
        {{"--word", "topics", "faith"}, "quorvane-cli: unknown topics option --word", false},
        {{"lexicon", "5", "--version"}, "quorvane-cli: unknown lexicon option --version", false},
        {{"dictionary", "abel", "--translation"}, "quorvane-cli: --translation needs a value", false},
        {{"passage"}, "quorvane-cli: passage needs a REFERENCE", false},
        {{"passage", ""}, "quorvane-cli: passage needs a REFERENCE", false},
        {{"passage", " ", "  "}, "quorvane-cli: passage needs a REFERENCE", false},
        {{"--bogus", "gen"}, "quorvane-cli: unknown command gen", true},
        {{"--bogus"}, "quorvane-cli: unknown option --bogus", true},
        {{}, "quorvane-cli: no command given", true},
    };
    for (const auto& c : cases) {
        const std::string label = c.Arguments.join(' ').toStdString();
        // A valid program folder goes in front of every row, so the error can only come from the
        // row's own arguments; the empty row leaves --home alone.
        const ProcessRun run = Cli(QStringList{"--home", home} + c.Arguments);
        EXPECT_EQ(run.Code, 2) << label;
        EXPECT_EQ(run.Out, "") << label;
        EXPECT_EQ(run.Err.left(run.Err.indexOf('\n')), c.Err) << label;
        EXPECT_EQ(run.Err.contains("\nusage: "), c.Usage) << label << ": " << run.Err.toStdString();
    }
}

// A reference or a query that finds nothing prints nothing, says so on
// stderr and exits 1.
TEST_F(CliFolder, NothingFoundIsSaidWithExitCode1)
{
    const QString home = dir.Path();
    // The messages repeat the words as typed, within limits. Of "gen\x1b[2J\x01 1:1\nx" the
    // escape, the \x01 and the line feed each become "?", while the printable "[2J" stays. Long
    // text is cut so that the message after the program's name has 300 characters before the
    // ellipsis: "no passage found for " takes 21 of them, which leaves 279 letters.
    const struct {
        QStringList Arguments;
        QByteArray Err;
    } cases[] = {
        {{"--home", home, "passage", "Nothing", "1:1"}, "quorvane-cli: no passage found for Nothing 1:1\n"},
        {{"--home", home, "passage", "John 3:99"}, "quorvane-cli: no passage found for John 3:99\n"},
        // "--" ends the options: what follows is the query
        {{"--home", FixturePath("search"), "search", "--", "--word"}, "quorvane-cli: no verse found for --word\n"},
        {{"--home", FixturePath("search"), "search", "--mode", "exact", "love is"},
         "quorvane-cli: no verse found for love is\n"},
        {{"--home", FixturePath("compare"), "compare", "Exodus", "1"}, "quorvane-cli: no verse found for Exodus 1\n"},
        // references that mean nothing: negative, zero, other scripts and
        // digits, paths, format directives, punctuation alone
        {{"--home", home, "passage", "gen -1:-1"}, "quorvane-cli: no passage found for gen -1:-1\n"},
        {{"--home", home, "passage", "0:0"}, "quorvane-cli: no passage found for 0:0\n"},
        {{"--home", home, "passage", "Жн 3:16"}, "quorvane-cli: no passage found for Жн 3:16\n"},
        {{"--home", home, "passage", "gen ١:١"}, "quorvane-cli: no passage found for gen ١:١\n"},
        {{"--home", home, "passage", "../../etc/passwd 1"}, "quorvane-cli: no passage found for ../../etc/passwd 1\n"},
        {{"--home", home, "passage", "%s%n%x"}, "quorvane-cli: no passage found for %s%n%x\n"},
        {{"--home", home, "passage", ": : : -"}, "quorvane-cli: no passage found for : : : -\n"},
        // control characters are echoed as "?": the line stays one line and
        // the terminal is not driven
        {{"--home", home, "passage", "gen\x1b[2J\x01 1:1\nx"}, "quorvane-cli: no passage found for gen?[2J? 1:1?x\n"},
        // a huge reference is echoed cut
        {{"--home", home, "passage", QString(100000, QLatin1Char('a'))},
         "quorvane-cli: no passage found for " + QByteArray(300 - 21, 'a') + "\xe2\x80\xa6\n"},
    };
    for (const auto& c : cases)
        ExpectRun(c.Arguments, 1, "", c.Err);
    // a list finds what one of its references finds
    ExpectRun({"--home", home, "--no-headings", "passage", "Nothing 1:1, Jude 1:2"}, 0,
              "JUDE 1:2\n2 Mercy unto you, and peace, and love, be multiplied.\r\n", "");
}

// The forms readers type print what their standard forms print; a chapter
// past a book's end shows its last chapter, and standard error says so.
TEST(Cli, ReadsReferencesAsReadersTypeThem)
{
    const QString home = FixturePath("home");
    const struct {
        QStringList Words;
        QString Standard; // prints the same
        QByteArray Err;
    } cases[] = {
        {{"John3.16"}, "JOHN 3:16", ""},
        {{"Jhn", "3v16"}, "JOHN 3:16", ""},
        {{"First", "John", "2:3"}, "1JOHN 2:3", ""},
        {{"Jude", "3"}, "JUDE 1:3", ""},
        {{"John 3:16\u201318"}, "JOHN 3:16-18", ""},
        {{"Phil", "9:1"}, "PHILIPPIANS 1:1", "quorvane-cli: Philippians has 1 chapter\n"},
        {{"John 9"}, "JOHN 5", "quorvane-cli: John has 5 chapters\n"},
    };
    // The standard form runs first and its opening line is checked, so two outputs that are
    // equally empty or wrong cannot pass as a match.
    for (const auto& c : cases) {
        const ProcessRun standard = Cli({"--home", home, "passage", c.Standard});
        ASSERT_EQ(standard.Code, 0) << c.Standard.toStdString();
        ASSERT_TRUE(standard.Out.startsWith(c.Standard.toUtf8() + "\n")) << standard.Out.toStdString();
        ExpectRun(QStringList{"--home", home, "passage"} + c.Words, 0, standard.Out, c.Err);
    }
}

TEST(Cli, ChoosesTheTranslation)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    dir.CopyFixture("home/MINI", "Other");
    dir.Write("Other/bible.dat", "Other\r\n");
    // Two translations are installed and no option is given, so the saved name alone decides.
    dir.Write("window.ini", "[load]\r\nversion=MINI\r\n");
    // the saved translation
    ProcessRun run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith("GENESIS 1\nGENESIS 1\r\n1 In the beginning"));

    // a saved name that is no translation, and two installed: the installed are listed
    dir.Write("window.ini", "[load]\r\nversion=Gone\r\n");
    run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "quorvane-cli: choose a translation with --translation; installed: MINI, Other\n");

    // the only translation installed
    QDir(dir.Path("Other")).removeRecursively();
    // The settings still name Gone, yet with a single translation left there is nothing to choose
    // and that one is used.
    run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();

    // The name is matched against the installed translations and not followed as a path. The end
    // of the message holds the temporary folder, so only its beginning is compared.
    run = Cli({"--home", dir.Path(), "--translation", "../MINI", "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("quorvane-cli: no translation ../MINI in ")) << run.Err.toStdString();
}

TEST(Cli, FailuresNameTheFileAndExit2)
{
    TempFolder dir;
    dir.CopyFixture("home/MINI", "MINI");
    // The value 300 makes reading this line fail with error 6, an overflow. The passage asked for
    // is in Genesis, so the New Testament's map is read even when the reference does not need it.
    dir.Write("MINI/newtest/map.dat", "John,300\r\n");
    ProcessRun run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "quorvane-cli: " + dir.Path("MINI").toUtf8()
                           + "/newtest/map.dat: Err #6 ocurred(Overflow in MINI/newtest/map.dat, line 1)\n");
    EXPECT_TRUE(run.Out.isEmpty());

    // The New Testament's map is still the damaged one, so this message also shows that the absent
    // Old Testament map is reported first. The message uses the program's lower-case spelling, not
    // that of the fixture's file.
    QFile::remove(dir.Path("MINI/OldTest/MAP.dat"));
    run = Cli({"--home", dir.Path(), "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "quorvane-cli: " + dir.Path("MINI").toUtf8() + "/oldtest/map.dat is missing or is corrupt\n");

    run = Cli({"--home", dir.Path("nowhere"), "passage", "gen"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "quorvane-cli: program folder not found: " + dir.Path("nowhere").toUtf8() + "\n");

    // A fresh copy is needed because MINI is damaged by now. Its maps are whole, so the
    // translation opens and the failure comes only when the text of John is read.
    dir.CopyFixture("home/MINI", "B");
    QFile::remove(dir.Path("B/newtest/john.dat"));
    run = Cli({"--home", dir.Path(), "--translation", "B", "passage", "John 3:16"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains("B/newtest/JOHN.dat")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("File not found"));

    // MINI has no usable maps at this point, yet the complaint is about the command: it is checked
    // before a translation is opened.
    run = Cli({"--home", dir.Path(), "concordance", "x"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("quorvane-cli: unknown command concordance\nusage:")) << run.Err.toStdString();
}

} // namespace
