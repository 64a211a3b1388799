// The RTF writer: QTextDocument to RTF 1.x that WordPad, Word and
// LibreOffice open and that our reader reads back to the same text and
// formats.
//
// The output is plain ASCII: characters outside it are written as \uN with a
// one-character ASCII fallback (\uc1). Each run of equally formatted text is
// written as a group of its own ("{\b\i text}"), so no formatting state
// carries from one run to the next. Lines are kept short by breaking the
// output where a line end cannot change the content (RTF ignores line ends),
// and never so that a line begins with a space or, in any letter case, with
// "chapter" (its first letter is then written as \'43 or \'63): notes are
// stored line by line between "CHAPTER n" marker lines, and a line of notes
// that began with that word would be taken for one.

#include "platform/gui/RtfCodec.h"

#include "platform/gui/RtfShared.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <vector>

namespace Rtf {

namespace {

constexpr qsizetype PreferredLineLength = 76;
// A word longer than a line is split only where the line would otherwise
// grow past this.
constexpr qsizetype LongestLineLength = 120;
// Column widths that the document leaves to the layout are shared out of a
// text width of 6.5 inches (a letter page with one-inch margins).
constexpr int DefaultTableWidthTwips = 9360;
constexpr int MinimumColumnTwips = 360;
constexpr int MaxColumnTwips = 31680; // 22 inches
constexpr int MaxFontHalfPoints = 3276;

int ToTwips(qreal units)
{
    const double twips = std::round(units * TwipsPerUnit);
    return static_cast<int>(std::clamp(twips, -1.0e9, 1.0e9));
}

// RTF text with the places where a line may end. RTF ignores line ends, so
// a line may end before a control word, a control symbol or a brace, in
// place of the space that ends a control word, and between two characters
// of text when the second is not a space (a line never starts with a space
// of the text); best after a space, inside a word only when the word is too
// long for a line. Finish() breaks the lines.
class RtfOutput {
public:
    void ControlWord(std::string_view word)
    {
        AddBreak(m_body.size(), Break::Strong);
        m_body.append('\\');
        m_body.append(word.data(), static_cast<qsizetype>(word.size()));
        m_afterControlWord = true;
        m_lastWasText = false;
    }
    void ControlWord(std::string_view word, int parameter)
    {
        ControlWord(word);
        m_body.append(QByteArray::number(parameter));
    }
    // A control symbol such as \{ or \~.
    void ControlSymbol(char symbol)
    {
        AddBreak(m_body.size(), Break::Strong);
        m_body.append('\\');
        m_body.append(symbol);
        m_afterControlWord = false;
        m_lastWasText = false;
    }
    void OpenGroup() { Structural('{'); }
    void CloseGroup() { Structural('}'); }

    // One printable ASCII character of text (not \, { or }).
    void Text(char character)
    {
        const bool space = character == ' ';
        if (m_afterControlWord) {
            if (NeedsDelimiter(character)) {
                // The space that ends a control word; a line end may replace it.
                AddBreak(m_body.size(), Break::ReplacesDelimiter);
                m_body.append(' ');
            } else {
                AddBreak(m_body.size(), Break::Strong);
            }
        } else if (m_lastWasText && !space) {
            AddBreak(m_body.size(), m_lastWasSpace ? Break::Strong : Break::InsideWord);
        }
        m_body.append(character);
        m_afterControlWord = false;
        m_lastWasText = true;
        m_lastWasSpace = space;
    }
    // The fallback character right after \uN: never split from it.
    void Fallback(char character)
    {
        if (NeedsDelimiter(character))
            m_body.append(' ');
        m_body.append(character);
        m_afterControlWord = false;
        m_lastWasText = false;
    }
    // Asks for a line end at the next place that allows one.
    void PreferBreak() { m_preferNext = true; }

    QByteArray Finish() const;

private:
    struct Break {
        enum Kind : quint8 { Strong, ReplacesDelimiter, InsideWord };
        qsizetype position;
        Kind kind;
        bool preferred;
    };

