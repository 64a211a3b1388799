#pragma once

#include <QByteArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// On x86-64 the key search also has an AVX2 form, chosen at run time.
#if defined(__x86_64__) && defined(__GNUC__)
#define QUORVANE_SEARCH_AVX2
#include <immintrin.h>
#endif

// The byte search of the scan and of the line test: an ASCII key found in
// bytes without regard to ASCII case.
namespace SearchBytes {

inline char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// How often a byte stands in English text, roughly (per mille): the key
// finder watches the key's two rarest bytes.
inline int ByteFrequency(char c)
{
    static constexpr int Letters[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                        67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};
    if (c >= 'a' && c <= 'z')
        return Letters[c - 'a'];
    if (c == ' ')
        return 180;
    if (c >= '0' && c <= '9')
        return 5;
    return 10;
}

// Finds an ASCII key (in lower case) in a buffer without regard to ASCII
// case. With SSE2 it tests 16 places at a time for the key's two rarest
// bytes and compares the whole key only where both fit.
class KeyFinder {
public:
    KeyFinder() = default; // no key: Find must not be called
    explicit KeyFinder(const QByteArray& key) : m_key(key)
    {
        for (qsizetype i = 1; i < key.size(); ++i) {
            if (ByteFrequency(key.at(i)) < ByteFrequency(key.at(m_rare)))
                m_rare = i;
        }
        m_other = m_rare == 0 && key.size() > 1 ? 1 : 0;
        for (qsizetype i = 0; i < key.size(); ++i) {
            if (i != m_rare && ByteFrequency(key.at(i)) < ByteFrequency(key.at(m_other)))
                m_other = i;
        }
    }
    qsizetype Size() const { return m_key.size(); }
    // The key's rarest byte and the next rarest, with their places in it.
    qsizetype RarePlace() const { return m_rare; }
    qsizetype OtherPlace() const { return m_other; }
    char Rare() const { return m_key.at(m_rare); }
    char Other() const { return m_key.at(m_other); }

    // The first position from `from` on where the key starts; `size` when none.
    qsizetype Find(const char* data, qsizetype size, qsizetype from) const
    {
#if defined(QUORVANE_SEARCH_AVX2)
        static const bool Avx2 = __builtin_cpu_supports("avx2");
        if (Avx2)
            from = FindAvx2(data, size, from);
#endif
        return FindFrom(data, size, from);
    }

    // True when the key starts at `text` (which has room for it).
    bool MatchesAt(const char* text) const
    {
        const char* key = m_key.constData();
        for (qsizetype j = 0; j < m_key.size(); ++j) {
            if (LowerAscii(text[j]) != key[j])
                return false;
        }
        return true;
    }

private:
#if defined(QUORVANE_SEARCH_AVX2)
    // 32 places at a time; stops at the first match, or where fewer than 32
    // places are left, for FindFrom to finish.
    __attribute__((target("avx2"))) qsizetype FindAvx2(const char* data, qsizetype size, qsizetype from) const
    {
        const qsizetype length = m_key.size();
        const char rare = m_key.at(m_rare);
        const char other = m_key.at(m_other);
        const __m256i rareByte = _mm256_set1_epi8(rare);
        const __m256i otherByte = _mm256_set1_epi8(other);
        const __m256i rareCase = _mm256_set1_epi8(IsAsciiLetter(rare) ? 0x20 : 0);
        const __m256i otherCase = _mm256_set1_epi8(IsAsciiLetter(other) ? 0x20 : 0);
        qsizetype i = from;
        for (; i + length - 1 + 32 <= size; i += 32) {
            const __m256i a =
                _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + m_rare)), rareCase);
            const __m256i b =
                _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + m_other)), otherCase);
            unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(
                _mm256_and_si256(_mm256_cmpeq_epi8(a, rareByte), _mm256_cmpeq_epi8(b, otherByte))));
            while (mask != 0) {
                const qsizetype at = i + __builtin_ctz(mask);
                if (MatchesAt(data + at))
                    return at;
                mask &= mask - 1;
            }
        }
        return i;
    }
#endif

    // The search from `from` on, 16 places at a time with SSE2.
    qsizetype FindFrom(const char* data, qsizetype size, qsizetype from) const
    {
        const qsizetype length = m_key.size();
        qsizetype i = from;
#if defined(__SSE2__)
        // A letter is compared with its case bit set, so that both cases meet it.
        const char rare = m_key.at(m_rare);
        const char other = m_key.at(m_other);
        const __m128i rareByte = _mm_set1_epi8(rare);
        const __m128i otherByte = _mm_set1_epi8(other);
        const __m128i rareCase = _mm_set1_epi8(IsAsciiLetter(rare) ? 0x20 : 0);
        const __m128i otherCase = _mm_set1_epi8(IsAsciiLetter(other) ? 0x20 : 0);
        for (; i + length - 1 + 16 <= size; i += 16) {
            const __m128i a =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + m_rare)), rareCase);
            const __m128i b =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + m_other)), otherCase);
            unsigned mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, rareByte), _mm_cmpeq_epi8(b, otherByte))));
            while (mask != 0) {
                const qsizetype at = i + __builtin_ctz(mask);
                if (MatchesAt(data + at))
                    return at;
                mask &= mask - 1;
            }
        }
#endif
        const char first = m_key.at(0);
        for (; i + length <= size; ++i) {
            if (LowerAscii(data[i]) == first && MatchesAt(data + i))
                return i;
        }
        return size;
    }

    QByteArray m_key;
    qsizetype m_rare = 0;  // the position of the key's rarest byte
    qsizetype m_other = 0; // and of the next rarest
};

} // namespace SearchBytes
