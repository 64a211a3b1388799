#include "platform/gui/MsgBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

QList<MsgBox::Answer> AnswersOf(MsgBox::Buttons buttons)
{
    switch (buttons) {
    case MsgBox::Buttons::Ok: return {MsgBox::Answer::Ok};
    case MsgBox::Buttons::YesNo: return {MsgBox::Answer::Yes, MsgBox::Answer::No};
    case MsgBox::Buttons::YesNoCancel: return {MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::Cancel};
    case MsgBox::Buttons::OkCancel: return {MsgBox::Answer::Ok, MsgBox::Answer::Cancel};
    }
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

MsgBox::Answer ResolvedDefault(const QList<MsgBox::Answer>& offered, MsgBox::Answer defaultAnswer)
{
    return offered.contains(defaultAnswer) ? defaultAnswer : offered.first();
}

// What closing the box (Escape, the window's close button) answers.
MsgBox::Answer EscapeOf(const QList<MsgBox::Answer>& offered)
{
    return offered.contains(MsgBox::Answer::Cancel) ? MsgBox::Answer::Cancel
           : offered.contains(MsgBox::Answer::No)   ? MsgBox::Answer::No
                                                    : MsgBox::Answer::Ok;
}

// A box shows at most this many lines of its text, in at most this share of
// the screen's available height; the rest of the text is in its details.
constexpr qsizetype MaxShownLines = 12;
constexpr int ShownHeightShare = 3;
// Longer texts are never measured whole: no box shows this much.
constexpr qsizetype MaxShownCharacters = 2000;

// The height of `text` wrapped as a message box wraps it (at most half the
// screen wide, and at most 500 pixels).
int WrappedHeight(const QFontMetrics& metrics, const QRect& available, const QString& text)
{
    const int width = std::max(100, std::min(available.width() / 2, 500));
    return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap | Qt::TextExpandTabs, text).height();
}

// The first lines of `text` that fit `height` (at least one line, cut to fit
// when it alone is too tall), and an ellipsis for the rest; `text` itself
// when all of it fits.
QString Summary(const QFontMetrics& metrics, const QRect& available, const QString& text, int height)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() <= MaxShownLines && text.size() <= MaxShownCharacters
        && WrappedHeight(metrics, available, text) <= height)
        return text;
    QStringList shown;
    qsizetype characters = 0;
    for (const QString& line : lines) {
        characters += line.size() + 1;
        if (shown.size() >= MaxShownLines - 1 || characters > MaxShownCharacters
            || WrappedHeight(metrics, available, (shown + QStringList{line}).join(QLatin1Char('\n'))) > height)
            break;
        shown.append(line);
    }
    if (shown.isEmpty()) {
        // One line taller than the box may be: as many characters as fit.
        const QString& line = lines.first();
        qsizetype keep = std::min(line.size(), MaxShownCharacters);
        while (keep > 1 && WrappedHeight(metrics, available, line.left(keep)) > height)
            keep /= 2;
        shown.append(line.left(keep));
    }
    return shown.join(QLatin1Char('\n')) + QStringLiteral("\n\u2026");
}

} // namespace

MsgBox::MsgBox(QString title) : m_title(std::move(title)) {}

QStringList MsgBox::TakeTexts()
{
    QStringList texts;
    for (const Shown& shown : m_history)
        texts.append(shown.Text);
    m_history.clear();
    return texts;
}

MsgBox::Answer MsgBox::Show(QWidget* owner, const QString& text, Icon icon, Buttons buttons, Answer defaultAnswer,
                            bool foreground)
{
    const QList<Answer> offered = AnswersOf(buttons);
    defaultAnswer = ResolvedDefault(offered, defaultAnswer);
    m_history.append(Shown{text, icon, buttons, m_title, defaultAnswer, foreground});

    if (m_automatic) {
        while (!m_answers.isEmpty()) {
            const Answer next = m_answers.takeFirst();
            if (offered.contains(next))
                return next;
        }
        return defaultAnswer;
    }

    const std::unique_ptr<QMessageBox> box = Build(owner, text, icon, buttons, defaultAnswer, foreground);
    box->exec();
    return AnswerOf(*box, buttons);
}

std::unique_ptr<QMessageBox> MsgBox::Build(QWidget* owner, const QString& text, Icon icon, Buttons buttons,
                                           Answer defaultAnswer, bool foreground) const
{
    const QList<Answer> offered = AnswersOf(buttons);
    auto box = std::make_unique<QMessageBox>(IconOf(icon), m_title, text, QMessageBox::NoButton, owner);
    for (const Answer answer : offered)
        box->addButton(StandardOf(answer));
    box->setDefaultButton(StandardOf(ResolvedDefault(offered, defaultAnswer)));
    box->setEscapeButton(box->button(StandardOf(EscapeOf(offered))));
    if (owner == nullptr)
        box->setWindowModality(Qt::ApplicationModal);
    if (foreground)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);

    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QString summary = Summary(QFontMetrics(box->font()), available, text, available.height() / ShownHeightShare);
    if (summary != text) {
        box->setText(summary);
        box->setDetailedText(text);
    }
    return box;
}

MsgBox::Answer MsgBox::AnswerOf(const QMessageBox& box, Buttons buttons)
{
    const QList<Answer> offered = AnswersOf(buttons);
    const QAbstractButton* clicked = box.clickedButton();
    for (const Answer answer : offered) {
        if (clicked != nullptr && clicked == box.button(StandardOf(answer)))
            return answer;
    }
    return EscapeOf(offered);
}