    static bool NeedsDelimiter(char character)
    {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')
               || (character >= '0' && character <= '9') || character == ' ' || character == '-';
    }
    void Structural(char brace)
    {
        AddBreak(m_body.size(), Break::Strong);
        m_body.append(brace);
        m_afterControlWord = false;
        m_lastWasText = false;
    }
    void AddBreak(qsizetype position, Break::Kind kind)
    {
        m_breaks.push_back({position, kind, m_preferNext && kind != Break::InsideWord});
        if (kind != Break::InsideWord)
            m_preferNext = false;
    }
    enum class LineStart { Plain, EscapeFirstLetter, Impossible };
    LineStart LineStartAt(qsizetype position) const;

    QByteArray m_body;
    std::vector<Break> m_breaks;
    bool m_afterControlWord = false;
    bool m_lastWasText = false;
    bool m_lastWasSpace = false;
    bool m_preferNext = false;
};

// How a line may start at a position: not at all with a space (it could be
// trimmed away); with the word "chapter" in any letter case only when its
// first letter is written as a hex escape (\'43hapter), so that the line
// does not read as a chapter marker line.
RtfOutput::LineStart RtfOutput::LineStartAt(qsizetype position) const
{
    if (position >= m_body.size())
        return LineStart::Impossible;
    const char first = m_body.at(position);
    if (first == ' ' || first == '\t')
        return LineStart::Impossible;
    static constexpr std::string_view Marker = "chapter";
    if (m_body.size() - position < static_cast<qsizetype>(Marker.size()))
        return LineStart::Plain;
    for (size_t i = 0; i < Marker.size(); ++i) {
        char c = m_body.at(position + static_cast<qsizetype>(i));
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != Marker[i])
            return LineStart::Plain;
    }
    return LineStart::EscapeFirstLetter;
}

QByteArray RtfOutput::Finish() const
{
    const auto newLineStart = [](const Break& candidate) {
        return candidate.position + (candidate.kind == Break::ReplacesDelimiter ? 1 : 0);
    };
    // For each candidate, how a line would start there, and where the next
    // usable candidate outside a word is.
    std::vector<LineStart> starts(m_breaks.size());
    std::vector<qsizetype> nextOutsideWord(m_breaks.size());
    qsizetype following = m_body.size();
    for (size_t i = m_breaks.size(); i-- > 0;) {
        starts[i] = LineStartAt(newLineStart(m_breaks[i]));
        nextOutsideWord[i] = following;
        if (m_breaks[i].kind != Break::InsideWord && starts[i] != LineStart::Impossible)
            following = m_breaks[i].position;
    }

    QByteArray result;
    result.reserve(m_body.size() + m_body.size() / 32 + 8);
    qsizetype lineStart = 0;
    for (size_t i = 0; i < m_breaks.size(); ++i) {
        const Break& candidate = m_breaks[i];
        if (candidate.position <= lineStart || starts[i] == LineStart::Impossible)
            continue;
        const bool take = candidate.kind == Break::InsideWord
                              ? nextOutsideWord[i] - lineStart > LongestLineLength
                                    && candidate.position - lineStart >= PreferredLineLength
                              : candidate.preferred || nextOutsideWord[i] - lineStart > PreferredLineLength;
        if (!take)
            continue;
        result.append(m_body.constData() + lineStart, candidate.position - lineStart);
        result.append("\r\n");
        lineStart = newLineStart(candidate);
        if (starts[i] == LineStart::EscapeFirstLetter) {
            result.append(QByteArrayLiteral("\\'")
                          + QByteArray::number(static_cast<unsigned char>(m_body.at(lineStart)), 16));
            ++lineStart;
        }
    }
    result.append(m_body.constData() + lineStart, m_body.size() - lineStart);
    return result;
}

// An ASCII letter that stands for the character in readers without Unicode
// (the base letter of an accented Latin letter), else '?'.
char AsciiFallback(QChar character)
{
    if (character.isSurrogate())
        return '?';
    const QString decomposed = character.decomposition();
    if (!decomposed.isEmpty()) {
        const char16_t base = decomposed.at(0).unicode();
        if ((base >= 'a' && base <= 'z') || (base >= 'A' && base <= 'Z'))
            return static_cast<char>(base);
    }
    return '?';
}

QString FirstFamily(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    return format.stringProperty(QTextFormat::FontFamily);
}

class DocumentWriter {
public:
    explicit DocumentWriter(const QTextDocument* document) : m_document(document)
    {
        // Font 0 is the document's default font: the font of text that
        // names none (\deff0).
        FontIndex(document->defaultFont().family(), QFont::AnyStyle);
    }

