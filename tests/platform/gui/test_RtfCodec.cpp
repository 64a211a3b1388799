// The RTF reader and writer: round trips, what a passage shows, bad input,
// the line rule of the notes files, and the units table we ship.
#include "platform/gui/RtfCodec.h"

#include "TestSupport.h"
#include "bible/TextUtil.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// ---- describing a document as a user sees it ------------------------------

QString ColourName(const QBrush& brush)
{
    // The order of the tests matters: a default QBrush has no style but still holds opaque black,
    // so without this one an unset colour would read as "#000000". The name left at the end has no
    // alpha in it, so a half transparent red and a solid one are described alike.
    if (brush.style() == Qt::NoBrush)
        return QStringLiteral("auto");
    if (brush.color().alpha() == 0)
        return QStringLiteral("none");
    return brush.color().name();
}

// The formats of a character that show.
QString DescribeFormat(const QTextCharFormat& format)
{
    // The parts are added in a fixed order, so equal formats give equal strings and can be
    // compared as text. A character with none of these formats gives an empty string.
    QStringList parts;
    if (format.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("b");
    if (format.fontItalic())
        parts << QStringLiteral("i");
    // The number of the style goes into the text, so that a single underline (u1) and a wave (u6)
    // do not pass for each other.
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("u%1").arg(format.underlineStyle());
    if (format.fontStrikeOut())
        parts << QStringLiteral("s");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("sup");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    // A list of fallback families is cut to its first name, so a change in the others does not
    // show here.
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        parts << QStringLiteral("font=") + families.first();
    // The property is tested, not the value: an unset size reads as 0, and text that takes the
    // default size must stay distinct from text given a size of its own.
    if (format.hasProperty(QTextFormat::FontPointSize))
        parts << QStringLiteral("pt=%1").arg(format.fontPointSize());
    if (format.foreground().style() != Qt::NoBrush)
        parts << QStringLiteral("fg=") + ColourName(format.foreground());
    if (format.background().style() != Qt::NoBrush)
        parts << QStringLiteral("bg=") + ColourName(format.background());
    return parts.join(QLatin1Char(','));
}

// Gives alignment, left/right/indent, top/bottom and direction, then the text with each change of
// format in braces. The centred paragraph of the Paragraphs case becomes "P[a4 0/0/0 8/4
// d-1]{}Centred, with space around." A direction of -1 means unset, because 0 is Qt's value for
// left to right.
QString DescribeBlock(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    QString text = QStringLiteral("P[a%1 %2/%3/%4 %5/%6 d%7]")
                       .arg(format.hasProperty(QTextFormat::BlockAlignment) ? int(format.alignment()) : 0)
                       .arg(format.leftMargin())
                       .arg(format.rightMargin())
                       .arg(format.textIndent())
                       .arg(format.topMargin())
                       .arg(format.bottomMargin())
                       .arg(format.hasProperty(QTextFormat::LayoutDirection) ? int(format.layoutDirection()) : -1);
    // Runs of characters with the same visible formats.
    QString lastFormat;
    // A fragment ends wherever any property changes, even one DescribeFormat leaves out. Joining
    // neighbours with equal descriptions keeps such splits out of the result: bold text followed
    // by bold unkerned text gives a single {b}.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QString described = DescribeFormat(it.fragment().charFormat());
        // The second condition is for a first run without formats, whose empty description equals
        // the initial lastFormat. It still gets its {}, so a paragraph with text has braces before
        // the first character.
        if (described != lastFormat || it == block.begin())
            text += QStringLiteral("{") + described + QStringLiteral("}");
        text += it.fragment().text();
        lastFormat = described;
    }
    return text;
}

// Declared ahead because DescribeItems and DescribeFrame call each other when frames are nested.
QString DescribeFrame(const QTextFrame* frame);

// Works on an iterator, not a frame, because the root frame and a table cell both hand one out.
// The same walk thus serves the document, its cells and tables inside cells.
QString DescribeItems(QTextFrame::iterator it)
{
    QString text;
    for (; !it.atEnd(); ++it) {
        // QTextTable is itself a QTextFrame, so it has to be tried before the plain frame below,
        // or the rows, columns and cell shading would be lost. For a block currentFrame() is null,
        // which the cast passes on as null.
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            text += QStringLiteral("TABLE %1x%2\n").arg(table->rows()).arg(table->columns());
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    // cellAt() answers for grid positions, so a cell that spans several of them
                    // would be described once for each.
                    const QTextTableCell cell = table->cellAt(row, column);
                    text += QStringLiteral(" cell %1,%2 bg=%3\n")
                                .arg(row)
                                .arg(column)
                                .arg(ColourName(cell.format().background()));
                    text += DescribeItems(cell.begin());
                }
            }
            text += QStringLiteral("END TABLE\n");
        } else if (it.currentFrame()) {
            // A plain frame adds no lines of its own: its contents read as if they stood in the
            // frame around it.
            text += DescribeFrame(it.currentFrame());
        } else {
            text += DescribeBlock(it.currentBlock()) + QLatin1Char('\n');
        }
    }
    return text;
}

