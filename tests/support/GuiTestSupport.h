#pragma once

#include "TestSupport.h"

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

class PassageHost;
class Program;
class QListWidget;
class QWidget;

// Keys and clicks as a control gets them from the window system (the GUI
// tests do not link Qt Test): a key press and its release; a left click on
// the middle of a list row.
void Press(QWidget* control, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Click(QListWidget* list, int row);
// The texts of a list's entries, in order.
QStringList ListTexts(const QListWidget* list);
// Types `text` into a control, one key press per character.
void TypeKeys(QWidget* control, const QString& text);

// True when `object` belongs to a window below `parent` (a dialog or study
// window that the main window owns) rather than to `parent` itself; menus
// are no window of their own here.
bool InOwnedWindow(const QObject& parent, const QObject& object);

// The control, box, menu or menu item of type T of the window `parent` with
// the object name `name`, as the window names it (the main window's are named
// after their members); the windows it owns are not searched. When there is
// none, the exception fails the test.
template <class T>
T& Find(QObject& parent, const char* name)
{
    for (T* found : parent.findChildren<T*>(QString::fromLatin1(name))) {
        if (!InOwnedWindow(parent, *found))
            return *found;
    }
    throw std::runtime_error(std::string("no ") + T::staticMetaObject.className() + " '" + name + "' in "
                             + parent.metaObject()->className());
}

// Gives this test process a home of its own while it lives: HOME and the
// XDG config, data, cache, state and runtime folders name folders in one
// temporary folder, removed when the object goes away. Made before the
// application (the GUI test main makes it), so that Qt's own settings
// (QtProject.conf), histories and caches never reach the real home, and
// parallel test processes never share or lock them.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;
    bool IsValid() const { return m_valid; }
    // The temporary folder of the living TestHome of this process (empty
    // when there is none).
    static QString Root();

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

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

// Stands in for a desktop on which nothing opens an address while it lives:
// every URL the program asks the desktop to open is recorded and refused.
class RefusingDesktop {
public:
    RefusingDesktop();
    ~RefusingDesktop();
    RefusingDesktop(const RefusingDesktop&) = delete;
    RefusingDesktop& operator=(const RefusingDesktop&) = delete;
    QList<QUrl> Refused;

private:
    std::function<bool(const QUrl&)> m_before;
};

// A program folder with the miniature translation "MINI" (loaded at start),
// a second translation "OTHER", notes folders, a units table and an empty
// bookmarks.dat, opened as
// the start-up opens it, with every dialog answered automatically. Null (and
// a test failure) when the main window did not open. `prepare` may change
// the folder before the program opens it.
std::unique_ptr<Program> OpenMiniProgram(TempFolder& dir, const std::function<void(TempFolder&)>& prepare = {});
// The program folder opened as the start-up opens it, every dialog answered
// automatically (a second program over the folder of another, as a second
// instance of the program runs), and the event loop yielded to once (the main
// window painted, the verse of the day after it); null, and a test failure,
// when the main window did not open.
std::unique_ptr<Program> OpenProgram(const QString& folder);
// The same before the event loop has run: the main window shown, not painted.
std::unique_ptr<Program> OpenProgramBeforePainting(const QString& folder);

// A test over the program OpenMiniProgram opens: the folder, the program (its
// main window open, the messages of the start-up taken), and the main window
// as other windows see it. Prepare changes the folder before the program
// opens it. Deletes posted meanwhile (windows closed) are carried out when
// the test ends.
class MiniProgramTest : public ::testing::Test {
public:
    ~MiniProgramTest() override;

protected:
    MiniProgramTest();
    void SetUp() override;
    void TearDown() override;
    virtual void Prepare(TempFolder& folder);
    PassageHost& Host();
    // The main window as other windows see it; its controls are found by
    // name (Find).
    QWidget& MainWindow();
    // Carries out the deletes posted so far (windows that closed go away).
    static void Flush();

    TempFolder dir;
    std::unique_ptr<Program> program;
};

// Yields to the event loop once: the window system's exposures and the
// paintings they ask for, then the work posted meanwhile (what the program
// does after a window's first painting).
void YieldToEventLoop();

// Runs `action` once, at the first yield to the event loop (a handler's
// processEvents) at which `when` holds; `owner` ends the watch when it goes.
void AtYield(QObject* owner, std::function<bool()> when, std::function<void()> action);