    QByteArray Write();

private:
    enum class Ending { None, Paragraph, Cell };

    void WriteFrameItems(QTextFrame::iterator it, bool inTable, bool lastEndsCell, bool topLevel);
    void WriteFlattenedFrame(const QTextFrame* frame, bool inTable);
    void WriteTable(const QTextTable* table);
    // The control words of a character format, with their parameters
    // (NoParameter: none).
    static constexpr int NoParameter = INT_MIN;
    using FormatWords = std::vector<std::pair<std::string_view, int>>;
    FormatWords WordsFor(const QTextCharFormat& format);

    void WriteBlock(const QTextBlock& block, bool inTable, Ending ending);
    void WriteFragments(const QTextBlock& block);
    void WriteText(const QString& text);
    void WriteHeader(RtfOutput& header) const;

    int FontIndex(const QString& family, QFont::StyleHint hint);
    int ColourIndex(const QColor& colour);

    const QTextDocument* m_document;
    RtfOutput m_body;
    QStringList m_fonts;
    std::vector<QFont::StyleHint> m_fontHints;
    QHash<QString, int> m_fontIndex;
    std::vector<QRgb> m_colours;
    QHash<QRgb, int> m_colourIndex;
};

int DocumentWriter::FontIndex(const QString& family, QFont::StyleHint hint)
{
    const QString name = CleanFontName(family);
    const auto found = m_fontIndex.constFind(name);
    if (found != m_fontIndex.constEnd())
        return found.value();
    const int index = static_cast<int>(m_fonts.size());
    m_fonts.append(name);
    m_fontHints.push_back(hint);
    m_fontIndex.insert(name, index);
    return index;
}

int DocumentWriter::ColourIndex(const QColor& colour)
{
    const QRgb rgb = colour.rgb() & 0xFFFFFF;
    const auto found = m_colourIndex.constFind(rgb);
    if (found != m_colourIndex.constEnd())
        return found.value();
    m_colours.push_back(rgb);
    const int index = static_cast<int>(m_colours.size()); // index 0 is "automatic"
    m_colourIndex.insert(rgb, index);
    return index;
}

void DocumentWriter::WriteText(const QString& text)
{
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        switch (unit) {
        case '\\':
        case '{':
        case '}': m_body.ControlSymbol(static_cast<char>(unit)); continue;
        case '\t': m_body.ControlWord("tab"); continue;
        case QChar::LineSeparator: m_body.ControlWord("line"); continue;
        case QChar::ParagraphSeparator: m_body.ControlWord("par"); continue;
        case QChar::Nbsp: m_body.ControlSymbol('~'); continue;
        case QChar::SoftHyphen: m_body.ControlSymbol('-'); continue;
        case 0x2011: m_body.ControlSymbol('_'); continue;
        case QChar::ObjectReplacementCharacter: continue; // an image or other object: not written
        default: break;
        }
        if (unit >= 0x20 && unit < 0x7F) {
            m_body.Text(static_cast<char>(unit));
        } else if (unit >= 0x80) {
            // \uN is a signed 16-bit number; the pairs of surrogates of
            // characters beyond U+FFFF are written one by one.
            m_body.ControlWord("u", unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit));
            m_body.Fallback(AsciiFallback(character));
        }
        // Other control characters are not text.
    }
}

