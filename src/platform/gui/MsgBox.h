#pragma once

#include <QList>
#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// Every message box of the program goes through one MsgBox object, owned by
// the Program: text, icon, buttons, and the application title as caption.
//
// Tests switch it to automatic answering: nothing is shown, the next queued
// answer (or else the default button) is returned at once, and every message
// is recorded with its icon and buttons, so the exact texts can be asserted
// and no test ever blocks on a modal dialog.
class MsgBox {
public:
    enum class Icon { None, Critical, Exclamation, Question, Information };
    enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    struct Shown {
        QString Text;
        Icon Symbol = Icon::None;
        Buttons Choice = Buttons::Ok;
        QString Title;
        Answer Default = Answer::Ok;
        bool Foreground = false;
    };

    explicit MsgBox(QString title = QStringLiteral("Quorvane Bible"));

    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }

    // Shows the message (modal to `owner` when given) and returns the
    // button pressed; closing the box answers Cancel, or No, or Ok, whichever
    // the buttons offer. `defaultAnswer` is the button Enter presses; when it
    // is not among the buttons, the first button is the default. With
    // `foreground`, the box stays above every other window until answered.
    Answer Show(QWidget* owner, const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                Answer defaultAnswer = Answer::Ok, bool foreground = false);

    // The two halves of Show around the box's exec(): the box, built but
    // not shown, and the answer of a box built so once it closed. A text of
    // many lines, or too tall for the screen, is shown as its first lines in
    // the box and in full in the box's scrolling details, so that the box
    // always fits the available height of its screen.
    std::unique_ptr<QMessageBox> Build(QWidget* owner, const QString& text, Icon icon, Buttons buttons,
                                       Answer defaultAnswer, bool foreground) const;
    static Answer AnswerOf(const QMessageBox& box, Buttons buttons);

    // ---- for tests --------------------------------------------------------
    void SetAutomatic(bool automatic) { m_automatic = automatic; }
    bool Automatic() const { return m_automatic; }
    void QueueAnswer(Answer answer) { m_answers.append(answer); }
    const QList<Shown>& History() const { return m_history; }
    // The texts shown so far, and forget them.
    QStringList TakeTexts();

private:
    QString m_title;
    bool m_automatic = false;
    QList<Answer> m_answers;
    QList<Shown> m_history;
};
