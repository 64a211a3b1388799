// The block scans under the study lookups: every level the processor has
// finds exactly the places a byte-by-byte reading of the pattern finds, at
// every offset of the blocks, and passes over line feeds as counting them
// one by one does.
#include "library/ByteScan.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <string>

namespace {

// Levels the processor lacks are passed over at run time by the HasScanLevel check in each loop,
// so the same table serves on every machine.
const ScanLevel Levels[] = {ScanLevel::Plain, ScanLevel::Avx2, ScanLevel::Avx512};

std::string NameOf(ScanLevel level)
{
    switch (level) {
    case ScanLevel::Plain: return "plain";
    case ScanLevel::Avx2: return "AVX2";
    case ScanLevel::Avx512: return "AVX-512";
    }
    return "?";
}

// The cast matters where char is signed: 0xC3 would otherwise be negative there and never reach
// 0x80.
bool High(char c)
{
    return static_cast<unsigned char>(c) >= 0x80;
}

// The pattern's rule read straight from its description, one place at a time.
bool Holds(const QByteArray& bytes, qsizetype p, const BytePair& pair)
{
    // The case bit is OR-ed into the byte alone, so the wanted byte must already carry it: with
    // 0x20, 'L' (0x4C) and 'l' (0x6C) both become 0x6C. A case bit of 0xFF turns every byte into
    // 0xFF, which makes a wanted 0xFF match anything.
    const auto same = [](char byte, char wanted, char caseBit) { return static_cast<char>(byte | caseBit) == wanted; };
    // A high first byte is a match by itself; what follows it, or whether anything does, is not
    // asked.
    if (pair.HighFirst && High(bytes[p]))
        return true;
    if (!same(bytes[p], pair.First, pair.FirstCase))
        return false;
    // The last byte has no successor to read. It counts only for a pattern whose second byte may
    // be anything, such as a word of one letter.
    if (p + 1 == bytes.size())
        return pair.SecondCase == '\xFF';
    return same(bytes[p + 1], pair.Second, pair.SecondCase) || (pair.HighSecond && High(bytes[p + 1]));
}

QList<qsizetype> Expected(const QByteArray& bytes, const BytePair& pair)
{
    QList<qsizetype> places;
    for (qsizetype p = 0; p < bytes.size(); ++p) {
        if (Holds(bytes, p, pair))
            places.append(p);
    }
    return places;
}

// Each search resumes one byte after the last match, so overlapping matches are all collected. A
// result equal to the size means nothing more was found; a match on the last byte makes the next
// search start at the size itself.
QList<qsizetype> Found(const QByteArray& bytes, const BytePair& pair, ScanLevel level)
{
    QList<qsizetype> places;
    for (qsizetype p = FindBytePair(bytes.constData(), bytes.size(), 0, pair, level); p < bytes.size();
         p = FindBytePair(bytes.constData(), bytes.size(), p + 1, pair, level))
        places.append(p);
    return places;
}

// Bytes of every kind the patterns tell apart, spread so that matches fall
// on every offset of a block of 64, at the very start and at the very end.
QList<QByteArray> Inputs()
{
    QList<QByteArray> inputs = {"", "\n", "Z", "\nZ", "\nz", "\n\xc3\xa9", "lo", "LoVe", "\xe9"};
    const QByteArray alphabet("\nZzLlOoVvEe1|\r \xc3\xa9\x80\xff");
    // Sizes lie on and just beside multiples of 16, 32 and 64, where a block scan passes from
    // whole blocks to the remaining bytes.
    for (const int size : {15, 16, 17, 31, 32, 33, 63, 64, 65, 66, 127, 128, 129, 130, 200, 517}) {
        QByteArray bytes(size, 'x');
        // Seeded from the size alone, with unsigned arithmetic that wraps by definition, so every
        // run tests the same bytes.
        unsigned state = static_cast<unsigned>(size) * 2654435761U;
        for (qsizetype i = 0; i < size; ++i) {
            state = state * 1103515245U + 12345U;
            // About one byte in three is replaced and the rest stay 'x'. The low bits of such a
            // generator repeat quickly, so the higher ones are used.
            if ((state >> 16) % 3 == 0)
                bytes[i] = alphabet.at(static_cast<qsizetype>((state >> 8) % static_cast<unsigned>(alphabet.size())));
        }
        inputs.append(bytes);
        // The added ends put a match at place 0 and another on the last two bytes, and shift the
        // middle by two.
        inputs.append("\nZ" + bytes + "\nz");
        inputs.append("lo" + bytes + "LO");
    }
    return inputs;
}

TEST(ByteScan, EveryLevelFindsThePlacesOfThePattern)
{
    const struct {
        const char* Name;
        BytePair Pair;
    } patterns[] = {
        {"a line that can begin with Z", LineStartPair(u'Z')},
        {"a line that can begin with 1", LineStartPair(u'1')},
        {"a line that can begin with \u00C9", LineStartPair(u'\u00C9')},
        {"the word LOVE by its pair OV", WordPair("OVE", 3)},
        {"the word LOVE by its pair LO", WordPair("LOVE", 4)},
        {"a word of one letter", WordPair("E", 1)},
        {"a word of one sign", WordPair("|", 1)},
        {"bytes from 0x80 up in both places", BytePair{'l', '\x20', 'o', '\x20', true, true}},
        {"no bytes from 0x80 up", BytePair{'\n', '\0', 'z', '\x20', false, false}},
    };
    const QList<QByteArray> inputs = Inputs();
    for (const auto& pattern : patterns) {
        SCOPED_TRACE(pattern.Name);
        for (const QByteArray& bytes : inputs) {
            const QList<qsizetype> expected = Expected(bytes, pattern.Pair);
            for (const ScanLevel level : Levels) {
                if (!HasScanLevel(level))
                    continue;
                EXPECT_EQ(Found(bytes, pattern.Pair, level), expected)
                    << NameOf(level) << " over " << bytes.toHex().toStdString();
            }
        }
    }
    // a case bit is set only on letters: "[" is not "{" in another case
    const QByteArray brackets("\n{\n[");
    // '[' is 0x5B and '{' is 0x7B, apart by just the 0x20 that separates letter cases. With that
    // bit set, place 0 would match as well as place 2.
    EXPECT_EQ(Found(brackets, LineStartPair(u'['), BestScanLevel()), QList<qsizetype>{2});
}

TEST(ByteScan, EveryLevelFindsAWordInEitherCaseOrAByteBeyondAscii)
{
    QList<QByteArray> inputs = Inputs();
    for (QByteArray bytes : Inputs()) {
        // The step of 37 is odd, so whole and cut words alternate (3 cut, 40 whole, 77 cut) and
        // fall on changing block offsets. Each replacement has four bytes, so the size stays.
        for (qsizetype i = 3; i + 4 < bytes.size(); i += 37)
            bytes.replace(i, 4, i % 2 == 0 ? "lOvE" : "LOVl"); // whole and cut words
        inputs.append(bytes);
    }
    for (const char* word : {"LOVE", "OVE", "E", "LOVEL", "|Z", "\nZ"}) {
        SCOPED_TRACE(word);
        const QByteArray upper(word);
        for (const QByteArray& bytes : inputs) {
            QList<qsizetype> expected; // the places found after one another
            for (qsizetype p = 0; p < bytes.size(); ++p) {
                // Near the end mid() returns fewer bytes, so a word cut off by the end of the
                // input is no match.
                const QByteArray here = bytes.mid(p, upper.size());
                if (High(bytes[p]) || (here.size() == upper.size() && here.toUpper() == upper))
                    expected.append(p);
            }
            for (const ScanLevel level : Levels) {
                if (!HasScanLevel(level))
                    continue;
                QList<qsizetype> found;
                for (qsizetype p = FindWordOrHigh(bytes.constData(), bytes.size(), 0, upper, level); p < bytes.size();
                     p = FindWordOrHigh(bytes.constData(), bytes.size(), p + 1, upper, level))
                    found.append(p);
                EXPECT_EQ(found, expected) << NameOf(level) << " over " << bytes.toHex().toStdString();
            }
        }
    }
}

TEST(ByteScan, EveryLevelPassesOverLineFeedsAsCountingThem)
{
    for (const QByteArray& bytes : Inputs()) {
        QList<qsizetype> afterFeeds; // the place after each line feed
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n')
                afterFeeds.append(i + 1);
        }
        for (const ScanLevel level : Levels) {
            if (!HasScanLevel(level))
                continue;
            SCOPED_TRACE(NameOf(level) + " over " + bytes.toHex().toStdString());
            // Runs from no line feed to one more than there are. For "\nZ", asking for 0, 1 and 2
            // gives places 0, 1 and 2, with 0, 0 and 1 left in count.
            for (qsizetype wanted = 0; wanted <= afterFeeds.size() + 1; ++wanted) {
                // The call lowers count to the feeds still owed, so each round needs its own copy.
                // When the input ends in a feed, that remainder alone tells reaching the last feed
                // from running out.
                qsizetype count = wanted;
                const qsizetype at = SkipLineFeeds(bytes.constData(), bytes.size(), 0, count, level);
                if (wanted == 0) {
                    EXPECT_EQ(at, 0);
                    EXPECT_EQ(count, 0);
                } else if (wanted <= afterFeeds.size()) {
                    EXPECT_EQ(at, afterFeeds.at(wanted - 1)) << wanted;
                    EXPECT_EQ(count, 0);
                } else {
                    EXPECT_EQ(at, bytes.size());
                    EXPECT_EQ(count, wanted - afterFeeds.size());
                }
            }
        }
    }
}

TEST(ByteScan, TheRarePairOfAWord)
{
    const struct {
        const char* Word;
        // Index of the pair's first letter: 1 in LOVE means OV. Words too short to hold a pair
        // give 0.
        qsizetype Place;
    } cases[] = {{"LOVE", 1}, {"FAITH", 0}, {"JESUS", 0}, {"AZ", 0}, {"EAT", 1}, {"A-Z", 1}, {"Q", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RarePairPlace(c.Word, static_cast<qsizetype>(std::char_traits<char>::length(c.Word))), c.Place)
            << c.Word;
}

} // namespace
