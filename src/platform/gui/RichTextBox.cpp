#include "platform/gui/RichTextBox.h"

#include "platform/CaseInsensitivePath.h"
#include "platform/gui/PagedDocument.h"
#include "platform/gui/RtfCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Characters QTextDocument keeps for structure: each takes one position.
constexpr char16_t BeginningOfFrame = 0xFDD0; // a table, a table cell or a frame begins
constexpr char16_t EndOfFrame = 0xFDD1;       // a table or a frame ends

const QString RtfMimeType = QStringLiteral("text/rtf");

// CR LF, LF and a lone CR each become one "\n".
QString NormalisedBreaks(const QString& text)
{
    QString result = text;
    // The pair has to go first: with the lone CR replaced earlier, "a\r\nb" would end up with two
    // breaks instead of one.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// The effective attributes of a character format: what the character shows,
// taking what the format leaves unset from the base font.
bool IsBold(const QTextCharFormat& format, const QFont& base)
{
    // An unset weight would read as normal and hide a bold base font, hence the property test.
    // Medium still counts as not bold; DemiBold and heavier count as bold.
    const int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : base.weight();
    return weight > QFont::Medium;
}

bool IsItalic(const QTextCharFormat& format, const QFont& base)
{
    return format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : base.italic();
}

bool IsUnderlined(const QTextCharFormat& format, const QFont& base)
{
    // An explicit style wins even when it is NoUnderline, so a run can switch off the underline of
    // the base font.
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        return format.underlineStyle() != QTextCharFormat::NoUnderline;
    if (format.hasProperty(QTextFormat::FontUnderline))
        return format.boolProperty(QTextFormat::FontUnderline);
    return base.underline();
}

bool IsStruckThrough(const QTextCharFormat& format, const QFont& base)
{
    return format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : base.strikeOut();
}

// Calls `visit` with the format of every run of characters in [start, end);
// returns false when the range holds no character with a format of its own
// (an empty range, or only breaks).
template <typename Visit>
bool VisitFormats(const QTextDocument* document, int start, int end, Visit visit)
{
    bool visited = false;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Both ranges are half-open: for the range [6, 8) a fragment covering [3, 6) is
            // skipped, while one covering [3, 7) is visited although it only partly overlaps.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            visit(fragment.charFormat());
            visited = true;
        }
    }
    return visited;
}

} // namespace

// Groups the document changes of one operation of the box into one Changed().
class RichTextBox::ChangeGroup {
public:
    // Groups may nest, since the box counts them; only the outermost one emits on leaving.
    explicit ChangeGroup(RichTextBox* box) : m_box(box) { ++m_box->m_changeGroups; }
    ~ChangeGroup()
    {
        if (--m_box->m_changeGroups == 0 && m_box->m_changePending) {
            // Cleared before the signal goes out, so a slot that opens a group of its own does not
            // find the old flag and emit a second time.
            m_box->m_changePending = false;
            emit m_box->Changed();
        }
    }
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;

private:
    RichTextBox* m_box;
};

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    m_caretWidth = cursorWidth();
    // The connection is to the document the box has now. After a setDocument() call, edits of the
    // new document would reach neither Changed() nor m_generation.
    connect(document(), &QTextDocument::contentsChanged, this, &RichTextBox::OnContentsChanged);
}

RichTextBox::~RichTextBox() = default;

void RichTextBox::OnContentsChanged()
{
    ++m_generation;
    m_backMarks.clear(); // their positions were of the content before
    if (m_changeGroups > 0)
        m_changePending = true;
    else
        emit Changed();
}

// ---- whole content -----------------------------------------------------------

