/*
 * Collects the verse lines through one loop shared by files and in-memory bytes, and turns
 * generator output into a uniform number, then into a 1-based entry number.
 */
#include "library/VerseList.h"

#include "bible/TextFile.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace {

VerseList ReadLines(TextLineReader& reader, const QString& path)
{
    VerseList list;
    QString line;
    while (reader.ReadLine(line))
        list.Verses.append(line);
    // The reader is asked for a problem only after the loop, so lines gathered before a failure
    // are dropped here.
    if (std::optional<FileProblem> problem = ProblemOf(reader, path)) {
        list = VerseList();
        list.Problem = std::move(problem);
    }
    return list;
}

} // namespace

VerseList VerseList::Read(const QString& path)
{
    TextLineReader reader;
    reader.Open(path);
    return ReadLines(reader, path);
}

VerseList VerseList::FromBytes(const QByteArray& bytes)
{
    TextLineReader reader;
    reader.OpenBytes(bytes);
    return ReadLines(reader, QString());
}

int VerseIndexForDraw(double r, int count)
{
    if (count <= 1 || !(r > 0.0))
        return 1; // an empty list, or r at 0, below it, or not a number
    // With 31 entries, r = 0.5 gives 15.5, floored to 15, so entry 16.
    const double whole = std::floor(r * count);
    if (whole >= count)
        return count; // r rounded up to 1 (or past it)
    return static_cast<int>(whole) + 1;
}

VerseDraw VerseDraw::FromClock()
{
    return VerseDraw(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double VerseDraw::Uniform()
{
    // The top 53 of 64 bits fit a double exactly; the largest result is 1 - 2^-53.
    return static_cast<double>(m_generator() >> 11) * 0x1.0p-53;
}
