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
    // A new content (another passage, search results) has no picked colour.
    connect(rtfPassage, &RichTextBox::Changed, this, [this] {
        if (!m_colouring)
            m_highlightLength = 0;
    });
}

void frmMain::RestorePickedColor()
{
    if (m_highlightLength <= 0)
        return;
    m_colouring = true;
    const int caret = rtfPassage->SelStart();
    const int selected = rtfPassage->SelLength();
    rtfPassage->Select(m_highlightStart, m_highlightLength);
    rtfPassage->SetSelColor(ColorFromBgr(m_program.Settings.Display.Passage.ForeColor));
    rtfPassage->Select(caret, selected);
    m_colouring = false;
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
    m_highlightLength = 0;
    rtfPassage->SetCaretAtPoint(position);
    const int start = rtfPassage->SpanBack(rtfPassage->SelStart(), &IsWordCharacter);
    const QString text = rtfPassage->Text();
    int end = start;
    while (IsWordCharacterAt(text, end))
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    const QString word = text.mid(start, end - start);
    if (!word.isEmpty()) {
        m_colouring = true;
        rtfPassage->Select(start, static_cast<int>(word.size()));
        rtfPassage->SetSelColor(ColorFromBgr(m_program.Settings.Display.RightClickColor));
        m_colouring = false;
        m_highlightStart = start;
        m_highlightLength = static_cast<int>(word.size());
    }
    rtfPassage->SetSelStart(start);
    rtfPassage->HideCaret();
    rtfPassage->ResumeRepaint();

    m_pickedText = word;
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
    // A Hebrew tag starts with a capital H; anything else is looked up in
    // the Greek lexicon. The letter is dropped, the rest taken as it is.
    const bool hebrew = m_pickedText.startsWith(QLatin1Char('H'));
    frmStrongLexicon& window = m_program.StrongLexiconWindow();
    window.SSTab1->setCurrentIndex(hebrew ? 0 : 1);
    const QString number = m_pickedText.mid(1);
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
