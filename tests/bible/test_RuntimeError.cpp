// The texts of an engine error.
#include "bible/RuntimeError.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeError, TheWindowsMessageIsTheErrorThenTheFile)
{
    EXPECT_EQ(EngineErrorMessage(RuntimeError(ErrorNumber::FileNotFound, "KJV/NewTest/Jude.dat")),
              "Err #53 ocurred(File not found)\r\nKJV/NewTest/Jude.dat");
    EXPECT_EQ(EngineErrorMessage(RuntimeError(ErrorNumber::PathFileAccessError, "no such map", "KJV/map.dat")),
              "Err #75 ocurred(no such map)\r\nKJV/map.dat");
    // no file: the line end stays
    EXPECT_EQ(EngineErrorMessage(RuntimeError(ErrorNumber::Overflow)), "Err #6 ocurred(Overflow)\r\n");
}

} // namespace
