#include "CliLexicon.h"

#include "CliSay.h"

#include "library/StrongLexicon.h"

namespace {

constexpr int ExitFound = 0;
constexpr int ExitNotFound = 1;
constexpr int ExitFailure = 2;

// "H430" and "G2316": a tag letter followed by a digit.
bool IsTag(const QString& text)
{
    return text.size() >= 2 && (text.at(0) == QLatin1Char('H') || text.at(0) == QLatin1Char('G'))
           && text.at(1).isDigit();
}

} // namespace

int RunLexicon(const QString& home, const QStringList& words, QByteArray& out, QByteArray& err)
{
    // "--greek" before or after the word; "--" ends the options
    bool greek = false;
    bool options = true;
    QStringList rest;
    for (const QString& word : words) {
        if (options && word == QLatin1String("--")) {
            options = false;
        } else if (options && word == QLatin1String("--greek")) {
            greek = true;
        } else if (options && word.startsWith(QLatin1String("--"))) {
            Say(err, QStringLiteral("unknown lexicon option ") + word);
            return ExitFailure;
        } else {
            rest.append(word);
        }
    }
    QString text = rest.join(QLatin1Char(' '));
    if (text.isEmpty()) {
        Say(err, QStringLiteral("lexicon needs a number, a tag or a word"));
        return ExitFailure;
    }
    LexiconLanguage language = greek ? LexiconLanguage::Greek : LexiconLanguage::Hebrew;
    if (IsTag(text)) {
        language = text.at(0) == QLatin1Char('H') ? LexiconLanguage::Hebrew : LexiconLanguage::Greek;
        text.remove(0, 1);
    }

    StrongLexicon lexicon(home, language);
    if (const std::optional<FileProblem> problem = lexicon.LoadIndex()) {
        Say(err, FileProblemText(*problem));
        return ExitFailure;
    }
    const double value = LeadingValue(text);
    const int number = value > 0 ? LexiconNumberFor(value, lexicon.Count()) : lexicon.FindWord(text) + 1;
    if (number < 1)
        return ExitNotFound;
    LexiconEntry entry;
    if (const std::optional<FileProblem> problem = lexicon.ReadEntry(number, entry)) {
        Say(err, FileProblemText(*problem));
        return ExitFailure;
    }
    out += entry.Text().toUtf8() + "\n";
    return ExitFound;
}
