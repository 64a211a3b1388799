/*
 * Looks up one Strong's entry by tag, number or word. The input first fixes the language, then the
 * index of that lexicon is loaded, and number and word alike are brought down to one entry number
 * that ReadEntry takes.
 */
#include "CliLexicon.h"

#include "CliSay.h"

#include "library/StrongLexicon.h"

namespace {

// "H430" and "G2316": a tag letter followed by a digit.
bool IsTag(const QString& text)
{
    // The length is tested first so that at(1) exists. A capital is required: "h430" is no tag,
    // and neither is "Hope".
    return text.size() >= 2 && (text.at(0) == QLatin1Char('H') || text.at(0) == QLatin1Char('G'))
           && text.at(1).isDigit();
}

} // namespace

int RunLexicon(const QString& home, const QStringList& words, bool greek, QByteArray& out, QByteArray& err)
{
    const QString typed = words.join(QLatin1Char(' '));
    QString text = typed;
    if (text.isEmpty()) {
        Say(err, QCoreApplication::translate("Cli", "lexicon needs a number, a tag or a word"));
        return CliExit::Failure;
    }
    LexiconLanguage language = greek ? LexiconLanguage::Greek : LexiconLanguage::Hebrew;
    if (IsTag(text)) {
        // The letter overrides --greek. It is removed from `text` only; `typed` keeps it for the
        // not-found message.
        language = text.at(0) == QLatin1Char('H') ? LexiconLanguage::Hebrew : LexiconLanguage::Greek;
        text.remove(0, 1);
    }

    StrongLexicon lexicon(home, language);
    if (const std::optional<FileProblem> problem = lexicon.LoadIndex()) {
        Say(err, FileProblemText(*problem));
        return CliExit::Failure;
    }
    const double value = LeadingValue(text);
    // FindWord's result counts from 0 and entry numbers from 1: position 0 becomes entry 1, and -1
    // for no match becomes 0, which the test below catches.
    const int number = value > 0 ? LexiconNumberFor(value, lexicon.Count()) : lexicon.FindWord(text) + 1;
    if (number < 1)
        return NothingFound(err, QCoreApplication::translate("Cli", "no lexicon entry found for %1").arg(typed));
    LexiconEntry entry;
    if (const std::optional<FileProblem> problem = lexicon.ReadEntry(number, entry)) {
        Say(err, FileProblemText(*problem));
        return CliExit::Failure;
    }
    out += entry.Text().toUtf8() + "\n";
    return CliExit::Ok;
}
