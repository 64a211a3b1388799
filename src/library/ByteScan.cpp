#include "library/ByteScan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__x86_64__) && defined(__GNUC__)
#define QUORVANE_BYTESCAN_X86
#include <immintrin.h>
#endif

namespace {

constexpr char AnyByte = '\xFF';

bool IsHigh(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x80;
}

// The pattern's test at one place, the last place included.
bool MatchesAt(const char* data, qsizetype size, qsizetype p, const BytePair& pair)
{
    if (pair.HighFirst && IsHigh(data[p]))
        return true;
    if (static_cast<char>(data[p] | pair.FirstCase) != pair.First)
        return false;
    if (p + 1 >= size)
        return pair.SecondCase == AnyByte;
    return static_cast<char>(data[p + 1] | pair.SecondCase) == pair.Second || (pair.HighSecond && IsHigh(data[p + 1]));
}

// Every find loop takes the places where the pattern matches to `confirm`,
// which gives the place to report, or -1 to go on.
struct AnyPlace {
    qsizetype operator()(qsizetype at) const { return at; }
};

template <typename Confirm>
qsizetype FindPlain(const char* data, qsizetype size, qsizetype p, const BytePair& pair, const Confirm& confirm)
{
    if (pair.FirstCase == 0 && !pair.HighFirst) {
        // one first byte (a line feed): the C library's search finds it
        while (p < size) {
            const auto* first =
                static_cast<const char*>(std::memchr(data + p, pair.First, static_cast<size_t>(size - p)));
            if (first == nullptr)
                break;
            p = first - data;
            if (MatchesAt(data, size, p, pair)) {
                if (const qsizetype place = confirm(p); place >= 0)
                    return place;
            }
            ++p;
        }
        return size;
    }
    for (; p < size; ++p) {
        if (MatchesAt(data, size, p, pair)) {
            if (const qsizetype place = confirm(p); place >= 0)
                return place;
        }
    }
    return size;
}

// Takes the places of `mask` (bit i: place p + i) to `confirm`: true with
// `p` at the place it gives.
template <typename Confirm>
bool ConfirmPlaces(std::uint64_t mask, qsizetype& p, const Confirm& confirm)
{
    for (; mask != 0; mask &= mask - 1) {
        if (const qsizetype place = confirm(p + std::countr_zero(mask)); place >= 0) {
            p = place;
            return true;
        }
    }
    return false;
}

qsizetype SkipPlain(const char* data, qsizetype size, qsizetype p, qsizetype& count)
{
    for (; count > 0; --count) {
        const auto* feed = static_cast<const char*>(std::memchr(data + p, '\n', static_cast<size_t>(size - p)));
        if (feed == nullptr)
            return size;
        p = feed - data + 1;
    }
    return p;
}

// The place of the count-th set bit of `mask` (count >= 1, at most its bits).
int NthBit(std::uint64_t mask, qsizetype count)
{
    for (; count > 1; --count)
        mask &= mask - 1;
    return std::countr_zero(mask);
}

#if defined(QUORVANE_BYTESCAN_X86)
// Each block loop compares the bytes at p and at p + 1 for a block of places
// and leaves `p` at the match, returning true, or where less than a block
// and one byte are left, returning false.

char HighBit(bool on)
{
    return on ? '\x80' : '\0';
}

template <typename Confirm>
__attribute__((target("avx2"))) bool FindAvx2(const char* data, qsizetype size, qsizetype& p, const BytePair& pair,
                                              const Confirm& confirm)
{
    const __m256i first = _mm256_set1_epi8(pair.First);
    const __m256i firstCase = _mm256_set1_epi8(pair.FirstCase);
    const __m256i second = _mm256_set1_epi8(pair.Second);
    const __m256i secondCase = _mm256_set1_epi8(pair.SecondCase);
    const __m256i highFirst = _mm256_set1_epi8(HighBit(pair.HighFirst));
    const __m256i highSecond = _mm256_set1_epi8(HighBit(pair.HighSecond));
    for (; p + 33 <= size; p += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p + 1));
        const __m256i pairs =
            _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, firstCase), first),
                             _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(b, secondCase), second),
                                             _mm256_and_si256(b, highSecond)));
        const auto mask =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(pairs, _mm256_and_si256(a, highFirst))));
        if (mask != 0 && ConfirmPlaces(mask, p, confirm))
            return true;
    }
    return false;
}

// The places of one block of 64 (the vectors are the pattern's bytes). The
// tests of bytes from 0x80 up that the pattern does not ask for are left out
// (HighFirst, HighSecond), and the case bit of a first byte that has none.
template <bool HighFirst, bool HighSecond, bool FirstCase>
__attribute__((target("avx512bw"), always_inline)) inline std::uint64_t
PlacesAvx512(const char* at, const __m512i& first, const __m512i& firstCase, const __m512i& second,
             const __m512i& secondCase)
{
    const __m512i a = _mm512_loadu_si512(at);
    const __m512i b = _mm512_loadu_si512(at + 1);
    const __mmask64 firsts = _mm512_cmpeq_epi8_mask(FirstCase ? _mm512_or_si512(a, firstCase) : a, first);
    __mmask64 seconds = _mm512_cmpeq_epi8_mask(_mm512_or_si512(b, secondCase), second);
    if constexpr (HighSecond)
        seconds |= _mm512_movepi8_mask(b);
    __mmask64 places = firsts & seconds;
    if constexpr (HighFirst)
        places |= _mm512_movepi8_mask(a);
    return static_cast<std::uint64_t>(places);
}

