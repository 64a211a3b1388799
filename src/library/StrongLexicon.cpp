/*
 * Looks up numbered dictionary entries kept in two files per language: an index of words, held in
 * memory, and a data file read from disk for each entry asked for. LoadIndex has to run before the
 * searches can find a word. A search tries upper-cased words first and then words folded to bare
 * capitals; each list is built at its first use and discarded by LoadIndex. Search results count
 * from 0, entry numbers from 1.
 */
#include "library/StrongLexicon.h"

#include "bible/TextFile.h"
#include "library/ByteScan.h"
#include "library/StudyListFile.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <cmath>
#include <utility>

namespace {

bool IsApostrophe(char16_t c)
{
    switch (c) {
    case u'\'':
    case u'`':
    case u'\u00B4': // acute accent
    case u'\u02B9': // modifier letter prime
    case u'\u02BB': // modifier letter turned comma
    case u'\u02BC': // modifier letter apostrophe
    case u'\u02BD': // modifier letter reversed comma
    case u'\u02BE': // modifier letter right half ring
    case u'\u02BF': // modifier letter left half ring
    case u'\u2018':
    case u'\u2019':
    case u'\u201B': // single high-reversed-9 quotation mark (the ayin of the transliterations)
        return true;
    default: return false;
    }
}

bool IsMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

// Both texts must already be upper-cased or folded, as the comparison minds case. upperText must
// not be empty, because its first character is read.
bool StartsWithUpper(const QString& upperEntry, const QString& upperText)
{
    // the first character first: most entries differ there
    return upperEntry.size() >= upperText.size() && upperEntry.at(0) == upperText.at(0)
           && QStringView(upperEntry).startsWith(upperText);
}

// Line `number` (1-based) of the file as its bytes, without its line end
// (CR LF or LF) and, on the first line, without a UTF-8 byte order mark;
// `found` tells whether the file has that line (a file ending in a line feed
// has no line after it). The file is read from its start in blocks, the
// lines before passed over by their line feeds.
std::optional<FileProblem> ReadLineBytes(const QString& path, int number, QByteArray& line, bool& found)
{
    QFile file;
    if (std::optional<FileProblem> problem = OpenStudyFile(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return problem;
    constexpr qint64 Block = 256 * 1024;
    QByteArray buffer(Block, Qt::Uninitialized);
    qsizetype feeds = number - 1; // the line feeds before the line
    line.clear();
    found = false;
    for (;;) {
        const qint64 got = file.read(buffer.data(), Block);
        if (got < 0)
            return FileProblem::Unreadable(path, file.errorString());
        if (got == 0)
            break;
        const char* const data = buffer.constData();
        const qsizetype at = SkipLineFeeds(data, got, 0, feeds);
        if (feeds > 0)
            continue;
        const void* feed = std::memchr(data + at, '\n', static_cast<size_t>(got - at));
        const qsizetype stop = feed != nullptr ? static_cast<const char*>(feed) - data : got;
        // When the line feed before the wanted line is the last byte of a block, at equals got,
        // and only a byte from a later block proves that the line exists. An empty line is found
        // through its own line feed.
        found = found || at < got;
        line.append(data + at, stop - at);
        if (feed != nullptr)
            break;
    }
    // Taken off after the loop because a block may end between the CR and the LF.
    if (line.endsWith('\r'))
        line.chop(1);
    if (number == 1 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return std::nullopt;
}

// What each character of the Latin scripts folds to (see FoldedLexiconWord):
// its base letter in capitals, or 0 when it is left out. Worked out once.
class FoldTable {
public:
    // The table covers U+0000 to U+1FFF, Greek and Hebrew letters included. Some apostrophes, such
    // as U+2019, lie beyond it, so operator() tests for them itself.
    static constexpr char16_t Size = 0x2000;
    FoldTable()
    {
        for (char16_t c = 0; c < Size; ++c)
            m_table[c] = Fold(c);
    }
    // The folded character; 0: left out; 0xFFFF: beyond the table.
    char16_t operator()(char16_t c) const
    {
        if (c < Size)
            return m_table[c];
        if (IsApostrophe(c) || IsMark(QChar(c)))
            return 0;
        return 0xFFFF;
    }

private:
    static char16_t Fold(char16_t c)
    {
        if (IsApostrophe(c) || IsMark(QChar(c)))
            return 0;
        QString base{QChar(c)};
        // Decomposition parts a letter from its accents: U+00E9 becomes e and U+0301, and the
        // first character that is no mark is returned as E.
        if (c >= 0x80)
            base = base.normalized(QString::NormalizationForm_D);
        for (const QChar b : base) {
            if (!IsMark(b))
                return b.toUpper().unicode();
        }
        return 0;
    }
    char16_t m_table[Size];
};

const FoldTable& Folds()
{
    static const FoldTable table;
    return table;
}

} // namespace

QString LexiconEntry::Text() const
{
    // Number 7 with ab, awb and father gives "7 - ab (awb) : father"; Word is left out.
    return QString::number(Number) + QStringLiteral(" - ") + Transliteration + QStringLiteral(" (") + Pronunciation
           + QStringLiteral(") : ") + Definition;
}

LexiconEntry ParseLexiconLine(int number, const QString& line)
{
    LexiconEntry entry;
    entry.Number = number;
    const QStringList fields = line.split(QLatin1Char('|'));
    QString* const targets[] = {&entry.Word, &entry.Transliteration, &entry.Pronunciation, &entry.Definition};
    // A short line leaves the remaining fields empty, and a fifth field is dropped, so a "|"
    // inside a definition ends it.
    for (qsizetype i = 0; i < 4 && i < fields.size(); ++i)
        *targets[i] = fields.at(i);
    return entry;
}

QString LexiconTagLetter(LexiconLanguage language)
{
    return language == LexiconLanguage::Hebrew ? QStringLiteral("H") : QStringLiteral("G");
}

QString LexiconTag(LexiconLanguage language, int number)
{
    return LexiconTagLetter(language) + QString::number(number);
}

// Reads blanks, a sign, digits and at most one point, stopping at the first other character: "
// 12a" gives 12, "1.2.3" gives 1.2. Text without a digit gives 0, the same as a written 0.
double LeadingValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QString number;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        number += text.at(i++);
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

int LexiconNumberFor(double value, int count)
{
    // Written as a negation so that NaN, which fails every comparison, gives 0 too.
    if (!(value > 0) || count < 1)
        return 0;
    // Tested before the cast, since a double beyond the range of int must not be converted. With
    // count 100, 250 gives 100, 12.9 gives 12 and 0.5 is raised to 1.
    if (value >= count)
        return count;
    return std::max(1, static_cast<int>(value));
}

std::optional<LexiconLink> DefinitionLink(const QString& selected, LexiconLanguage current)
{
    LexiconLink link;
    link.Language = current;
    QString text = selected.trimmed();
    // The letter counts only with a digit right after it: "g25" is Greek 25, "25" keeps the
    // current language, and "Hello" yields no link.
    if (text.size() >= 2 && text.at(1).isDigit()) {
        const QChar letter = text.at(0).toUpper();
        if (letter == QLatin1Char('H') || letter == QLatin1Char('G')) {
            link.Language = letter == QLatin1Char('H') ? LexiconLanguage::Hebrew : LexiconLanguage::Greek;
            text.remove(0, 1);
        }
    }
    link.Value = LeadingValue(text);
    if (!(link.Value > 0))
        return std::nullopt;
    return link;
}

QString FoldedLexiconWord(const QString& word)
{
    const FoldTable& folds = Folds();
    QString folded(word.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    qsizetype length = 0;
    for (const QChar c : word) {
        const char16_t f = folds(c.unicode());
        // One such character sends the whole word through decomposition again, and what was
        // written to folded so far is discarded.
        if (f == 0xFFFF) {
            // beyond the Latin scripts: the slow way
            QString rest = word.normalized(QString::NormalizationForm_D);
            QString slow;
            for (const QChar r : rest) {
                if (!IsApostrophe(r.unicode()) && !IsMark(r))
                    slow += r;
            }
            return slow.toUpper();
        }
        // Each character yields at most one, so the buffer of word.size() is large enough.
        if (f != 0)
            out[length++] = QChar(f);
    }
    folded.truncate(length);
    return folded;
}

// Only stores its arguments; no file is opened before LoadIndex or ReadEntry.
StrongLexicon::StrongLexicon(QString programFolder, LexiconLanguage language)
    : m_folder(std::move(programFolder)), m_language(language)
{}

QString StrongLexicon::IndexName(LexiconLanguage language)
{
    return language == LexiconLanguage::Hebrew ? QStringLiteral("strong\\hebrew.idx")
                                               : QStringLiteral("strong\\greek.idx");
}

QString StrongLexicon::DataName(LexiconLanguage language)
{
    return language == LexiconLanguage::Hebrew ? QStringLiteral("strong\\hebrew.dat")
                                               : QStringLiteral("strong\\greek.dat");
}

QString StrongLexicon::IndexPath() const
{
    return JoinPath(m_folder, IndexName(m_language));
}

QString StrongLexicon::DataPath() const
{
    return JoinPath(m_folder, DataName(m_language));
}

std::optional<FileProblem> StrongLexicon::LoadIndex()
{
    // Cleared before the read, and refilled only when it succeeds, so a failed load leaves no
    // words rather than old or partial ones.
    m_words.clear();
    m_upper.clear();
    m_folded.clear();
    m_upperKnown = m_foldedKnown = false;
    const QString path = IndexPath();
    TextLineReader reader;
    QStringList words;
    if (reader.Open(path)) {
        QString line;
        while (reader.ReadLine(line))
            words.append(line);
    }
    std::optional<FileProblem> problem = ProblemOf(reader, path);
    if (!problem)
        m_words = std::move(words);
    return problem;
}

// Leaves entry untouched when there is a problem. A number above Count() whose line is absent is
// no problem: it gives an entry with that number and empty fields.
std::optional<FileProblem> StrongLexicon::ReadEntry(int number, LexiconEntry& entry) const
{
    QByteArray line;
    bool found = false;
    std::optional<FileProblem> problem = ReadLineBytes(DataPath(), number, line, found);
    // An entry of the index whose line the data file lacks: the data file is
    // cut, empty or not a text of lines at all.
    if (!problem && !found && number >= 1 && number <= Count())
        problem = FileProblem::Damaged(DataPath(),
                                       QCoreApplication::translate("StrongLexicon", "it has no line for entry %1 of %2")
                                           .arg(QString::number(number), QFileInfo(IndexPath()).fileName()));
    if (!problem)
        entry = ParseLexiconLine(number, DecodeTextLine(line));
    return problem;
}

const QStringList& StrongLexicon::UpperWords() const
{
    if (!m_upperKnown) {
        m_upper.clear();
        m_upper.reserve(m_words.size());
        m_upperFirst.clear();
        for (const QString& word : m_words) {
            m_upper.append(word.toUpper());
            // An empty word gets 0 here so that both lists keep the positions of m_words;
            // StartsWithUpper then turns it down by its size.
            m_upperFirst.push_back(m_upper.last().isEmpty() ? char16_t(0) : m_upper.last().at(0).unicode());
        }
        m_upperKnown = true;
    }
    return m_upper;
}

const QStringList& StrongLexicon::FoldedWords() const
{
    if (!m_foldedKnown) {
        m_folded.clear();
        m_folded.reserve(m_words.size());
        m_foldedFirst.clear();
        for (const QString& word : m_words) {
            m_folded.append(FoldedLexiconWord(word));
            m_foldedFirst.push_back(m_folded.last().isEmpty() ? char16_t(0) : m_folded.last().at(0).unicode());
        }
        m_foldedKnown = true;
    }
    return m_folded;
}

// Returns the position of the first word that begins with text, or -1. Every word is tried
// upper-cased before any is tried folded, so a match that keeps its marks wins over an earlier one
// without them. text must not be empty, as scan reads its first character.
int StrongLexicon::FindFrom(const QString& text) const
{
    // Entries whose first character differs are passed over by the list of
    // first characters; the rest are compared whole.
    const auto scan = [](const QStringList& keys, const std::vector<char16_t>& first, const QString& key) {
        const char16_t lead = key.at(0).unicode();
        for (size_t i = 0; i < first.size(); ++i) {
            if (first[i] == lead && StartsWithUpper(keys.at(static_cast<qsizetype>(i)), key))
                return static_cast<int>(i);
        }
        return -1;
    };
    // This call also fills m_upperFirst, so it has to come before the scan; FoldedWords does the
    // same for m_foldedFirst.
    const QStringList& upper = UpperWords();
    const int found = scan(upper, m_upperFirst, text.toUpper());
    if (found >= 0)
        return found;
    const QString folded = FoldedLexiconWord(text);
    if (folded.isEmpty())
        return -1; // only apostrophes or marks: nothing to compare
    const QStringList& foldedWords = FoldedWords();
    return scan(foldedWords, m_foldedFirst, folded);
}

// A beginning is enough here too: "ab" finds "Abba". Only empty text is treated differently from
// FindBeginning, which answers it with the first word.
int StrongLexicon::FindWord(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    return FindFrom(text);
}

int StrongLexicon::FindBeginning(const QString& text) const
{
    if (text.isEmpty())
        return m_words.isEmpty() ? -1 : 0;
    return FindFrom(text);
}