QString DescribeFrame(const QTextFrame* frame)
{
    return DescribeItems(frame->begin());
}

QString Describe(const QTextDocument& document)
{
    return DescribeFrame(document.rootFrame());
}

// Every line of writer output: short, not starting with a space or with
// "chapter" in any case (it would be taken for a chapter marker line).
void ExpectLinesSafeForNotes(const QByteArray& rtf)
{
    // Splitting at LF leaves the CR of a CRLF at the end of the line. That one is taken off first,
    // so a CR found afterwards stands alone.
    const QList<QByteArray> lines = rtf.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        EXPECT_FALSE(line.contains('\r')) << "lone CR in: " << line.constData();
        // The line is trimmed before the test, so "  chapter" or a tab before the word is caught
        // as well. Latin-1 maps each byte to one character, so the conversion cannot fail on odd
        // bytes.
        EXPECT_FALSE(QString::fromLatin1(line).trimmed().toUpper().startsWith(QStringLiteral("CHAPTER")))
            << "line reads as a chapter marker: " << line.constData();
        EXPECT_FALSE(line.startsWith(' ')) << "line starts with a space: " << line.constData();
        EXPECT_LE(line.size(), 140) << "line too long: " << line.constData();
    }
    // Where char is signed, a byte such as 0xE9 is negative and would pass the comparison without
    // the cast. ASSERT leaves this helper at the first bad byte, which keeps one fault from giving
    // thousands of messages, but the calling test goes on.
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "the writer writes ASCII only";
}

// Lets a format be written inside an argument list, where a local variable with setter calls would
// not fit.
QTextCharFormat Format(const std::function<void(QTextCharFormat&)>& set)
{
    QTextCharFormat format;
    set(format);
    return format;
}

// A byte string that may hold NUL bytes.
template <size_t Size>
QByteArray Bytes(const char (&text)[Size])
{
    // Size counts the NUL that closes the literal, hence the -1. Building the array from the
    // pointer alone would stop at the first NUL, so "A\0B" would arrive as "A".
    return QByteArray(text, Size - 1);
}

// ---- round trips ------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    // Fills the empty document it is given. It runs inside the test, so a parameter holds no
    // document itself.
    std::function<void(QTextDocument&)> build;
};

// The plain text on both sides makes the format start and end inside the paragraph, so a format
// that is never switched off shows in the last run. The plain runs name an empty format because
// insertText without one carries on the format at the cursor.
void InsertFormatted(QTextCursor& cursor, const QTextCharFormat& format)
{
    cursor.insertText(QStringLiteral("plain "), QTextCharFormat());
    cursor.insertText(QStringLiteral("formatted"), format);
    cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
}

RoundTripCase CharacterCase(const char* name, std::function<void(QTextCharFormat&)> set)
{
    // The setter is moved into the closure, which has to own it: the closure is called long after
    // this function has returned.
    return {name, [set = std::move(set)](QTextDocument& document) {
                QTextCursor cursor(&document);
                InsertFormatted(cursor, Format(set));
            }};
}

// Inserts a 2 by 3 table at the cursor. insertTable leaves the cursor in the first cell, so a
// caller that wants to write after the table must first move it to the end.
void BuildTable(QTextCursor& cursor)
{
    QTextTableFormat format;
    format.setBorder(1);
    // Describe does not print column widths. A width that changes on reading can show in the round
    // trip's comparison of the two RTF texts instead.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                      QTextLength(QTextLength::FixedLength, 150),
                                      QTextLength(QTextLength::FixedLength, 80)});
    QTextTable* table = cursor.insertTable(2, 3, format);
    const QStringList texts = {QStringLiteral("Unit"),  QStringLiteral("Equals"),  QStringLiteral("Chapter 5"),
                               QStringLiteral("Cubit"), QStringLiteral("2 spans"), QStringLiteral("Gen 6:15")};
    // Counts through the cells row by row: i = 5 is row 1, column 2 and gets "Gen 6:15". The first
    // three form the bold header row.
    for (int i = 0; i < 6; ++i) {
        QTextTableCell cell = table->cellAt(i / 3, i % 3);
        QTextCursor cellCursor = cell.firstCursorPosition();
        cellCursor.insertText(texts.at(i), i < 3 ? Format([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); })
                                                 : QTextCharFormat());
    }
    // A cell of two paragraphs, one centred, and a shaded cell.
    QTextCursor second = table->cellAt(1, 1).lastCursorPosition();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    second.insertBlock(centred);
    second.insertText(QStringLiteral("forearm"), Format([](QTextCharFormat& f) { f.setFontItalic(true); }));
    QTextTableCell shaded = table->cellAt(1, 2);
    // format() returns a copy, so the shading has no effect until setFormat() puts it back.
    QTextTableCellFormat shading = shaded.format().toTableCellFormat();
    shading.setBackground(QColor(255, 255, 192));
    shaded.setFormat(shading);
}