DocumentWriter::FormatWords DocumentWriter::WordsFor(const QTextCharFormat& format)
{
    FormatWords words;

    if (format.fontWeight() >= QFont::DemiBold)
        words.emplace_back("b", NoParameter);
    if (format.fontItalic())
        words.emplace_back("i", NoParameter);
    const auto underline =
        format.hasProperty(QTextFormat::TextUnderlineStyle)
            ? format.underlineStyle()
            : (format.fontUnderline() ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    switch (underline) {
    case QTextCharFormat::SingleUnderline: words.emplace_back("ul", NoParameter); break;
    case QTextCharFormat::DashUnderline: words.emplace_back("uldash", NoParameter); break;
    case QTextCharFormat::DotLine: words.emplace_back("uld", NoParameter); break;
    case QTextCharFormat::DashDotLine: words.emplace_back("uldashd", NoParameter); break;
    case QTextCharFormat::DashDotDotLine: words.emplace_back("uldashdd", NoParameter); break;
    case QTextCharFormat::WaveUnderline: words.emplace_back("ulwave", NoParameter); break;
    default: break; // none, or the spell checker's marks
    }
    if (format.fontStrikeOut())
        words.emplace_back("strike", NoParameter);
    const int vertical = format.hasProperty(InvisibleVerticalAlignmentProperty)
                             ? format.intProperty(InvisibleVerticalAlignmentProperty)
                             : static_cast<int>(format.verticalAlignment());
    if (vertical == QTextCharFormat::AlignSuperScript)
        words.emplace_back("super", NoParameter);
    else if (vertical == QTextCharFormat::AlignSubScript)
        words.emplace_back("sub", NoParameter);

    // A name that is nothing once cleaned names no font.
    const QString family = FirstFamily(format);
    if (!CleanFontName(family).isEmpty())
        words.emplace_back("f", FontIndex(family, format.fontStyleHint()));

    bool invisible = false;
    double points = -1;
    if (format.hasProperty(QTextFormat::FontPointSize))
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize))
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    if (points > 0 && points < MinimumVisiblePointSize) {
        invisible = true;
        words.emplace_back("fs", 0);
    } else if (points > 0) {
        words.emplace_back("fs", static_cast<int>(std::lround(std::clamp(points * 2, 1.0, double(MaxFontHalfPoints)))));
    }
    // Invisible text has a transparent colour only to hide it.
    const QBrush foreground = format.foreground();
    if (!invisible && foreground.style() != Qt::NoBrush && foreground.color().alpha() > 0)
        words.emplace_back("cf", ColourIndex(foreground.color()));
    const QBrush background = format.background();
    if (background.style() != Qt::NoBrush && background.color().alpha() > 0)
        words.emplace_back("highlight", ColourIndex(background.color()));

    return words;
}

void DocumentWriter::WriteFragments(const QTextBlock& block)
{
    // Fragments whose formats differ only in what RTF does not hold share
    // one group, so that the output is the same when written again.
    RtfOutput& out = m_body;
    bool groupOpen = false;
    FormatWords current;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const FormatWords words = WordsFor(fragment.charFormat());
        if (!groupOpen || words != current) {
            if (groupOpen)
                out.CloseGroup();
            groupOpen = !words.empty();
            current = words;
            if (groupOpen) {
                out.OpenGroup();
                for (const auto& [word, parameter] : words) {
                    if (parameter == NoParameter)
                        out.ControlWord(word);
                    else
                        out.ControlWord(word, parameter);
                }
            }
        }
        WriteText(fragment.text());
    }
    if (groupOpen)
        out.CloseGroup();
}

