// The line reader over bytes in memory: the raw lines joined back give the
// input, but for the line ends (CR LF or LF) and a leading byte order mark;
// each decoded line is the decoding of its raw bytes; no read ever fails.
// A short input is also read after one huge line of 64 KiB made of it.

#include "FuzzCheck.h"

#include "bible/TextFile.h"

namespace {

void CheckLines(const QByteArray& bytes)
{
    TextLineReader raw;
    TextLineReader decoded;
    raw.OpenBytes(bytes);
    decoded.OpenBytes(bytes);
    QByteArray joined;
    QByteArray line;
    QString text;
    qint64 count = 0;
    while (raw.ReadRawLine(line)) {
        FuzzCheck(decoded.ReadLine(text), "ReadLine ends before ReadRawLine");
        FuzzCheck(text == DecodeTextLine(line), "a decoded line differs from its bytes' decoding");
        if (count > 0)
            joined += '\n';
        joined += line;
        ++count;
    }
    FuzzCheck(!decoded.ReadLine(text), "ReadLine goes on after ReadRawLine ended");
    FuzzCheck(!raw.Failed() && !decoded.Failed(), "a read from memory failed");
    FuzzCheck(raw.LinesRead() == count, "LinesRead is not the lines read");

    QByteArray expected = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    expected.replace("\r\n", "\n");
    if (expected.endsWith('\n'))
        joined += '\n';
    FuzzCheck(joined == expected, "the lines joined are not the input", bytes.left(256).toHex());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    CheckLines(bytes);
    // One huge line: a short input without its line feeds, repeated (short
    // inputs only, so that the fuzzing stays fast).
    QByteArray line = bytes;
    line.replace('\n', QByteArray());
    if (!line.isEmpty() && line.size() <= 32)
        CheckLines(line.repeated(static_cast<qsizetype>(64 * 1024 / line.size())) + "\r\n" + bytes);
    return 0;
}