const std::vector<RoundTripCase>& RoundTripCases()
{
    // A static inside the function is built on first use, so the test registration below does not
    // depend on the order in which globals are set up.
    static const std::vector<RoundTripCase> cases = {
        {"Paragraphs",
         [](QTextDocument& document) {
             QTextCursor cursor(&document);
             cursor.insertText(QStringLiteral("First paragraph."));
             QTextBlockFormat format;
             format.setAlignment(Qt::AlignHCenter);
             format.setTopMargin(8);
             format.setBottomMargin(4);
             cursor.insertBlock(format);
             cursor.insertText(QStringLiteral("Centred, with space around."));
             // Nothing is typed into this paragraph. It tests that an empty one is neither dropped
             // nor given the format of the one before.
             cursor.insertBlock(QTextBlockFormat());
             QTextBlockFormat indented;
             indented.setAlignment(Qt::AlignJustify);
             indented.setLeftMargin(30);
             indented.setRightMargin(15);
             // A negative indent makes a hanging first line: with the left margin of 30 it starts
             // at 20, the later lines at 30. The sign has to survive the trip.
             indented.setTextIndent(-10);
             cursor.insertBlock(indented);
             cursor.insertText(QStringLiteral("Justified and indented, after an empty paragraph."));
             QTextBlockFormat right;
             right.setAlignment(Qt::AlignRight);
             right.setLayoutDirection(Qt::RightToLeft);
             cursor.insertBlock(right);
             cursor.insertText(QStringLiteral("Right to left."));
         }},
        CharacterCase("Bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }),
        CharacterCase("Italic", [](QTextCharFormat& f) { f.setFontItalic(true); }),
        CharacterCase("Underline", [](QTextCharFormat& f) { f.setFontUnderline(true); }),
        CharacterCase("WaveUnderline", [](QTextCharFormat& f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); }),
        CharacterCase("StrikeOut", [](QTextCharFormat& f) { f.setFontStrikeOut(true); }),
        CharacterCase("Superscript",
                      [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }),
        CharacterCase("Subscript", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }),
        CharacterCase("Foreground", [](QTextCharFormat& f) { f.setForeground(QColor(0, 128, 64)); }),
        CharacterCase("Background", [](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); }),
        CharacterCase("FontFamily", [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("DejaVu Serif")}); }),
        CharacterCase("FontSize", [](QTextCharFormat& f) { f.setFontPointSize(15.5); }),
        CharacterCase("Everything",
                      [](QTextCharFormat& f) {
                          f.setFontWeight(QFont::Bold);
                          f.setFontItalic(true);
                          f.setFontUnderline(true);
                          f.setFontStrikeOut(true);
                          f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                          f.setForeground(QColor(200, 0, 0));
                          f.setBackground(QColor(0, 0, 200));
                          f.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
                          // RTF counts font sizes in half points, so 9 is held as 18, and the 15.5
                          // of the FontSize case as 31, without rounding.
                          f.setFontPointSize(9);
                      }),
        // Runs that differ only in what RTF does not hold (kerning) are
        // written as one, so that writing again gives the same RTF.
        {"FormatsRtfDoesNotHold",
         [](QTextDocument& document) {
             QTextCursor cursor(&document);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             cursor.insertText(QStringLiteral("bold "), bold);
             // The change of kerning splits the text into two fragments in the document, though
             // both are plain bold to RTF.
             bold.setFontKerning(false);
             cursor.insertText(QStringLiteral("unkerned"), bold);
         }},
        {"Unicode",
         [](QTextDocument& document) {
             QTextCursor cursor(&document);
             cursor.insertText(QStringLiteral(u"¿Qué pasó? ¡Añádelo, niño! — “comillas” 1½ € ü"));
             cursor.insertBlock();
             cursor.insertText(QStringLiteral(u"בְּרֵאשִׁית בָּרָא אֱלֹהִים"),
                               Format([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }));
             cursor.insertBlock();
             cursor.insertText(QStringLiteral(u"Ἐν ἀρχῇ ἦν ὁ λόγος, beyond the BMP: 𝔊𝔬𝔡 😀"));
         }},
        {"SpecialCharacters",
         [](QTextDocument& document) {
             QTextCursor cursor(&document);
             // The line separator must return as a break within the paragraph, not as a new
             // paragraph. The braces, \par and \'41 are typed text here: they have to be escaped,
             // or reading would end a paragraph or turn \'41 into "A".
             cursor.insertText(QStringLiteral(u"tab\there, line") + QChar(QChar::LineSeparator)
                               + QStringLiteral(u"break, no\u00A0break, soft\u00ADhyphen, non\u2011breaking, "
                                                u"{braces} and \\par \\'41 backslashes\\"));
             // The run begins with spaces just where the format changes. One space after a control
             // word belongs to that word, so the text keeps both of its spaces only if the
             // delimiter is written as well.
             cursor.insertText(QStringLiteral("  two spaces, then 12345 digits"),
                               Format([](QTextCharFormat& f) { f.setFontItalic(true); }));
         }},
        {"Table",
         [](QTextDocument& document) {
             QTextCursor cursor(&document);
             cursor.insertText(QStringLiteral("Before the table."));
             BuildTable(cursor);
             // Without this move the text would go into the first cell, where BuildTable left the
             // cursor.
             cursor.movePosition(QTextCursor::End);
             cursor.insertText(QStringLiteral("After the table."));
         }},
        {"TableFirstAndTwoTables",
         [](QTextDocument& document) {
             QTextCursor cursor(&document);
             BuildTable(cursor);
             cursor.movePosition(QTextCursor::End);
             // A second table directly after the first: the document has just an empty paragraph
             // between them, and that must neither vanish nor double.
             cursor.insertTable(1, 2);
         }},
        {"Passage",
         [](QTextDocument& document) {
             // Here the original is itself read from RTF, so what the passage code produces, with
             // a note letter in braces and a word in brackets, is put through the writer too.
             QString text =
                 QStringLiteral("1 In the beginning God created the heaven and the earth.\r\n"
                                "2 And the earth was without form, and void; and darkness was upon the face "
                                "of the deep{a}. And the Spirit of God moved upon the face of the waters.\r\n"
                                "3 And God said, Let there be light: and there [was] light.\r\n");
             RtfToDocument(PassageToRtf(text, true).toUtf8(), &document);
         }},
    };
    return cases;
}