QString RichTextBox::PlainTextOf(int from, int to) const
{
    const QString raw = document()->toRawText(); // one character per position
    // `from` is bounded first and then serves as the lower limit of `to`, so a reversed range
    // gives an empty string.
    from = std::clamp(from, 0, int(raw.size()));
    to = std::clamp(to, from, int(raw.size()));
    QString text;
    text.reserve(to - from);
    // Each case below must append exactly one character. Dropping or doubling one would shift
    // every later offset against the document's positions.
    for (int position = from; position < to; ++position) {
        const QChar ch = raw.at(position);
        switch (ch.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case EndOfFrame: text += QLatin1Char('\n'); break;
        case QChar::Nbsp: text += QLatin1Char(' '); break;
        case BeginningOfFrame: {
            // A table cell that continues a row starts with a tab; the first
            // cell of a row (the table's start among them) with a line break.
            QChar separator = QLatin1Char('\n');
            QTextCursor cursor(document());
            cursor.setPosition(position + 1);
            if (const QTextTable* table = cursor.currentTable()) {
                // The same structural character also opens nested frames, so the tab is considered
                // only when a cell really begins at the next position.
                const QTextTableCell cell = table->cellAt(position + 1);
                if (cell.isValid() && cell.firstPosition() == position + 1) {
                    for (int column = 0; column < cell.column(); ++column) {
                        // Looks for an earlier cell that starts in this row. In a 2x2 table the
                        // cell at row 1, column 1 finds the one in column 0 and gets a tab. If
                        // column 0 is covered by a cell spanning down from row 0, cellAt() reports
                        // row 0, so the cell in column 1 counts as the first of its row and keeps
                        // the line break.
                        if (table->cellAt(cell.row(), column).row() == cell.row()) {
                            separator = QLatin1Char('\t');
                            break;
                        }
                    }
                }
            }
            text += separator;
            break;
        }
        default: text += ch;
        }
    }
    return text;
}

QString RichTextBox::Text() const
{
    return PlainTextOf(0, TextLength());
}

int RichTextBox::TextLength() const
{
    // The document's last paragraph has a break of its own that no position
    // reaches.
    return document()->characterCount() - 1;
}

void RichTextBox::SetText(const QString& text)
{
    ChangeGroup group(this);
    // The new text takes the character format of the first character (or,
    // in an empty box, of its caret), as when all the text is replaced by
    // typing; an embedded object's format is not carried over.
    QTextCursor first(document());
    // In an empty document the move fails and leaves no selection, which the next line uses to
    // tell the two cases apart.
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QTextCharFormat format = first.hasSelection() ? first.charFormat() : first.blockCharFormat();
    if (format.objectType() != QTextFormat::NoObject || format.isImageFormat())
        format = QTextCharFormat();
    // Without this, a link on the first character would spread over the whole new text. Its other
    // attributes, such as colour, are kept.
    format.clearProperty(QTextFormat::IsAnchor);
    format.clearProperty(QTextFormat::AnchorHref);

    document()->clear();
    QTextCursor cursor(document());
    // Gives the empty paragraph the format too, so it survives when `text` is empty and nothing is
    // inserted.
    cursor.setBlockCharFormat(format);
    cursor.insertText(NormalisedBreaks(text), format);
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
    // Follows setTextCursor(), because the typing format belongs to the cursor just installed.
    setCurrentCharFormat(format);
}

QByteArray RichTextBox::TextRTF() const
{
    return DocumentToRtf(document());
}

void RichTextBox::SetTextRTF(const QByteArray& rtf)
{
    ChangeGroup group(this);
    RtfToDocument(rtf, document());
    // Text without a font of its own keeps showing in the box's base font.
    document()->setDefaultFont(font());
    // Undo cannot step back from the loaded text into the previous document.
    document()->clearUndoRedoStacks();
    setTextCursor(QTextCursor(document()));
}

bool RichTextBox::LoadFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // An empty result means the lookup found nothing usable, and the path is then tried as given.
    const QString resolved = CaseInsensitivePath(path);
    QFile file(resolved.isEmpty() ? path : resolved);
    if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray rtf = file.readAll();
    // Checked before SetTextRTF(), so a failed read leaves the current content untouched.
    if (file.error() != QFileDevice::NoError)
        return false;
    SetTextRTF(rtf);
    return true;
}

