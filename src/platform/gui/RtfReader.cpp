// The RTF reader: a single pass over the bytes with an explicit stack of
// group states (no recursion), feeding a DocumentBuilder.
//
// Robustness: every byte is looked at a bounded number of times, so the time
// is linear in the input. Groups nest in a stack of at most MaxGroupDepth
// saved states; deeper groups are only counted (their text is still read,
// their formatting changes stay in force until the deepest saved group
// ends). Numbers saturate instead of overflowing, and every value is clamped
// to a sensible range before use. Input that is cut short shows what was
// read; text after the end of the outermost group is ignored.
//
// Decisions worth knowing:
// - \fs0 text stays in the document as characters of a tiny, transparent
//   font (see RtfShared.h), so it takes no room and shows nothing.
// - \'hh is Windows-1252 (other \ansicpg code pages are not supported).
//   Literal bytes above 127, which RTF does not allow but which a passage
//   converted to UTF-8 contains, are read as UTF-8 when they form valid
//   UTF-8 and as Windows-1252 otherwise.
// - Input that does not start with "{\rtf" is shown as plain text, one
//   paragraph per line.
// - Nested tables are flattened into the cells of the outer table.

#include "platform/gui/RtfCodec.h"

#include "platform/gui/RtfDocumentBuilder.h"
#include "platform/gui/RtfReaderState.h"
#include "platform/gui/RtfShared.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

