#pragma once

// The scenes of quorvane-screenshots: each scene file renders some windows to
// PNG files, in the order of QUORVANE_SCENES (later scenes find the main
// window as the earlier ones left it). A new window's scenes are a new file
// defining `void ScenesX(Shots&)` and one line in the list below.
#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

class Program;

#define QUORVANE_SCENES(X)                                                                                             \
    X(ScenesStart)                                                                                                     \
    X(ScenesMain)                                                                                                      \
    X(ScenesSearch)                                                                                                    \
    X(ScenesHits)                                                                                                      \
    X(ScenesBookmarks)                                                                                                 \
    X(ScenesHistory)                                                                                                   \
    X(ScenesNotes)                                                                                                     \
    X(ScenesStudy)                                                                                                     \
    X(ScenesLists)                                                                                                     \
    X(ScenesOptions)                                                                                                   \
    X(ScenesPrint)                                                                                                     \
    X(ScenesImport)                                                                                                    \
    X(ScenesCompare)                                                                                                   \
    X(ScenesHighlights)                                                                                                \
    X(ScenesHelp)

// A control, menu or window a scene looks up and does not find: the tool
// stops, naming it, with a non-zero exit.
class MissingObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the scenes share: the program over a copy of the library, the folder
// the pictures go to, and the count of pictures that could not be written.
struct Shots {
    Program& program;
    QString Out;  // the folder of the PNG files
    QString Home; // the copy of the program folder the program runs over
    int Failures = 0;
    int Problems = 0;    // what the window checks found (Checks.h)
    bool Pseudo = false; // the strings go through the marking translator

    // Shows the window, writes it to Out/name.png and hides it again.
    void Save(QWidget& window, const QString& name);
    // Writes the widget as it is now (shown or not) to Out/name.png, then
    // runs the window checks over it.
    void Grab(QWidget& widget, const QString& name);
    void Check(QWidget& window, const QString& name);
    // The main window as other windows see it; MissingObject when no
    // translation opened.
    QWidget& Main();
    // Opens the translation in `folder` as its item of Tools > Switch
    // Translation does; MissingObject when the menu has no item for it.
    void SwitchTranslation(const QString& folder);
};

// The child of `parent` of type T with the object name `name` (any name when
// empty); MissingObject when there is none.
template <class T>
T& Find(QObject& parent, const char* name = "")
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        throw MissingObject(std::string(T::staticMetaObject.className()) + " '" + name + "' in "
                            + parent.metaObject()->className());
    return *found;
}

// The top-level window of type T (the windows without an owner).
template <class T>
T& FindWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(window))
            return *found;
    }
    throw MissingObject(std::string("window ") + T::staticMetaObject.className());
}

#define QUORVANE_DECLARE_SCENE(name) void name(Shots& shots);
QUORVANE_SCENES(QUORVANE_DECLARE_SCENE)
#undef QUORVANE_DECLARE_SCENE
