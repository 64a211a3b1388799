// libFuzzer target for the reference parser. Any text is read into items
// without crashing or hanging (one item per comma, in time linear in the
// text), and looked up in a small translation held in memory. Whatever
// passage a reference resolves to, its standard form reads back to the same
// passage and the same standard form.
//
// Fuzzed by scripts/fuzz; its corpus is replayed by the tests.

#include "FuzzCheck.h"

#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/clsBible.h"

#include <QHash>

namespace {

QByteArray Chapters(int count, int verses)
{
    QByteArray file = "heading\r\n";
    for (int c = 1; c <= count; ++c) {
        file += "CHAPTER " + QByteArray::number(c) + "\r\n";
        for (int v = 1; v <= verses + c; ++v)
            file += QByteArray::number(v) + " verse " + QByteArray::number(c) + ":" + QByteArray::number(v) + "\r\n";
    }
    return file;
}

clsBible& Engine()
{
    static clsBible* bible = [] {
        auto* engine = new clsBible();
        const QHash<QString, QByteArray> files = {
            {"Genesis", Chapters(3, 3)}, {"Judges", Chapters(2, 2)}, {"Song of Solomon", Chapters(3, 2)},
            {"John", Chapters(5, 12)},   {"1John", Chapters(2, 3)},  {"Jude", Chapters(1, 4)},
        };
        engine->SetVersionBytes("Genesis,3\r\nJudges,2\r\n\"Song of Solomon\",3\r\n", "John,5\r\n1John,2\r\nJude,1\r\n",
                                files);
        FuzzCheck(engine->MapLoaded() && engine->BooksCount() == 6, "the fuzz translation does not load");
        return engine;
    }();
    return *bible;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    const QList<ReferenceItem> items = ParseReferenceList(text);
    FuzzCheck(items.size() == text.count(QLatin1Char(',')) + 1, "one item per comma", text.toUtf8());

    clsBible& bible = Engine();
    bible.Passagebystandard(QStringLiteral("Gen 1")); // the same state before every input
    try {
        const QString passage = bible.Passagebystandard(text);
        const QString standard = bible.Standard();
        const QString again = bible.Passagebystandard(standard);
        const QString standardAgain = bible.Standard();
        if (!passage.isEmpty() && !text.contains(QLatin1Char(','))) {
            FuzzCheck(again == passage, "the standard form reads back another passage",
                      (text + QStringLiteral(" -> ") + standard).toUtf8());
        }
        if (!again.isEmpty())
            FuzzCheck(standardAgain == standard, "the standard form reads back another standard form",
                      (text + QStringLiteral(" -> ") + standard + QStringLiteral(" -> ") + standardAgain).toUtf8());
        // read back once more: a fixed point
        const QString third = bible.Passagebystandard(standardAgain);
        FuzzCheck(third == again && bible.Standard() == standardAgain, "reading back is no fixed point",
                  standardAgain.toUtf8());
    } catch (const RuntimeError& error) {
        FuzzFail("a lookup in the fuzz translation failed", error.what());
    }
    return 0;
}
