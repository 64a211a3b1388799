// The searched words marked in the passage box: after a quick search and for
// the verses the advanced search shows. The marks are extra selections, drawn
// over the text but no part of the document, so Copy, Save, the notes and
// printing never see them.
#include "mainwindow/frmMain.h"

#include "app/Program.h"
#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"
#include "search/HitSpans.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

namespace {

// Black or white, whichever reads better on `back`.
QColor TextColorOn(const QColor& back)
{
    return IsLightColor(back) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

void frmMain::ConnectHitMarks()
{
    // Another passage or text: its own marks, if any, come after it; the
    // pick goes with the text it was made in.
    connect(rtfPassage, &RichTextBox::Changed, this, [this] {
        m_highlightLength = 0;
        ClearHitMarks();
    });
}

QTextCharFormat frmMain::MarkFormat() const
{
    QTextCharFormat format;
    const QColor back = ColorFromBgr(m_program.Settings.Display.RightClickColor);
    format.setBackground(back);
    // Drawn behind the text, which keeps a colour of its own that reads on
    // it (the right-click colour as a text colour could not be read: yellow
    // on white).
    format.setForeground(TextColorOn(back));
    return format;
}

void frmMain::DrawMarks()
{
    QList<QTextEdit::ExtraSelection> marks = m_verseMarks;
    marks += m_hitMarks;
    if (m_pickMark)
        marks.append(*m_pickMark);
    // Setting them lays the box out at once (to repaint each one): not
    // when there are none, before or after.
    if (marks.isEmpty() && rtfPassage->extraSelections().isEmpty())
        return;
    rtfPassage->setExtraSelections(marks);
}

void frmMain::ClearHitMarks()
{
    m_hitMarks.clear();
    m_pickMark.reset();
    m_verseMarks.clear();
    if (rtfPassage->extraSelections().isEmpty())
        return;
    // This runs while the document changes, even in the middle of clearing
    // itself, when it does not know its cursors: the marks' cursors must not
    // go away then. They are kept until the change is over.
    auto retired = std::make_shared<QList<QTextEdit::ExtraSelection>>(rtfPassage->extraSelections());
    rtfPassage->setExtraSelections({});
    QMetaObject::invokeMethod(
        this, [retired] {}, Qt::QueuedConnection);
}

void frmMain::DropMarksBeforeText()
{
    m_hitMarks.clear();
    m_pickMark.reset();
    m_verseMarks.clear();
    if (!rtfPassage->extraSelections().isEmpty())
        rtfPassage->setExtraSelections({});
}

void frmMain::MarkSearchHits(const SearchHits& hits)
{
    const QList<HitSpan> spans = hits.InResults(rtfPassage->Text());
    const QTextCharFormat format = MarkFormat();
    m_hitMarks.clear();
    m_hitMarks.reserve(spans.size());
    for (const HitSpan& span : spans) {
        QTextCursor cursor(rtfPassage->document());
        cursor.setPosition(static_cast<int>(span.Start));
        cursor.setPosition(static_cast<int>(span.Start + span.Length), QTextCursor::KeepAnchor);
        m_hitMarks.append({cursor, format});
    }
    DrawMarks();
}
