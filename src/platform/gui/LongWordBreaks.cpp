#include "platform/gui/LongWordBreaks.h"

#include "platform/gui/RichTextBox.h"
#include "platform/gui/RtfCodec.h"

#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

namespace {

// The character property that marks a display break.
constexpr int DisplayBreakProperty = QTextFormat::UserProperty + 0x4c57;
constexpr QChar ZeroWidthSpace(0x200B);

// Whether the bytes hold a run of more than LongWordRun bytes without a
// space (a quick look before the notes are read twice). Line ends do not end
// a run: RTF ignores them, and its writers split long words with them.
bool HasLongRun(const QByteArray& bytes)
{
    int run = 0;
    for (const char byte : bytes) {
        if (byte == '\r' || byte == '\n')
            continue;
        run = byte == ' ' || byte == '\t' ? 0 : run + 1;
        if (run > LongWordRun)
            return true;
    }
    return false;
}

} // namespace

int BreakLongWords(QTextDocument* document)
{
    // the places first (document positions, in order), then the breaks put
    // in from the last, so that the earlier places stay where they are
    QList<int> places;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int run = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            run = text.at(i).isSpace() || text.at(i) == ZeroWidthSpace ? 0 : run + 1;
            if (run == LongWordRun && i + 1 < text.size() && !text.at(i + 1).isSpace()) {
                places.append(block.position() + static_cast<int>(i) + 1);
                run = 0;
            }
        }
    }
    if (places.isEmpty())
        return 0;
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (qsizetype i = places.size() - 1; i >= 0; --i) {
        cursor.setPosition(places.at(i));
        QTextCharFormat format = cursor.charFormat();
        format.setProperty(DisplayBreakProperty, true);
        cursor.insertText(QString(ZeroWidthSpace), format);
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    return static_cast<int>(places.size());
}

QByteArray RtfWithoutWordBreaks(const QTextDocument* document)
{
    QList<int> breaks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.charFormat().hasProperty(DisplayBreakProperty))
                continue;
            const QString text = piece.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i) == ZeroWidthSpace)
                    breaks.append(piece.position() + static_cast<int>(i));
            }
        }
    }
    if (breaks.isEmpty())
        return DocumentToRtf(document);
    const std::unique_ptr<QTextDocument> copy(document->clone());
    copy->setUndoRedoEnabled(false);
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    for (qsizetype i = breaks.size() - 1; i >= 0; --i) {
        cursor.setPosition(breaks.at(i));
        cursor.setPosition(breaks.at(i) + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    return DocumentToRtf(copy.get());
}

void SetTextRtfBreakingLongWords(RichTextBox* box, const QByteArray& rtf)
{
    if (!HasLongRun(rtf)) {
        box->SetTextRTF(rtf);
        return;
    }
    QTextDocument staged;
    RtfToDocument(rtf, &staged);
    if (BreakLongWords(&staged) == 0) {
        box->SetTextRTF(rtf);
        return;
    }
    box->SetTextRTF(QByteArray());
    QTextDocument* document = box->document();
    QTextCursor(document).insertFragment(QTextDocumentFragment(&staged));
    document->setDefaultFont(box->font());
    document->clearUndoRedoStacks();
    box->setTextCursor(QTextCursor(document));
}
