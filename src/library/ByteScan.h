#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Scans over the bytes of the study files (the keyed lists, topics.dat, the
// lexicon's data files) that look at a block of bytes at a time: 64 with
// AVX-512, 32 with AVX2, else by the C library's byte search or one byte at
// a time. Every level gives the same results; the fastest the processor has
// is used unless a level is named (the tests compare them).

enum class ScanLevel { Plain, Avx2, Avx512 };

// The fastest level the processor has.
ScanLevel BestScanLevel();
// True when the processor can run `level`.
bool HasScanLevel(ScanLevel level);

// A pattern of two bytes in a row, each compared with the case bit (0x20)
// or'ed in where its Case says so, and bytes from 0x80 up taken too where
// asked. A place p matches when
//   (First matches at p and (Second matches at p + 1 or, with
//    HighSecond, byte p + 1 is from 0x80 up))
//   or (HighFirst and byte p is from 0x80 up).
// A Second with Case 0xFF matches every byte, and also the end of the bytes
// (a one-byte pattern).
struct BytePair {
    char First = 0;
    char FirstCase = 0;
    char Second = 0;
    char SecondCase = 0;
    bool HighFirst = false;
    bool HighSecond = false;
};

// The pattern of a line start that can begin a key (see KeyedList): a line
// feed followed by `upper` in either case (a letter) or as it is (any other
// ASCII byte), or by any byte from 0x80 up. `upper` from 0x80 up: only the
// latter.
BytePair LineStartPair(char16_t upper);
// The pattern of a place where an ASCII word (upper-cased, not empty) may
// begin in either case, or of any byte from 0x80 up.
BytePair WordPair(const char* upperWord, qsizetype size);

// Where in an ASCII word (upper-cased, two bytes or more) the pair of bytes
// least likely to occur in English text begins, going by how often its
// letters do (anything else counts as common); 0 for a shorter word.
qsizetype RarePairPlace(const char* upperWord, qsizetype size);

// The first place p from `from` on (p < size) where `pair` matches; `size`
// when there is none.
qsizetype FindBytePair(const char* data, qsizetype size, qsizetype from, const BytePair& pair);
qsizetype FindBytePair(const char* data, qsizetype size, qsizetype from, const BytePair& pair, ScanLevel level);

// Passes over `count` line feeds from `from` on: the place after the
// count-th one, with `count` set to 0; or `size` with `count` less the line
// feeds there were.
qsizetype SkipLineFeeds(const char* data, qsizetype size, qsizetype from, qsizetype& count);
qsizetype SkipLineFeeds(const char* data, qsizetype size, qsizetype from, qsizetype& count, ScanLevel level);

// The first place p from `from` on where the ASCII word `upperWord` (capitals,
// not empty) begins, compared without regard to case, or where a byte from
// 0x80 up is; `size` when there is neither. The word is looked for by its
// rarest pair of bytes (RarePairPlace).
qsizetype FindWordOrHigh(const char* data, qsizetype size, qsizetype from, QByteArrayView upperWord);
qsizetype FindWordOrHigh(const char* data, qsizetype size, qsizetype from, QByteArrayView upperWord, ScanLevel level);