template <bool HighFirst, bool HighSecond, bool FirstCase, typename Confirm>
__attribute__((target("avx512bw"))) bool FindAvx512(const char* data, qsizetype size, qsizetype& p,
                                                    const BytePair& pair, const Confirm& confirm)
{
    const __m512i first = _mm512_set1_epi8(pair.First);
    const __m512i firstCase = _mm512_set1_epi8(pair.FirstCase);
    const __m512i second = _mm512_set1_epi8(pair.Second);
    const __m512i secondCase = _mm512_set1_epi8(pair.SecondCase);
    // two blocks a turn: one branch for both
    for (; p + 129 <= size; p += 128) {
        const std::uint64_t low =
            PlacesAvx512<HighFirst, HighSecond, FirstCase>(data + p, first, firstCase, second, secondCase);
        const std::uint64_t high =
            PlacesAvx512<HighFirst, HighSecond, FirstCase>(data + p + 64, first, firstCase, second, secondCase);
        if ((low | high) != 0) {
            if (low != 0 && ConfirmPlaces(low, p, confirm))
                return true;
            qsizetype next = p + 64;
            if (high != 0 && ConfirmPlaces(high, next, confirm)) {
                p = next;
                return true;
            }
        }
    }
    for (; p + 65 <= size; p += 64) {
        if (const std::uint64_t mask =
                PlacesAvx512<HighFirst, HighSecond, FirstCase>(data + p, first, firstCase, second, secondCase);
            mask != 0 && ConfirmPlaces(mask, p, confirm))
            return true;
    }
    return false;
}

// FindAvx512 for the pattern's kind: a line start (no case bit on the line
// feed, a second byte from 0x80 up), a word (a first byte from 0x80 up) or
// any other.
template <typename Confirm>
bool FindAvx512(const char* data, qsizetype size, qsizetype& p, const BytePair& pair, const Confirm& confirm)
{
    if (pair.HighFirst && !pair.HighSecond)
        return FindAvx512<true, false, true>(data, size, p, pair, confirm);
    if (!pair.HighFirst && pair.HighSecond && pair.FirstCase == 0)
        return FindAvx512<false, true, false>(data, size, p, pair, confirm);
    return pair.HighFirst ? FindAvx512<true, true, true>(data, size, p, pair, confirm)
                          : FindAvx512<false, false, true>(data, size, p, pair, confirm);
}

// The line feeds of a block at `p` (bit i: byte p + i): true with `p` after
// the count-th when the block holds it, else false with `count` less the
// block's.
inline bool PassFeeds(std::uint64_t mask, qsizetype& p, qsizetype& count)
{
    const int feeds = std::popcount(mask);
    if (feeds >= count) {
        p += NthBit(mask, count) + 1;
        count = 0;
        return true;
    }
    count -= feeds;
    return false;
}

// The line feeds of whole blocks: true with `p` after the count-th, false
// with `p` where less than a block is left (and `count` less those passed).
__attribute__((target("avx2"))) bool SkipAvx2(const char* data, qsizetype size, qsizetype& p, qsizetype& count)
{
    const __m256i feed = _mm256_set1_epi8('\n');
    for (; p + 32 <= size; p += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + p));
        const auto mask =
            static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, feed))));
        if (PassFeeds(mask, p, count))
            return true;
    }
    return false;
}

__attribute__((target("avx512bw"))) bool SkipAvx512(const char* data, qsizetype size, qsizetype& p, qsizetype& count)
{
    const __m512i feed = _mm512_set1_epi8('\n');
    for (; p + 64 <= size; p += 64) {
        const auto mask = static_cast<std::uint64_t>(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(data + p), feed));
        if (PassFeeds(mask, p, count))
            return true;
    }
    return false;
}
#else
// Elsewhere there are no block loops (HasScanLevel tells so): these are
// never called.
template <typename Confirm>
bool FindAvx512(const char*, qsizetype, qsizetype&, const BytePair&, const Confirm&)
{
    return false;
}
template <typename Confirm>
bool FindAvx2(const char*, qsizetype, qsizetype&, const BytePair&, const Confirm&)
{
    return false;
}
bool SkipAvx512(const char*, qsizetype, qsizetype&, qsizetype&)
{
    return false;
}
bool SkipAvx2(const char*, qsizetype, qsizetype&, qsizetype&)
{
    return false;
}
#endif

char FoldedCase(char upper)
{
    return upper >= 'A' && upper <= 'Z' ? '\x20' : '\0';
}

char Folded(char upper)
{
    return static_cast<char>(upper | FoldedCase(upper));
}

} // namespace

