// startup-floor: the least a Qt Widgets program does to show a window, the
// floor that bench/startup.sh measures the program's start-up against: one
// window holding one label of serif text, no more. With
// QUORVANE_STARTUP_REPORT set it reports its first painting and its memory
// as the program does, and quits.
#include "app/StartupReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("In the beginning God created the heaven and the earth."));
    QFont serif(QStringLiteral("Serif"));
    serif.setStyleHint(QFont::Serif);
    label.setFont(serif);
    label.setWindowTitle(QStringLiteral("startup-floor"));
    label.resize(800, 600);
    StartupReport::FirstPaintReporter reporter(clock);
    if (StartupReport::Wanted())
        label.installEventFilter(&reporter);
    label.show();
    return QApplication::exec();
}
