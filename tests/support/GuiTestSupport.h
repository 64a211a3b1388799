#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class Program;
class TempFolder;

// Stands in for the desktop's default handlers while it lives: every URL the
// program asks the desktop to open (files, web addresses, mail links) is
// recorded instead of opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

// A program folder with the miniature translation "MINI" (loaded at start),
// a second translation "OTHER", notes folders, a units table and an empty
// bookmarks.dat, opened as
// the start-up opens it, with every dialog answered automatically. Null (and
// a test failure) when the main window did not open. `prepare` may change
// the folder before the program opens it.
std::unique_ptr<Program> OpenMiniProgram(TempFolder& dir, const std::function<void(TempFolder&)>& prepare = {});
