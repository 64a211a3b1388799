// The lexicon steps of the importer: Strong's Hebrew and Greek lexicons, the
// Bible names derived from their entries of proper names, and the dictionary
// of a KJV translation built from the KJV's Strong's tagging.
#include "ImportLexicon.h"

#include "Import.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace LexiconImport {

namespace {

QString FromSword(const char* text)
{
    return QString::fromUtf8(text == nullptr ? "" : text);
}

} // namespace

// ---- the Strong's modules ----------------------------------------------------

const LexiconSource HebrewSource = {"StrongsHebrew", "sword-dict-strongs-hebrew", QLatin1Char('H'), 8674, "hebrew",
                                    "Hebrew"};
const LexiconSource GreekSource = {"StrongsGreek", "sword-dict-strongs-greek", QLatin1Char('G'), 5624, "greek",
                                   "Greek"};

namespace {

// The Windows-1252 byte of a character, or -1 when it has none. Bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character and stand for themselves.
int Windows1252Byte(char16_t c)
{
    if (c < 0x100)
        return c;
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i) {
        if (high[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString UndoDoubleEncoding(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool high = false;
    for (const QChar c : text) {
        const int byte = Windows1252Byte(c.unicode());
        if (byte < 0)
            return text;
        high = high || byte >= 0x80;
        bytes += static_cast<char>(byte);
    }
    if (!high)
        return text;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return decoder.hasError() ? text : decoded;
}

namespace {

// Plain text of a piece of entry markup, made fit for a "|"-separated field:
// the braces of the Hebrew source (stray marks of its conversion) dropped,
// its "´" as the apostrophe it stands for ("Job´ s" gives "Job’s"), "|"
// replaced, Strong's numbers without leading zeros ("H03091" gives "H3091"),
// no blank before a comma or a closing bracket, no ",;".
QString FieldText(QString markup)
{
    static const QRegularExpression lineBreak(QStringLiteral("<lb\\s*/?>"));
    static const QRegularExpression possessive(QStringLiteral("\u00B4\\s+s\\b"));
    static const QRegularExpression zeros(QStringLiteral("\\b([HG])0+(\\d)"));
    static const QRegularExpression blankBefore(QStringLiteral("\\s+([,;.)\\]])"));
    static const QRegularExpression blankAfter(QStringLiteral("([(\\[])\\s+"));
    static const QRegularExpression commaSemicolon(QStringLiteral(",\\s*;"));
    markup.replace(lineBreak, QStringLiteral(" "));
    QString text = PlainTextOfMarkup(markup);
    text.remove(QLatin1Char('{'));
    text.remove(QLatin1Char('}'));
    text.replace(possessive, QStringLiteral("\u2019s"));
    text.replace(QChar(0x00B4), QChar(0x2019));
    text.replace(QLatin1Char('|'), QLatin1Char('/'));
    text.replace(zeros, QStringLiteral("\\1\\2"));
    text.replace(blankBefore, QStringLiteral("\\1"));
    text.replace(blankAfter, QStringLiteral("\\1"));
    text.replace(commaSemicolon, QStringLiteral(";"));
    return text.simplified();
}

// A head field (word, transliteration, pronunciation) that may hold several
// forms: the source parts them by runs of blanks or, in pronunciations, by a
// braced first form ("{daw-veed'} daw-veed'"); we part them by ", ".
QString HeadField(QString markup)
{
    static const QRegularExpression formGap(QStringLiteral("\\}\\s+|\\s{2,}"));
    markup.replace(formGap, QStringLiteral(", "));
    QString text = FieldText(markup);
    while (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// The body of an entry (everything after its head word) as definition text.
// Further forms quoted in it keep their script and transliteration,
// "ἄγαν (ágan)"; the Beta Code spelling of the Greek source is dropped.
QString DefinitionText(QString body)
{
    static const QRegularExpression writing(QStringLiteral("<orth[^>]*type=\"writing\"[^>]*>.*?</orth>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression transAndPron(
        QStringLiteral("<orth[^>]*type=\"trans\"[^>]*>(.*?)</orth>\\s*<pron[^>]*>(.*?)</pron>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression trans(QStringLiteral("<orth[^>]*type=\"trans\"[^>]*>(.*?)</orth>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pron(QStringLiteral("<pron[^>]*>(.*?)</pron>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    body.remove(writing);
    body.replace(transAndPron, QStringLiteral(" (\\1, \\2)"));
    body.replace(trans, QStringLiteral(" (\\1)"));
    body.replace(pron, QStringLiteral(" (\\1)"));
    QString text = FieldText(body);
    // a body that began with the punctuation after the head word
    while (!text.isEmpty() && (text.at(0) == QLatin1Char(';') || text.at(0) == QLatin1Char(',')))
        text = text.mid(1).trimmed();
    return text;
}

} // namespace

bool ParseEntry(const QString& raw, LexiconEntry& entry)
{
    static const QRegularExpression element(QStringLiteral("<(orth|pron)(\\s[^>]*)?>(.*?)</\\1\\s*>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression end(QStringLiteral("</entryFree\\s*>"));
    entry = LexiconEntry();
    qsizetype headEnd = -1;
    bool haveOriginal = false;
    bool haveTrans = false;
    auto it = element.globalMatch(raw);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString name = match.captured(1);
        const QString attributes = match.captured(2);
        const QString content = match.captured(3);
        if (name == QLatin1String("pron")) {
            if (haveTrans) {
                entry.Pronunciation = HeadField(content);
                headEnd = match.capturedEnd();
            }
            break;
        }
        if (attributes.contains(QLatin1String("\"writing\"")))
            continue;
        if (attributes.contains(QLatin1String("\"trans\""))) {
            if (haveTrans)
                break;
            entry.Transliteration = HeadField(content);
            haveTrans = true;
            headEnd = match.capturedEnd();
            continue;
        }
        if (haveOriginal)
            break; // a further form: the head ended before it
        entry.Original = HeadField(content);
        haveOriginal = true;
    }
    const auto close = end.match(raw, headEnd < 0 ? 0 : headEnd);
    const QString body =
        raw.mid(headEnd < 0 ? 0 : headEnd, close.hasMatch() ? close.capturedStart() - (headEnd < 0 ? 0 : headEnd) : -1);
    entry.Definition = DefinitionText(body);
    if (!haveTrans || entry.Transliteration.isEmpty()) {
        // the Greek module keeps its unused numbers as entries that say so
        return entry.Definition.compare(QLatin1String("Not Used"), Qt::CaseInsensitive) == 0;
    }
    entry.Used = true;
    return true;
}

namespace {

// Reads every number of a lexicon module. A number the module lacks, or keeps
// as "Not Used", is an unused entry; an entry whose markup cannot be read, or
// a module that lacks many numbers, is damage.
Lexicon ReadLexicon(const ImportContext& context, const LexiconSource& source)
{
    sword::SWModule* module = RequireModule(context, source.Module, source.Package);
    Lexicon lexicon;
    lexicon.Source = &source;
    lexicon.Entries.resize(static_cast<size_t>(source.Count));
    int missing = 0;
    for (int number = 1; number <= source.Count; ++number) {
        module->setKey(QString::number(number).rightJustified(5, QLatin1Char('0')).toLatin1().constData());
        const QString raw = UndoDoubleEncoding(FromSword(module->getRawEntry()));
        // a missing key lands on a neighbouring entry
        if (module->popError() != 0 || QString::fromUtf8(module->getKeyText()).toInt() != number
            || raw.trimmed().isEmpty()) {
            ++missing;
            continue;
        }
        LexiconEntry& entry = lexicon.Entries[static_cast<size_t>(number - 1)];
        if (!ParseEntry(raw, entry)) {
            throw ImportError(
                QCoreApplication::translate("Import", "the SWORD module %1 is damaged: entry %2 cannot be read")
                    .arg(QLatin1String(source.Module))
                    .arg(number));
        }
        if (!entry.Used)
            ++missing;
    }
    // Strong's leaves about a hundred Greek numbers unused; far more is damage
    if (missing > source.Count / 20) {
        throw ImportError(
            QCoreApplication::translate("Import", "the SWORD module %1 is damaged: %2 of its %3 entries are missing")
                .arg(QLatin1String(source.Module))
                .arg(missing)
                .arg(source.Count));
    }
    if (context.Progress)
        context.Progress(QCoreApplication::translate("Import", "Strong's %1: %2 entries read")
                             .arg(QLatin1String(source.Language))
                             .arg(source.Count - missing));
    return lexicon;
}

// The .idx and .dat lines of a lexicon, parallel: line k is number k.
void WriteLexicon(const ImportContext& context, const Lexicon& lexicon)
{
    const LexiconSource& source = *lexicon.Source;
    QStringList index;
    QStringList data;
    index.reserve(source.Count);
    data.reserve(source.Count);
    for (int number = 1; number <= source.Count; ++number) {
        const LexiconEntry& entry = *lexicon.Entry(number);
        if (!entry.Used) {
            index.append(QStringLiteral("(not used)"));
            data.append(QStringLiteral("-|(not used)|-|Strong's %1 dictionary has no word with the number %2.")
                            .arg(QLatin1String(source.Language))
                            .arg(number));
            continue;
        }
        index.append(entry.Transliteration);
        data.append(QStringList{entry.Original, entry.Transliteration, entry.Pronunciation, entry.Definition}.join(
            QLatin1Char('|')));
    }
    const QString stem = QStringLiteral("strong/") + QLatin1String(source.Stem);
    WriteLines(context.Output + QLatin1Char('/') + stem + QStringLiteral(".idx"), index);
    WriteLines(context.Output + QLatin1Char('/') + stem + QStringLiteral(".dat"), data);
    if (context.Count) {
        context.Count(stem + QStringLiteral(".idx"), index.size());
        context.Count(stem + QStringLiteral(".dat"), data.size());
    }
}

// ---- reading a definition ----------------------------------------------------

// A definition as Strong's writes it: the derivation, the senses and, after a
// dash, the words the KJV renders it by. "From H1961; (the) self Existent or
// eternal; Jehovah Jewish national name of God: - Jehovah the Lord."
struct DefinitionParts {
    QStringList Segments; // the text before the renderings, split at ";"
    int Derivation = 0;   // how many leading segments tell the derivation
    QString Renderings;   // the KJV renderings, without a closing "Compare ..."
};

// Splits at ";" outside round and square brackets (at every ";" when a
// bracket is left open: "portion of (the sun; Timnath Cheres ..."); pieces
// trimmed, empty pieces dropped.
QStringList SplitSegments(const QString& text)
{
    QStringList segments;
    QString current;
    int depth = 0;
    auto flush = [&]() {
        const QString segment = current.trimmed();
        if (!segment.isEmpty())
            segments.append(segment);
        current.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0)
            --depth;
        if (c == QLatin1Char(';') && depth == 0)
            flush();
        else
            current += c;
    }
    flush();
    if (depth == 0)
        return segments;
    segments.clear();
    for (const QString& piece : text.split(QLatin1Char(';'))) {
        if (!piece.trimmed().isEmpty())
            segments.append(piece.trimmed());
    }
    return segments;
}

// Whether a segment tells where a word comes from ("From H4871", "of Hebrew
// origin (H3091)", "corresponding to H1") rather than what it means.
bool IsDerivation(const QString& segment)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\(?chaldee\\)?|\\(?feminine\\)?|from|corresponding|a primitive|primitive|the same|probably|"
                       "perhaps|apparently|akin|contracted|patronymic|a dual|intensive|prolonged|a prolonged|a form|"
                       "another form|causative|denominative|an unused|partly|a variation|a primary|an orthographical|"
                       "a collateral|reduplicated|a reduplicated|an? (derivative|compound|abbreviation)|adverb|"
                       "an adverb|neuter|genitive|dative|accusative|(first|second|third) person)\\b"
                       "|\\b(origin|derivation|affinity)\\b|^\\(?[HG]\\d+\\)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(segment).hasMatch();
}

DefinitionParts AnalyseDefinition(const QString& definition, bool greek)
{
    // Greek: "...:--renderings", Hebrew: "...: - renderings" (or " - "). Some
    // entries repeat a piece with its own dash ("in affliction: - Baanah the
    // name of four Isr: - Baanah."): the renderings follow the last dash.
    static const QRegularExpression greekDash(QStringLiteral("[:;]\\s*--"));
    static const QRegularExpression hebrewDash(QStringLiteral(":\\s+-\\s"));
    static const QRegularExpression plainDash(QStringLiteral("\\s-\\s"));
    static const QRegularExpression note(QStringLiteral("\\b(Compare|See)\\b.*$"));
    const QRegularExpression* dashPattern = &greekDash;
    if (!greek)
        dashPattern = hebrewDash.match(definition).hasMatch() ? &hebrewDash : &plainDash;
    QRegularExpressionMatch dash;
    auto it = dashPattern->globalMatch(definition);
    while (it.hasNext())
        dash = it.next();
    DefinitionParts parts;
    QString senses = definition;
    if (dash.hasMatch()) {
        senses = definition.left(dash.capturedStart());
        senses.replace(*dashPattern, QStringLiteral("; "));
        parts.Renderings = definition.mid(dash.capturedEnd());
        parts.Renderings.remove(note);
        parts.Renderings = parts.Renderings.trimmed();
        if (parts.Renderings.endsWith(QLatin1Char('.')))
            parts.Renderings.chop(1);
    }
    parts.Segments = SplitSegments(senses);
    parts.Segments.erase(std::unique(parts.Segments.begin(), parts.Segments.end()),
                         parts.Segments.end()); // a piece repeated
    // Strong's opens every entry with the derivation; a second piece of it
    // may follow ("(Chaldee); corresponding to H1")
    const int count = static_cast<int>(parts.Segments.size());
    int derivation = 0;
    if (count > 1 || (count == 1 && IsDerivation(parts.Segments.first())))
        derivation = 1;
    while (derivation < count && IsDerivation(parts.Segments.at(derivation)))
        ++derivation;
    parts.Derivation = derivation;
    return parts;
}

// The text cut to at most `limit` characters at a blank, with "..." after.
QString Shortened(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype cut = text.lastIndexOf(QLatin1Char(' '), limit);
    if (cut < limit / 2) {
        cut = limit;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
    }
    QString result = text.left(cut);
    while (!result.isEmpty() && QStringLiteral(" ,;:").contains(result.back()))
        result.chop(1);
    return result + QStringLiteral("...");
}

// Round brackets around the whole text dropped: "(little)" gives "little".
QString Unbracketed(const QString& text)
{
    if (!text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')))
        return text;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0 && i + 1 < text.size())
            return text; // the first bracket closes before the end
    }
    return text.mid(1, text.size() - 2).trimmed();
}

} // namespace

QString Gloss(const LexiconEntry& entry, bool greek)
{
    const DefinitionParts parts = AnalyseDefinition(entry.Definition, greek);
    QString text = parts.Segments.mid(parts.Derivation).join(QStringLiteral("; "));
    if (text.isEmpty())
        text = parts.Renderings;
    if (text.isEmpty())
        text = parts.Segments.join(QStringLiteral("; "));
    return Shortened(text, 120);
}

// ---- the KJV's Strong's tagging ----------------------------------------------

namespace {

// The Strong's tags of an OSIS lemma attribute ("strong:H0853 strong:H0430"
// gives H853 and H430).
QStringList TagsOfLemma(const QString& lemma)
{
    static const QRegularExpression strong(QStringLiteral("strong:([HG])0*([1-9][0-9]*)"));
    QStringList tags;
    auto it = strong.globalMatch(lemma);
    while (it.hasNext()) {
        const auto match = it.next();
        tags.append(match.captured(1) + match.captured(2));
    }
    return tags;
}

} // namespace

QStringList WordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("(\\p{L}+(?:-\\p{L}+)*)(?:[\u2019']s(?!\\p{L}))?"));
    QStringList words;
    auto it = word.globalMatch(text);
    while (it.hasNext())
        words.append(it.next().captured(1));
    return words;
}

namespace {

void AddWords(KjvIndex& index, const QString& text, const QStringList& tags, int verse)
{
    for (const QString& word : WordsOf(text)) {
        WordUse& use = index.Words[word.toLower()];
        ++use.Forms[word];
        for (const QString& tag : tags)
            ++use.Tags[tag];
        if (use.Verses.empty() || use.Verses.back() != verse)
            use.Verses.push_back(verse);
        if (!tags.isEmpty() && word.at(0).isUpper()) {
            for (const QString& tag : tags)
                ++index.Capitalised[tag][word];
        }
    }
}

// Positions `key` at chapter 1, verse 1 of the book; false when the module's
// versification has no such book.
bool SetBook(sword::VerseKey& key, const CanonBook& book)
{
    key.setText((QString::fromLatin1(book.Osis) + QStringLiteral(".1.1")).toUtf8().constData());
    if (key.popError() != 0)
        return false;
    return QString::fromUtf8(key.getOSISBookName()).compare(QLatin1String(book.Osis), Qt::CaseInsensitive) == 0;
}

// Reads every verse of the KJV (module engKJV2006eb) and records, for each
// English word, where it stands and which Strong's numbers are attached to it.
// The text of a <w> element is the English word or words of one tagging;
// words outside any <w> (words the translators added) count for the
// references only; notes are no part of the text.
KjvIndex ReadKjv(const ImportContext& context)
{
    sword::SWModule* module = RequireModule(context, "engKJV2006eb", "sword-text-kjv");
    std::unique_ptr<sword::SWKey> created(module->createKey());
    auto* verseKey = dynamic_cast<sword::VerseKey*>(created.get());
    if (verseKey == nullptr)
        throw ImportError(QCoreApplication::translate("Import", "the SWORD module engKJV2006eb is not a Bible"));
    verseKey->setIntros(false);
    verseKey->setAutoNormalize(false);

    static const QRegularExpression note(QStringLiteral("<note\\b.*?</note\\s*>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression element(QStringLiteral("<w(\\s[^>]*)?>(.*?)</w\\s*>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lemma(QStringLiteral("\\blemma\\s*=\\s*\"([^\"]*)\""));

    KjvIndex index;
    long long tagged = 0;
    int testament = -1;
    for (const CanonBook& book : CanonBooks()) {
        if (!SetBook(*verseKey, book))
            throw ImportError(QCoreApplication::translate("Import", "the SWORD module engKJV2006eb has no book %1")
                                  .arg(QLatin1String(book.Osis)));
        if (context.Progress && testament != (book.NewTestament ? 1 : 0)) {
            testament = book.NewTestament ? 1 : 0;
            context.Progress(
                QCoreApplication::translate("Import", "KJV words: %1")
                    .arg(book.NewTestament ? QStringLiteral("New Testament") : QStringLiteral("Old Testament")));
        }
        const QString bookName = ReferenceBookName(book);
        const int chapters = verseKey->getChapterMax();
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            verseKey->setChapter(chapter);
            verseKey->setVerse(1);
            const int verses = verseKey->getVerseMax();
            for (int verse = 1; verse <= verses; ++verse) {
                verseKey->setVerse(verse);
                module->setKey(*verseKey);
                QString osis = FromSword(module->getRawEntry());
                osis.remove(note);
                const int number = static_cast<int>(index.References.size());
                index.References.append(QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse));
                QString untagged;
                qsizetype last = 0;
                auto it = element.globalMatch(osis);
                while (it.hasNext()) {
                    const auto match = it.next();
                    untagged += osis.mid(last, match.capturedStart() - last) + QLatin1Char(' ');
                    last = match.capturedEnd();
                    const QStringList tags = TagsOfLemma(lemma.match(match.captured(1)).captured(1));
                    tagged += tags.isEmpty() ? 0 : 1;
                    AddWords(index, PlainTextOfMarkup(match.captured(2)), tags, number);
                }
                untagged += osis.mid(last);
                AddWords(index, PlainTextOfMarkup(untagged), QStringList(), number);
            }
        }
    }
    if (tagged == 0)
        throw ImportError(
            QCoreApplication::translate("Import",
                                        "the SWORD module engKJV2006eb has no Strong's tagging (is it damaged?)"));
    return index;
}

// ---- what the steps share ----------------------------------------------------

// The steps run one after another in one process; what they read from the
// modules is read once and kept for the steps that follow.
struct Sources {
    const sword::SWMgr* Manager = nullptr;
    std::unique_ptr<Lexicon> Hebrew;
    std::unique_ptr<Lexicon> Greek;
    std::unique_ptr<KjvIndex> Kjv;
    QStringList Dictionary;
};

Sources& SourcesOf(const ImportContext& context)
{
    static Sources sources;
    if (sources.Manager != context.Manager) {
        sources = Sources();
        sources.Manager = context.Manager;
    }
    return sources;
}

const Lexicon& HebrewLexicon(const ImportContext& context)
{
    Sources& sources = SourcesOf(context);
    if (!sources.Hebrew)
        sources.Hebrew = std::make_unique<Lexicon>(ReadLexicon(context, HebrewSource));
    return *sources.Hebrew;
}

const Lexicon& GreekLexicon(const ImportContext& context)
{
    Sources& sources = SourcesOf(context);
    if (!sources.Greek)
        sources.Greek = std::make_unique<Lexicon>(ReadLexicon(context, GreekSource));
    return *sources.Greek;
}

const KjvIndex& Kjv(const ImportContext& context)
{
    Sources& sources = SourcesOf(context);
    if (!sources.Kjv)
        sources.Kjv = std::make_unique<KjvIndex>(ReadKjv(context));
    return *sources.Kjv;
}

// The entry of a tag such as "H430", or nullptr when it has none.
const LexiconEntry* EntryOfTag(const Lexicon& hebrew, const Lexicon& greek, const QString& tag)
{
    if (tag.size() < 2)
        return nullptr;
    const Lexicon& lexicon = tag.at(0) == QLatin1Char('H') ? hebrew : greek;
    const LexiconEntry* entry = lexicon.Entry(tag.mid(1).toInt());
    return entry != nullptr && entry->Used ? entry : nullptr;
}

// The key a list is sorted by: lower case, "æ" as "ae", hyphens ignored.
QString SortKey(const QString& word)
{
    QString key = word.toLower();
    key.replace(QChar(0x00E6), QStringLiteral("ae"));
    key.remove(QLatin1Char('-'));
    return key;
}

bool SortsBefore(const QString& left, const QString& right)
{
    const int order = SortKey(left).compare(SortKey(right));
    return order != 0 ? order < 0 : left < right;
}

// ---- Bible names -------------------------------------------------------------

// Capitalised words of the renderings that name no person or place: titles
// of God, and the words that open a closing note.
bool IsTitle(const QString& word)
{
    static const QSet<QString> titles = {QStringLiteral("god"), QStringLiteral("lord"), QStringLiteral("compare"),
                                         QStringLiteral("see"), QStringLiteral("also")};
    return titles.contains(word.toLower());
}

} // namespace

std::optional<NameEntry> ReadNameEntry(const LexiconEntry& entry, bool greek)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}[\\p{L}'-]*"));
    static const QRegularExpression tag(QStringLiteral("\\b[HG]\\d+\\b"));
    static const QRegularExpression asAName(QStringLiteral("^as a name,\\s*"));
    if (!entry.Used)
        return std::nullopt;
    const DefinitionParts parts = AnalyseDefinition(entry.Definition, greek);
    NameEntry name;
    QString renderings = parts.Renderings;
    renderings.remove(tag);
    auto it = word.globalMatch(renderings);
    while (it.hasNext()) {
        const QString rendering = it.next().captured(0);
        if (rendering.size() > 1 && rendering.at(0).isUpper() && !IsTitle(rendering))
            name.Renderings.append(rendering);
    }
    if (name.Renderings.isEmpty())
        return std::nullopt;
    // the description: the last segment after the derivation that starts with
    // a capital (the name as transliterated), with what follows it
    int description = -1;
    for (int i = parts.Derivation; i < parts.Segments.size(); ++i) {
        QString segment = parts.Segments.at(i);
        segment.remove(asAName);
        if (!segment.isEmpty() && segment.at(0).isUpper())
            description = i;
    }
    if (description < 0)
        return std::nullopt;
    name.Derivation = parts.Segments.mid(0, parts.Derivation).join(QStringLiteral("; "));
    name.Meaning =
        Unbracketed(parts.Segments.mid(parts.Derivation, description - parts.Derivation).join(QStringLiteral("; ")));
    name.Description = parts.Segments.mid(description).join(QStringLiteral("; "));
    return name;
}

namespace {

// The meaning of a name whose entry gives none but points to the entry that
// does: "of Hebrew origin (H3110)" (John), "A form of H3076" (Jochanan),
// "The same as H6060" (Anak), "(Chaldee); corresponding to H1840" (Daniel);
// followed a few steps. When the last entry, a
// name too, gives no meaning either, its derivation.
QString BorrowedMeaning(const Lexicon& hebrew, const Lexicon& greek, const QString& derivation, int steps = 3)
{
    static const QRegularExpression origin(QStringLiteral("\\b(?:hebrew|chaldee) origin\\W*(H\\d+)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression same(
        QStringLiteral("^(?:the same as|a form of|another form of|a variation of|an orthographical variation of|"
                       "contracted (?:for|from)|abbreviated (?:for|from)|for|(?:\\(chaldee\\); )?corresponding to) "
                       "([HG]\\d+)$"),
        QRegularExpression::CaseInsensitiveOption);
    auto match = origin.match(derivation);
    if (!match.hasMatch())
        match = same.match(derivation);
    if (!match.hasMatch() || steps == 0)
        return QString();
    const QString tag = match.captured(1);
    const LexiconEntry* entry = EntryOfTag(hebrew, greek, tag);
    if (entry == nullptr)
        return QString();
    const bool greekEntry = tag.at(0) == QLatin1Char('G');
    if (const auto name = ReadNameEntry(*entry, greekEntry)) {
        if (!name->Meaning.isEmpty())
            return name->Meaning;
        const QString further = BorrowedMeaning(hebrew, greek, name->Derivation, steps - 1);
        return further.isEmpty() ? name->Derivation : further;
    }
    const DefinitionParts parts = AnalyseDefinition(entry->Definition, greekEntry);
    return Shortened(parts.Segments.mid(parts.Derivation).join(QStringLiteral("; ")), 120);
}

// A name as the KJV prints it: all capitals ("JEHOVAH") as a capitalised word.
QString NameSpelling(const QString& word)
{
    if (word.size() > 1 && word == word.toUpper())
        return word.at(0) + word.mid(1).toLower();
    return word;
}

} // namespace

QStringList NameLines(const Lexicon& hebrew, const Lexicon& greek, const KjvIndex& kjv)
{
    struct Meaning {
        QString Text;
        QStringList Details;
    };
    struct Name {
        QStringList Spellings;
        std::vector<Meaning> Meanings;
    };
    // one name for the spellings that differ in case or hyphens only
    // ("Beth-lehem" and "Bethlehem"): each gets a line, all the meanings
    QHash<QString, Name> names; // SortKey -> name

    for (const Lexicon* lexicon : {&hebrew, &greek}) {
        const bool greekLexicon = lexicon == &greek;
        for (int number = 1; number <= static_cast<int>(lexicon->Entries.size()); ++number) {
            const auto entry = ReadNameEntry(*lexicon->Entry(number), greekLexicon);
            if (!entry)
                continue;
            const QString tag = QString(lexicon->Source->Letter) + QString::number(number);

            // the KJV's spellings of this number
            QHash<QString, int> spellings;
            const auto tagged = kjv.Capitalised.value(tag);
            for (auto it = tagged.cbegin(); it != tagged.cend(); ++it) {
                if (!IsTitle(it.key()))
                    spellings[NameSpelling(it.key())] += it.value();
            }
            auto rendered = [&](const QString& spelling) {
                const QString key = SortKey(spelling);
                return std::any_of(entry->Renderings.cbegin(), entry->Renderings.cend(),
                                   [&](const QString& rendering) { return key.startsWith(SortKey(rendering)); });
            };
            QStringList chosen;
            for (auto it = spellings.cbegin(); it != spellings.cend(); ++it) {
                if (rendered(it.key()))
                    chosen.append(it.key());
            }
            if (chosen.isEmpty())
                chosen = spellings.keys();
            if (chosen.isEmpty())
                continue; // a name the KJV does not tag

            QString meaning = entry->Meaning;
            if (meaning.isEmpty())
                meaning = BorrowedMeaning(hebrew, greek, entry->Derivation);
            if (meaning.isEmpty())
                meaning = entry->Derivation;
            const QString detail = tag + QStringLiteral(": ") + entry->Description;
            for (const QString& spelling : chosen) {
                Name& name = names[SortKey(spelling)];
                if (!name.Spellings.contains(spelling, Qt::CaseInsensitive))
                    name.Spellings.append(spelling);
                auto same = std::find_if(name.Meanings.begin(), name.Meanings.end(), [&](const Meaning& m) {
                    return m.Text.compare(meaning, Qt::CaseInsensitive) == 0;
                });
                if (same == name.Meanings.end())
                    name.Meanings.push_back({meaning, {detail}});
                else if (!same->Details.contains(detail))
                    same->Details.append(detail);
            }
        }
    }

    std::vector<std::pair<QString, const Name*>> sorted; // spelling, name
    for (const Name& name : names) {
        for (const QString& spelling : name.Spellings)
            sorted.emplace_back(spelling, &name);
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return SortsBefore(a.first, b.first); });
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(sorted.size()));
    for (const auto& [spelling, name] : sorted) {
        QStringList meanings;
        for (const Meaning& meaning : name->Meanings) {
            const QString details = QLatin1Char('(') + meaning.Details.join(QStringLiteral("; ")) + QLatin1Char(')');
            meanings.append(meaning.Text.isEmpty() ? details : meaning.Text + QLatin1Char(' ') + details);
        }
        lines.append(spelling + QLatin1Char('|') + meanings.join(QStringLiteral(" / ")));
    }
    return lines;
}

// ---- the dictionary ----------------------------------------------------------

namespace {

// Words whose Strong's numbers say nothing a reader would look up: articles,
// pronouns, the commonest prepositions and conjunctions, forms of "be",
// "shall" and "will".
bool IsFunctionWord(const QString& folded)
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        const char* const list[] = {
            "a",     "an",        "the",     "and",   "or",   "nor",   "but",        "if",    "than",    "that",
            "this",  "these",     "those",   "of",    "to",   "in",    "into",       "unto",  "on",      "upon",
            "at",    "by",        "for",     "from",  "with", "as",    "so",         "not",   "it",      "its",
            "is",    "be",        "been",    "being", "am",   "are",   "art",        "was",   "wast",    "were",
            "wert",  "shall",     "shalt",   "will",  "wilt", "he",    "him",        "his",   "himself", "she",
            "her",   "hers",      "herself", "they",  "them", "their", "themselves", "we",    "us",      "our",
            "ours",  "ourselves", "ye",      "you",   "your", "yours", "yourselves", "i",     "me",      "my",
            "mine",  "myself",    "thou",    "thee",  "thy",  "thine", "thyself",    "which", "who",     "whom",
            "whose", "what",      "there",   "then",
        };
        for (const char* word : list)
            set.insert(QString::fromLatin1(word));
        return set;
    }();
    return words.contains(folded);
}

} // namespace

QString Headword(const QString& folded, const QHash<QString, int>& forms)
{
    QString best;
    int bestCount = -1;
    for (auto it = forms.cbegin(); it != forms.cend(); ++it) {
        if (it.value() > bestCount || (it.value() == bestCount && it.key() < best)) {
            best = it.key();
            bestCount = it.value();
        }
    }
    if (forms.value(folded) * 4 >= bestCount)
        return folded;
    return NameSpelling(best);
}

namespace {

// The definition of a headword: the meanings of its main Strong's numbers
// (those on at least one in fifty of its tagged occurrences, commonest
// first), "H157 'âhab: to have affection for ...; G26 agápē: love, ...",
// up to four with their meaning and up to eight more by number only.
QString DictionaryDefinition(const Lexicon& hebrew, const Lexicon& greek, const QHash<QString, int>& tags)
{
    std::vector<std::pair<QString, int>> sorted;
    sorted.reserve(static_cast<size_t>(tags.size()));
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        sorted.emplace_back(it.key(), it.value());
    auto tagOrder = [](const QString& a, const QString& b) {
        return a.at(0) != b.at(0) ? a.at(0) > b.at(0) : a.mid(1).toInt() < b.mid(1).toInt(); // H before G
    };
    std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : tagOrder(a.first, b.first);
    });
    int total = 0;
    for (const auto& [tag, count] : sorted)
        total += count;
    QStringList meanings;
    QStringList others;
    for (const auto& [tag, count] : sorted) {
        if (count * 50 < total)
            break;
        const LexiconEntry* entry = EntryOfTag(hebrew, greek, tag);
        if (entry == nullptr)
            continue;
        if (meanings.size() < 4)
            meanings.append(tag + QLatin1Char(' ') + entry->Transliteration + QStringLiteral(": ")
                            + Gloss(*entry, tag.at(0) == QLatin1Char('G')));
        else if (others.size() < 8)
            others.append(tag);
    }
    QString definition = meanings.join(QStringLiteral("; "));
    if (!others.isEmpty())
        definition += QStringLiteral("; also ") + others.join(QStringLiteral(", "));
    return definition;
}

