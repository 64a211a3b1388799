// quorvane-icon: renders the SVG logo to a square PNG for the desktop's icon
// theme (hicolor/256x256/apps), at build time.
//
//   quorvane-icon SVG PNG SIZE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Must be set before the application object exists, because the platform plugin is chosen
    // there. "offscreen" needs no display, and a non-empty value from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool sized = false;
    // The four arguments include the program name. Text such as "256px" leaves sized false, so it
    // ends in the usage text like a wrong count does.
    const int size = arguments.size() == 4 ? arguments.at(3).toInt(&sized) : 0;
    if (!sized || size <= 0) {
        std::fprintf(stderr, "usage: quorvane-icon SVG PNG SIZE\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "quorvane-icon: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without this, the parts the logo leaves uncovered
    // would hold garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(arguments.at(2), "PNG")) {
        std::fprintf(stderr, "quorvane-icon: cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
