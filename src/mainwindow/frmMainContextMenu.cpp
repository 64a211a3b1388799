// The passage context menu: the word pick under the pointer, its colour, the
// pop-up mnuRightClick and its commands, and the References items that open
// the word-study windows.
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "bible/TextUtil.h"
#include "library/gui/frmBibleNames.h"
#include "library/gui/frmDictionary.h"
#include "library/gui/frmStrongLexicon.h"
#include "platform/gui/CSendMessage.h"
#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>

#include <functional>

namespace {

// A Strong's tag as the tagged texts write it, or a word of its shape: one
// letter, then digits only ("H1254", "G2316", "h1").
bool IsTagShaped(const QString& text)
{
    if (text.size() < 2 || !text.at(0).isLetter() || text.at(0).unicode() > 0x7F)
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The Strong's tag that follows position `end` of `text` after blanks
// ("" when the next word is none).
QString StrongTagAfter(const QString& text, qsizetype end)
{
    qsizetype at = end;
    while (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
    qsizetype stop = at;
    while (stop < text.size() && IsWordCharacterAt(text, stop))
        ++stop;
    const QString next = text.mid(at, stop - at);
    const bool tag = IsTagShaped(next) && (next.at(0) == QLatin1Char('H') || next.at(0) == QLatin1Char('G'));
    return tag ? next : QString();
}

// Hands a mouse press over the passage box to the main window before the box
// moves its caret or drops its selection.
class PressWatcher : public QObject {
public:
    PressWatcher(QObject* parent, std::function<void(const QMouseEvent&)> pressed)
        : QObject(parent), m_pressed(std::move(pressed))
    {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_pressed(*static_cast<QMouseEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QMouseEvent&)> m_pressed;
};

// The first line of the menu: the text between angle brackets, long texts cut
// to their first and last 20 characters. A menu caption is one line and
// takes "&" as an access key, so breaks and tabs show as spaces and "&" as
// itself.
QString WordCaption(const QString& display)
{
    QString shown = display.size() > 40 ? display.left(20) + QStringLiteral("...") + display.right(20) : display;
    for (QChar& c : shown)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('<') + shown + QLatin1Char('>');
}

// A study window shown without blocking, above the main window.
void ShowOwned(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void frmMain::ConnectContextMenu()
{
    // Right presses and releases reach the box's own handlers; the box's
    // standard menu never shows.
    rtfPassage->setContextMenuPolicy(Qt::PreventContextMenu);
    rtfPassage->viewport()->installEventFilter(new PressWatcher(rtfPassage, [this](const QMouseEvent& event) {
        rtfPassage_MouseDown(event.button(), event.modifiers(), event.position().toPoint());
    }));
    connect(rtfPassage, &RichTextBox::MouseUp, this, &frmMain::rtfPassage_MouseUp);
}

void frmMain::RestorePickedColor()
{
    if (m_highlightLength <= 0)
        return;
    m_pickMark.reset();
    DrawMarks();
    // Restored once: the range would name other text after it.
    m_highlightLength = 0;
}

void frmMain::rtfPassage_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&)
{
    RestorePickedColor();
}

void frmMain::rtfPassage_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& position)
{
    const QPoint global = rtfPassage->viewport()->mapToGlobal(position);
    auto popUp = [this, global] {
        if (PopupMenu)
            PopupMenu(*mnuRightClick, global);
        else
            mnuRightClick->exec(global);
    };

    const QString selected = rtfPassage->SelText();
    if (!selected.trimmed().isEmpty()) {
        m_pickedText = selected;
        m_tagBesidePick.clear();
        if (button == Qt::RightButton) {
            mnuRightclickWord->setText(WordCaption(selected.trimmed()));
            popUp();
        }
        return;
    }
    if (button != Qt::RightButton)
        return;

    // The word pick: the caret to the pointer, back to the start of the word
    // there, forward to its end (the end of the text ends it too).
    RestorePickedColor();
    rtfPassage->SuspendRepaint();
    m_pickedText.clear();
    m_tagBesidePick.clear();
    m_highlightLength = 0;
    rtfPassage->SetCaretAtPoint(position);
    const int start = rtfPassage->SpanBack(rtfPassage->SelStart(), &IsWordCharacter);
    const QString text = rtfPassage->Text();
    int end = start;
    while (IsWordCharacterAt(text, end))
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    const QString word = text.mid(start, end - start);
    if (!word.isEmpty()) {
        // marked over the text, as the search hits are: the passage itself
        // (what Copy, the notes and printing take) stays as it is
        QTextCursor cursor(rtfPassage->document());
        cursor.setPosition(start);
        cursor.setPosition(start + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
        m_pickMark = QTextEdit::ExtraSelection{cursor, MarkFormat()};
        DrawMarks();
        m_highlightStart = start;
        m_highlightLength = static_cast<int>(word.size());
    }
    rtfPassage->SetSelStart(start);
    rtfPassage->HideCaret();
    rtfPassage->ResumeRepaint();

    m_pickedText = word;
    m_tagBesidePick = StrongTagAfter(text, end);
    mnuRightclickWord->setText(WordCaption(word));
    QPointer<RichTextBox> box = rtfPassage;
    popUp();
    if (box)
        box->HideCaret();
}

void frmMain::mnuRightclickCopy_Click()
{
    if (!rtfPassage->SelText().isEmpty()) {
        CSendMessage().Copy(rtfPassage);
        return;
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_pickedText);
}

void frmMain::mnuRightclickSearch_Click()
{
    QuickSearch(m_pickedText.trimmed());
}

void frmMain::mnuRightclickDicionary_Click()
{
    QPointer<frmDictionary> window = &m_program.DictionaryWindow();
    window->txtWord->setText(m_pickedText.trimmed());
    ShowOwned(*window);
    // Painted before the lookup runs; closed meanwhile, it looks nothing up.
    QCoreApplication::processEvents();
    if (window && window->isVisible())
        window->cmdFind_Click();
}

void frmMain::mnuRichtclickBiblenames_Click()
{
    QPointer<frmBibleNames> window = &m_program.BibleNamesWindow();
    window->txtWord->setText(m_pickedText.trimmed());
    ShowOwned(*window);
    QCoreApplication::processEvents();
    if (window && window->isVisible())
        window->cmdFind_Click();
}

void frmMain::mnuRightclickStrongLexicon_Click()
{
    frmStrongLexicon& window = m_program.StrongLexiconWindow();
    // A word of a tagged text stands before its tag ("created H1254"): the
    // word's entry is its tag's. A word with no tag beside it is looked up
    // as a word, in the tab shown.
    QString tag = m_pickedText;
    if (!IsTagShaped(tag)) {
        tag = m_tagBesidePick;
        if (tag.isEmpty()) {
            const bool shownHebrew = window.SSTab1->currentIndex() == 0;
            (shownHebrew ? window.txtHebrewWord : window.txtGreekWord)->setText(m_pickedText);
            if (shownHebrew)
                window.cmdFind_Click();
            else
                window.cmdFindGreek_Click();
            ShowOwned(window);
            return;
        }
    }
    // A Hebrew tag starts with a capital H; anything else is looked up in
    // the Greek lexicon. The letter is dropped, the rest taken as it is.
    const bool hebrew = tag.startsWith(QLatin1Char('H'));
    window.SSTab1->setCurrentIndex(hebrew ? 0 : 1);
    const QString number = tag.mid(1);
    if (hebrew) {
        window.txtHebrewWord->setText(number);
        window.cmdFind_Click();
    } else {
        window.txtGreekWord->setText(number);
        window.cmdFindGreek_Click();
    }
    ShowOwned(window);
}

void frmMain::mnuRightClickLookupReference_Click()
{
    txtReference->setText(m_pickedText);
    cmdGet_Click();
}

void frmMain::mnuReferencesDictionary_Click()
{
    ShowOwned(m_program.DictionaryWindow());
}

void frmMain::mnuReferencesNamesDictionary_Click()
{
    ShowOwned(m_program.BibleNamesWindow());
}

void frmMain::mnuReferencesStrongLexicon_Click()
{
    ShowOwned(m_program.StrongLexiconWindow());
}
