// The History menu of the main window: every passage shown is a step
// (ReadingHistory), kept in history.dat; Back and Forward (Alt+Left,
// Alt+Right, the mouse's back and forward buttons over the passage) and the
// list of steps go to them.
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "platform/gui/RichTextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// The mouse's back and forward buttons over a box's viewport: taken (the box
// never sees them) and handed on, press and release alike, acted on at the
// press.
class SideButtons : public QObject {
public:
    SideButtons(QObject* parent, std::function<void(Qt::MouseButton)> pressed)
        : QObject(parent), m_pressed(std::move(pressed))
    {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (press || event->type() == QEvent::MouseButtonRelease) {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::BackButton || button == Qt::ForwardButton) {
                if (press)
                    m_pressed(button);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::MouseButton)> m_pressed;
};

// A caption that shows "&" as itself.
QString MenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void frmMain::ConnectHistory()
{
    mnuHistory->addSeparator();
    connect(mnuHistory, &QMenu::aboutToShow, this, &frmMain::FillHistoryMenu);
    // A write makes sure the file is on the disk, which takes as long as a
    // chapter change or longer: the steps of a few seconds go in one write.
    m_historySave = new QTimer(this);
    m_historySave->setSingleShot(true);
    m_historySave->setInterval(HistorySaveDelay);
    connect(m_historySave, &QTimer::timeout, this, [this] { SaveHistory(); });
    rtfPassage->viewport()->installEventFilter(new SideButtons(rtfPassage, [this](Qt::MouseButton button) {
        if (button == Qt::BackButton)
            mnuHistoryBack_Click();
        else
            mnuHistoryForward_Click();
    }));
    UpdateHistoryItems();
}

ReadingHistory& frmMain::History()
{
    if (m_history)
        return *m_history;
    const HistoryList read = HistoryStore(m_program.Folder()).Read();
    m_history.emplace(read.Steps);
    if (read.Failed) {
        // Nothing is written over a file that could not be read.
        m_historyKept = false;
        m_program.Messages().Show(this, read.Message, MsgBox::Icon::Exclamation);
    } else if (!read.SkippedLines.isEmpty()) {
        m_program.Messages().Show(this, HistoryStore(m_program.Folder()).SkippedLinesMessage(read.SkippedLines),
                                  MsgBox::Icon::Exclamation);
    }
    return *m_history;
}

void frmMain::PassageShown(const QStringList& references)
{
    m_program.PassageShown(references);
    if (!m_recordSteps)
        return;
    if (History().Record(HistoryStep{m_program.Bible().VersionInitial(), references}))
        HistoryChanged();
}

void frmMain::HistoryChanged()
{
    UpdateHistoryItems();
    m_historyUnsaved = m_historyKept;
    if (m_historyUnsaved && !m_historySave->isActive())
        m_historySave->start();
}

void frmMain::SaveHistory(bool tell)
{
    m_historySave->stop();
    if (!m_historyUnsaved || !m_history)
        return;
    QString message;
    if (HistoryStore(m_program.Folder()).Write(m_history->Steps(), &message)) {
        m_historyUnsaved = false;
    } else if (tell && !m_historySaveTold) {
        // Said once: the next steps try again, quietly.
        m_historySaveTold = true;
        m_program.Messages().Show(this, message, MsgBox::Icon::Critical);
    }
}

void frmMain::UpdateHistoryItems()
{
    const bool loaded = m_history.has_value();
    mnuHistoryBack->setEnabled(loaded && m_history->BackIndex().has_value());
    mnuHistoryForward->setEnabled(loaded && m_history->ForwardIndex().has_value());
}

void frmMain::FillHistoryMenu()
{
    const ReadingHistory& history = History();
    const std::optional<qsizetype> back = history.BackIndex();
    const std::optional<qsizetype> forward = history.ForwardIndex();
    mnuHistoryBack->setText(back ? tr("&Back to %1").arg(MenuText(history.Steps().at(*back).Caption())) : tr("&Back"));
    mnuHistoryForward->setText(forward ? tr("&Forward to %1").arg(MenuText(history.Steps().at(*forward).Caption()))
                                       : tr("&Forward"));
    UpdateHistoryItems();
    const qsizetype count = history.Steps().size();
    for (qsizetype i = mnuHistorySteps.size(); i < count; ++i) {
        QAction* item = mnuHistory->addAction(QString());
        item->setProperty("dataText", true);
        const int index = static_cast<int>(i);
        connect(item, &QAction::triggered, this, [this, index] { mnuHistorySteps_Click(index); });
        mnuHistorySteps.append(item);
    }
    for (qsizetype i = 0; i < mnuHistorySteps.size(); ++i) {
        QAction* item = mnuHistorySteps.at(i);
        item->setVisible(i < count);
        if (i < count) {
            // (only the step shown now is ticked; the others show no box)
            item->setText(MenuText(history.Steps().at(i).Caption()));
            item->setCheckable(i == history.Position());
            item->setChecked(i == history.Position());
        }
    }
}

void frmMain::mnuHistoryBack_Click()
{
    if (const std::optional<qsizetype> back = History().BackIndex())
        mnuHistorySteps_Click(static_cast<int>(*back));
}

void frmMain::mnuHistoryForward_Click()
{
    if (const std::optional<qsizetype> forward = History().ForwardIndex())
        mnuHistorySteps_Click(static_cast<int>(*forward));
}

void frmMain::mnuHistorySteps_Click(int index)
{
    ReadingHistory& history = History();
    if (index < 0 || index >= history.Steps().size())
        return;
    const HistoryStep step = history.Steps().at(index);
    // Leaving the chapter asks about unsaved notes; staying keeps the passage
    // and the place in the history as they were.
    if (!ShowPassageTab())
        return;
    {
        // In the open translation; the step keeps the one it was read in.
        const QScopedValueRollback<bool> pause(m_recordSteps, false);
        if (!ShowPassageAgain(step.References))
            return;
    }
    lblTitle->setText(step.Reference());
    history.MoveTo(index);
    HistoryChanged();
    clsBible& bible = m_program.Bible();
    if (chkUpdateList->isChecked() && rtfPassage->TextLength() > 3 && bible.Testament() <= 1)
        m_lists->ListBook(bible.Testament(), bible.BookNumber());
}