namespace Rtf {

namespace {

constexpr qsizetype MaxGroupDepth = 1000;
constexpr int MaxFontNameLength = 256;
constexpr int MaxIndentTwips = 31680;   // 22 inches either way
constexpr int MaxFontHalfPoints = 3276; // 1638 points, the most Word allows
constexpr int MaxKeywordLength = 32;    // longer control words are unknown

// Windows-1252 for the bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t Windows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return Windows1252High[byte - 0x80];
    return byte;
}

// Length of the valid UTF-8 sequence at the start of `data` (0 if invalid):
// no overlong forms, no surrogates, nothing above U+10FFFF.
int Utf8SequenceLength(const unsigned char* data, qsizetype available)
{
    const unsigned char lead = data[0];
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (available < length || data[1] < low || data[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (data[i] < 0x80 || data[i] > 0xBF)
            return 0;
    }
    return length;
}

// The keywords in groups, several a line:
// clang-format off
enum class Keyword {
    Unknown,
    // Destinations and document structure
    FontTable, ColourTable, SkipDestination,
    // Text
    Par, Line, Tab, Section, Cell, NestedCell, Row, NestedRow, Unicode, UnicodeSkip, Binary,
    EmDash, EnDash, Bullet, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote,
    EmSpace, EnSpace, QuarterEmSpace, ZeroWidthJoiner, ZeroWidthNonJoiner, LeftToRightMark,
    RightToLeftMark, ZeroWidthBreak, ZeroWidthNoBreak,
    // Character formatting
    Plain, Bold, Italic, Underline, UnderlineWord, UnderlineDouble, UnderlineThick, UnderlineDotted,
    UnderlineDash, UnderlineDashDot, UnderlineDashDotDot, UnderlineWave, UnderlineNone, Strike,
    StrikeDouble, Superscript, Subscript, NoSuperSub, Up, Down, Hidden, Font, FontSize,
    Foreground, Background,
    // Paragraph formatting
    ParagraphDefault, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, RightIndent,
    FirstIndent, SpaceBefore, SpaceAfter, InTable, TableLevel, RightToLeftParagraph,
    LeftToRightParagraph,
    // Tables
    RowDefaults, CellBoundary, CellBackground, RowGap, RowLeft, RowCenter, RowRight,
    TableBorderSide, ParagraphBorderSide, BorderStyle, BorderNone,
    // Font table entries
    FontRoman, FontSwiss, FontModern, FontScript, FontDecor, FontTech, FontNil,
    // Colour table entries
    Red, Green, Blue,
};

struct KeywordEntry {
    std::string_view name;
    Keyword keyword;
};

// Control words the reader acts on; all others are ignored. The table is
// sorted once at first use, so it may be kept in a readable order here.
constexpr KeywordEntry KeywordList[] = {
    // Destinations whose content is never shown.
    {"annotation", Keyword::SkipDestination}, {"atnauthor", Keyword::SkipDestination},
    {"atnid", Keyword::SkipDestination}, {"author", Keyword::SkipDestination},
    {"bkmkend", Keyword::SkipDestination}, {"bkmkstart", Keyword::SkipDestination},
    {"buptim", Keyword::SkipDestination}, {"colorschememapping", Keyword::SkipDestination},
    {"comment", Keyword::SkipDestination}, {"company", Keyword::SkipDestination},
    {"creatim", Keyword::SkipDestination}, {"datastore", Keyword::SkipDestination},
    {"doccomm", Keyword::SkipDestination}, {"docvar", Keyword::SkipDestination},
    {"falt", Keyword::SkipDestination}, {"fldinst", Keyword::SkipDestination},
    {"filetbl", Keyword::SkipDestination}, {"footer", Keyword::SkipDestination},
    {"footerf", Keyword::SkipDestination}, {"footerl", Keyword::SkipDestination},
    {"footerr", Keyword::SkipDestination}, {"footnote", Keyword::SkipDestination},
    {"ftncn", Keyword::SkipDestination}, {"ftnsep", Keyword::SkipDestination},
    {"ftnsepc", Keyword::SkipDestination}, {"generator", Keyword::SkipDestination},
    {"header", Keyword::SkipDestination}, {"headerf", Keyword::SkipDestination},
    {"headerl", Keyword::SkipDestination}, {"headerr", Keyword::SkipDestination},
    {"info", Keyword::SkipDestination}, {"keywords", Keyword::SkipDestination},
    {"latentstyles", Keyword::SkipDestination}, {"listoverridetable", Keyword::SkipDestination},
    {"listtable", Keyword::SkipDestination}, {"manager", Keyword::SkipDestination},
    {"mmathPr", Keyword::SkipDestination}, {"nonesttables", Keyword::SkipDestination},
    {"nonshppict", Keyword::SkipDestination}, {"object", Keyword::SkipDestination},
    {"operator", Keyword::SkipDestination}, {"pgdsctbl", Keyword::SkipDestination},
    {"pict", Keyword::SkipDestination}, {"printim", Keyword::SkipDestination},
    {"private", Keyword::SkipDestination}, {"revtbl", Keyword::SkipDestination},
    {"revtim", Keyword::SkipDestination}, {"rsidtbl", Keyword::SkipDestination},
    {"rxe", Keyword::SkipDestination}, {"shp", Keyword::SkipDestination},
    {"shpinst", Keyword::SkipDestination}, {"shppict", Keyword::SkipDestination},
    {"stylesheet", Keyword::SkipDestination}, {"subject", Keyword::SkipDestination},
    {"tc", Keyword::SkipDestination}, {"template", Keyword::SkipDestination},
    {"themedata", Keyword::SkipDestination}, {"title", Keyword::SkipDestination},
    {"txe", Keyword::SkipDestination}, {"userprops", Keyword::SkipDestination},
    {"xe", Keyword::SkipDestination}, {"xmlnstbl", Keyword::SkipDestination},

    {"fonttbl", Keyword::FontTable}, {"colortbl", Keyword::ColourTable},

    {"par", Keyword::Par}, {"line", Keyword::Line}, {"tab", Keyword::Tab}, {"sect", Keyword::Section},
    {"cell", Keyword::Cell}, {"nestcell", Keyword::NestedCell}, {"row", Keyword::Row},
    {"nestrow", Keyword::NestedRow}, {"u", Keyword::Unicode}, {"uc", Keyword::UnicodeSkip},
    {"bin", Keyword::Binary}, {"emdash", Keyword::EmDash}, {"endash", Keyword::EnDash},
    {"bullet", Keyword::Bullet}, {"lquote", Keyword::LeftQuote}, {"rquote", Keyword::RightQuote},
    {"ldblquote", Keyword::LeftDoubleQuote}, {"rdblquote", Keyword::RightDoubleQuote},
    {"emspace", Keyword::EmSpace}, {"enspace", Keyword::EnSpace}, {"qmspace", Keyword::QuarterEmSpace},
    {"zwj", Keyword::ZeroWidthJoiner}, {"zwnj", Keyword::ZeroWidthNonJoiner},
    {"ltrmark", Keyword::LeftToRightMark}, {"rtlmark", Keyword::RightToLeftMark},
    {"zwbo", Keyword::ZeroWidthBreak}, {"zwnbo", Keyword::ZeroWidthNoBreak},

    {"plain", Keyword::Plain}, {"b", Keyword::Bold}, {"i", Keyword::Italic}, {"ul", Keyword::Underline},
    {"ulw", Keyword::UnderlineWord}, {"uldb", Keyword::UnderlineDouble},
    {"ulth", Keyword::UnderlineThick}, {"uld", Keyword::UnderlineDotted},
    {"uldash", Keyword::UnderlineDash}, {"uldashd", Keyword::UnderlineDashDot},
    {"uldashdd", Keyword::UnderlineDashDotDot}, {"ulwave", Keyword::UnderlineWave},
    {"ulnone", Keyword::UnderlineNone}, {"strike", Keyword::Strike}, {"striked", Keyword::StrikeDouble},
    {"super", Keyword::Superscript}, {"sub", Keyword::Subscript}, {"nosupersub", Keyword::NoSuperSub},
    {"up", Keyword::Up}, {"dn", Keyword::Down}, {"v", Keyword::Hidden}, {"f", Keyword::Font},
    {"fs", Keyword::FontSize}, {"cf", Keyword::Foreground}, {"cb", Keyword::Background},
    {"highlight", Keyword::Background}, {"chcbpat", Keyword::Background},

    {"pard", Keyword::ParagraphDefault}, {"ql", Keyword::AlignLeft}, {"qc", Keyword::AlignCenter},
    {"qr", Keyword::AlignRight}, {"qj", Keyword::AlignJustify}, {"qd", Keyword::AlignJustify},
    {"li", Keyword::LeftIndent}, {"lin", Keyword::LeftIndent}, {"ri", Keyword::RightIndent},
    {"rin", Keyword::RightIndent}, {"fi", Keyword::FirstIndent}, {"sb", Keyword::SpaceBefore},
    {"sa", Keyword::SpaceAfter}, {"intbl", Keyword::InTable}, {"itap", Keyword::TableLevel},
    {"rtlpar", Keyword::RightToLeftParagraph}, {"ltrpar", Keyword::LeftToRightParagraph},

    {"trowd", Keyword::RowDefaults}, {"cellx", Keyword::CellBoundary},
    {"clcbpat", Keyword::CellBackground}, {"trgaph", Keyword::RowGap}, {"trql", Keyword::RowLeft},
    {"trqc", Keyword::RowCenter}, {"trqr", Keyword::RowRight},
    {"trbrdrt", Keyword::TableBorderSide}, {"trbrdrl", Keyword::TableBorderSide},
    {"trbrdrb", Keyword::TableBorderSide}, {"trbrdrr", Keyword::TableBorderSide},
    {"trbrdrh", Keyword::TableBorderSide}, {"trbrdrv", Keyword::TableBorderSide},
    {"clbrdrt", Keyword::TableBorderSide}, {"clbrdrl", Keyword::TableBorderSide},
    {"clbrdrb", Keyword::TableBorderSide}, {"clbrdrr", Keyword::TableBorderSide},
    {"brdrt", Keyword::ParagraphBorderSide}, {"brdrl", Keyword::ParagraphBorderSide},
    {"brdrb", Keyword::ParagraphBorderSide}, {"brdrr", Keyword::ParagraphBorderSide},
    {"box", Keyword::ParagraphBorderSide}, {"brdrs", Keyword::BorderStyle},
    {"brdrth", Keyword::BorderStyle}, {"brdrsh", Keyword::BorderStyle}, {"brdrdb", Keyword::BorderStyle},
    {"brdrdot", Keyword::BorderStyle}, {"brdrdash", Keyword::BorderStyle},
    {"brdrhair", Keyword::BorderStyle}, {"brdrtriple", Keyword::BorderStyle},
    {"brdrinset", Keyword::BorderStyle}, {"brdroutset", Keyword::BorderStyle},
    {"brdrnone", Keyword::BorderNone}, {"brdrnil", Keyword::BorderNone},

    {"froman", Keyword::FontRoman}, {"fswiss", Keyword::FontSwiss}, {"fmodern", Keyword::FontModern},
    {"fscript", Keyword::FontScript}, {"fdecor", Keyword::FontDecor}, {"ftech", Keyword::FontTech},
    {"fnil", Keyword::FontNil}, {"fbidi", Keyword::FontNil},

    {"red", Keyword::Red}, {"green", Keyword::Green}, {"blue", Keyword::Blue},
};
// clang-format on

Keyword LookUpKeyword(std::string_view name)
{
    static const auto sorted = [] {
        std::vector<KeywordEntry> entries(std::begin(KeywordList), std::end(KeywordList));
        std::sort(entries.begin(), entries.end(),
                  [](const KeywordEntry& a, const KeywordEntry& b) { return a.name < b.name; });
        return entries;
    }();
    const auto found =
        std::lower_bound(sorted.begin(), sorted.end(), name,
                         [](const KeywordEntry& entry, std::string_view key) { return entry.name < key; });
    return found != sorted.end() && found->name == name ? found->keyword : Keyword::Unknown;
}

// Where the text of a group goes.
enum class Destination : quint8 { Text, FontTable, ColourTable };

struct GroupState {
    CharacterState character;
    ParagraphState paragraph;
    int unicodeSkip = 1; // \uc: fallback characters after each \u
    Destination destination = Destination::Text;
};

class Parser {
public:
    Parser(const QByteArray& input, QTextCursor& cursor, bool ownsFirstBlock)
        : m_data(reinterpret_cast<const unsigned char*>(input.constData())), m_end(m_data + input.size()),
          m_builder(cursor, m_tables, ownsFirstBlock)
    {}

    void Run();

private:
    qsizetype Depth() const { return static_cast<qsizetype>(m_stack.size()) + m_overflowDepth; }
    bool Skipping() const { return m_skipDepth > 0; }
    void SkipCurrentGroup()
    {
        if (!Skipping())
            m_skipDepth = Depth();
    }
    // True while a fallback character of the last \u is to be dropped;
    // counts it off.
    bool ConsumeFallback()
    {
        if (m_fallbackToSkip <= 0)
            return false;
        --m_fallbackToSkip;
        return true;
    }

    void OpenGroup();
    void CloseGroup();
    void ReadControl();
    void ReadControlWord();
    void ReadText();
    void HandleKeyword(Keyword keyword, bool hasParameter, int parameter);
    void ChangeDestination(Destination destination);

    void EmitCodeUnit(char16_t unit);
    void EmitCharacter(char16_t character);
    void FlushSurrogate();
    void CommitFont();
    void CommitColour();

    void ReadPlainText();

    const unsigned char* m_position = nullptr;
    const unsigned char* m_data;
    const unsigned char* m_end;

    DocumentTables m_tables;
    DocumentBuilder m_builder;

    GroupState m_state;
    std::vector<GroupState> m_stack; // the states of the enclosing groups
    qsizetype m_overflowDepth = 0;   // groups deeper than MaxGroupDepth
    qsizetype m_skipDepth = 0;       // > 0: skipping the group at this depth
    int m_fallbackToSkip = 0;
    char16_t m_pendingHighSurrogate = 0;
    bool m_finished = false;
    bool m_tableBorderTarget = false; // the last border side named is a table's

    // Font table entry being read.
    int m_fontNumber = -1;
    QString m_fontName;
    QFont::StyleHint m_fontHint = QFont::AnyStyle;

    // Colour table entry being read.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourHasValue = false;
};

void Parser::Run()
{
    m_position = m_data;
    // A UTF-8 byte order mark and white space may come before the RTF.
    if (m_end - m_position >= 3 && m_position[0] == 0xEF && m_position[1] == 0xBB && m_position[2] == 0xBF)
        m_position += 3;
    while (m_position < m_end
           && (*m_position == ' ' || *m_position == '\t' || *m_position == '\r' || *m_position == '\n'))
        ++m_position;
    static constexpr std::string_view Signature = "{\\rtf";
    if (m_end - m_position < static_cast<qsizetype>(Signature.size())
        || std::string_view(reinterpret_cast<const char*>(m_position), Signature.size()) != Signature) {
        m_position = m_data;
        ReadPlainText();
        return;
    }
    m_stack.reserve(64);
    while (m_position < m_end && !m_finished) {
        switch (*m_position) {
        case '{':
            ++m_position;
            OpenGroup();
            break;
        case '}':
            ++m_position;
            CloseGroup();
            break;
        case '\\':
            ++m_position;
            ReadControl();
            break;
        case '\r':
        case '\n':
            ++m_position; // line ends in RTF are not content
            break;
        default: ReadText(); break;
        }
    }
    FlushSurrogate();
    if (m_state.destination == Destination::FontTable)
        CommitFont();
    m_builder.Finish(m_state.paragraph);
}

void Parser::OpenGroup()
{
    m_fallbackToSkip = 0;
    if (static_cast<qsizetype>(m_stack.size()) < MaxGroupDepth)
        m_stack.push_back(m_state);
    else
        ++m_overflowDepth;
}

void Parser::CloseGroup()
{
    m_fallbackToSkip = 0;
    FlushSurrogate();
    if (Depth() == 0) {
        m_finished = true;
        return;
    }
    if (m_state.destination == Destination::FontTable && !Skipping())
        CommitFont();
    if (m_overflowDepth == 0 && m_stack.size() == 1) {
        // The end of the document's outermost group: its state stays, for
        // the last paragraph's format.
        m_finished = true;
        return;
    }
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
    } else {
        m_state = m_stack.back();
        m_stack.pop_back();
    }
    if (Skipping() && Depth() < m_skipDepth)
        m_skipDepth = 0;
}

void Parser::ChangeDestination(Destination destination)
{
    // A group past the depth limit shares the state of the deepest saved
    // group, so it may not change where text goes: it is skipped instead.
    if (m_overflowDepth > 0) {
        SkipCurrentGroup();
        return;
    }
    if (m_state.destination == Destination::FontTable)
        CommitFont();
    m_state.destination = destination;
    m_fontNumber = -1;
    m_fontName.clear();
    m_fontHint = QFont::AnyStyle;
    m_red = m_green = m_blue = 0;
    m_colourHasValue = false;
}

void Parser::ReadControl()
{
    if (m_position >= m_end)
        return;
    const unsigned char symbol = *m_position;
    if ((symbol >= 'a' && symbol <= 'z') || (symbol >= 'A' && symbol <= 'Z')) {
        ReadControlWord();
        return;
    }
    ++m_position;
    if (symbol == '\'') {
        // \'hh: one byte in hexadecimal. Without a hex digit the escape is
        // dropped and what follows is read as usual.
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_position < m_end) {
            const unsigned char c = *m_position;
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++digits;
            ++m_position;
        }
        if (digits == 0 || Skipping() || ConsumeFallback())
            return;
        EmitCodeUnit(Windows1252(static_cast<unsigned char>(value)));
        return;
    }
    if (Skipping())
        return;
    if (symbol == '*') {
        // An ignorable destination: nothing in it is for us.
        SkipCurrentGroup();
        return;
    }
    if (ConsumeFallback())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}': EmitCodeUnit(symbol); break;
    case '~':
        EmitCodeUnit(0x00A0); // non-breaking space
        break;
    case '-':
        EmitCodeUnit(0x00AD); // optional hyphen
        break;
    case '_':
        EmitCodeUnit(0x2011); // non-breaking hyphen
        break;
    case '\t': EmitCodeUnit('\t'); break;
    case '\r':
    case '\n':
        HandleKeyword(Keyword::Par, false, 0); // "\" + line end is \par
        break;
    default: break; // \: \| and the like mean nothing here
    }
}

