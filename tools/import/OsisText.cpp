/*
 * Turns the OSIS markup of one verse into plain text, with a canonical title that stands before
 * the verse kept apart. Stray USFM markers are stripped first, then a single forward pass reads
 * tags, entities and characters, and two collectors with the same spacing rules receive the
 * result. Depth counters and stacks remember which elements are open, so they decide where a
 * character goes and how it is written. Square brackets in the result stand for added words, which
 * is why brackets of the source are rewritten or dropped on the way in. A last step tidies and
 * balances those brackets and spaces them from neighbouring words.
 */
#include "OsisText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// One tag as found between the angle brackets. Raw keeps the whole inner text, so attributes are
// searched for on demand rather than parsed up front.
struct Tag {
    QString Name;
    bool End = false;
    bool SelfClosing = false;
    QString Raw;

    // The value of an attribute written name="value" or name='value'.
    QString Attribute(QLatin1String attribute) const
    {
        // The search resumes after each rejected hit, so a name that also occurs inside another
        // value is passed over. For "type" in n="the type" type="added", the first hit is followed
        // by a quote rather than "=", and the second yields "added".
        qsizetype from = 0;
        while (true) {
            const qsizetype at = Raw.indexOf(attribute, from);
            if (at < 0)
                return QString();
            from = at + attribute.size();
            // A hit must start the tag text or follow white space, otherwise it is the tail of a
            // longer attribute name.
            if (at > 0 && !Raw.at(at - 1).isSpace())
                continue;
            qsizetype k = from;
            while (k < Raw.size() && Raw.at(k).isSpace())
                ++k;
            if (k >= Raw.size() || Raw.at(k) != QLatin1Char('='))
                continue;
            ++k;
            while (k < Raw.size() && Raw.at(k).isSpace())
                ++k;
            if (k >= Raw.size())
                return QString();
            const QChar quote = Raw.at(k);
            if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
                continue;
            // The value ends at the same kind of quote that opened it, so the other kind may occur
            // inside. Without a closing quote the attribute counts as missing.
            const qsizetype end = Raw.indexOf(quote, k + 1);
            if (end < 0)
                return QString();
            return Raw.mid(k + 1, end - k - 1);
        }
    }
};

// Expects the text without its angle brackets. The name keeps its case, so the comparisons in
// OsisToVerseText are case-sensitive.
Tag ParseTag(const QString& raw)
{
    Tag tag;
    tag.Raw = raw;
    QString body = raw.trimmed();
    if (body.startsWith(QLatin1Char('/'))) {
        tag.End = true;
        body = body.mid(1).trimmed();
    }
    if (body.endsWith(QLatin1Char('/'))) {
        tag.SelfClosing = true;
        // The slash has to go before the name is cut, or "br/" would give the name "br/" and match
        // no element.
        body.chop(1);
    }
    qsizetype end = 0;
    while (end < body.size() && !body.at(end).isSpace())
        ++end;
    tag.Name = body.left(end);
    return tag;
}

} // namespace

// Takes the name without "&" and ";". An unknown name comes back as it was written, with both put
// back, so no source text is lost.
QString DecodeXmlEntity(const QString& name)
{
    // The hexadecimal form must be tested before the plain "#" form, which would match it too.
    // Both "#x2019" and "#8217" give the same apostrophe.
    if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X"))) {
        const uint code = name.mid(2).toUInt(nullptr, 16);
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    }
    if (name.startsWith(QLatin1Char('#'))) {
        const uint code = name.mid(1).toUInt();
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    }
    if (name == QLatin1String("amp"))
        return QStringLiteral("&");
    if (name == QLatin1String("lt"))
        return QStringLiteral("<");
    if (name == QLatin1String("gt"))
        return QStringLiteral(">");
    if (name == QLatin1String("quot"))
        return QStringLiteral("\"");
    if (name == QLatin1String("apos"))
        return QStringLiteral("'");
    if (name == QLatin1String("nbsp"))
        return QStringLiteral(" ");
    return QLatin1Char('&') + name + QLatin1Char(';');
}

