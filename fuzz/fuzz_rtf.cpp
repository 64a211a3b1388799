// libFuzzer target for the RTF reader: on any input it must return without
// crashing, without undefined behaviour and without hanging. What it read is
// then written and read again, which must keep the text, give the same RTF a
// second time and keep every line safe for the notes files.
//
// Fuzzed by scripts/fuzz; its corpus is replayed by the tests.

#include "FuzzCheck.h"
#include "platform/gui/RtfCodec.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>

namespace {

// One application for the whole run; QTextDocument needs it for fonts.
void CreateApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

void CheckLines(const QByteArray& rtf)
{
    for (const QByteArray& rawLine : rtf.split('\n')) {
        QByteArray line = rawLine;
        if (line.endsWith('\r'))
            line.chop(1);
        FuzzCheck(!QString::fromLatin1(line).trimmed().toUpper().startsWith(QStringLiteral("CHAPTER")),
                  "a written line reads as a chapter marker", line);
        FuzzCheck(!line.startsWith(' '), "a written line starts with a space", line);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CreateApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = FuzzBytes(data, size);

    QTextDocument document;
    RtfToDocument(input, &document);

    const QByteArray rtf = DocumentToRtf(&document);
    CheckLines(rtf);
    QTextDocument again;
    RtfToDocument(rtf, &again);
    FuzzCheck(again.toPlainText() == document.toPlainText(), "the text changed on the way through the writer", rtf);
    FuzzCheck(DocumentToRtf(&again) == rtf, "writing what was read gave other RTF", rtf);

    // Pasting the input into the middle of existing text.
    QTextCursor cursor(&again);
    cursor.setPosition(again.characterCount() / 2);
    InsertRtf(input, cursor);
    return 0;
}
