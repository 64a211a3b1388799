// quorvane-import --verify: proves that an imported translation holds the
// module's text, verse for verse, read back through our own text engine.
#include "Import.h"
#include "ImportBible.h"
#include "OsisText.h"

#include "bible/MessageSink.h"
#include "bible/MissingVerse.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"

#include <QCoreApplication>

#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <cstdio>
#include <memory>

namespace {

class StderrSink : public MessageSink {
public:
    void ShowMessage(const QString& text) override { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }
};

// The module's plain rendering of the verse the module is set to, with the
// canonical title (a psalm's title) that stands before it.
QString PlainRendering(sword::SWModule* module)
{
    QString text = QString::fromUtf8(module->renderText().c_str());
    QString titles;
    const sword::AttributeValue& preverse = module->getEntryAttributes()["Heading"]["Preverse"];
    for (const auto& [index, heading] : preverse) {
        if (QString::fromUtf8(heading.c_str()).contains(QLatin1String("canonical=\"true\"")))
            titles += QString::fromUtf8(module->renderText(heading.c_str()).c_str()) + QLatin1Char(' ');
    }
    // the module's own text carries a few stray USFM markers ("\nd LORD");
    // the import drops them, so the comparison does too
    // Brackets are our markup for added words; a few verses of the module
    // carry them in the text itself, so they are compared without.
    QString plain = RemoveStrayUsfmMarkers(titles + text);
    plain.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return plain.simplified();
}

// One line on standard error.
void Say(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

} // namespace

int VerifyTranslation(const QString& programFolder, const QString& folder, const char* moduleName)
{
    // No library to verify: 77, which the test runner reports as skipped
    // (outside CI, where the library is always built).
    if (!FileExists(JoinPath(JoinPath(programFolder, folder, QStringLiteral("/")), QStringLiteral("bible.dat"),
                             QStringLiteral("/")))
        && qEnvironmentVariable("CI").isEmpty()) {
        Say(QCoreApplication::translate("Import", "verify: no %1 in %2").arg(folder, programFolder));
        return 77;
    }
    sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    manager.setGlobalOption("Headings", "On");
    manager.setGlobalOption("Footnotes", "Off");
    manager.setGlobalOption("Cross-references", "Off");
    manager.setGlobalOption("Strong's Numbers", "Off");
    sword::SWModule* module = manager.getModule(moduleName);
    if (module == nullptr) {
        Say(QCoreApplication::translate("Import", "verify: the SWORD module %1 is not installed")
                .arg(QString::fromUtf8(moduleName)));
        return 1;
    }
    StderrSink sink;
    clsBible bible(&sink);
    bible.SetVersionPath(JoinPath(programFolder, folder, QStringLiteral("/")));
    bible.SetInTextReference(false);
    if (!bible.MapLoaded())
        return 1;

    int failures = 0;
    auto fail = [&failures](const QString& what) {
        if (++failures <= 20)
            std::fprintf(stderr, "verify: %s\n", what.toUtf8().constData());
    };
    if (bible.BooksCount() != 66)
        fail(QCoreApplication::translate("Import", "%1 books instead of 66").arg(bible.BooksCount()));

    std::unique_ptr<sword::SWKey> keyHolder(module->createKey());
    auto* key = dynamic_cast<sword::VerseKey*>(keyHolder.get());
    key->setIntros(false);
    long long chapters = 0;
    long long verses = 0;
    for (int b = 1; b <= bible.BooksCount(); ++b) {
        const CanonBook& book = CanonBooks().at(static_cast<size_t>(b - 1));
        if (bible.Book(b) != QLatin1String(book.Name))
            fail(QCoreApplication::translate("Import", "book %1 is %2, not %3")
                     .arg(b)
                     .arg(bible.Book(b), QLatin1String(book.Name)));
        for (int c = 1; c <= bible.Chapters(b); ++c) {
            ++chapters;
            const QString text = bible.passage(bible.Book(b), c, 0, 0, 0);
            const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            key->setText(QStringLiteral("%1.%2.1").arg(QLatin1String(book.Osis)).arg(c).toUtf8().constData());
            if (lines.size() != key->getVerseMax())
                fail(QCoreApplication::translate("Import", "%1 %2 has %3 verses, the module %4")
                         .arg(bible.Book(b))
                         .arg(c)
                         .arg(lines.size())
                         .arg(key->getVerseMax()));
            for (qsizetype v = 0; v < lines.size(); ++v) {
                ++verses;
                const QString& line = lines.at(v);
                const QString number = QString::number(v + 1);
                if (LeadingNumber(line) != v + 1) {
                    fail(QCoreApplication::translate("Import", "%1 %2: line %3 does not start with its verse number")
                             .arg(bible.Book(b))
                             .arg(c)
                             .arg(v + 1));
                    continue;
                }
                // the note of a verse the module has no text for is none of its text
                QString ours = MissingVerseNumberLength(line) >= 0 ? QString() : line.mid(number.size());
                ours.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
                ours = ours.simplified();
                key->setVerse(static_cast<int>(v + 1));
                module->setKey(*key);
                const QString theirs = PlainRendering(module);
                // The module's rendering capitalises a divine name only where its
                // text is not inside a tagged word (it prints "his name Jah"); we
                // write every divine name in capitals, as the KJV prints it (JAH).
                const bool divineNameCase =
                    ours.compare(theirs, Qt::CaseInsensitive) == 0
                    && QString::fromUtf8(module->getRawEntry()).contains(QLatin1String("<divineName"));
                if (ours != theirs && !divineNameCase)
                    fail(QCoreApplication::translate("Import", "%1 %2:%3 differs:\n  ours:   %4\n  module: %5")
                             .arg(bible.Book(b))
                             .arg(c)
                             .arg(v + 1)
                             .arg(ours, theirs));
            }
        }
    }
    Say(QCoreApplication::translate("Import", "verify %1: %2 books, %3 chapters, %4 verses, %5 differences")
            .arg(folder, QString::number(bible.BooksCount()), QString::number(chapters), QString::number(verses),
                 QString::number(failures)));
    return failures == 0 ? 0 : 1;
}