void PrintTo(const RoundTripCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Builds a document, writes it, reads that into a second document and compares the two as Describe
// sees them. The second write then covers what Describe leaves out, as far as it reaches the RTF.
TEST_P(RtfRoundTrip, ReadsBackWhatWasWritten)
{
    QTextDocument original;
    GetParam().build(original);
    const QByteArray rtf = DocumentToRtf(&original);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi")) << rtf.constData();
    ExpectLinesSafeForNotes(rtf);

    QTextDocument copy;
    RtfToDocument(rtf, &copy);
    EXPECT_EQ(Describe(original).toStdString(), Describe(copy).toStdString()) << rtf.constData();
    // Writing what was read gives the same RTF again.
    EXPECT_EQ(DocumentToRtf(&copy).toStdString(), rtf.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Documents, RtfRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& test) {
                             // GoogleTest takes this as part of the test name, so the names in the
                             // table must be unique and made of letters, digits and underscores.
                             return std::string(test.param.name);
                         });

// Font names with control characters (found by the fuzzer: the writer
// dropped a DEL the reader had kept, so a second write differed from the
// first). Read, written, read and written again: the same RTF both times,
// and the text in the font the name leaves once the control characters go.
TEST(RtfCodec, FontNamesWithControlCharactersWriteTheSameTwice)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        QString family; // of the text; empty: no font of its own
    };
    const Case cases[] = {
        {"FuzzFinding", Bytes("{\\rtf{\\fonttbl\\f1\x7f}\\f1t"), QString()},
        {"DelInside", Bytes("{\\rtf1{\\fonttbl{\\f1 Ar\x7fial;}}\\f1 t}"), "Arial"},
        {"ControlBytes", Bytes("{\\rtf1{\\fonttbl{\\f1\x01\x1f\x7f Sans\x08 Mono\x7f;}}\\f1 t}"), "Sans Mono"},
        {"Nul", Bytes("{\\rtf1{\\fonttbl{\\f1 A\0B;}}\\f1 t}"), "AB"},
        {"HexEscapes", Bytes("{\\rtf1{\\fonttbl{\\f1 \\'7fSe\\'81rif\\'90;}}\\f1 t}"), "Serif"},
        {"UnicodeEscapes", Bytes("{\\rtf1{\\fonttbl{\\f1 \\u127?Ti\\u1?mes\\u133?;}}\\f1 t}"), "Times"},
        {"OnlyControls", Bytes("{\\rtf1{\\fonttbl{\\f1 \\'7f\\u150?\x7f;}}\\f1 t}"), QString()},
        {"SpacesAroundControls", Bytes("{\\rtf1{\\fonttbl{\\f1 \x7f Gentium \x7f;}}\\f1 t}"), "Gentium"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument read;
        RtfToDocument(c.rtf, &read);
        const QByteArray first = DocumentToRtf(&read);
        QTextDocument again;
        RtfToDocument(first, &again);
        EXPECT_EQ(DocumentToRtf(&again).toStdString(), first.toStdString());
        EXPECT_EQ(again.toPlainText(), "t");
        // Both documents are checked, so a name that is cleaned on reading but changed by the
        // write is noticed as well.
        for (const QTextDocument* document : {&read, &again}) {
            const QStringList families =
                document->firstBlock().begin().fragment().charFormat().fontFamilies().toStringList();
            // value(0) of an empty list is an empty string, which is how the cases with no font of
            // their own are matched.
            EXPECT_EQ(families.value(0), c.family) << first.constData();
        }
    }

    // A document whose font is named with control characters and ';' (as
    // no reader makes it): written the same way twice.
    QTextDocument odd;
    // These names are set through Qt and so have not passed the reader. A ';' ends a name in the
    // RTF font table, so it has to go as well: U+0007, ';', U+007F and U+0085 drop out and "Odd
    // Font" remains. The name given to "b" has nothing left.
    QTextCursor cursor(&odd);
    cursor.insertText("a", Format([](QTextCharFormat& f) {
                          f.setFontFamilies({QStringLiteral(u"\u0007Odd;\u007f Font\u0085")});
                      }));
    cursor.insertText("b", Format([](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral(u"\u007f;")}); }));
    const QByteArray first = DocumentToRtf(&odd);
    QTextDocument again;
    RtfToDocument(first, &again);
    EXPECT_EQ(DocumentToRtf(&again).toStdString(), first.toStdString());
    QTextCursor probe(&again);
    // A cursor reports the format of the character before it, so position 1 asks about the "a".
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontFamilies().toStringList().value(0), "Odd Font");
}