// References listed per headword at most: the first ones in book order.
const int MaxReferences = 100;

} // namespace

QStringList DictionaryLines(const Lexicon& hebrew, const Lexicon& greek, const KjvIndex& kjv)
{
    struct Line {
        QString Headword;
        QString Text;
    };
    std::vector<Line> entries;
    for (auto it = kjv.Words.cbegin(); it != kjv.Words.cend(); ++it) {
        const QString& folded = it.key();
        const WordUse& use = it.value();
        if (use.Tags.isEmpty() || folded.size() < 2 || IsFunctionWord(folded))
            continue;
        const QString definition = DictionaryDefinition(hebrew, greek, use.Tags);
        if (definition.isEmpty())
            continue;
        QStringList references;
        const size_t count = std::min(use.Verses.size(), static_cast<size_t>(MaxReferences));
        for (size_t i = 0; i < count; ++i)
            references.append(kjv.References.at(use.Verses[i]));
        const QString headword = Headword(folded, use.Forms);
        entries.push_back({headword, headword + QLatin1Char('|') + definition + QLatin1Char('|')
                                         + references.join(QLatin1Char(';'))});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Line& a, const Line& b) { return SortsBefore(a.Headword, b.Headword); });
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(entries.size()) + 1);
    lines.append(QStringLiteral("King James Dictionary"));
    for (const Line& entry : entries)
        lines.append(entry.Text);
    return lines;
}

} // namespace LexiconImport