namespace {

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// Collects output text, remembering where a dropped piece of markup stood so
// that the words on either side do not run together.
class Output {
public:
    // `inAdded`: inside an added span, where a bracket of the source only
    // repeats what the span says and is dropped.
    void Append(const QString& text, bool inAdded = false)
    {
        // Brackets from the source must not reach the collected text as brackets: the closing step
        // counts "[" and "]" to balance added spans. Text that should keep its brackets goes
        // through AppendMarkup instead.
        for (QChar c : text) {
            if (inAdded && (c == QLatin1Char('[') || c == QLatin1Char(']')))
                continue;
            if (c == QLatin1Char('[') || c == QLatin1Char('{'))
                c = QLatin1Char('(');
            else if (c == QLatin1Char(']') || c == QLatin1Char('}'))
                c = QLatin1Char(')');
            else if (c == QLatin1Char('\\'))
                c = QLatin1Char('/');
            AppendRaw(c);
        }
    }
    void AppendMarkup(const QString& markup)
    {
        for (QChar c : markup)
            AppendRaw(c);
    }
    void Gap() { m_gap = true; }
    void Space() { AppendRaw(QLatin1Char(' ')); }
    const QString& Text() const { return m_text; }

private:
    // A pending gap becomes a space only if word characters meet across it: "faith", a note,
    // "hope" gives "faith hope", while a comma after the note stays attached to "faith". White
    // space leaves the gap pending, but no second space follows because the last character is then
    // no longer a word character.
    void AppendRaw(QChar c)
    {
        if (m_gap && !c.isSpace()) {
            if (!m_text.isEmpty() && IsWordCharacter(m_text.back()) && IsWordCharacter(c))
                m_text += QLatin1Char(' ');
        }
        if (!c.isSpace())
            m_gap = false;
        m_text += c.isSpace() ? QChar(u' ') : c;
    }

    QString m_text;
    bool m_gap = false;
};

// Some modules set added words right against their neighbours
// ("y<added>la</added>declaró"). An added span gets a space on either side
// where it touches a word, except an enclitic pronoun that completes the verb
// before it ("enviándo[la] por", but "y [la] declaró").
QString SpaceAddedWords(const QString& text)
{
    static const QStringList enclitics = {"lo", "la", "le", "los", "las", "les", "me", "te", "se", "nos", "os"};
    // words after which a pronoun stands on its own ("y la declaró")
    static const QStringList standalone = {"y", "e", "é", "o", "ó", "u", "a", "á", "que", "de", "en", "no", "si"};
    QString result;
    result.reserve(text.size() + 8);
    // Neighbours are judged on the left by the result built so far and on the right by the source
    // text. A closing bracket gets its space before a word whether or not the span is an enclitic.
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c == QLatin1Char('[') && !result.isEmpty() && result.back().isLetterOrNumber()) {
            const qsizetype close = text.indexOf(QLatin1Char(']'), k);
            const QString added = close < 0 ? QString() : text.mid(k + 1, close - k - 1);
            qsizetype wordStart = result.size();
            while (wordStart > 0 && result.at(wordStart - 1).isLetter())
                --wordStart;
            const QString before = result.mid(wordStart).toLower();
            // For "enviándo[la]" the word before is "enviándo", so nothing is inserted. For
            // "y[la]" it is "y", which is in the standalone list, so the result is "y [la]".
            if (!enclitics.contains(added.toLower()) || standalone.contains(before))
                result += QLatin1Char(' ');
        }
        result += c;
        if (c == QLatin1Char(']') && k + 1 < text.size() && text.at(k + 1).isLetterOrNumber())
            result += QLatin1Char(' ');
    }
    return result;
}

} // namespace

// Reduces a lemma attribute to its Strong's numbers, separated by spaces and without leading
// zeros. Parts that do not fit are skipped, so the result may be empty.
QString StrongsTags(const QString& lemma)
{
    QStringList tags;
    for (const QString& part : lemma.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "strong:H0430" or, after a first "strong:" part, a bare "G5547"
        QString item = part;
        if (item.startsWith(QLatin1String("strong:")))
            item = item.mid(7);
        else if (item.contains(QLatin1Char(':')))
            continue; // lemma.TR:... and other kinds of lemma
        if (item.size() < 2 || (item.at(0) != QLatin1Char('H') && item.at(0) != QLatin1Char('G')))
            continue;
        qsizetype k = 1;
        while (k < item.size() && item.at(k) == QLatin1Char('0'))
            ++k;
        qsizetype end = k;
        while (end < item.size() && item.at(end).isDigit())
            ++end;
        // Nothing but zeros, or no digit at all, after the letter gives no tag.
        if (end == k)
            continue;
        // For "H0430", k is 2 and end is 5, which gives "H430". Whatever follows the digits is
        // left out.
        tags.append(item.at(0) + item.mid(k, end - k));
    }
    return tags.join(QLatin1Char(' '));
}