void Parser::ReadControlWord()
{
    const unsigned char* nameStart = m_position;
    while (m_position < m_end
           && ((*m_position >= 'a' && *m_position <= 'z') || (*m_position >= 'A' && *m_position <= 'Z')))
        ++m_position;
    const qsizetype nameLength = m_position - nameStart;

    bool hasParameter = false;
    bool negative = false;
    qint64 magnitude = 0;
    if (m_position < m_end && *m_position == '-' && m_end - m_position > 1 && m_position[1] >= '0'
        && m_position[1] <= '9') {
        negative = true;
        ++m_position;
    }
    while (m_position < m_end && *m_position >= '0' && *m_position <= '9') {
        hasParameter = true;
        // Saturate well past the int range instead of overflowing.
        if (magnitude < (qint64(1) << 40))
            magnitude = magnitude * 10 + (*m_position - '0');
        ++m_position;
    }
    if (m_position < m_end && *m_position == ' ')
        ++m_position; // the space that ends a control word is not text
    const qint64 signedValue = negative ? -magnitude : magnitude;
    const int parameter = static_cast<int>(std::clamp<qint64>(signedValue, INT_MIN, INT_MAX));

    const Keyword keyword =
        nameLength <= MaxKeywordLength
            ? LookUpKeyword(std::string_view(reinterpret_cast<const char*>(nameStart), static_cast<size_t>(nameLength)))
            : Keyword::Unknown;

    if (keyword == Keyword::Binary) {
        // \binN: N bytes of binary data follow, whatever they hold.
        const qint64 length = hasParameter ? std::max<qint64>(0, signedValue) : 0;
        m_position += std::min<qint64>(length, m_end - m_position);
        ConsumeFallback();
        return;
    }
    if (Skipping())
        return;
    if (ConsumeFallback())
        return;
    HandleKeyword(keyword, hasParameter, parameter);
}

