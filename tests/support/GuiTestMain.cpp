// main() of the GUI tests: a QApplication on the offscreen platform, so that
// windows, fonts and the clipboard work without a display, in a home of the
// process's own.
#include "GuiTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Before the application, and removed after it.
    const TestHome home;
    if (!home.IsValid()) {
        std::fprintf(stderr, "cannot make a temporary home for the test\n");
        return 1;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
