#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextEdit>

#include <memory>
#include <optional>

class PagedDocument;
class QMimeData;
class QPaintDevice;
class QPainter;
class QTextCharFormat;

// The program's rich-text box: the passage, commentary, notes, study and
// print-buffer boxes are all RichTextBoxes.
//
// Positions. Every position the box gives or takes (SelStart, SelLength,
// CharacterAt, Find, SpanBack, FormatRange) counts characters of Text(), the
// box's plain text, so that Text().mid(SelStart(), SelLength()) == SelText()
// always holds. In Text() each paragraph break and each line break is one
// "\n" (not CR LF); inside a table a cell that continues a row starts with
// "\t" and a new row with "\n", and the end of the table is one "\n"; an
// embedded object (an image) is one U+FFFC character and a no-break space
// reads as a space. These are exactly the positions of the underlying
// QTextDocument: one position per character, break and table boundary.
//
// Texts handed in as plain text (SetText, SetSelText) may use CR LF, LF or a
// lone CR for their breaks; each becomes one paragraph break.
//
// Formatting of the selection. Bold, italic, underline and strikethrough read
// as on, off or mixed over the selected characters; the colour reads as empty
// when the selection mixes colours. With nothing selected they read the
// format at the caret (the format that typing would use). Setting one applies
// it to the whole selection, so a partly bold selection becomes fully bold;
// with nothing selected it sets the format that typing at the caret uses.
// Text without an attribute of its own takes it from the base font, and text
// without a colour of its own shows (and reads) in the palette's text colour.
//
// Changed() is emitted once for every change of the content: typing, pasting,
// undo, SetText, SetTextRTF, SetSelText and every formatting change. Setting
// the base font or the back colour is not a change of the content.
class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    enum class FormatState { Off, On, Mixed };

    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // ---- whole content ----------------------------------------------------
    // The plain text (see "Positions" above) and its length.
    QString Text() const;
    int TextLength() const;
    // Replaces the whole content by plain text, in plain paragraphs, and puts
    // the caret at the start. The new text takes the character format of the
    // first character of the old content (in an empty box: of its caret), so
    // a colour given to all the text, or to an emptied box, stays in effect.
    void SetText(const QString& text);
    // The whole content as RTF, and replacing it by an RTF document (caret at
    // the start).
    QByteArray TextRTF() const;
    void SetTextRTF(const QByteArray& rtf);
    // Replaces the content by the RTF file at `path` (resolved without regard
    // to case); false, with the content unchanged, when it cannot be read.
    bool LoadFile(const QString& path);

    // ---- selection --------------------------------------------------------
    int SelStart() const;
    int SelLength() const;
    // Moves the caret to `start` (clamped into the text) with nothing
    // selected, and scrolls it into view.
    void SetSelStart(int start);
    // Selects `length` characters from SelStart() (clamped to the text).
    void SetSelLength(int length);
    // Both at once.
    void Select(int start, int length);
    QString SelText() const;
    // Replaces the selection by plain text (in the format at the selection's
    // start) and leaves the caret after it with nothing selected; with
    // nothing selected the text is inserted at the caret.
    void SetSelText(const QString& text);

    std::optional<QColor> SelColor() const;
    void SetSelColor(const QColor& color);
    FormatState SelBold() const;
    void SetSelBold(bool on);
    FormatState SelItalic() const;
    void SetSelItalic(bool on);
    FormatState SelUnderline() const;
    void SetSelUnderline(bool on);
    FormatState SelStrikeThru() const;
    void SetSelStrikeThru(bool on);

    // ---- appearance -------------------------------------------------------
    // The font of all text that has no font of its own.
    QFont BaseFont() const { return font(); }
    void SetBaseFont(const QFont& font);
    // The colour behind the text.
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    // The line-wrapping width in pixels of the box's own display; 0 wraps at
    // the width of the box. FormatRange always wraps at its rectangle.
    void SetRightMargin(int pixels);
    // Characters [Start, Start + Length) of Text() with a colour behind
    // them.
    struct BackMark {
        int Start = 0;
        int Length = 0;
        QColor Color;
        friend bool operator==(const BackMark&, const BackMark&) = default;
    };
    // Colours painted behind the text where the box draws it, each over the
    // full height of its lines, as a selection's background is: no part of
    // the content (Text, TextRTF, Copy, FormatRange never see them), painted
    // beneath the selection and the extra selections, and the text keeps
    // its own colour. Nothing is laid out before the box paints. The marks
    // go with the content: the next change of it drops them.
    void SetBackMarks(QList<BackMark> marks);
    const QList<BackMark>& BackMarks() const { return m_backMarks; }

    // ---- caret, pointer and words -----------------------------------------
    // The caret position nearest to a point in viewport coordinates (the
    // coordinates of the box's mouse events): between two characters, at the
    // end of the text for a point past it.
    int CharacterAt(const QPoint& point) const;
    // Puts the caret there, with nothing selected.
    void SetCaretAtPoint(const QPoint& point);
    // Hides the caret until ShowCaret() or the next key or mouse press in the
    // box.
    void HideCaret();
    void ShowCaret();
    // The position of the first occurrence of `text` at or after `from`,
    // compared without regard to case (Unicode case folding, which keeps the
    // length of the text); -1 when there is none or `text` is empty.
    int Find(const QString& text, int from = 0) const;
    // From `position`, moves back while the character before it is one of
    // `wordCharacters`; returns the position reached (0 at the start).
    int SpanBack(int position, const QString& wordCharacters) const;
    // The same with a test of the character (a pair outside the Basic
    // Multilingual Plane is tested as one), e.g. the word rule
    // IsWordCharacter.
    int SpanBack(int position, bool (*isWordCharacter)(char32_t)) const;

    // ---- modes ------------------------------------------------------------
    // Stops painting until as many ResumeRepaint() calls as SuspendRepaint()
    // calls have been made; then the box is painted again.
    void SuspendRepaint();
    void ResumeRepaint();
    bool RepaintSuspended() const { return m_repaintSuspended > 0; }
    // Read-only: typing, pasting and cutting change nothing, but the caret
    // still moves and text can be selected with the mouse and the keyboard.
    // The program's own calls (SetText, SetSelText ...) still change it.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return isReadOnly(); }

    // ---- printing ---------------------------------------------------------
    // Lays the content out for a page: wrapped to the width of `pageRect`
    // (in the painter's device pixels, at the device's resolution), starting
    // with the line that holds character `start`, whole lines only, as many
    // as fit into the height of `pageRect`. With `draw` the page is painted
    // into `pageRect` (the text only: the back colour is not painted, text
    // without a colour of its own is black). Returns the first character that
    // did not fit, TextLength() when the text is used up.
    //
    // A page that takes no character returns `start` again: an empty or
    // reversed rectangle, a `start` at the end of the text, or a line of
    // text taller than the whole page. A table row or an image taller than
    // the page is placed at the top of a page of its own and cut off at the
    // page's bottom, so such content never stops the printing; the next
    // page goes on after it. The layout is kept for the following pages until
    // the content, the base font, the device or the width changes, or until
    // ReleaseFormatRange().
    int FormatRange(QPainter* painter, const QRect& pageRect, int start, bool draw = true);
    // The same without drawing, measured on `device`.
    int FormatRange(QPaintDevice* device, const QRect& pageRect, int start);
    void ReleaseFormatRange();

    // ---- clipboard --------------------------------------------------------
    // The selection as text/plain (SelText()), text/rtf and text/html, for
    // the clipboard; nullptr when nothing is selected. The caller owns it.
    // Copy, cut and drag in the box use it as well.
    QMimeData* SelectionMimeData() const;