void Parser::HandleKeyword(Keyword keyword, bool hasParameter, int parameter)
{
    CharacterState& character = m_state.character;
    ParagraphState& paragraph = m_state.paragraph;
    // A toggle is on without a parameter or with a non-zero one.
    const bool on = !hasParameter || parameter != 0;
    const auto twips = [&](int limitLow) { return std::clamp(parameter, limitLow, MaxIndentTwips); };

    // Words that act in every destination.
    switch (keyword) {
    case Keyword::SkipDestination: SkipCurrentGroup(); return;
    case Keyword::FontTable: ChangeDestination(Destination::FontTable); return;
    case Keyword::ColourTable: ChangeDestination(Destination::ColourTable); return;
    case Keyword::UnicodeSkip: m_state.unicodeSkip = std::clamp(parameter, 0, 255); return;
    case Keyword::Unicode: {
        // \uN: a UTF-16 code unit, negative for values above 32767, then
        // \uc fallback characters for readers without Unicode. A value out
        // of range is not a character: its fallback is shown instead.
        const int value = parameter < 0 ? parameter + 65536 : parameter;
        if (!hasParameter || value < 0 || value > 0xFFFF)
            return;
        EmitCodeUnit(static_cast<char16_t>(value));
        m_fallbackToSkip = m_state.unicodeSkip;
        return;
    }
    default: break;
    }

    if (m_state.destination == Destination::FontTable) {
        switch (keyword) {
        case Keyword::Font:
            CommitFont();
            m_fontNumber = parameter;
            break;
        case Keyword::FontRoman: m_fontHint = QFont::Serif; break;
        case Keyword::FontSwiss: m_fontHint = QFont::SansSerif; break;
        case Keyword::FontModern: m_fontHint = QFont::TypeWriter; break;
        case Keyword::FontScript: m_fontHint = QFont::Cursive; break;
        case Keyword::FontDecor: m_fontHint = QFont::Decorative; break;
        case Keyword::FontTech:
        case Keyword::FontNil: m_fontHint = QFont::AnyStyle; break;
        default: break;
        }
        return;
    }
    if (m_state.destination == Destination::ColourTable) {
        const int component = std::clamp(parameter, 0, 255);
        switch (keyword) {
        case Keyword::Red:
            m_red = component;
            m_colourHasValue = true;
            break;
        case Keyword::Green:
            m_green = component;
            m_colourHasValue = true;
            break;
        case Keyword::Blue:
            m_blue = component;
            m_colourHasValue = true;
            break;
        default: break;
        }
        return;
    }

    switch (keyword) {
    // Text and structure
    case Keyword::Par:
    case Keyword::Section:
    // Nested tables are flattened: their cells become paragraphs.
    case Keyword::NestedCell:
    case Keyword::NestedRow:
        FlushSurrogate();
        m_builder.EndParagraph(paragraph);
        break;
    case Keyword::Line: EmitCodeUnit(QChar::LineSeparator); break;
    case Keyword::Tab: EmitCodeUnit('\t'); break;
    case Keyword::Cell:
        FlushSurrogate();
        m_builder.EndCell(paragraph);
        break;
    case Keyword::Row:
        FlushSurrogate();
        m_builder.EndRow();
        break;
    case Keyword::EmDash: EmitCodeUnit(0x2014); break;
    case Keyword::EnDash: EmitCodeUnit(0x2013); break;
    case Keyword::Bullet: EmitCodeUnit(0x2022); break;
    case Keyword::LeftQuote: EmitCodeUnit(0x2018); break;
    case Keyword::RightQuote: EmitCodeUnit(0x2019); break;
    case Keyword::LeftDoubleQuote: EmitCodeUnit(0x201C); break;
    case Keyword::RightDoubleQuote: EmitCodeUnit(0x201D); break;
    case Keyword::EmSpace: EmitCodeUnit(0x2003); break;
    case Keyword::EnSpace: EmitCodeUnit(0x2002); break;
    case Keyword::QuarterEmSpace: EmitCodeUnit(0x2005); break;
    case Keyword::ZeroWidthJoiner: EmitCodeUnit(0x200D); break;
    case Keyword::ZeroWidthNonJoiner: EmitCodeUnit(0x200C); break;
    case Keyword::LeftToRightMark: EmitCodeUnit(0x200E); break;
    case Keyword::RightToLeftMark: EmitCodeUnit(0x200F); break;
    case Keyword::ZeroWidthBreak: EmitCodeUnit(0x200B); break;
    case Keyword::ZeroWidthNoBreak: EmitCodeUnit(0x2060); break;

    // Character formatting
    case Keyword::Plain: character = CharacterState(); break;
    case Keyword::Bold: character.bold = on; break;
    case Keyword::Italic: character.italic = on; break;
    case Keyword::Underline:
    case Keyword::UnderlineWord:
    case Keyword::UnderlineDouble:
    case Keyword::UnderlineThick: character.underline = on ? QTextCharFormat::SingleUnderline : 0; break;
    case Keyword::UnderlineDotted: character.underline = on ? QTextCharFormat::DotLine : 0; break;
    case Keyword::UnderlineDash: character.underline = on ? QTextCharFormat::DashUnderline : 0; break;
    case Keyword::UnderlineDashDot: character.underline = on ? QTextCharFormat::DashDotLine : 0; break;
    case Keyword::UnderlineDashDotDot: character.underline = on ? QTextCharFormat::DashDotDotLine : 0; break;
    case Keyword::UnderlineWave: character.underline = on ? QTextCharFormat::WaveUnderline : 0; break;
    case Keyword::UnderlineNone: character.underline = 0; break;
    case Keyword::Strike:
    case Keyword::StrikeDouble: character.strikeOut = on; break;
    case Keyword::Superscript: character.vertical = VerticalPosition::Superscript; break;
    case Keyword::Subscript: character.vertical = VerticalPosition::Subscript; break;
    case Keyword::NoSuperSub: character.vertical = VerticalPosition::Normal; break;
    case Keyword::Up:
        character.vertical =
            (!hasParameter || parameter > 0) ? VerticalPosition::Superscript : VerticalPosition::Normal;
        break;
    case Keyword::Down:
        character.vertical = (!hasParameter || parameter > 0) ? VerticalPosition::Subscript : VerticalPosition::Normal;
        break;
    case Keyword::Hidden: character.hidden = on; break;
    case Keyword::Font: character.font = hasParameter ? parameter : -1; break;
    case Keyword::FontSize:
        // Half-points; without a parameter the RTF default of 12 points.
        character.halfPoints = hasParameter ? std::clamp(parameter, 0, MaxFontHalfPoints) : 24;
        break;
    case Keyword::Foreground: character.foreground = hasParameter ? parameter : -1; break;
    case Keyword::Background: character.background = hasParameter ? parameter : -1; break;

    // Paragraph formatting
    case Keyword::ParagraphDefault: paragraph = ParagraphState(); break;
    case Keyword::AlignLeft: paragraph.alignment = Qt::AlignLeft; break;
    case Keyword::AlignCenter: paragraph.alignment = Qt::AlignHCenter; break;
    case Keyword::AlignRight: paragraph.alignment = Qt::AlignRight; break;
    case Keyword::AlignJustify: paragraph.alignment = Qt::AlignJustify; break;
    case Keyword::LeftIndent: paragraph.leftIndent = twips(-MaxIndentTwips); break;
    case Keyword::RightIndent: paragraph.rightIndent = twips(-MaxIndentTwips); break;
    case Keyword::FirstIndent: paragraph.firstLineIndent = twips(-MaxIndentTwips); break;
    case Keyword::SpaceBefore: paragraph.spaceBefore = twips(0); break;
    case Keyword::SpaceAfter: paragraph.spaceAfter = twips(0); break;
    case Keyword::InTable: paragraph.inTable = on; break;
    case Keyword::TableLevel: paragraph.inTable = hasParameter ? parameter > 0 : true; break;
    case Keyword::RightToLeftParagraph: paragraph.direction = 1; break;
    case Keyword::LeftToRightParagraph: paragraph.direction = 0; break;

    // Tables
    case Keyword::RowDefaults:
        m_builder.StartRowDefinition();
        m_tableBorderTarget = false;
        break;
    case Keyword::CellBoundary: m_builder.AddCellBoundary(parameter); break;
    case Keyword::CellBackground: m_builder.SetNextCellBackground(parameter); break;
    case Keyword::RowGap: m_builder.SetRowPadding(parameter); break;
    case Keyword::RowLeft: m_builder.SetRowAlignment(Qt::AlignLeft); break;
    case Keyword::RowCenter: m_builder.SetRowAlignment(Qt::AlignHCenter); break;
    case Keyword::RowRight: m_builder.SetRowAlignment(Qt::AlignRight); break;
    case Keyword::TableBorderSide: m_tableBorderTarget = true; break;
    case Keyword::ParagraphBorderSide: m_tableBorderTarget = false; break;
    case Keyword::BorderStyle:
        if (m_tableBorderTarget)
            m_builder.SetRowBordered();
        break;
    default: break; // unknown and unsupported control words are ignored
    }
}

