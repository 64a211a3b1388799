#pragma once

// The fixture translation of the search tests (tests/fixtures/search/SRCH):
// Genesis (CR LF), Psalms (LF, non-ASCII lines, ending on a "CHAPTER" line)
// and John, with file and folder names in mixed case.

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
