#pragma once

// The checks every window passes when a scene shows it: Shots::Save and
// Shots::Grab run each check of QUORVANE_CHECKS over the window, and the tool
// lists what they found and exits non-zero. A new check is a file defining
// `void CheckX(const CheckedWindow&, QStringList& problems)` and one line in
// the list below.
#include <QString>
#include <QStringList>
#include <QWidget>

// The window a check looks at, with what the run was asked for.
struct CheckedWindow {
    QWidget& Window;
    QString Shot;        // the picture's name, for the problem lines
    bool Pseudo = false; // the run's strings go through the marking translator
};

#define QUORVANE_CHECKS(X) X(CheckTextsFit)

#define QUORVANE_DECLARE_CHECK(name) void name(const CheckedWindow& checked, QStringList& problems);
QUORVANE_CHECKS(QUORVANE_DECLARE_CHECK)
#undef QUORVANE_DECLARE_CHECK

// Every check of the list over `checked`; the problems found, each naming
// the shot.
QStringList RunChecks(const CheckedWindow& checked);
