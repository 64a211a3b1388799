// Every standard form the engine writes reads back as it did before
// references were read as readers type them: the same items as the grammar
// at the start gave (GrammarAtStart, a copy kept here), the passage it was
// written for, and the same standard form again. Over every chapter and
// verse of the fixture translation and of the imported KJV, over the ranges
// and lists the engine titles passages with, and over the references the
// library's lists keep.

#include "GrammarAtStart.h"

#include "bible/ReferenceGrammar.h"
#include "bible/clsBible.h"

#include "TestSupport.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

std::string S(const QString& text)
{
    return text.toStdString();
}

class ReadBack {
public:
    explicit ReadBack(clsBible& bible) : m_bible(bible) {}

    // The standard form the engine wrote for `text`, read back.
    void Expect(const QString& standard, const QString& text)
    {
        SCOPED_TRACE(S(standard));
        ASSERT_FALSE(text.isEmpty());
        ++m_checked;
        EXPECT_EQ(ParseReferenceList(standard), GrammarAtStart::ParseReferenceList(standard));
        EXPECT_EQ(S(m_bible.Passagebystandard(standard)), S(text));
        EXPECT_EQ(S(m_bible.Standard()), S(standard));
    }

    // The passage of the numbers, and its standard form read back.
    void ExpectNumbers(const QString& book, int chapter, int verse, int chapterEnd, int verseEnd)
    {
        const QString text = m_bible.passage(book, chapter, verse, chapterEnd, verseEnd);
        if (!text.isEmpty())
            Expect(m_bible.Standard(), text);
    }

    // Every chapter and verse of every book, and the ranges within and
    // across chapters; the title of a list of a book's first verse and last
    // chapter, as the reference box's title and bookmarks keep it.
    void EveryForm()
    {
        const clsBible::BookCache cache(m_bible);
        for (int b = 1; b <= m_bible.BooksCount(); ++b) {
            const QString book = m_bible.Book(b);
            const int chapters = m_bible.Chapters(b);
            for (int c = 1; c <= chapters; ++c) {
                const int last = m_bible.LastVerseOfChapter(book, c);
                ExpectNumbers(book, c, 0, 0, 0);
                for (int v = 1; v <= last; ++v)
                    ExpectNumbers(book, c, v, 0, 0);
                ExpectNumbers(book, c, 1, c, last);
                ExpectNumbers(book, c, 2, c, last);
                ExpectNumbers(book, c, 0, c + 1, 0);
                ExpectNumbers(book, c, 2, c + 1, 1);
                ExpectNumbers(book, c, 0, c + 1, 2);
                ExpectNumbers(book, c, 2, c + 1, 0);
            }
            QString title;
            const QString list =
                m_bible.PassageAndTitle(QStringLiteral("%1 1:1, %1 %2").arg(book, QString::number(chapters)), title);
            SCOPED_TRACE(S(title));
            EXPECT_EQ(ParseReferenceList(title), GrammarAtStart::ParseReferenceList(title));
            EXPECT_EQ(S(m_bible.Passagebystandard(title)), S(list));
        }
    }

    int Checked() const { return m_checked; }

private:
    clsBible& m_bible;
    int m_checked = 0;
};

TEST(StandardFormsReadBack, FixtureTranslation)
{
    clsBible bible;
    bible.SetVersionPath(FixturePath("home/MINI"));
    ASSERT_TRUE(bible.MapLoaded());
    ReadBack readBack(bible);
    readBack.EveryForm();
    EXPECT_GT(readBack.Checked(), 0);
}

class StandardFormsReadBackInLibrary : public LibraryTest {};

TEST_F(StandardFormsReadBackInLibrary, Kjv)
{
    clsBible bible;
    bible.SetVersionPath(Library() + "/KJV");
    ASSERT_TRUE(bible.MapLoaded());
    ReadBack readBack(bible);
    readBack.EveryForm();
    EXPECT_GT(readBack.Checked(), 31102); // every verse, and more
}

// The references the library's lists keep (topics, stories, prophecies, the
// verses of the day, the gospel tables and the dictionary's references, each
// as its window hands it to the engine: a field, or a piece of it between
// ";") read as they did: the same items, and none of a book of more than one
// chapter read as verses.
TEST_F(StandardFormsReadBackInLibrary, StoredReferences)
{
    clsBible bible;
    bible.SetVersionPath(Library() + "/KJV");
    ASSERT_TRUE(bible.MapLoaded());
    const clsBible::BookCache cache(bible);
    int references = 0;
    for (const char* file : {"topics.dat", "stories.dat", "prophecy.dat", "verses.dat", "parables.dat", "miracles.dat",
                             "KJV/Dictionary.dat"}) {
        QFile data(Library() + "/" + file);
        ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << file;
        const QStringList lines = QString::fromUtf8(data.readAll()).split(QStringLiteral("\r\n"));
        for (qsizetype l = 1; l < lines.size(); ++l) {
            const QStringList fields = lines.at(l).split(QLatin1Char('|'));
            // the fields after the name (after the definition in the dictionary)
            const qsizetype first = fields.size() == 1 ? 0 : QByteArray(file).contains("Dictionary") ? 2 : 1;
            for (qsizetype f = first; f < fields.size(); ++f) {
                for (QString piece : fields.at(f).split(QLatin1Char(';'))) {
                    if (piece.isEmpty() || !piece.at(piece.size() - 1).isDigit())
                        continue; // no reference (a name, a definition)
                    if (piece.at(0).isDigit() && piece.contains(QLatin1Char(':')))
                        piece.prepend(QStringLiteral("Matthew ")); // a gospel table's place
                    SCOPED_TRACE(S(QStringLiteral("%1: %2").arg(QString::fromLatin1(file), piece)));
                    ++references;
                    const QList<ReferenceItem> items = ParseReferenceList(piece);
                    ASSERT_EQ(items, GrammarAtStart::ParseReferenceList(piece));
                    for (const ReferenceItem& item : items) {
                        if (item.ContinuesBook || AsVersesOfTheOnlyChapter(item) == item)
                            continue;
                        bible.passage(item.Book, 1, 0, 0, 0);
                        EXPECT_TRUE(bible.Testament() > 1 || bible.Chapters(bible.BookNumber()) > 1);
                    }
                }
            }
        }
    }
    EXPECT_GT(references, 100000);
}

} // namespace