// ---- what a passage shows ---------------------------------------------------

TEST(RtfReader, ShowsPassageTextAsThePassageBoxShould)
{
    QString text = QStringLiteral("16 For [God] so {a} loved the world\r\n17 For God sent not his Son{b}.\r\n");
    // Kept as a QString so that one more run can be put in before the last character, the brace
    // that closes the document. Text after that brace would not be read.
    QString rtf = PassageToRtf(text, true);
    // Colour 1 of the passage colour table is red.
    rtf.insert(rtf.size() - 1, QStringLiteral("\\cf1 red\\cf0  black"));
    QTextDocument document;
    RtfToDocument(rtf.toUtf8(), &document);

    // Two verses ended by \par, and the run added above as the third.
    ASSERT_EQ(document.blockCount(), 3); // each \par ends a paragraph
    const QTextBlock first = document.firstBlock();
    // The indexes used below count in this line: "God" is 7 to 9, the space after it 10, the
    // apostrophe 14, the note letter 15 and the space after that 16. The brackets and braces
    // themselves are gone.
    EXPECT_EQ(first.text(), QStringLiteral("16 For God so 'a loved the world"));
    EXPECT_EQ(first.next().text(), QStringLiteral("17 For God sent not his Son'b."));
    EXPECT_EQ(first.next().next().text(), QStringLiteral("red black"));

    // Takes an index within the block. The block's position turns it into one in the document, and
    // the extra 1 puts the cursor behind the character, whose format is the one it reports.
    const auto formatAt = [&](const QTextBlock& block, int position) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + position + 1);
        return cursor.charFormat();
    };
    // Italics on the bracketed word and nowhere else (the space after it
    // may go either way: it depends on where the passage puts \i0).
    for (int i = 0; i < first.length() - 1; ++i) {
        if (i != 10) {
            EXPECT_EQ(formatAt(first, i).fontItalic(), i >= 7 && i <= 9) << "at " << i;
        }
    }
    EXPECT_EQ(formatAt(first, 15).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatAt(first, 16).verticalAlignment(), QTextCharFormat::AlignNormal);
    const QTextBlock last = first.next().next();
    EXPECT_EQ(formatAt(last, 0).foreground().color(), QColor(255, 0, 0));
    // Index 4 is the "b" of "black". Colour 0 must clear the foreground, not set it to black, so
    // that the text follows the default colour of the view.
    EXPECT_EQ(formatAt(last, 4).foreground().style(), Qt::NoBrush);

    // The size-0 apostrophe is there but takes no room and has no ink.
    const QTextCharFormat apostrophe = formatAt(first, 14);
    EXPECT_EQ(apostrophe.foreground().color().alpha(), 0);
    document.setTextWidth(2000);
    // Called for its side effect: asking for the size makes the layout finish, and before that the
    // block may have no lines to measure.
    document.documentLayout()->documentSize();
    const QTextLine line = first.layout()->lineAt(0);
    // cursorToX(14) is the left edge of the apostrophe and cursorToX(15) its right edge, so equal
    // values mean a width of zero.
    EXPECT_NEAR(line.cursorToX(15), line.cursorToX(14), 0.01);
    EXPECT_GT(line.cursorToX(16) - line.cursorToX(15), 1.0); // the "a" does
}