void DocumentWriter::WriteBlock(const QTextBlock& block, bool inTable, Ending ending)
{
    RtfOutput& out = m_body;
    const QTextBlockFormat format = block.blockFormat();
    out.PreferBreak();
    out.ControlWord("pard");
    if (inTable)
        out.ControlWord("intbl");
    if (format.hasProperty(QTextFormat::BlockAlignment)) {
        const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
        if (horizontal == Qt::AlignHCenter)
            out.ControlWord("qc");
        else if (horizontal == Qt::AlignRight)
            out.ControlWord("qr");
        else if (horizontal == Qt::AlignJustify)
            out.ControlWord("qj");
        else if (horizontal == Qt::AlignLeft)
            out.ControlWord("ql");
    }
    const int left = ToTwips(format.leftMargin() + format.indent() * m_document->indentWidth());
    const std::pair<std::string_view, int> lengths[] = {
        {"li", left},
        {"ri", ToTwips(format.rightMargin())},
        {"fi", ToTwips(format.textIndent())},
        {"sb", ToTwips(format.topMargin())},
        {"sa", ToTwips(format.bottomMargin())},
    };
    for (const auto& [word, twips] : lengths) {
        if (twips != 0)
            out.ControlWord(word, twips);
    }
    if (format.hasProperty(QTextFormat::LayoutDirection)) {
        if (format.layoutDirection() == Qt::RightToLeft)
            out.ControlWord("rtlpar");
        else if (format.layoutDirection() == Qt::LeftToRight)
            out.ControlWord("ltrpar");
    }
    WriteFragments(block);
    if (ending == Ending::Paragraph)
        out.ControlWord("par");
    else if (ending == Ending::Cell)
        out.ControlWord("cell");
}

// The blocks and frames of one frame, in order. The last block ends the
// document (top level: no \par after it) or its cell (\cell).
void DocumentWriter::WriteFrameItems(QTextFrame::iterator it, bool inTable, bool lastEndsCell, bool topLevel)
{
    struct Item {
        QTextBlock block;
        QTextFrame* frame = nullptr;
    };
    std::vector<Item> items;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame())
            items.push_back({QTextBlock(), frame});
        else if (it.currentBlock().isValid())
            items.push_back({it.currentBlock(), nullptr});
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const bool last = i + 1 == items.size();
        if (item.frame) {
            const auto* table = qobject_cast<const QTextTable*>(item.frame);
            if (table && topLevel)
                WriteTable(table);
            else
                WriteFlattenedFrame(item.frame, inTable);
            continue;
        }
        // Qt puts a block before every table; an empty one at the start
        // of the document is that block and nothing of the author's.
        if (topLevel && i == 0 && !last && items[1].frame && item.block.length() <= 1)
            continue;
        Ending ending = Ending::Paragraph;
        if (last)
            ending = lastEndsCell ? Ending::Cell : (topLevel ? Ending::None : Ending::Paragraph);
        WriteBlock(item.block, inTable, ending);
    }
}

// A frame that RTF cannot hold as such (a table inside a table cell, or a
// plain frame): its paragraphs, in order.
void DocumentWriter::WriteFlattenedFrame(const QTextFrame* frame, bool inTable)
{
    if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() == row && cell.column() == column)
                    WriteFrameItems(cell.begin(), inTable, false, false);
            }
        }
        return;
    }
    WriteFrameItems(frame->begin(), inTable, false, false);
}

void DocumentWriter::WriteTable(const QTextTable* table)
{
    RtfOutput& out = m_body;
    const QTextTableFormat format = table->format();
    const int rows = table->rows();
    const int columns = table->columns();
    if (rows <= 0 || columns <= 0)
        return;

    // Cell widths: fixed ones as they are, percentages of the default text
    // width, the rest share what is left.
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    std::vector<int> widths(static_cast<size_t>(columns), 0);
    qint64 fixedTotal = 0;
    int variableCount = 0;
    for (int column = 0; column < columns; ++column) {
        const QTextLength length = column < constraints.size() ? constraints.at(column) : QTextLength();
        int width = 0;
        if (length.type() == QTextLength::FixedLength)
            width = ToTwips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            width = static_cast<int>(std::lround(length.rawValue() * DefaultTableWidthTwips / 100.0));
        if (width > 0) {
            width = std::min(width, MaxColumnTwips);
            widths[static_cast<size_t>(column)] = width;
            fixedTotal += width;
        } else {
            ++variableCount;
        }
    }
    if (variableCount > 0) {
        const int share = static_cast<int>(
            std::max<qint64>(MinimumColumnTwips, (DefaultTableWidthTwips - fixedTotal) / variableCount));
        for (int& width : widths) {
            if (width == 0)
                width = share;
        }
    }
    const bool bordered = format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None;
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;

    for (int row = 0; row < rows; ++row) {
        out.PreferBreak();
        out.ControlWord("trowd");
        out.ControlWord("trgaph", std::max(0, ToTwips(format.cellPadding())));
        if (alignment == Qt::AlignHCenter)
            out.ControlWord("trqc");
        else if (alignment == Qt::AlignRight)
            out.ControlWord("trqr");
        qint64 edge = 0;
        for (int column = 0; column < columns; ++column) {
            out.PreferBreak();
            if (bordered) {
                for (const std::string_view side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                    out.ControlWord(side);
                    out.ControlWord("brdrs");
                    out.ControlWord("brdrw", 10);
                }
            }
            const QBrush background = table->cellAt(row, column).format().background();
            if (background.style() != Qt::NoBrush && background.color().alpha() > 0)
                out.ControlWord("clcbpat", ColourIndex(background.color()));
            edge += widths[static_cast<size_t>(column)];
            out.ControlWord("cellx", static_cast<int>(std::min<qint64>(edge, INT_MAX)));
        }
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column) {
                // Covered by a spanning cell: an empty cell keeps the grid.
                out.PreferBreak();
                out.ControlWord("pard");
                out.ControlWord("intbl");
                out.ControlWord("cell");
                continue;
            }
            WriteFrameItems(cell.begin(), true, true, false);
        }
        out.PreferBreak();
        out.ControlWord("row");
    }
}

