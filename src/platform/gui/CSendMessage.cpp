/*
 * Carries out edit commands on a text box known only as a QWidget, and hands window moves and
 * resizes to the window system. Each edit command passes two lambdas to one template, one for line
 * edits and a generic one that serves both multi-line classes. The lambdas work out the result
 * before they run the command, because Qt's edit slots return nothing and the command itself can
 * change what is tested. The window commands act on the native handle of the top-level window.
 */
#include "platform/gui/CSendMessage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

namespace {

// Runs the command on whichever kind of text box the widget is.
template <typename LineEditCommand, typename TextEditCommand>
int OnTextBox(QWidget* widget, LineEditCommand onLine, TextEditCommand onText)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return onLine(line) ? 1 : 0;
    if (auto* text = qobject_cast<QTextEdit*>(widget))
        return onText(text) ? 1 : 0;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return onText(plain) ? 1 : 0;
    // A null pointer fails each cast as well, so it ends here like a widget of another kind.
    return 0;
}

void ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

QWindow* WindowOf(QWidget* window)
{
    if (window == nullptr)
        return nullptr;
    // A control inside a window may be passed; the window that contains it is the one moved or
    // resized.
    QWidget* top = window->window();
    // A widget that has not been shown may have no handle yet, and the move or resize would have
    // nothing to act on.
    if (top->windowHandle() == nullptr)
        top->winId(); // creates the native window
    return top->windowHandle();
}

} // namespace

int CSendMessage::Undo(QWidget* textBox)
{
    return OnTextBox(
        textBox,
        [](QLineEdit* line) {
            // Read before the undo: after the last step is undone isUndoAvailable() is false, and
            // a successful undo would be reported as 0.
            const bool can = line->isUndoAvailable() && !line->isReadOnly();
            line->undo();
            return can;
        },
        [](auto* text) {
            const bool can = text->document()->isUndoAvailable() && !text->isReadOnly();
            text->undo();
            return can;
        });
}

int CSendMessage::Cut(QWidget* textBox)
{
    return OnTextBox(
        textBox,
        [](QLineEdit* line) {
            // Read before the cut, which removes the selection it tests.
            const bool can = line->hasSelectedText() && !line->isReadOnly() && line->echoMode() == QLineEdit::Normal;
            line->cut();
            return can;
        },
        [](auto* text) {
            const bool can = text->textCursor().hasSelection() && !text->isReadOnly();
            text->cut();
            return can;
        });
}

int CSendMessage::Copy(QWidget* control)
{
    return OnTextBox(
        control,
        [](QLineEdit* line) {
            // QLineEdit puts text on the clipboard only in Normal echo mode, so a password field
            // answers 0.
            const bool can = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
            line->copy();
            return can;
        },
        [](auto* text) {
            // QTextEdit::copy() puts what the box's createMimeDataFromSelection
            // makes (the rich-text box adds RTF); with no selection it does nothing.
            const bool can = text->textCursor().hasSelection();
            text->copy();
            return can;
        });
}

int CSendMessage::Paste(QWidget* textBox)
{
    return OnTextBox(
        textBox,
        [](QLineEdit* line) {
            // Only the line's state is tested, so the result is 1 even when the clipboard is
            // empty.
            const bool can = !line->isReadOnly();
            line->paste();
            return can;
        },
        [](auto* text) {
            // canPaste() also looks at the clipboard: a plain-text box answers 0 when that holds
            // nothing but an image.
            const bool can = !text->isReadOnly() && text->canPaste();
            text->paste();
            return can;
        });
}

std::optional<Qt::Edges> CSendMessage::EdgesOfCode(const QString& edgeCode)
{
    // "tl" equals "TL", but the order of the letters counts: "LT" is an unknown code.
    const QString code = edgeCode.toUpper();
    if (code == QLatin1String("L"))
        return Qt::Edges(Qt::LeftEdge);
    if (code == QLatin1String("R"))
        return Qt::Edges(Qt::RightEdge);
    if (code == QLatin1String("T"))
        return Qt::Edges(Qt::TopEdge);
    if (code == QLatin1String("TL"))
        return Qt::TopEdge | Qt::LeftEdge;
    if (code == QLatin1String("TR"))
        return Qt::TopEdge | Qt::RightEdge;
    if (code == QLatin1String("B"))
        return Qt::Edges(Qt::BottomEdge);
    if (code == QLatin1String("BL"))
        return Qt::BottomEdge | Qt::LeftEdge;
    if (code == QLatin1String("BR"))
        return Qt::BottomEdge | Qt::RightEdge;
    return std::nullopt;
}

int CSendMessage::DragWindow(QWidget* window, bool releaseCapture)
{
    QWindow* handle = WindowOf(window);
    if (handle == nullptr)
        return 0;
    if (releaseCapture)
        ReleaseCapture();
    // A result of 1 means that the window system accepted the request, not that the move has
    // ended.
    return handle->startSystemMove() ? 1 : 0;
}

int CSendMessage::SizeWindow(QWidget* window, const QString& edgeCode, bool releaseCapture)
{
    // The code is checked first, so an unknown one neither creates a native window nor releases
    // the mouse.
    const std::optional<Qt::Edges> edges = EdgesOfCode(edgeCode);
    if (!edges)
        return 0;
    QWindow* handle = WindowOf(window);
    if (handle == nullptr)
        return 0;
    if (releaseCapture)
        ReleaseCapture();
    return handle->startSystemResize(*edges) ? 1 : 0;
}