void Parser::ReadText()
{
    const unsigned char byte = *m_position;
    if (byte < 0x80) {
        ++m_position;
        if (Skipping() || ConsumeFallback())
            return;
        if (m_state.destination == Destination::FontTable) {
            if (byte == ';')
                CommitFont();
            else
                EmitCharacter(byte);
            return;
        }
        if (m_state.destination == Destination::ColourTable) {
            if (byte == ';')
                CommitColour();
            return;
        }
        EmitCodeUnit(byte);
        return;
    }
    // A byte above 127: a UTF-8 sequence when it is one, else Windows-1252.
    const int length = Utf8SequenceLength(m_position, m_end - m_position);
    if (length == 0) {
        ++m_position;
        if (!Skipping() && !ConsumeFallback())
            EmitCodeUnit(Windows1252(byte));
        return;
    }
    const QString decoded = QString::fromUtf8(reinterpret_cast<const char*>(m_position), length);
    m_position += length;
    if (Skipping())
        return;
    // Fallback counts bytes, as the RTF writer counted them.
    for (int i = 0; i < length; ++i) {
        if (ConsumeFallback())
            return;
    }
    for (const QChar unit : decoded)
        EmitCodeUnit(unit.unicode());
}

void Parser::EmitCodeUnit(char16_t unit)
{
    // Pairs of \u surrogates make one character; a lone surrogate is shown
    // as the replacement character.
    if (QChar::isLowSurrogate(unit)) {
        if (m_pendingHighSurrogate != 0) {
            EmitCharacter(m_pendingHighSurrogate);
            m_pendingHighSurrogate = 0;
            EmitCharacter(unit);
        } else {
            EmitCharacter(QChar::ReplacementCharacter);
        }
        return;
    }
    FlushSurrogate();
    if (QChar::isHighSurrogate(unit)) {
        m_pendingHighSurrogate = unit;
        return;
    }
    EmitCharacter(unit);
}