// The steps, declared in Import.h.
using namespace LexiconImport;

void ImportStrongs(const ImportContext& context)
{
    // both read before either is written: a damaged module leaves no files
    const Lexicon& hebrew = HebrewLexicon(context);
    const Lexicon& greek = GreekLexicon(context);
    WriteLexicon(context, hebrew);
    WriteLexicon(context, greek);
}

void ImportNames(const ImportContext& context)
{
    const QStringList names = NameLines(HebrewLexicon(context), GreekLexicon(context), Kjv(context));
    // the lexicons give some 2,900 names as the KJV spells them; far fewer means damage
    if (names.size() < 1500)
        throw ImportError(
            QCoreApplication::translate("Import",
                                        "only %1 Bible names found in the Strong's lexicons (are the modules damaged?)")
                .arg(names.size()));
    QStringList lines;
    lines.reserve(names.size() + 1);
    lines.append(QStringLiteral("Bible Names Dictionary"));
    lines.append(names);
    WriteLines(context.Output + QStringLiteral("/names.dat"), lines);
    if (context.Progress)
        context.Progress(QCoreApplication::translate("Import", "names: %1 names").arg(names.size()));
    if (context.Count)
        context.Count(QStringLiteral("names.dat"), names.size());
}

void ImportDictionary(const ImportContext& context, const QString& translationFolder)
{
    Sources& sources = SourcesOf(context);
    if (sources.Dictionary.isEmpty())
        sources.Dictionary = DictionaryLines(HebrewLexicon(context), GreekLexicon(context), Kjv(context));
    const QString file = translationFolder + QStringLiteral("/Dictionary.dat");
    WriteLines(context.Output + QLatin1Char('/') + file, sources.Dictionary);
    if (context.Progress)
        context.Progress(
            QCoreApplication::translate("Import", "%1: %2 words").arg(file).arg(sources.Dictionary.size() - 1));
    if (context.Count)
        context.Count(file, sources.Dictionary.size() - 1);
}