// ---- selection --------------------------------------------------------------

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::SetSelStart(int start)
{
    QTextCursor cursor = textCursor();
    // Moving without KeepAnchor drops the selection, so the start has to be set before the length:
    // SetSelStart(4) followed by SetSelLength(3) selects [4, 7), while the reverse order leaves
    // nothing selected.
    cursor.setPosition(std::clamp(start, 0, TextLength()));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RichTextBox::SetSelLength(int length)
{
    Select(SelStart(), length);
}

void RichTextBox::Select(int start, int length)
{
    const int textLength = TextLength();
    start = std::clamp(start, 0, textLength);
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    // The anchor stays at `start` and the caret goes to the end. A negative length counts as 0 and
    // a long one stops at the end of the text: with 10 characters, Select(8, 5) selects the last
    // two.
    cursor.setPosition(std::clamp(start + std::max(length, 0), start, textLength), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QString RichTextBox::SelText() const
{
    const QTextCursor cursor = textCursor();
    return PlainTextOf(cursor.selectionStart(), cursor.selectionEnd());
}

void RichTextBox::SetSelText(const QString& text)
{
    ChangeGroup group(this);
    QTextCursor cursor = textCursor();
    const QString plain = NormalisedBreaks(text);
    if (cursor.hasSelection()) {
        // The new text takes the format of the first character it replaces.
        QTextCursor first(document());
        first.setPosition(cursor.selectionStart());
        // charFormat() describes the character before the cursor's position, so the cursor must
        // stand one past the first replaced character. At the selection start it would report the
        // format of the text in front of it.
        first.setPosition(cursor.selectionStart() + 1, QTextCursor::KeepAnchor);
        cursor.insertText(plain, first.charFormat());
    } else {
        cursor.insertText(plain);
    }
    // The insertion leaves the cursor behind the new text, so the caret ends up there with nothing
    // selected.
    setTextCursor(cursor);
    ensureCursorVisible();
}

RichTextBox::FormatState RichTextBox::SelState(bool (*test)(const QTextCharFormat&, const QFont&)) const
{
    const QFont base = document()->defaultFont();
    const QTextCursor cursor = textCursor();
    bool on = false;
    bool off = false;
    // Each run sets one of the two flags; a selection with a bold and a normal run sets both and
    // is reported as Mixed.
    const auto visit = [&](const QTextCharFormat& format) { (test(format, base) ? on : off) = true; };
    if (!VisitFormats(document(), cursor.selectionStart(), cursor.selectionEnd(), visit))
        visit(cursor.charFormat());
    return on && off ? FormatState::Mixed : on ? FormatState::On : FormatState::Off;
}

std::optional<QColor> RichTextBox::SelColor() const
{
    // Text without a colour counts as having this one, so a run explicitly given the same colour
    // does not make the selection mixed.
    const QColor plain = palette().color(QPalette::Text);
    const QTextCursor cursor = textCursor();
    std::optional<QColor> common;
    bool mixed = false;
    const auto visit = [&](const QTextCharFormat& format) {
        const QBrush brush = format.foreground();
        const QColor color =
            format.hasProperty(QTextFormat::ForegroundBrush) && brush.style() != Qt::NoBrush ? brush.color() : plain;
        if (!common)
            common = color;
        else if (common->rgba() != color.rgba())
            mixed = true;
    };
    if (!VisitFormats(document(), cursor.selectionStart(), cursor.selectionEnd(), visit))
        visit(cursor.charFormat());
    return mixed ? std::nullopt : common;
}

// Merging overlays only the properties set in `format`, so turning on bold leaves italics and
// colours of the selected runs as they are.
void RichTextBox::MergeSelFormat(const QTextCharFormat& format)
{
    ChangeGroup group(this);
    // Applies to the whole selection, or to what typing at the caret uses.
    mergeCurrentCharFormat(format);
}

void RichTextBox::SetSelColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    MergeSelFormat(format);
}

RichTextBox::FormatState RichTextBox::SelBold() const
{
    return SelState(IsBold);
}

void RichTextBox::SetSelBold(bool on)
{
    QTextCharFormat format;
    // Off is stored as an explicit Normal weight rather than by removing the property; otherwise a
    // bold base font would show through again.
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeSelFormat(format);
}

RichTextBox::FormatState RichTextBox::SelItalic() const
{
    return SelState(IsItalic);
}

void RichTextBox::SetSelItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    MergeSelFormat(format);
}

RichTextBox::FormatState RichTextBox::SelUnderline() const
{
    return SelState(IsUnderlined);
}

void RichTextBox::SetSelUnderline(bool on)
{
    QTextCharFormat format;
    // Stored by Qt as an underline style, the property IsUnderlined() looks at first.
    format.setFontUnderline(on);
    MergeSelFormat(format);
}

RichTextBox::FormatState RichTextBox::SelStrikeThru() const
{
    return SelState(IsStruckThrough);
}

void RichTextBox::SetSelStrikeThru(bool on)
{
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    MergeSelFormat(format);
}

// ---- appearance ---------------------------------------------------------------

void RichTextBox::SetBaseFont(const QFont& baseFont)
{
    setFont(baseFont); // changeEvent() hands it to the document
}

QColor RichTextBox::BackColor() const
{
    return palette().color(QPalette::Base);
}

void RichTextBox::SetBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

void RichTextBox::SetBackMarks(QList<BackMark> marks)
{
    std::stable_sort(marks.begin(), marks.end(),
                     [](const BackMark& a, const BackMark& b) { return a.Start < b.Start; });
    if (marks == m_backMarks)
        return;
    m_backMarks = std::move(marks);
    viewport()->update();
}

void RichTextBox::SetRightMargin(int pixels)
{
    // Zero or less wraps at the width of the widget; a positive value fixes the line width in
    // pixels however wide the widget is.
    if (pixels <= 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(pixels);
    }
}

// ---- caret, pointer and words -----------------------------------------------------

int RichTextBox::CharacterAt(const QPoint& point) const
{
    // Takes viewport coordinates and returns the nearest caret position, which can be TextLength()
    // and so lie behind the last character.
    return cursorForPosition(point).position();
}

void RichTextBox::SetCaretAtPoint(const QPoint& point)
{
    setTextCursor(cursorForPosition(point));
}

void RichTextBox::HideCaret()
{
    // A second call would save the width 0, and ShowCaret() could then no longer bring the caret
    // back. Hiding is not counted: one ShowCaret() ends it.
    if (m_caretHidden)
        return;
    m_caretWidth = cursorWidth();
    setCursorWidth(0);
    m_caretHidden = true;
}

void RichTextBox::ShowCaret()
{
    if (!m_caretHidden)
        return;
    m_caretHidden = false;
    setCursorWidth(m_caretWidth);
}

int RichTextBox::Find(const QString& text, int from) const
{
    // indexOf() would report an empty text as found at the start position. Further down, a
    // negative `from` is raised to 0 because indexOf() would count it from the end.
    if (text.isEmpty())
        return -1;
    // Qt compares case-insensitively by Unicode simple case folding, one
    // character (or surrogate pair) against one, so positions stay those of
    // the text.
    return static_cast<int>(Text().indexOf(text, std::max(from, 0), Qt::CaseInsensitive));
}

// Returns where the run of word characters ending at `position` begins, or `position` itself when
// the character before it is not one. In "a foo", with the letters as word characters, position 5
// gives 2.
int RichTextBox::SpanBack(int position, const QString& wordCharacters) const
{
    const QString text = Text();
    position = std::clamp(position, 0, int(text.size()));
    while (position > 0) {
        // A character outside the Basic Multilingual Plane is a surrogate pair.
        const int size =
            position >= 2 && text.at(position - 1).isLowSurrogate() && text.at(position - 2).isHighSurrogate() ? 2 : 1;
        // A surrogate pair is looked up as a whole, so half of it cannot match a different
        // character sharing that half.
        if (!wordCharacters.contains(QStringView(text).mid(position - size, size)))
            break;
        position -= size;
    }
    return position;
}

int RichTextBox::SpanBack(int position, bool (*isWordCharacter)(char32_t)) const
{
    const QString text = Text();
    position = std::clamp(position, 0, int(text.size()));
    while (position > 0) {
        const QChar last = text.at(position - 1);
        const bool pair = position >= 2 && last.isLowSurrogate() && text.at(position - 2).isHighSurrogate();
        // The test receives the full code point of a pair; an unpaired surrogate is passed on as
        // its own value.
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(position - 2), last) : char32_t(last.unicode());
        if (!isWordCharacter(c))
            break;
        position -= pair ? 2 : 1;
    }
    return position;
}

