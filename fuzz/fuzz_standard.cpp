// libFuzzer target for the standard form: standard form -> parse -> standard
// form. The input chooses a book of a small translation held in memory and
// the numbers of a passage (the first byte the book, the next four the first
// chapter, first verse, last chapter and last verse, each 0..31, so that
// ranges past a chapter's or a book's end come up), and the byte after them
// how the standard form is typed again. The standard form the engine writes
// for the passage parses to one reference of the book's key, reads back to
// the same passage and the same standard form, and so does each way a
// reader may type it: in small letters, without the blank before the
// chapter, with a full stop after the name, "." or "v" between chapter and
// verse, an en dash for the range, or ";" and a blank after it before the
// standard form again.
//
// Fuzzed by scripts/fuzz; its corpus is replayed by the tests.

#include "FuzzCheck.h"
#include "FuzzTranslation.h"

#include "bible/ReferenceGrammar.h"
#include "bible/RuntimeError.h"
#include "bible/clsBible.h"

namespace {

// The standard form as a reader might type it, by the bits of `how`.
QString Typed(const QString& standard, const QString& book, unsigned how)
{
    QString numbers = standard.mid(book.size() + 1);
    if ((how & 1U) != 0)
        numbers.replace(QLatin1Char(':'), (how & 2U) != 0 ? QLatin1Char('v') : QLatin1Char('.'));
    if ((how & 4U) != 0)
        numbers.replace(QLatin1Char('-'), QChar(0x2013));
    QString name = book;
    if ((how & 8U) != 0)
        name = name.toLower();
    if ((how & 16U) != 0)
        name += QLatin1Char('.');
    QString typed = name + ((how & 32U) != 0 ? QString() : QStringLiteral(" ")) + numbers;
    if ((how & 64U) != 0)
        typed += QStringLiteral("; ") + standard;
    return typed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    clsBible& bible = FuzzTranslation();
    const QString book = bible.Book(1 + data[0] % bible.BooksCount());
    const int chapter = data[1] % 32;
    const int verse = data[2] % 32;
    const int chapterEnd = data[3] % 32;
    const int verseEnd = data[4] % 32;
    const unsigned how = size > 5 ? data[5] : 0U;
    try {
        const QString passage = bible.passage(book, chapter, verse, chapterEnd, verseEnd);
        if (passage.isEmpty())
            return 0;
        const QString standard = bible.Standard();
        const QByteArray detail = standard.toUtf8();

        const QList<ReferenceItem> items = ParseReferenceList(standard);
        FuzzCheck(items.size() == 1 && !items.first().ContinuesBook && items.first().Resolvable,
                  "a standard form is no single reference", detail);
        FuzzCheck(items.first().Book == BookKey(bible.CurrentBook()), "a standard form names another book", detail);
        FuzzCheck(bible.Passagebystandard(standard) == passage, "a standard form reads back another passage", detail);
        FuzzCheck(bible.Standard() == standard, "a standard form reads back another standard form", detail);

        const QString typed = Typed(standard, bible.CurrentBook(), how);
        const QString expected = (how & 64U) != 0 ? passage + passage : passage;
        FuzzCheck(bible.Passagebystandard(typed) == expected, "a typed standard form reads back another passage",
                  (standard + QStringLiteral(" typed ") + typed).toUtf8());
        FuzzCheck(bible.Standard() == standard, "a typed standard form reads back another standard form",
                  (standard + QStringLiteral(" typed ") + typed + QStringLiteral(" -> ") + bible.Standard()).toUtf8());
    } catch (const RuntimeError& error) {
        FuzzFail("a lookup in the fuzz translation failed", error.what());
    }
    return 0;
}
