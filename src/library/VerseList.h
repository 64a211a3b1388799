#pragma once

#include "bible/FileProblem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <random>

// The list of the verse of the day, verses.dat: one standard reference a
// line ("John 3:16"), no title line, no fields. Every line, an empty one
// too, is one entry, in file order. Read in one pass; a read that fails
// lists nothing (never a part of the file).
class VerseList {
public:
    static VerseList Read(const QString& path);
    static VerseList FromBytes(const QByteArray& bytes);

    std::optional<FileProblem> Problem; // nothing when the file was read
    QStringList Verses;
};

// The 1-based index that a draw r from [0, 1) picks among `count` entries:
// the whole part of r * count, plus 1. Always between 1 and count (1 for an
// empty list), also for an r at or beyond the ends of the interval.
int VerseIndexForDraw(double r, int count);

// The random draws of the verse of the day: uniform numbers in [0, 1) from a
// seeded generator (the same seed gives the same draws).
class VerseDraw {
public:
    explicit VerseDraw(std::uint64_t seed) : m_generator(seed) {}
    // A generator seeded from the clock.
    static VerseDraw FromClock();

    void Seed(std::uint64_t seed) { m_generator.seed(seed); }
    // The next number, uniform in [0, 1) (53 random bits; never 1).
    double Uniform();
    // The next index among `count` entries (VerseIndexForDraw).
    int Index(int count) { return VerseIndexForDraw(Uniform(), count); }

private:
    std::mt19937_64 m_generator;
};
