// libFuzzer target for the reference parser. Any text is read into items
// without crashing or hanging (one item per separator, in time linear in
// the text), and looked up in a small translation held in memory. Whatever
// passage a reference resolves to, its standard form reads back to the same
// passage and the same standard form.
//
// Fuzzed by scripts/fuzz; its corpus is replayed by the tests.

#include "FuzzCheck.h"
#include "FuzzTranslation.h"

#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/clsBible.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    const QList<ReferenceItem> items = ParseReferenceList(text);
    FuzzCheck(items.size() == text.count(QLatin1Char(',')) + text.count(QLatin1Char(';')) + 1, "one item per separator",
              text.toUtf8());

    clsBible& bible = FuzzTranslation();
    bible.Passagebystandard(QStringLiteral("Gen 1")); // the same state before every input
    try {
        const QString passage = bible.Passagebystandard(text);
        const QString standard = bible.Standard();
        const QString again = bible.Passagebystandard(standard);
        const QString standardAgain = bible.Standard();
        if (!passage.isEmpty() && items.size() == 1) {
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