signals:
    // The content changed (see above).
    void Changed();
    // A mouse button was pressed or released over the box; `position` in
    // viewport coordinates, as CharacterAt() takes it. Emitted after the box
    // has handled the event (the caret has moved).
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class ChangeGroup;

    void OnContentsChanged();
    // Plain text of the document positions [from, to).
    QString PlainTextOf(int from, int to) const;
    // The format state over the selection (or at the caret).
    FormatState SelState(bool (*test)(const QTextCharFormat&, const QFont&)) const;
    void MergeSelFormat(const QTextCharFormat& format);
    int LayoutPage(QPaintDevice* device, QPainter* painter, const QRect& pageRect, int start);
    // Fills the back marks of the blocks within `area` (viewport coordinates).
    void PaintBackMarks(QPainter& painter, const QRect& area) const;

    int m_changeGroups = 0;       // nesting of ChangeGroup
    bool m_changePending = false; // a change happened inside the group
    quint64 m_generation = 0;     // bumped on every change of content or base font
    int m_repaintSuspended = 0;
    int m_caretWidth = 1;
    bool m_caretHidden = false;
    // The pages as last laid out (PagedDocument) and the content they show.
    std::unique_ptr<PagedDocument> m_pageLayout;
    quint64 m_pageGeneration = 0;
    QList<BackMark> m_backMarks; // by Start
};
