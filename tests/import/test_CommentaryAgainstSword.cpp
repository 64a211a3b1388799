// The imported Scofield Reference Notes and Treasury of David against SWORD's
// own rendering of the installed modules (diatheke): for 40 entries of each,
// spread evenly over the commentary, the imported entry has the words of
// diatheke's, in order, once the markup is stripped from both alike.
#include "TestSupport.h"

#include "bible/TextFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// For a note on several verses, Verse is the first of them. Text gathers the lines of the note,
// each closed with a line break.
struct Entry {
    QString Book; // as SWORD reads it: "1 Samuel", "Psalms"
    int Chapter = 0;
    int Verse = 0;
    QString Text;
};

// Tags out (the tags of words and phrases join what they stand between, as
// in "T<hi>homas</hi>"; the others part it), the few XML entities decoded,
// then the words (letters and digits).
QStringList Words(const QString& markup)
{
    static const QRegularExpression inlineTag(
        QStringLiteral("</?(hi|w|reference|transChange|foreign|name|seg|abbr)\\b[^>]*>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression number(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    // Anything but letters and digits parts words, so "David's" becomes "David" and "s". Both
    // sides are split alike, and differences of punctuation or spacing do not count.
    static const QRegularExpression gap(QStringLiteral("[^\\p{L}\\p{N}]+"));
    QString text = markup;
    // These tags must go before the general pattern runs, which puts a space for each tag:
    // "T<hi>homas</hi>" would otherwise become the two words "T" and "homas". Entities are decoded
    // after both, so that a decoded "<" is not taken for the start of a tag.
    text.remove(inlineTag);
    text.replace(tag, QStringLiteral(" "));
    QRegularExpressionMatch match;
    // Each pass searches the changed text from its start, since a replacement shifts every later
    // offset. The loop ends because the replaced reference is longer than the one character put
    // in.
    while ((match = number.match(text)).hasMatch()) {
        // An "x" selects base 16: "&#8217;" and "&#x2019;" give the same character.
        const uint code = match.captured(2).toUInt(nullptr, match.captured(1).isEmpty() ? 10 : 16);
        text.replace(match.capturedStart(), match.capturedLength(),
                     QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
    }
    // "&amp;" comes last. Decoded first, "&amp;lt;" would turn into "&lt;" and then into "<",
    // instead of staying the literal text "&lt;".
    for (const auto& [entity, character] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        text.replace(QLatin1String(entity), QLatin1String(character));
    return text.split(gap, Qt::SkipEmptyParts);
}

// The entries of an imported commentary folder, in the order of its maps:
// each opens with "Verse N" or "Verses N-M" (introductions are left out).
std::vector<Entry> ImportedEntries(const QString& folder)
{
    static const QRegularExpression label(QStringLiteral("^Verses? (\\d+)(-\\d+)?$"));
    static const QRegularExpression mapLine(QStringLiteral("^\"([^\"]+)\",\\d+$"));
    static const QRegularExpression leadingDigit(QStringLiteral("^(\\d)(\\D)"));
    std::vector<Entry> entries;
    for (const char* testament : {"oldtest", "newtest"}) {
        const QString testamentFolder = folder + QLatin1Char('/') + QLatin1String(testament);
        for (const QString& line : ReadTextLines(testamentFolder + QStringLiteral("/map.dat"))) {
            const QString name = mapLine.match(line).captured(1);
            QString book = name;
            // SWORD wants a space after the number of a book, so "1Samuel" becomes "1 Samuel". The
            // unspaced name is kept, because it is also the file's name.
            book.replace(leadingDigit, QStringLiteral("\\1 \\2"));
            int chapter = 0;
            // Starts afresh with each book, so lines ahead of its first verse label are not added
            // to the last entry of the book before.
            bool inEntry = false;
            for (const QString& text :
                 ReadTextLines(testamentFolder + QLatin1Char('/') + name + QStringLiteral(".dat"))) {
                const QRegularExpressionMatch verse = label.match(text);
                // The order of these tests decides what a line is: a chapter heading or
                // "Introduction" closes the open entry, a verse label opens one, and any other
                // line is text, dropped when no entry is open.
                if (text.startsWith(QLatin1String("CHAPTER "))) {
                    chapter = text.mid(8).toInt();
                    inEntry = false;
                } else if (verse.hasMatch()) {
                    entries.push_back({book, chapter, verse.captured(1).toInt(), QString()});
                    inEntry = true;
                } else if (text == QLatin1String("Introduction")) {
                    inEntry = false;
                } else if (inEntry) {
                    // inEntry is set only after an entry has been added, so back() has something
                    // to refer to.
                    entries.back().Text += text + QLatin1Char('\n');
                }
            }
        }
    }
    return entries;
}

// Module is the name SWORD knows it by; Package is used just to tell the reader of a skipped test
// what to install.
struct Commentary {
    const char* Module;
    const char* Package;
};

class CommentaryAgainstSword : public ::testing::TestWithParam<Commentary> {};

TEST_P(CommentaryAgainstSword, FortyEntriesHaveDiathekesWords)
{
    const Commentary& commentary = GetParam();
    const QString module = QString::fromLatin1(commentary.Module);
    const QString diatheke = QStandardPaths::findExecutable(QStringLiteral("diatheke"));
    if (diatheke.isEmpty())
        GTEST_SKIP() << "diatheke is not installed (Debian package diatheke): nothing to compare with";
    TempFolder dir;
    QDir().mkpath(dir.Path("user"));
    // The same environment goes to the importer and to diatheke, so that both look for modules in
    // the same places.
    QProcessEnvironment environment;
    environment.insert("HOME", dir.Path("user")); // the system's modules only
    environment.insert("SWORD_PATH", "");
    const ProcessRun list = RunProcess(QStringLiteral(QUORVANE_IMPORT), {"--list"}, environment);
    // The name must fill the field from the line's start to the tab, so a longer name ending in it
    // does not match. The first line has no line break before it and needs the second test.
    if (!list.Out.contains("\n" + module.toUtf8() + "\tCommentary\t") && !list.Out.startsWith(module.toUtf8() + "\t"))
        GTEST_SKIP() << "the SWORD module " << commentary.Module << " is not installed (Debian package "
                     << commentary.Package << "): nothing to compare";

    const ProcessRun import =
        RunProcess(QStringLiteral(QUORVANE_IMPORT), {"--module", module, dir.Path("home")}, environment);
    ASSERT_EQ(import.Code, 0) << import.Err.toStdString();
    const std::vector<Entry> entries = ImportedEntries(dir.Path("home/commentaries/" + module));
    ASSERT_GE(entries.size(), 40U);
    for (size_t i = 0; i < 40; ++i) {
        // Multiplying before dividing spreads the sample to the end: 45 entries give the last
        // index 39 * 45 / 40 = 43, while a step of 45 / 40 = 1 would stop at 39. The largest index
        // stays below the size.
        const Entry& entry = entries.at(i * entries.size() / 40);
        const QString key = QStringLiteral("%1 %2:%3").arg(entry.Book).arg(entry.Chapter).arg(entry.Verse);
        const ProcessRun sword = RunProcess(diatheke, {"-b", module, "-k", key}, environment);
        ASSERT_EQ(sword.Code, 0) << sword.Err.toStdString();
        // "Genesis 1:3: TEXT ... (Scofield)": the text between the key and the module's name
        QString text = QString::fromUtf8(sword.Out);
        const QString head = QStringLiteral(" %1:%2: ").arg(entry.Chapter).arg(entry.Verse);
        // The cut below relies on the key being found; -1 would take the text from a wrong place.
        ASSERT_GE(text.indexOf(head), 0) << key.toStdString() << ": " << text.left(200).toStdString();
        text = text.mid(text.indexOf(head) + head.size());
        // The last match is used, as a note may contain the same words itself. Without the closing
        // name nothing is left of the text, and the check for empty words below reports it.
        text.chop(text.size() - text.lastIndexOf(QStringLiteral("(%1)").arg(module)));
        const QStringList expected = Words(text);
        EXPECT_FALSE(expected.isEmpty()) << key.toStdString();
        const QStringList imported = Words(entry.Text);
        // Counts the words that agree from the start, so a failure can show the eight words on
        // each side from the first difference.
        qsizetype same = 0;
        while (same < imported.size() && same < expected.size() && imported.at(same) == expected.at(same))
            ++same;
        EXPECT_EQ(same, expected.size()) << key.toStdString() << ": from word " << same << ", imported \""
                                         << imported.mid(same, 8).join(' ').toStdString() << "\", diatheke \""
                                         << expected.mid(same, 8).join(' ').toStdString() << "\"";
        // The check above passes when the import has extra words after the right ones; comparing
        // the sizes catches that.
        EXPECT_EQ(imported.size(), expected.size()) << key.toStdString();
    }
}

// The module's name becomes part of the test's name, so it must consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Modules, CommentaryAgainstSword,
                         ::testing::Values(Commentary{"Scofield", "sword-comm-scofield"},
                                           Commentary{"TDavid", "sword-comm-tdavid"}),
                         [](const auto& param) { return std::string(param.param.Module); });

} // namespace