void DocumentWriter::WriteHeader(RtfOutput& header) const
{
    header.OpenGroup();
    header.ControlWord("rtf", 1);
    header.ControlWord("ansi");
    header.ControlWord("ansicpg", 1252);
    header.ControlWord("deff", 0);
    header.ControlWord("uc", 1);
    header.PreferBreak();
    header.OpenGroup();
    header.ControlWord("fonttbl");
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        header.PreferBreak();
        header.OpenGroup();
        header.ControlWord("f", static_cast<int>(i));
        switch (m_fontHints[static_cast<size_t>(i)]) {
        case QFont::Serif: header.ControlWord("froman"); break;
        case QFont::SansSerif: header.ControlWord("fswiss"); break;
        case QFont::TypeWriter: header.ControlWord("fmodern"); break;
        case QFont::Cursive: header.ControlWord("fscript"); break;
        case QFont::Decorative: header.ControlWord("fdecor"); break;
        default: header.ControlWord("fnil"); break;
        }
        header.ControlWord("fcharset", 0);
        for (const QChar character : m_fonts.at(i)) {
            const char16_t unit = character.unicode();
            if (unit == '\\' || unit == '{' || unit == '}') {
                header.ControlSymbol(static_cast<char>(unit));
            } else if (unit >= 0x20 && unit < 0x7F) {
                header.Text(static_cast<char>(unit));
            } else if (unit >= 0x80) {
                header.ControlWord("u", unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit));
                header.Fallback(AsciiFallback(character));
            }
        }
        header.Text(';');
        header.CloseGroup();
    }
    header.CloseGroup();
    header.PreferBreak();
    header.OpenGroup();
    header.ControlWord("colortbl");
    header.Text(';');
    for (const QRgb rgb : m_colours) {
        header.ControlWord("red", qRed(rgb));
        header.ControlWord("green", qGreen(rgb));
        header.ControlWord("blue", qBlue(rgb));
        header.Text(';');
    }
    header.CloseGroup();
}

QByteArray DocumentWriter::Write()
{
    // The body first: it decides which fonts and colours the tables hold.
    WriteFrameItems(m_document->rootFrame()->begin(), false, false, true);
    m_body.CloseGroup();
    RtfOutput header;
    WriteHeader(header);
    return header.Finish() + "\r\n" + m_body.Finish();
}

} // namespace

} // namespace Rtf

QByteArray DocumentToRtf(const QTextDocument* document)
{
    if (!document)
        return QByteArray();
    Rtf::DocumentWriter writer(document);
    return writer.Write();
}

QByteArray FragmentToRtf(const QTextDocumentFragment& fragment)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertFragment(fragment);
    return DocumentToRtf(&document);
}
