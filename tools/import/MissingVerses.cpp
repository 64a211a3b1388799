/*
 * Finds where a module keeps the words of a verse it leaves empty, by comparing Strong's tags with
 * those of a reference module. BookVerseLines takes in a book verse by verse through Append, then
 * WriteNotes asks ReferenceVerses for the tags of each empty verse and lets VerseHoldingTags
 * choose among the verses of nearby chapters. WriteNotes must run after the last Append of the
 * book, on the same list of lines, because it writes to line positions stored earlier.
 */
#include "MissingVerses.h"

#include "OsisText.h"
#include "bible/MissingVerse.h"

#include <QRegularExpression>

#include <swmodule.h>
#include <versekey.h>

namespace {

constexpr qsizetype FewestTags = 4;

// How a candidate meets the tags wanted.
struct Fit {
    qsizetype Shared = 0; // tags wanted that it carries
    qsizetype Union = 0;  // tags wanted and its own, together

    // More shared tags, and with as many fewer others (compared as the
    // fractions shared / union without rounding).
    bool operator>(const Fit& other) const
    {
        if (Shared != other.Shared)
            return Shared > other.Shared;
        // Equal Shared leaves the smaller Union ahead: 5 of 6 wanted tags with unions 6 and 9
        // compare as 5 * 9 > 5 * 6. Two fits that share nothing give 0 > 0, so neither wins.
        return Shared * other.Union > other.Shared * Union;
    }
    bool SameAs(const Fit& other) const { return Shared == other.Shared && Union == other.Union; }
};

} // namespace

QSet<QString> VerseStrongsTags(const QString& osis)
{
    static const QRegularExpression lemma(QStringLiteral("lemma=\"([^\"]*)\""));
    QSet<QString> tags;
    for (auto it = lemma.globalMatch(osis); it.hasNext();) {
        for (const QString& tag : StrongsTags(it.next().captured(1)).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            tags.insert(tag);
    }
    return tags;
}

std::optional<TaggedVerse> VerseHoldingTags(const QSet<QString>& wanted, const std::vector<TaggedVerse>& candidates)
{
    if (wanted.size() < FewestTags)
        return std::nullopt;
    const TaggedVerse* best = nullptr;
    Fit bestFit;
    Fit runnerUp;
    for (const TaggedVerse& candidate : candidates) {
        Fit fit;
        for (const QString& tag : candidate.Tags)
            fit.Shared += wanted.contains(tag) ? 1 : 0;
        // Shared tags stand in both sets and are subtracted once: 6 wanted, 8 carried and 5 shared
        // give 9.
        fit.Union = wanted.size() + candidate.Tags.size() - fit.Shared;
        if (best == nullptr || fit > bestFit) {
            // The dethroned best becomes the runner-up, so a tie for first place is still seen
            // after the loop.
            runnerUp = bestFit;
            bestFit = fit;
            best = &candidate;
        } else if (!(runnerUp > fit)) {
            runnerUp = fit;
        }
    }
    // Whole numbers keep the three-quarter limit exact: of 5 wanted tags, 4 pass (16 against 15)
    // and 3 fail (12).
    if (best == nullptr || bestFit.Shared * 4 < wanted.size() * 3 || bestFit.SameAs(runnerUp))
        return std::nullopt;
    return *best;
}

ReferenceVerses::ReferenceVerses(sword::SWModule* module) : m_module(module)
{
    if (m_module == nullptr)
        return;
    std::unique_ptr<sword::SWKey> key(m_module->createKey());
    // A module not keyed by verse counts as unavailable, the same as a null one.
    if (dynamic_cast<sword::VerseKey*>(key.get()) == nullptr) {
        m_module = nullptr;
        return;
    }
    m_key.reset(static_cast<sword::VerseKey*>(key.release()));
    m_key->setIntros(false);
    // Without this an out-of-range verse would roll over into a neighbouring one, and Tags would
    // return the tags of the wrong verse.
    m_key->setAutoNormalize(false);
}

ReferenceVerses::~ReferenceVerses() = default;

QSet<QString> ReferenceVerses::Tags(const char* osisBook, int chapter, int verse)
{
    if (m_module == nullptr)
        return {};
    m_key->setText(
        QStringLiteral("%1.%2.%3").arg(QLatin1String(osisBook)).arg(chapter).arg(verse).toUtf8().constData());
    // a verse the reference's versification lacks (its key is not normalised)
    if (m_key->popError() != 0 || m_key->getChapter() != chapter || m_key->getVerse() != verse
        || chapter > m_key->getChapterMax() || verse > m_key->getVerseMax()
        || QString::fromUtf8(m_key->getOSISBookName()).compare(QLatin1String(osisBook), Qt::CaseInsensitive) != 0)
        return {};
    m_module->setKey(*m_key);
    return VerseStrongsTags(QString::fromUtf8(m_module->getRawEntry()));
}

void BookVerseLines::Append(QStringList& lines, int chapter, int verse, const QString& body, const QString& osis)
{
    const bool missing = body.isEmpty();
    m_anyMissing = m_anyMissing || missing;
    // the verses are kept only where their tags can be asked for
    if (missing || m_reference.Available())
        m_read.push_back({lines.size(), chapter, verse, m_reference.Available() ? osis : QString(), missing});
    lines.append(missing ? QString() : QString::number(verse) + QLatin1Char(' ') + body);
}

void BookVerseLines::WriteNotes(QStringList& lines) const
{
    if (!m_anyMissing)
        return;
    for (const Read& read : m_read) {
        if (!read.Missing)
            continue;
        QString elsewhere;
        const QSet<QString> wanted = m_reference.Tags(m_book.Osis, read.Chapter, read.Verse);
        if (wanted.size() >= FewestTags) {
            std::vector<TaggedVerse> candidates;
            for (const Read& other : m_read) {
                // For an empty 1:17 this admits chapters 1 and 2, so words kept at 2:1 can be
                // found.
                if (!other.Missing && other.Chapter >= read.Chapter - 1 && other.Chapter <= read.Chapter + 1)
                    candidates.push_back({other.Chapter, other.Verse, VerseStrongsTags(other.Osis)});
            }
            if (const std::optional<TaggedVerse> found = VerseHoldingTags(wanted, candidates))
                elsewhere =
                    QStringLiteral("%1 %2:%3").arg(ReferenceBookName(m_book)).arg(found->Chapter).arg(found->Verse);
        }
        lines[read.Line] = MissingVerseLine(read.Verse, elsewhere);
    }
}