// ---- modes ------------------------------------------------------------------------

void RichTextBox::SuspendRepaint()
{
    // Calls nest: only the first one turns updates off, and only the matching last ResumeRepaint()
    // turns them on again.
    if (m_repaintSuspended++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void RichTextBox::ResumeRepaint()
{
    // A surplus call is ignored, so the count never drops below zero and the next SuspendRepaint()
    // still works.
    if (m_repaintSuspended > 0 && --m_repaintSuspended == 0)
        viewport()->setUpdatesEnabled(true); // repaints the whole viewport
}

void RichTextBox::SetReadOnly(bool readOnly)
{
    // Must come before the flags are set, as QTextEdit's setReadOnly() replaces the interaction
    // flags. For the same reason, leaving read-only mode needs no further step.
    setReadOnly(readOnly);
    // A read-only box keeps its caret and keyboard selection.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// ---- printing ---------------------------------------------------------------------

int RichTextBox::LayoutPage(QPaintDevice* device, QPainter* painter, const QRect& pageRect, int start)
{
    start = std::clamp(start, 0, TextLength());
    // Nothing can be laid out, so the clamped start comes back unchanged. A caller looping over
    // pages must take a result that does not advance as a reason to stop.
    if (!device || pageRect.width() <= 0)
        return start;
    // The pages of one print run share a layout as long as the content, the font, the device and
    // the width stay the same; a change in any of them builds a new one.
    if (!m_pageLayout || m_pageGeneration != m_generation || !m_pageLayout->IsFor(device, pageRect.width())) {
        m_pageLayout = std::make_unique<PagedDocument>(*document(), device, pageRect.width());
        m_pageGeneration = m_generation;
    }
    return m_pageLayout->Page(painter, pageRect, start);
}

int RichTextBox::FormatRange(QPainter* painter, const QRect& pageRect, int start, bool draw)
{
    // Tested before painter->device() is called. With `draw` false the painter serves just to name
    // the device, and LayoutPage() gets a null painter.
    if (!painter)
        return std::clamp(start, 0, TextLength());
    return LayoutPage(painter->device(), draw ? painter : nullptr, pageRect, start);
}

int RichTextBox::FormatRange(QPaintDevice* device, const QRect& pageRect, int start)
{
    return LayoutPage(device, nullptr, pageRect, start);
}

void RichTextBox::ReleaseFormatRange()
{
    // The layout otherwise stays in memory after the last page. Calling this early costs only a
    // rebuild at the next LayoutPage().
    m_pageLayout.reset();
}

// ---- clipboard ----------------------------------------------------------------------

QMimeData* RichTextBox::SelectionMimeData() const
{
    const QTextCursor cursor = textCursor();
    // Null tells createMimeDataFromSelection() to fall back on QTextEdit; otherwise the caller
    // owns the returned object.
    if (!cursor.hasSelection())
        return nullptr;
    const QTextDocumentFragment fragment = cursor.selection();
    auto* mime = new QMimeData;
    // Uses SelText() rather than the fragment's text, so the copied plain text has tabs between
    // table cells and ordinary spaces for non-breaking ones.
    mime->setText(SelText());
    mime->setHtml(fragment.toHtml());
    mime->setData(RtfMimeType, FragmentToRtf(fragment));
    return mime;
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    if (QMimeData* mime = SelectionMimeData())
        return mime;
    return QTextEdit::createMimeDataFromSelection();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return (acceptRichText() && source->hasFormat(RtfMimeType)) || QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    // The RTF branch edits through a cursor, which read-only mode does not stop, so the mode is
    // checked here.
    if (isReadOnly() || !source)
        return;
    ChangeGroup group(this);
    // RTF is preferred when the source offers several formats. With rich text turned off,
    // QTextEdit decides what to insert.
    if (acceptRichText() && source->hasFormat(RtfMimeType)) {
        QTextCursor cursor = textCursor();
        InsertRtf(source->data(RtfMimeType), cursor);
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

// ---- events -------------------------------------------------------------------------

void RichTextBox::mousePressEvent(QMouseEvent* event)
{
    ShowCaret();
    QTextEdit::mousePressEvent(event);
    // Emitted after QTextEdit has handled the press, so a slot sees the caret already moved. The
    // point is in viewport coordinates, as CharacterAt() expects.
    emit MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Handled first here too, so that MouseUp() reports a finished selection.
    QTextEdit::mouseReleaseEvent(event);
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    // Typing ends a HideCaret(), just as a mouse press does.
    ShowCaret();
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::changeEvent(QEvent* event)
{
    // QTextEdit hands a new font to the document as its default font; that
    // is no change of the content, but it changes the layout of the pages.
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ++m_generation;
}

void RichTextBox::paintEvent(QPaintEvent* event)
{
    if (!m_backMarks.isEmpty()) {
        QPainter painter(viewport());
        PaintBackMarks(painter, event->rect());
    }
    QTextEdit::paintEvent(event);
}

void RichTextBox::PaintBackMarks(QPainter& painter, const QRect& area) const
{
    const QTextDocument* text = document();
    QAbstractTextDocumentLayout* layout = text->documentLayout();
    // The document's coordinates of the area, as QTextEdit paints it.
    const QScrollBar* across = horizontalScrollBar();
    const QPointF scroll(isRightToLeft() ? across->maximum() - across->value() : across->value(),
                         verticalScrollBar()->value());
    const QRectF shown = QRectF(area).translated(scroll);
    // The characters shown: from the start of the top line to the end of the
    // bottom one.
    constexpr qreal FarRight = 1e9;
    const int first = std::max(0, layout->hitTest(QPointF(0, shown.top()), Qt::FuzzyHit));
    int last = layout->hitTest(QPointF(FarRight, shown.bottom()), Qt::FuzzyHit);
    if (last < 0)
        last = text->characterCount();
    painter.translate(-scroll);
    for (const BackMark& mark : m_backMarks) {
        const int end = mark.Start + mark.Length;
        if (end <= first || mark.Length <= 0)
            continue;
        if (mark.Start > last)
            break;
        for (QTextBlock block = text->findBlock(mark.Start); block.isValid() && block.position() < end;
             block = block.next()) {
            const QRectF box = layout->blockBoundingRect(block);
            if (box.bottom() < shown.top() || box.top() > shown.bottom())
                continue;
            // The lines are placed from the block's top left corner.
            const QTextLayout* lines = block.layout();
            const int from = block.position();
            const int count = lines->lineCount();
            for (int n = 0; n < count; ++n) {
                const QTextLine line = lines->lineAt(n);
                const int lineStart = from + line.textStart();
                // the block's last line holds its paragraph end as well
                const int lineEnd = lineStart + line.textLength() + (n == count - 1 ? 1 : 0);
                if (lineEnd <= mark.Start || lineStart >= end)
                    continue;
                // As QTextLayout draws a selection's background: a line
                // covered whole fills its text's rectangle, down to the next
                // pixel; a line where the mark begins or ends fills the
                // span of its characters within that, out to whole pixels.
                // (As a path: its edges fall on the same pixels.)
                QRectF fill = line.naturalTextRect();
                fill.setBottom(std::ceil(fill.bottom()));
                if (mark.Start >= lineStart || end < lineEnd) {
                    const qreal left = line.cursorToX(std::max(mark.Start, lineStart) - from);
                    const qreal right = line.cursorToX(std::min(end, lineStart + line.textLength()) - from);
                    const QRectF span(std::min(left, right), fill.top(), std::abs(right - left), line.height());
                    fill = QRectF((span & fill).toAlignedRect());
                }
                QPainterPath region;
                region.addRect(fill.translated(box.topLeft()));
                // A mark over the paragraph end shows it as a space after
                // the last line's text.
                if (n == count - 1 && end >= lineEnd) {
                    QTextCursor at(block);
                    at.movePosition(QTextCursor::EndOfBlock);
                    const qreal space = QFontMetricsF(at.charFormat().font()).horizontalAdvance(QLatin1Char(' '));
                    const QRectF after(std::ceil(line.naturalTextRect().right()), line.y(), space, line.height());
                    region.addRect(after.translated(box.topLeft()));
                }
                painter.fillPath(region, mark.Color);
            }
        }
    }
}

#include "moc_RichTextBox.cpp" // NOLINT(bugprone-suspicious-include): the moc output of this file's classes
