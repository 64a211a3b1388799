/*
 * Reads the verse list line by line and turns random draws into positions in such a list. Read and
 * FromBytes share ReadLines once the reader is open; VerseDraw supplies the number that
 * VerseIndexForDraw maps to an entry.
 */
#include "library/VerseList.h"

#include "bible/TextFile.h"

#include <chrono>
#include <cmath>

namespace {

VerseList ReadLines(TextLineReader& reader)
{
    VerseList list;
    list.State = StudyListState::Read;
    QString line;
    while (reader.ReadLine(line))
        list.Verses.append(line);
    // ReadLine stops on an error as well as at the end, and Failed tells the two apart.
    if (reader.Failed()) {
        list = VerseList();
        list.State = StudyListState::Unreadable;
        list.Error = reader.ErrorString();
    }
    return list;
}

} // namespace

VerseList VerseList::Read(const QString& path)
{
    TextLineReader reader;
    if (!reader.Open(path)) {
        VerseList list;
        list.State = reader.Missing() ? StudyListState::Missing : StudyListState::Unreadable;
        list.Error = reader.ErrorString();
        return list;
    }
    return ReadLines(reader);
}

VerseList VerseList::FromBytes(const QByteArray& bytes)
{
    TextLineReader reader;
    reader.OpenBytes(bytes);
    return ReadLines(reader);
}

int VerseIndexForDraw(double r, int count)
{
    if (count <= 1 || !(r > 0.0))
        return 1; // an empty list, or r at 0, below it, or not a number
    // With r = 0.5 and count = 4 the product is 2, so the result is 3.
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
    // Dropping 11 of the 64 bits leaves 53, which a double holds exactly; the largest result is 1
    // - 2^-53.
    return static_cast<double>(m_generator() >> 11) * 0x1.0p-53;
}
