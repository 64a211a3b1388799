#pragma once

// The checks every window passes when a scene shows it: Shots::Save and
// Shots::Grab run each check of QUORVANE_CHECKS over the window, and the tool
// lists what they found and exits non-zero. A new check is a file defining
// `void CheckX(const CheckedWindow&, QStringList& problems)` and one line in
// the list below.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// The window a check looks at, with what the run was asked for.
struct CheckedWindow {
    QWidget& Window;
    QString Shot;        // the picture's name, for the problem lines
    bool Pseudo = false; // the run's strings go through the marking translator
};

#define QUORVANE_CHECKS(X)                                                                                             \
    X(CheckTextsFit)                                                                                                   \
    X(CheckTranslatable)                                                                                               \
    X(CheckKeyboard)                                                                                                   \
    X(CheckAccessibleNames)

#define QUORVANE_DECLARE_CHECK(name) void name(const CheckedWindow& checked, QStringList& problems);
QUORVANE_CHECKS(QUORVANE_DECLARE_CHECK)
#undef QUORVANE_DECLARE_CHECK

// The message boxes a run under the marking translator showed (Pseudo): each
// text that is not translated is a problem.
QStringList CheckTranslatedMessages(const QStringList& texts);

// Every check of the list over `checked`; the problems found, each naming
// the shot.
QStringList RunChecks(const CheckedWindow& checked);

// The controls of `window` the user works with (buttons, check and radio
// buttons, line edits, combo and spin boxes, lists, trees and tables, text
// boxes, sliders, tab bars) that are shown and belong to the window itself,
// not to a window inside it; the parts of a control (a combo box's line edit,
// a list's scroll bars) are not controls of their own.
QList<QWidget*> ShownControls(const QWidget& window);

// How a problem line names a control: its object name, else its class.
QString ControlName(const QWidget& control);

// The access key of a caption ("&Search" -> 'S'), upper-cased; a null
// character when it has none ("&&" is a plain ampersand).
QChar AccessKey(const QString& caption);