bool HasScanLevel(ScanLevel level)
{
#if defined(QUORVANE_BYTESCAN_X86)
    if (level == ScanLevel::Avx2)
        return __builtin_cpu_supports("avx2");
    if (level == ScanLevel::Avx512)
        return __builtin_cpu_supports("avx512bw");
#endif
    return level == ScanLevel::Plain;
}

ScanLevel BestScanLevel()
{
    static const ScanLevel best = [] {
        for (const ScanLevel level : {ScanLevel::Avx512, ScanLevel::Avx2}) {
            if (HasScanLevel(level))
                return level;
        }
        return ScanLevel::Plain;
    }();
    return best;
}

BytePair LineStartPair(char16_t upper)
{
    BytePair pair;
    pair.First = '\n';
    pair.HighSecond = true;
    if (upper < 0x80) {
        const auto c = static_cast<char>(upper);
        pair.Second = Folded(c);
        pair.SecondCase = FoldedCase(c);
    } else {
        pair.Second = '\x80'; // no ASCII byte: only the bytes from 0x80 up
    }
    return pair;
}

BytePair WordPair(const char* upperWord, qsizetype size)
{
    BytePair pair;
    pair.First = Folded(upperWord[0]);
    pair.FirstCase = FoldedCase(upperWord[0]);
    if (size > 1) {
        pair.Second = Folded(upperWord[1]);
        pair.SecondCase = FoldedCase(upperWord[1]);
    } else {
        pair.Second = AnyByte;
        pair.SecondCase = AnyByte;
    }
    pair.HighFirst = true;
    return pair;
}

qsizetype RarePairPlace(const char* upperWord, qsizetype size)
{
    // the letters from the most to the least common
    static constexpr std::string_view ByFrequency = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
    const auto rarity = [](char c) {
        const size_t at = ByFrequency.find(c);
        return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    };
    qsizetype best = 0;
    int bestRarity = -1;
    for (qsizetype i = 0; i + 1 < size; ++i) {
        const int pairRarity = rarity(upperWord[i]) + rarity(upperWord[i + 1]);
        if (pairRarity > bestRarity) {
            best = i;
            bestRarity = pairRarity;
        }
    }
    return best;
}

namespace {

// The block loop of `level` from `p` on (avx512 or avx2: true with `p` at
// what it found), then `plain` from where it left off.
template <typename Avx512, typename Avx2, typename Plain>
qsizetype ByLevel(ScanLevel level, qsizetype p, const Avx512& avx512, const Avx2& avx2, const Plain& plain)
{
    if ((level == ScanLevel::Avx512 && avx512(p)) || (level == ScanLevel::Avx2 && avx2(p)))
        return p;
    return plain(p);
}

template <typename Confirm>
qsizetype FindConfirmed(const char* data, qsizetype size, qsizetype from, const BytePair& pair, ScanLevel level,
                        const Confirm& confirm)
{
    return ByLevel(
        level, from, [&](qsizetype& p) { return FindAvx512(data, size, p, pair, confirm); },
        [&](qsizetype& p) { return FindAvx2(data, size, p, pair, confirm); },
        [&](qsizetype p) { return FindPlain(data, size, p, pair, confirm); });
}

} // namespace

qsizetype FindBytePair(const char* data, qsizetype size, qsizetype from, const BytePair& pair, ScanLevel level)
{
    return FindConfirmed(data, size, from, pair, level, AnyPlace());
}

qsizetype FindWordOrHigh(const char* data, qsizetype size, qsizetype from, QByteArrayView upperWord, ScanLevel level)
{
    const qsizetype length = upperWord.size();
    const qsizetype rare = RarePairPlace(upperWord.data(), length);
    const BytePair pair = WordPair(upperWord.data() + rare, length - rare);
    const auto confirm = [&](qsizetype at) -> qsizetype {
        if (IsHigh(data[at]))
            return at;
        const qsizetype start = at - rare;
        if (start < from || start + length > size)
            return -1;
        for (qsizetype i = 0; i < length; ++i) {
            const char c = data[start + i];
            if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperWord[i])
                return -1;
        }
        return start;
    };
    return FindConfirmed(data, size, from, pair, level, confirm);
}

qsizetype FindWordOrHigh(const char* data, qsizetype size, qsizetype from, QByteArrayView upperWord)
{
    return FindWordOrHigh(data, size, from, upperWord, BestScanLevel());
}

qsizetype FindBytePair(const char* data, qsizetype size, qsizetype from, const BytePair& pair)
{
    return FindBytePair(data, size, from, pair, BestScanLevel());
}

qsizetype SkipLineFeeds(const char* data, qsizetype size, qsizetype from, qsizetype& count, ScanLevel level)
{
    if (count <= 0)
        return from;
    return ByLevel(
        level, from, [&](qsizetype& p) { return SkipAvx512(data, size, p, count); },
        [&](qsizetype& p) { return SkipAvx2(data, size, p, count); },
        [&](qsizetype p) { return SkipPlain(data, size, p, count); });
}

qsizetype SkipLineFeeds(const char* data, qsizetype size, qsizetype from, qsizetype& count)
{
    return SkipLineFeeds(data, size, from, count, BestScanLevel());
}
