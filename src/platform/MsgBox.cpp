/*
 * Asks the user a question in a message box, or in automatic mode answers it from a queue without
 * opening a window. The list of offered answers steers both ways: it decides which default and
 * which queued answers count, which buttons appear and what closing the box means. Show records
 * the call in the history before either way is taken, and TakeTexts later hands out the texts and
 * empties that history.
 */
#include "platform/MsgBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace {

QList<MsgBox::Answer> AnswersOf(MsgBox::Buttons buttons)
{
    switch (buttons) {
    case MsgBox::Buttons::Ok: return {MsgBox::Answer::Ok};
    case MsgBox::Buttons::YesNo: return {MsgBox::Answer::Yes, MsgBox::Answer::No};
    case MsgBox::Buttons::YesNoCancel: return {MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::Cancel};
    case MsgBox::Buttons::OkCancel: return {MsgBox::Answer::Ok, MsgBox::Answer::Cancel};
    }
    // A value outside the enum gives a lone OK, so the list is never empty and Show can rely on
    // its first element.
    return {MsgBox::Answer::Ok};
}

QMessageBox::StandardButton StandardOf(MsgBox::Answer answer)
{
    switch (answer) {
    case MsgBox::Answer::Ok: return QMessageBox::Ok;
    case MsgBox::Answer::Yes: return QMessageBox::Yes;
    case MsgBox::Answer::No: return QMessageBox::No;
    case MsgBox::Answer::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MsgBox::Icon icon)
{
    switch (icon) {
    case MsgBox::Icon::None: return QMessageBox::NoIcon;
    case MsgBox::Icon::Critical: return QMessageBox::Critical;
    case MsgBox::Icon::Exclamation: return QMessageBox::Warning;
    case MsgBox::Icon::Question: return QMessageBox::Question;
    case MsgBox::Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MsgBox::MsgBox(QString title) : m_title(std::move(title)) {}

QStringList MsgBox::TakeTexts()
{
    QStringList texts;
    for (const Shown& shown : m_history)
        texts.append(shown.Text);
    // The whole records are dropped, icon and default answer included; a second call with no box
    // in between returns an empty list.
    m_history.clear();
    return texts;
}

MsgBox::Answer MsgBox::Show(QWidget* owner, const QString& text, Icon icon, Buttons buttons, Answer defaultAnswer,
                            bool foreground)
{
    const QList<Answer> offered = AnswersOf(buttons);
    // A default without a button gives way to the first one offered: Cancel on a YesNo box becomes
    // Yes. The history receives this corrected value.
    if (!offered.contains(defaultAnswer))
        defaultAnswer = offered.first();
    m_history.append(Shown{text, icon, buttons, m_title, defaultAnswer, foreground});
    // What closing the box (Escape, the window's close button) answers.
    const Answer escape = offered.contains(Answer::Cancel) ? Answer::Cancel
                        : offered.contains(Answer::No)     ? Answer::No
                                                           : Answer::Ok;

    if (m_automatic) {
        // Queued answers that the box does not offer are used up and dropped: with Ok and No
        // queued, a YesNo box returns No and leaves the queue empty.
        while (!m_answers.isEmpty()) {
            const Answer next = m_answers.takeFirst();
            if (offered.contains(next))
                return next;
        }
        return defaultAnswer;
    }

    QMessageBox box(IconOf(icon), m_title, text, QMessageBox::NoButton, owner);
    for (const Answer answer : offered)
        box.addButton(StandardOf(answer));
    box.setDefaultButton(StandardOf(defaultAnswer));
    // This must follow the loop that adds the buttons, since button() gives null for one not yet
    // added.
    box.setEscapeButton(box.button(StandardOf(escape)));
    if (owner == nullptr)
        box.setWindowModality(Qt::ApplicationModal);
    if (foreground)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const Answer answer : offered) {
        if (clicked == box.button(StandardOf(answer)))
            return answer;
    }
    // Reached when no offered button counts as clicked; the box is then treated as closed.
    return escape;
}