void Parser::FlushSurrogate()
{
    if (m_pendingHighSurrogate == 0)
        return;
    m_pendingHighSurrogate = 0;
    EmitCharacter(QChar::ReplacementCharacter);
}

void Parser::EmitCharacter(char16_t character)
{
    if (m_state.destination == Destination::FontTable) {
        if (character >= 0x20 && m_fontName.size() < MaxFontNameLength)
            m_fontName.append(QChar(character));
        return;
    }
    if (m_state.destination != Destination::Text || m_state.character.hidden)
        return;
    // Characters QTextDocument would take for structure, and control
    // characters, never reach it: U+FDD0/U+FDD1 mark frames, U+2029 and line
    // ends split blocks, U+FFFC stands for an object.
    if (character < 0x20 && character != '\t')
        return;
    if ((character >= 0x7F && character < 0xA0) || character == 0xFFFE || character == 0xFFFF
        || character == QChar::ParagraphSeparator || character == 0xFEFF)
        return;
    if ((character >= 0xFDD0 && character <= 0xFDEF) || character == QChar::ObjectReplacementCharacter)
        character = QChar::ReplacementCharacter;
    m_builder.AddCharacter(QChar(character), m_state.character, m_state.paragraph);
}

void Parser::CommitFont()
{
    if (m_fontNumber >= 0) {
        const QString name = CleanFontName(m_fontName);
        if (!name.isEmpty() && !m_tables.fonts.contains(m_fontNumber))
            m_tables.fonts.insert(m_fontNumber, {name, m_fontHint});
    }
    m_fontNumber = -1;
    m_fontName.clear();
    m_fontHint = QFont::AnyStyle;
}