// Removes a backslash, lowercase letters and optional digits, plus a closing "*" or one following
// space: "\q1 Text" becomes "Text" and "\add*" disappears. A backslash not followed by a lowercase
// letter stays here and is turned into "/" by Output::Append.
QString RemoveStrayUsfmMarkers(const QString& text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    static const QRegularExpression marker(QStringLiteral("\\\\[a-z]+[0-9]*(\\*| ?)"));
    QString result = text;
    result.remove(marker);
    return result;
}

// With strongs set, the numbers of a word follow it: a <w> with lemma "strong:H0430" around "God"
// gives "God H430". Unclosed elements are tolerated, since the state is local to the call.
OsisVerse OsisToVerseText(const QString& rawOsis, bool strongs)
{
    const QString osis = RemoveStrayUsfmMarkers(rawOsis);
    int divineName = 0; // inside <divineName>: written in capitals
    Output text;
    Output title;
    int skipDepth = 0; // inside a dropped element (note, heading)
    QString skipName;
    int titleDepth = 0;            // inside a canonical title
    std::vector<QString> wordTags; // pending Strong's tags of open <w> elements
    std::vector<bool> changes;     // open <transChange> elements: added or not

    // Evaluated at each use, so text moves to the title and back as titleDepth changes.
    auto out = [&]() -> Output& { return titleDepth > 0 ? title : text; };
    // True if any open transChange is an added one, even when a nested one of another type is
    // innermost.
    auto inAdded = [&]() { return std::find(changes.begin(), changes.end(), true) != changes.end(); };
    bool preverse = false; // inside the part before the verse (headings)

    qsizetype i = 0;
    const qsizetype size = osis.size();
    // Each pass must move i forward: past a whole tag, past a whole entity, or by one character.
    while (i < size) {
        const QChar c = osis.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype close = osis.indexOf(QLatin1Char('>'), i + 1);
            if (close < 0)
                break; // a damaged tag: the rest is markup
            const Tag tag = ParseTag(osis.mid(i + 1, close - i - 1));
            i = close + 1;

            // While an element is being dropped, other tags are ignored completely, so they cannot
            // disturb the stacks or counters below. Counting nested elements of the same name
            // keeps an inner </note> from ending the outer note early.
            if (skipDepth > 0) {
                if (tag.Name == skipName && !tag.SelfClosing)
                    skipDepth += tag.End ? -1 : 1;
                continue;
            }
            if (tag.Name == QLatin1String("note")) {
                if (!tag.End && !tag.SelfClosing) {
                    skipDepth = 1;
                    skipName = tag.Name;
                }
                // The gap is set when the note opens and stays pending while its content is
                // skipped, so the closing tag needs no handling of its own.
                out().Gap();
                continue;
            }
            // The preverse part is bounded by separate tags carrying sID and eID, so a flag is
            // used instead of a depth. This test must come before the general "div" case further
            // down, which would only leave a gap.
            if (tag.Name == QLatin1String("div")
                && tag.Attribute(QLatin1String("subType")) == QLatin1String("x-preverse")) {
                if (!tag.Attribute(QLatin1String("sID")).isEmpty())
                    preverse = true;
                else if (!tag.Attribute(QLatin1String("eID")).isEmpty())
                    preverse = false;
                out().Gap();
                continue;
            }
            if (tag.Name == QLatin1String("title")) {
                // Before the verse, a canonical title (a psalm's) is kept apart
                // and other headings are dropped; a title within or after the
                // verse text (an epistle's subscription) is part of the text.
                if (tag.End) {
                    // The end tag of a dropped heading never gets here, because the skipping
                    // branch above consumes it. A depth of zero means the title was part of the
                    // verse text.
                    if (titleDepth > 0)
                        --titleDepth;
                    text.Gap();
                } else if (!tag.SelfClosing) {
                    if (preverse && tag.Attribute(QLatin1String("canonical")) == QLatin1String("true")) {
                        ++titleDepth;
                    } else if (preverse) {
                        skipDepth = 1;
                        skipName = tag.Name;
                    } else {
                        text.Gap();
                    }
                }
                continue;
            }
            if (tag.Name == QLatin1String("transChange")) {
                if (tag.SelfClosing)
                    continue;
                if (!tag.End) {
                    const bool added = tag.Attribute(QLatin1String("type")) == QLatin1String("added");
                    // The end tag carries no type, so it is remembered here. Other types are
                    // pushed as well, to keep each end tag paired with its own start.
                    changes.push_back(added);
                    if (added)
                        out().AppendMarkup(QStringLiteral("["));
                } else if (!changes.empty()) {
                    if (changes.back())
                        out().AppendMarkup(QStringLiteral("]"));
                    changes.pop_back();
                }
                continue;
            }
            if (tag.Name == QLatin1String("w")) {
                if (tag.SelfClosing)
                    continue;
                if (!tag.End) {
                    // Pushed even when empty or when strongs is off, so that the matching </w>
                    // pops its own entry.
                    wordTags.push_back(StrongsTags(tag.Attribute(QLatin1String("lemma"))));
                } else if (!wordTags.empty()) {
                    const QString tags = wordTags.back();
                    wordTags.pop_back();
                    if (strongs && !tags.isEmpty()) {
                        out().Space();
                        out().AppendMarkup(tags);
                    }
                }
                continue;
            }
            if (tag.Name == QLatin1String("divineName")) {
                if (!tag.SelfClosing)
                    divineName += tag.End ? (divineName > 0 ? -1 : 0) : 1;
                continue;
            }
            if (tag.Name == QLatin1String("q")) {
                const QString marker = tag.Attribute(QLatin1String("marker"));
                if (!marker.isEmpty())
                    out().Append(marker);
                continue;
            }
            if (tag.Name == QLatin1String("l") || tag.Name == QLatin1String("lg") || tag.Name == QLatin1String("lb")
                || tag.Name == QLatin1String("p") || tag.Name == QLatin1String("div")
                || tag.Name == QLatin1String("br")) {
                out().Gap();
                continue;
            }
            continue; // any other element: its text is kept, the tag dropped
        }
        // Must come before entity decoding, or entities inside a dropped element would reach the
        // text.
        if (skipDepth > 0) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype semicolon = osis.indexOf(QLatin1Char(';'), i + 1);
            // Limits the name to nine characters, so an "&" standing as ordinary text is not
            // joined to a distant semicolon. If no entity is found, the "&" is handled below as a
            // plain character.
            if (semicolon > i && semicolon - i <= 10) {
                const QString decoded = DecodeXmlEntity(osis.mid(i + 1, semicolon - i - 1));
                out().Append(divineName > 0 ? decoded.toUpper() : decoded, inAdded());
                i = semicolon + 1;
                continue;
            }
        }
        // the divine name in capitals, but for a possessive "’s" ("LORD’s")
        const bool possessive = c == QLatin1Char('s') && i > 0
                                && (osis.at(i - 1) == QChar(u'\u2019') || osis.at(i - 1) == QLatin1Char('\''));
        out().Append(divineName > 0 && !possessive ? QString(c).toUpper() : QString(c), inAdded());
        ++i;
    }

    // Applied separately to text and title, so brackets are balanced within each. White space is
    // collapsed first, so that one replacement is enough to pull a bracket against its word.
    auto finish = [](const QString& value) {
        QString result = value.simplified();
        result.replace(QStringLiteral("[ "), QStringLiteral("["));
        result.replace(QStringLiteral(" ]"), QStringLiteral("]"));
        // An added span without text leaves "[ ]", which the lines above shrink to "[]". Removing
        // it can leave two spaces side by side, which the second simplified() collapses.
        result.remove(QStringLiteral("[]"));
        // an added span left open by the source closes at the end of the verse
        const int unclosed =
            static_cast<int>(result.count(QLatin1Char('['))) - static_cast<int>(result.count(QLatin1Char(']')));
        // "he [said" has one opening and no closing bracket, so one is appended: "he [said]". With
        // surplus closing brackets the number is negative and the loop does not run.
        for (int k = 0; k < unclosed; ++k)
            result += QLatin1Char(']');
        return SpaceAddedWords(result.simplified());
    };

    OsisVerse verse;
    verse.Text = finish(text.Text());
    verse.Title = finish(title.Text());
    return verse;
}
