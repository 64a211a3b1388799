#pragma once

// The fixture translations of the search tests: tests/fixtures/search/SRCH,
// Genesis (CR LF), Psalms (LF, non-ASCII lines, ending on a "CHAPTER" line)
// and John, with file and folder names in mixed case; and the word-rule
// translation below.

#include "TestSupport.h"
#include "bible/clsBible.h"
#include "search/SearchScan.h"

#include <gtest/gtest.h>

#include <string>

inline QList<SearchBook> BooksOf(const QString& translationFolder)
{
    clsBible bible;
    bible.SetVersionPath(translationFolder);
    EXPECT_TRUE(bible.MapLoaded()) << translationFolder.toStdString();
    return SearchBooks(bible);
}

inline QList<SearchBook> FixtureBooks()
{
    return BooksOf(FixturePath(QStringLiteral("search/SRCH")));
}

// The word-rule translation (tests/fixtures/wordrule/WORDS): Genesis 1:16-22
// with Spanish words in UTF-8, Windows-1252 and with a combining tilde, and
// Greek; Matthew 22:17-22 with Caesar, Cæsar in Windows-1252 and in UTF-8,
// and Sar standing alone.
inline QList<SearchBook> WordRuleBooks()
{
    return BooksOf(FixturePath(QStringLiteral("wordrule/WORDS")));
}

// Both scans must give the same results: every engine test runs with each.
// Hooks whose whole-word box reads `on` on every line.
inline SearchHooks WholeWord(bool on)
{
    SearchHooks hooks;
    hooks.WholeWord = [on] { return on; };
    return hooks;
}

inline std::string MethodName(const ::testing::TestParamInfo<ScanMethod>& info)
{
    return info.param == ScanMethod::Fast ? "Fast" : "LineByLine";
}