void Parser::CommitColour()
{
    m_tables.colours.push_back(m_colourHasValue ? std::optional<QColor>(QColor(m_red, m_green, m_blue)) : std::nullopt);
    m_red = m_green = m_blue = 0;
    m_colourHasValue = false;
}

void Parser::ReadPlainText()
{
    // Not RTF at all: plain text, UTF-8 where valid, else Windows-1252, a
    // paragraph per line (CR LF, LF or CR).
    const ParagraphState paragraph;
    while (m_position < m_end) {
        const unsigned char byte = *m_position;
        if (byte == '\r' || byte == '\n') {
            ++m_position;
            if (byte == '\r' && m_position < m_end && *m_position == '\n')
                ++m_position;
            FlushSurrogate();
            m_builder.EndParagraph(paragraph);
            continue;
        }
        if (byte < 0x80) {
            ++m_position;
            EmitCodeUnit(byte);
            continue;
        }
        const int length = Utf8SequenceLength(m_position, m_end - m_position);
        if (length == 0) {
            ++m_position;
            EmitCodeUnit(Windows1252(byte));
            continue;
        }
        for (const QChar unit : QString::fromUtf8(reinterpret_cast<const char*>(m_position), length))
            EmitCodeUnit(unit.unicode());
        m_position += length;
    }
    FlushSurrogate();
    m_builder.Finish(paragraph);
}

} // namespace

} // namespace Rtf

void RtfToDocument(const QByteArray& rtf, QTextDocument* document)
{
    if (!document)
        return;
    // The whole content is replaced, as setHtml does: building it is not a
    // step the user could undo, and recording it would cost much memory.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    {
        // One edit block: Qt then neither lays out nor reports each step.
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        Rtf::Parser parser(rtf, cursor, true);
        parser.Run();
        cursor.endEditBlock();
    }
    document->setUndoRedoEnabled(undo);
}

void InsertRtf(const QByteArray& rtf, QTextCursor& cursor)
{
    if (cursor.isNull())
        return;
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    {
        Rtf::Parser parser(rtf, cursor, false);
        parser.Run();
    }
    cursor.endEditBlock();
}