// ---- bad input --------------------------------------------------------------

struct BrokenCase {
    const char* name;
    // A function, not the bytes, so that inputs of many megabytes are made when their test runs
    // and freed after it.
    std::function<QByteArray()> input;
    // As toPlainText() gives it: paragraphs and cells are parted by a line feed, with none after
    // the last. A table "a", "b" reads "\na\nb\n" because an empty paragraph also follows it.
    QString expectedText;
};

QByteArray Repeated(const QByteArray& piece, int times)
{
    return piece.repeated(times);
}

const std::vector<BrokenCase>& BrokenCases()
{
    static const std::vector<BrokenCase> cases = {
        {"Empty", [] { return QByteArray(); }, QString()},
        {"NotRtf", [] { return QByteArray("plain text\r\nsecond line\ncaf\xc3\xa9 caf\xe9"); },
         QStringLiteral(u"plain text\nsecond line\ncafé café")},
        {"Truncated", [] { return QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b wor"); },
         QStringLiteral("Hello wor")},
        {"TruncatedInsideControlWord", [] { return QByteArray("{\\rtf1 text\\pa"); }, QStringLiteral("text")},
        // A document that starts with a table has an empty paragraph before
        // it (QTextDocument always does), hence the first line end.
        {"TruncatedInsideTable", [] { return QByteArray("{\\rtf1\\trowd\\cellx500 \\intbl a\\cell b"); },
         QStringLiteral("\na\nb\n")},
        {"TooManyClosingBraces", [] { return QByteArray("{\\rtf1 a}}}}b"); }, QStringLiteral("a")},
        {"UnclosedGroups", [] { return QByteArray("{\\rtf1 {{{a{\\b b"); }, QStringLiteral("ab")},
        {"BadHexEscapes", [] { return QByteArray("{\\rtf1 x\\'zzy\\'4"); }, QStringLiteral("xzzy")},
        {"UnicodeOutOfRangeShowsFallback", [] { return QByteArray("{\\rtf1 a\\u-99999?b\\u99999999999 c}"); },
         QStringLiteral("a?bc")},
        {"UnicodeFallbackEndsAtGroupEnd", [] { return QByteArray("{\\rtf1{\\uc5 \\u233 ab}cd}"); },
         QStringLiteral(u"écd")},
        {"LoneSurrogate", [] { return QByteArray("{\\rtf1 a\\u-10179?b\\u-8704?c}"); },
         QStringLiteral(u"a\uFFFDb\uFFFDc")},
        {"FrameMarkersAndControls", [] { return Bytes("{\\rtf1 a\\u64976?\\u8233?b\x01\x7f\0 c}"); },
         QStringLiteral(u"a\uFFFDb c")},
        {"HugeNumbers",
         [] {
             return QByteArray("{\\rtf1\\fs99999999999999999999 a\\cf4294967296 b\\li-99999999999999 c"
                               "\\cellx99999999999 d\\uc99999999999 \\u65 ef}");
         },
         QStringLiteral("abcdA")},
        // Found by the fuzzer: the edge difference overflowed.
        {"CellEdgesFarApart",
         [] { return QByteArray("{\\rtf1\\trowd\\cellx99999999999\\cellx-5\\intbl a\\cell b\\cell\\row}"); },
         QStringLiteral("\na\nb\n")},
        {"BinaryLongerThanInput", [] { return QByteArray("{\\rtf1 a\\bin99999999 {}}}xyz"); }, QStringLiteral("a")},
        {"EndlessControlWord", [] { return "{\\rtf1 \\" + Repeated("a", 200000) + " text}"; }, QStringLiteral("text")},
        {"DeepNesting", [] { return "{\\rtf1 " + Repeated("{", 100000) + "deep" + Repeated("}", 100000) + " end}"; },
         QStringLiteral("deep end")},
        {"DeepNestingNeverClosed", [] { return "{\\rtf1 " + Repeated("{\\b ", 100000) + "x"; }, QStringLiteral("x")},
        {"SkippedGroupBeyondDepthLimit",
         [] { return "{\\rtf1 " + Repeated("{", 5000) + "{\\*\\hidden no}{\\fonttbl{\\f0 x;}}" + "yes"; },
         QStringLiteral("yes")},
        // 20 MB: half a million formatted runs in 1700 paragraphs.
        {"HugeDocument",
         [] {
             // Each piece gives three runs, bold, plain and italic, so 100 pieces in 1700
             // paragraphs make 510000. The \par after the last piece leaves an empty paragraph,
             // which is why the expected text ends with a line feed.
             const QByteArray words = Repeated("plain words ", 7);
             return "{\\rtf1 " + Repeated(Repeated("{\\b bold} " + words + "\\i italic\\i0 ", 100) + "\\par ", 1700)
                    + "}";
         },
         QString(QStringLiteral("bold plain words plain words plain words plain words plain words plain words "
                                "plain words italic")
                     .repeated(100)
                 + QLatin1Char('\n'))
             .repeated(1700)},
        // More cells than a document may hold in tables: the rest become
        // paragraphs, cells separated by tabs.
        {"HugeTable",
         [] {
             // 150000 rows of two cells are 300000 cells. The expected text has 100000 rows, or
             // 200000 cells, as table cells and the other 50000 rows as "a", tab, "b".
             return "{\\rtf1 " + Repeated("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row ", 150000) + "}";
         },
         QLatin1Char('\n') + QStringLiteral("a\nb\n").repeated(100000) + QStringLiteral("a\tb\n").repeated(50000)},
    };
    return cases;
}

void PrintTo(const BrokenCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

// Compares texts that may be megabytes long (without a diff of them).
void ExpectSameText(const QString& actual, const QString& expected)
{
    if (actual == expected)
        return;
    // Finds the first difference and shows 40 characters from there. If one text is the start of
    // the other, the loop stops at the shorter length and the two lengths in the message tell them
    // apart.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at))
        ++at;
    ADD_FAILURE() << "texts differ at " << at << " (lengths " << actual.size() << " and " << expected.size()
                  << "): got \"" << actual.mid(at, 40).toStdString() << "\", expected \""
                  << expected.mid(at, 40).toStdString() << "\"";
}

class RtfReaderBrokenInput : public ::testing::TestWithParam<BrokenCase> {};

// (Work that grows with the square of the input shows as a test that runs
// into its time limit; the fuzzer's per-input timeout watches the same.)
TEST_P(RtfReaderBrokenInput, ReadsWhatCanBeRead)
{
    // There is no status to check: whatever the input, the reader must return, and the text it
    // leaves in the document is the result.
    const QByteArray input = GetParam().input();
    QTextDocument document;
    RtfToDocument(input, &document);
    ExpectSameText(document.toPlainText(), GetParam().expectedText);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderBrokenInput, ::testing::ValuesIn(BrokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& test) { return std::string(test.param.name); });

// ---- notes files ------------------------------------------------------------

TEST(RtfWriter, NoLineOfNotesReadsAsAChapterMarker)
{
    QTextDocument notes;
    QTextCursor cursor(&notes);
    const QTextCharFormat bold = Format([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    cursor.insertText(QStringLiteral("Chapter 3 tells of the call of Samuel."));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("CHAPTER 4"), bold);
    cursor.insertBlock();
    // The spaces are part of the text and have to survive, but no line of the file may start with
    // them, so the writer cannot put them at the start of a line as they are.
    cursor.insertText(QStringLiteral("  chapter after spaces"));
    cursor.insertBlock();
    // Long text where a line break falls near the word many times over.
    cursor.insertText(QStringLiteral("chapter ").repeated(150));
    // 560 letters without a space, four times the longest line allowed. The writer has to break
    // inside this run, and not in front of a "Chapter".
    cursor.insertText(QStringLiteral("Chapter").repeated(80), bold);
    // The 74 characters of " x" shift the words that follow, so the breaks fall at other places in
    // them than in the first long text.
    cursor.insertText(QStringLiteral(" x").repeated(37) + QStringLiteral(" chapter").repeated(50));
    BuildTable(cursor); // a cell reads "Chapter 5"

    const QByteArray rtf = DocumentToRtf(&notes);
    ExpectLinesSafeForNotes(rtf);

    // Reading back makes sure that the line rule is not met by changing the notes: text, formats
    // and table must be as they were.
    QTextDocument stored;
    RtfToDocument(rtf, &stored);
    EXPECT_EQ(Describe(stored).toStdString(), Describe(notes).toStdString());
}

// ---- the units table ----------------------------------------------------------

TEST(RtfReader, UnitsTableHasRealTables)
{
    // Reads the file that is shipped, not a copy, so a change to its tables needs the shapes and
    // texts below changed with it.
    QFile file(FixturePath(QStringLiteral("../../data/Units.rtf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    RtfToDocument(file.readAll(), &document);

    QList<const QTextTable*> tables;
    // Looks at the direct children of the root frame, so a table nested in another one's cell
    // would not be counted.
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame()))
            tables.append(table);
    }
    // Lengths, weights, dry and liquid measures, money, watches, hours.
    const QList<std::pair<int, int>> shapes = {{12, 5}, {8, 5}, {9, 5}, {7, 5}, {11, 5}, {8, 4}, {8, 4}};
    // Has to stop the test on a mismatch, since the loop indexes both lists and tables[6] is used
    // further down.
    ASSERT_EQ(tables.size(), shapes.size());
    for (qsizetype i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i]->rows(), shapes[i].first) << "table " << i;
        EXPECT_EQ(tables[i]->columns(), shapes[i].second) << "table " << i;
    }
    // selectedText() keeps a no-break space, where toPlainText() would turn it into a plain one;
    // the "0.73 in" check depends on that. Several paragraphs in a cell would be parted by U+2029,
    // not by a line feed.
    const auto cellText = [](const QTextTable* table, int row, int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor(cell.firstCursorPosition());
        cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    EXPECT_EQ(cellText(tables[0], 0, 0), QStringLiteral("Unit"));
    EXPECT_EQ(cellText(tables[0], 3, 1), QStringLiteral(u"3 handbreadths; ½ cubit"));
    EXPECT_EQ(cellText(tables[0], 1, 3), QStringLiteral(u"about 0.73\u00A0in"));
    // The far corner of the last table, row 7 of 8 and column 3 of 4: cells that slipped by one
    // place earlier on would show here.
    EXPECT_EQ(cellText(tables[6], 7, 3), QStringLiteral("John 11:9"));
    EXPECT_TRUE(tables[0]->cellAt(0, 0).firstCursorPosition().block().begin().fragment().charFormat().fontWeight()
                >= QFont::Bold);

    const QTextBlock title = document.firstBlock();
    EXPECT_EQ(title.text(), QStringLiteral("Units of the Bible"));
    // The mask drops vertical flags that may be set beside the horizontal one.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat titleFormat = title.begin().fragment().charFormat();
    EXPECT_EQ(titleFormat.fontPointSize(), 18.0);
    EXPECT_EQ(titleFormat.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(titleFormat.foreground().color(), QColor(0, 64, 128));
}

// ---- inserting and copying ------------------------------------------------------

TEST(RtfCodec, InsertsAtTheCursorAndCopiesASelection)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Hello world"));
    // Forgets the typing of "Hello world", so the single undo below can take back nothing but the
    // inserted RTF.
    document.clearUndoRedoStacks();
    cursor.setPosition(6);
    InsertRtf("{\\rtf1 {\\b big} }", cursor);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Hello big world"));
    // "big " is four characters, so the cursor goes from 6 to 10 and stands in front of "world".
    // The RTF has no \par, so no paragraph break comes in with it.
    EXPECT_EQ(cursor.position(), 10);
    QTextCursor probe(&document);
    // Position 7 asks about the "b" of "big", and position 11 below about the "w" of "world",
    // which must not have taken on the bold.
    probe.setPosition(7);
    EXPECT_TRUE(probe.charFormat().fontWeight() >= QFont::Bold);
    probe.setPosition(11);
    EXPECT_FALSE(probe.charFormat().fontWeight() >= QFont::Bold);
    // The insertion is made of a bold run and a plain space. Both go with one undo, so InsertRtf
    // has to group its edits as one step.
    document.undo(); // one step
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Hello world"));

    QTextCursor selection(&document);
    selection.setPosition(0);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    // Set after the undo, so the italics cover the original "Hello" and the copied fragment has a
    // format to carry over.
    selection.mergeCharFormat(Format([](QTextCharFormat& f) { f.setFontItalic(true); }));
    QTextDocument pasted;
    RtfToDocument(FragmentToRtf(selection.selection()), &pasted);
    EXPECT_EQ(pasted.toPlainText(), QStringLiteral("Hello"));
    EXPECT_TRUE(pasted.firstBlock().begin().fragment().charFormat().fontItalic());
}

} // namespace
