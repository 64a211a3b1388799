/*
 * Lets tests drive the real windows: it makes input events, gives the process a home folder of its
 * own, catches links on their way to the desktop, and opens a whole program on a folder of
 * fixtures. MiniProgramTest ties these together by filling its folder, opening the program on it
 * and letting the event loop run before the test body starts. Several helpers change state of the
 * whole process, such as environment variables, URL handlers and the opener of CShell, so their
 * objects must live as long as the code that relies on them.
 */
#include "GuiTestSupport.h"

#include "TestSupport.h"
#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "platform/gui/CShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

// Sends both events straight to the control and returns once they are handled, so the control
// needs neither the focus nor an active window.
void Press(QWidget* control, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(control, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(control, &up);
}

void Click(QListWidget* list, int row)
{
    // The item's rectangle is in the viewport's coordinates, which is why the events go to the
    // viewport and not to the list. Nothing is scrolled here, so the row should already be in
    // view.
    const QPointF at = list->visualItemRect(list->item(row)).center();
    const QPointF global = list->viewport()->mapToGlobal(at);
    QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &down);
    // The last but one argument is the set of buttons still held after the event: the left one on
    // the press, none on the release.
    QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &up);
}

// The key code is left unknown, so a control sees the text of each key but no shortcut or editing
// key.
void TypeKeys(QWidget* control, const QString& text)
{
    for (const QChar c : text)
        Press(control, Qt::Key_unknown, QString(c));
}

namespace {
const char* const Schemes[] = {"file", "http", "https", "mailto"};

QString LivingRoot;
} // namespace

TestHome::TestHome() : m_dir(QDir::tempPath() + QStringLiteral("/quorvane-test-home-XXXXXX"))
{
    if (!m_dir.isValid())
        return;
    struct Folder {
        const char* variable;
        const char* name;
    };
    const Folder folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_STATE_HOME", "state"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    m_valid = true;
    for (const Folder& folder : folders) {
        // The folder is made before the old result is looked at, so one failure does not keep the
        // later folders from being made; any failure leaves the home invalid.
        const QString path = m_dir.filePath(QString::fromLatin1(folder.name));
        // Qt accepts a runtime folder only when no one else may enter it.
        m_valid = QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && m_valid;
        qputenv(folder.variable, QFile::encodeName(path));
    }
    LivingRoot = m_dir.path();
}

TestHome::~TestHome()
{
    // Runs before the members are destroyed, so Root() is already empty when the folder goes.
    LivingRoot.clear();
}

QString TestHome::Root()
{
    return LivingRoot;
}

// Qt keeps one handler per scheme for the whole process and calls it by the name given here, so
// the recorder must be unregistered before it is gone.
UrlRecorder::UrlRecorder()
{
    for (const char* scheme : Schemes)
        QDesktopServices::setUrlHandler(scheme, this, "Open");
}

UrlRecorder::~UrlRecorder()
{
    for (const char* scheme : Schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// The opener holds a pointer to this object, so the destructor has to put the former one back.
// Nested objects must go in reverse order, or an opener of a dead object would be restored.
RefusingDesktop::RefusingDesktop()
    : m_before(CShell::SetOpener([this](const QUrl& url) {
          Refused.append(url);
          return false;
      }))
{}

RefusingDesktop::~RefusingDesktop()
{
    CShell::SetOpener(m_before);
}

// Climbs from the object's parent and stops at the given parent, without testing either end. A
// button in a dialog of the main window gives true; an action in a menu gives false, since menus
// are windows to Qt but do not count here.
bool InOwnedWindow(const QObject& parent, const QObject& object)
{
    for (const QObject* above = object.parent(); above != nullptr && above != &parent; above = above->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(above);
        if (widget != nullptr && widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr)
            return true;
    }
    return false;
}

std::unique_ptr<Program> OpenMiniProgram(TempFolder& dir, const std::function<void(TempFolder&)>& prepare)
{
    dir.CopyFixture("home/MINI", "MINI");
    dir.CopyFixture("home/MINI", "OTHER");
    dir.CopyFixture("home/MINI/OldTest", "notes/oldtest");
    dir.CopyFixture("home/MINI/newtest", "notes/newtest");
    dir.Write("OTHER/BIBLE.DAT", "Other Version\r\nFirst\r\nSecond\r\n");
    dir.Write("window.ini", "[]\r\nrememberwindowsetting=1\r\n[load]\r\nautoload=1\r\nversion=MINI\r\n");
    dir.Write("Units.rtf", "{\\rtf1 Units {\\b cubit}\\par}");
    dir.Write("bookmarks.dat", "");
    // Runs after the standard files are written and before the program opens, so a test can
    // replace or remove any of them.
    if (prepare)
        prepare(dir);
    return OpenProgram(dir.Path());
}

std::unique_ptr<Program> OpenProgramBeforePainting(const QString& folder)
{
    auto program = std::make_unique<Program>(folder);
    program->SetAutomaticDialogs(true);
    program->ConnectWindows();
    const bool loaded = program->LoadVersionWindow().Form_Load();
    // Expectations, not assertions, because gtest's ASSERT macros cannot return from a function
    // that yields a value; the null result tells the caller to stop.
    EXPECT_TRUE(loaded);
    EXPECT_NE(program->MainWindowIfOpen(), nullptr);
    if (!loaded || program->MainWindowIfOpen() == nullptr)
        return nullptr;
    return program;
}

std::unique_ptr<Program> OpenProgram(const QString& folder)
{
    std::unique_ptr<Program> program = OpenProgramBeforePainting(folder);
    // The program as the user finds it: the main window painted, and what
    // follows that (the verse of the day) done.
    if (program)
        YieldToEventLoop();
    return program;
}

MiniProgramTest::MiniProgramTest() = default;
MiniProgramTest::~MiniProgramTest() = default;

void MiniProgramTest::SetUp()
{
    // Prepare is virtual and is called from here rather than from the constructor, where a derived
    // test's override would not be reached yet.
    program = OpenMiniProgram(dir, [this](TempFolder& folder) { Prepare(folder); });
    ASSERT_NE(program, nullptr);
    program->Messages().TakeTexts();
}

void MiniProgramTest::TearDown()
{
    Flush();
}

// Objects given to deleteLater() wait for an event loop that a test does not run; this deletes
// them now, for all receivers.
void MiniProgramTest::Flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MiniProgramTest::Prepare(TempFolder&) {}

PassageHost& MiniProgramTest::Host()
{
    return program->MainWindowHost();
}

QWidget& MiniProgramTest::MainWindow()
{
    return *Host().OwnerWidget();
}

// Asks the condition each time the event loop comes round and runs the action once, when it first
// holds. The timer is the owner's child, so if the owner goes first the action does not run.
void AtYield(QObject* owner, std::function<bool()> when, std::function<void()> action)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, when = std::move(when), action = std::move(action)] {
        if (!when())
            return;
        // Stopped before the action, which may run an event loop of its own, as a modal dialog
        // does; a timer still running would start the action again inside it.
        timer->stop();
        action();
    });
    timer->start();
}

QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

void YieldToEventLoop()
{
    QCoreApplication::processEvents();
    // Delivers what was posted while the events above were being handled.
    QCoreApplication::sendPostedEvents();
}
