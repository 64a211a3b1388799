#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QEvent;
class QWidget;

// The help page that describes `window`, as the help window takes it (a
// file of the help folder, with "#section" for a part of it): the page of
// its kind of window, else that of the nearest window above it (its owner)
// that has one, else the contents.
QString HelpPageOf(const QWidget* window);

// F1 anywhere in the program, installed on the application: a press of F1
// (without Ctrl, Alt or Shift) in any window calls `open` with the window
// that has the focus, and goes no further.
class HelpKey : public QObject {
public:
    using Open = std::function<void(const QWidget* window)>;
    explicit HelpKey(Open open);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Open m_open;
};
