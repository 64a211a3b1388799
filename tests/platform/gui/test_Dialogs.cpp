// Message boxes and choosers: the automatic answers tests use, and the real
// dialogs as they are set up before and read after exec() (built, never
// shown modally).
#include "platform/gui/ChooserAnswers.h"
#include "platform/gui/Colors.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/clsCommonColorDialog.h"
#include "platform/gui/clsCommonFontDialog.h"
#include "platform/gui/clsCommonOpenDialog.h"
#include "settings/SettingsRecords.h"

#include "TestSupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives the Qt button for an answer, to compare answers with the buttons of a real QMessageBox. A
// value outside the four cases ends in NoButton.
QMessageBox::StandardButton StandardOf(MsgBox::Answer answer)
{
    switch (answer) {
    case MsgBox::Answer::Ok: return QMessageBox::Ok;
    case MsgBox::Answer::Yes: return QMessageBox::Yes;
    case MsgBox::Answer::No: return QMessageBox::No;
    case MsgBox::Answer::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

// Two queued answers serve four boxes, so the calls pass through an answer that fits, one that
// does not, and the fallback to the default. Their order matters, since the queue is used up from
// the front.
TEST(MsgBox, AutomaticAnswersAndHistory)
{
    MsgBox box(QStringLiteral("Quorvane Bible"));
    box.SetAutomatic(true);
    box.QueueAnswer(MsgBox::Answer::No);
    box.QueueAnswer(MsgBox::Answer::Yes); // not offered by the next box: skipped
    EXPECT_EQ(box.Show(nullptr, "Save?", MsgBox::Icon::Exclamation, MsgBox::Buttons::YesNo), MsgBox::Answer::No);
    // Only OK is offered here, so the queued Yes does not fit. It is also gone afterwards: the
    // next box does offer Yes, yet answers with its default Cancel.
    EXPECT_EQ(box.Show(nullptr, "Saved", MsgBox::Icon::None), MsgBox::Answer::Ok);
    // nothing queued: the default button
    EXPECT_EQ(box.Show(nullptr, "Quit?", MsgBox::Icon::Question, MsgBox::Buttons::YesNoCancel, MsgBox::Answer::Cancel),
              MsgBox::Answer::Cancel);
    // a default that is not offered falls back to the first button
    EXPECT_EQ(box.Show(nullptr, "x", MsgBox::Icon::None, MsgBox::Buttons::YesNo, MsgBox::Answer::Ok),
              MsgBox::Answer::Yes);
    ASSERT_EQ(box.History().size(), 4);
    EXPECT_EQ(box.History().at(0).Symbol, MsgBox::Icon::Exclamation);
    EXPECT_EQ(box.History().at(0).Choice, MsgBox::Buttons::YesNo);
    EXPECT_EQ(box.History().at(0).Title, "Quorvane Bible");
    EXPECT_EQ(box.History().at(2).Default, MsgBox::Answer::Cancel);
    // The fourth call asked for Ok as the default of a Yes/No box; the history holds the default
    // that took effect, Yes.
    EXPECT_EQ(box.History().at(3).Default, MsgBox::Answer::Yes);
    // Taking the texts also empties the history, so this has to follow the checks that read it.
    EXPECT_EQ(box.TakeTexts(), (QStringList{"Save?", "Saved", "Quit?", "x"}));
    EXPECT_TRUE(box.History().isEmpty());
}

// Builds a box for each set of buttons without running it and reads it back through Qt, first
// closed without a click, then with a click on each button in turn.
TEST(MsgBox, BuiltBoxHasTitleTextButtonsAndAnswers)
{
    using A = MsgBox::Answer;
    using B = MsgBox::Buttons;
    struct Case {
        B buttons;
        A askedDefault;
        QList<QMessageBox::StandardButton> shown;
        A defaultAnswer; // Enter
        A closed;        // Escape or the close button
    };
    // The third row asks for Ok, which a Yes/No/Cancel box lacks, so Enter falls to the first
    // button, Yes. Closing gives the last button listed in each row: Ok, No, Cancel and Cancel.
    const Case cases[] = {
        {B::Ok, A::Ok, {QMessageBox::Ok}, A::Ok, A::Ok},
        {B::YesNo, A::No, {QMessageBox::Yes, QMessageBox::No}, A::No, A::No},
        {B::YesNoCancel, A::Ok, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, A::Yes, A::Cancel},
        {B::OkCancel, A::Cancel, {QMessageBox::Ok, QMessageBox::Cancel}, A::Cancel, A::Cancel},
    };
    MsgBox messages(QStringLiteral("Quorvane Bible"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        const std::unique_ptr<QMessageBox> box =
            messages.Build(nullptr, "Would you like to save?", MsgBox::Icon::Exclamation, c.buttons, c.askedDefault,
                           false);
        EXPECT_EQ(box->windowTitle(), "Quorvane Bible");
        EXPECT_EQ(box->text(), "Would you like to save?");
        EXPECT_TRUE(box->detailedText().isEmpty());
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        ASSERT_EQ(box->buttons().size(), c.shown.size());
        for (const QMessageBox::StandardButton button : c.shown)
            EXPECT_NE(box->button(button), nullptr) << button;
        EXPECT_EQ(box->defaultButton(), box->button(StandardOf(c.defaultAnswer)));
        EXPECT_EQ(box->escapeButton(), box->button(StandardOf(c.closed)));
        EXPECT_EQ(MsgBox::AnswerOf(*box, c.buttons), c.closed); // closed without a click
        for (const QMessageBox::StandardButton button : c.shown) {
            // A box remembers which button was clicked, so each button gets a fresh box.
            const std::unique_ptr<QMessageBox> clicked =
                messages.Build(nullptr, "?", MsgBox::Icon::Question, c.buttons, c.askedDefault, false);
            clicked->button(button)->click();
            EXPECT_EQ(StandardOf(MsgBox::AnswerOf(*clicked, c.buttons)), button);
        }
    }
    const std::unique_ptr<QMessageBox> foreground =
        messages.Build(nullptr, "x", MsgBox::Icon::None, B::Ok, A::Ok, true);
    EXPECT_TRUE(foreground->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(foreground->icon(), QMessageBox::NoIcon);
}

// A search over a damaged translation once listed 66 files in a box taller
// than the screen, its OK button out of reach.
TEST(MsgBox, LongTextsFitTheScreenWithTheWholeTextInTheDetails)
{
    // Two shapes of long text: 201 short lines, tall by their line breaks, and a single line of
    // 2000 words, tall only by wrapping. A limit that merely counted line breaks would let the
    // second through.
    QStringList lines{"These book files are missing or cannot be read:"};
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("MINI/OldTest/BOOK%1.DAT").arg(i));
    const QString manyLines = lines.join('\n');
    QString oneLongLine;
    for (int i = 1; i <= 2000; ++i)
        oneLongLine += QStringLiteral("word%1 ").arg(i);

    MsgBox messages;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& text : {manyLines, oneLongLine}) {
        SCOPED_TRACE(text.left(40).toStdString());
        const std::unique_ptr<QMessageBox> box =
            messages.Build(nullptr, text, MsgBox::Icon::Exclamation, MsgBox::Buttons::Ok, MsgBox::Answer::Ok, false);
        EXPECT_EQ(box->detailedText(), text);
        EXPECT_LT(box->text().size(), text.size() / 4);
        EXPECT_TRUE(text.startsWith(box->text().left(20))) << box->text().toStdString();
        EXPECT_LE(box->sizeHint().height(), available.height());
        // exec() would wait for a click that never comes. A non-modal show() returns at once, with
        // the window laid out so that its frame can be measured.
        box->setWindowModality(Qt::NonModal);
        box->show(); // sized as it is for exec()
        EXPECT_LE(box->frameGeometry().height(), available.height());
        EXPECT_LE(box->frameGeometry().width(), available.width());
        // Opening the details keeps the box on the screen.
        QAbstractButton* details = nullptr;
        // Qt adds the button that unfolds the details with the action role, while OK has the
        // accept role, so the role tells them apart whatever the language of the captions.
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                details = button;
        }
        ASSERT_NE(details, nullptr);
        details->click();
        EXPECT_LE(box->frameGeometry().height(), available.height());
        box->hide();
    }

    // What tests read is the whole text.
    messages.SetAutomatic(true);
    messages.Show(nullptr, manyLines, MsgBox::Icon::Exclamation);
    EXPECT_EQ(messages.TakeTexts(), QStringList{manyLines});
}

TEST(Colors, BgrValues)
{
    // The values are laid out as 0x00BBGGRR, red in the lowest byte. So 0x0000FFFF has red 255,
    // green 255 and blue 0, and 0x00800000 has blue 128 alone.
    EXPECT_EQ(ColorFromBgr(0x0000FFFF), QColor(255, 255, 0)); // yellow
    EXPECT_EQ(ColorFromBgr(0x00800000), QColor(0, 0, 128));
    EXPECT_EQ(BgrFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412);
    // With the top bit set the value is negative as a qint32 and is no plain BGR triple. The test
    // asks only for a valid colour and does not fix which one.
    EXPECT_TRUE(ColorFromBgr(static_cast<qint32>(0x80000005u)).isValid()); // a system colour
}

// Drives three choosers from one shared set of answers. Each Show takes a queued answer or counts
// as cancelled, and leaves a request behind that is checked at the end.
TEST(Choosers, AutomaticAnswers)
{
    ChooserAnswers answers;
    answers.SetAutomatic(true);

    clsCommonColorDialog color(&answers);
    color.SetColor(0x000000FF);
    EXPECT_EQ(color.Show(nullptr), 0); // nothing queued: cancelled
    EXPECT_EQ(color.Color(), 0x000000FF);
    answers.QueueColor(0x00FF0000);
    EXPECT_NE(color.Show(nullptr), 0);
    EXPECT_EQ(color.Color(), 0x00FF0000);
    EXPECT_EQ(color.CustomColor(15), 0x00FFFFFF); // white at creation
    color.SetCustomColors(16, 0);                 // out of range: ignored
    EXPECT_EQ(color.CustomColor(16), 0);

    clsCommonFontDialog font(&answers);
    font.FontName = "DejaVu Serif";
    font.FontSize = 12;
    answers.QueueFont(ChooserAnswers::Font{"DejaVu Sans", 14, true, false});
    ASSERT_NE(font.Show(nullptr), 0);
    EXPECT_EQ(font.FontName, "DejaVu Sans");
    EXPECT_EQ(font.FontSize, 14);
    EXPECT_TRUE(font.FontBold);

    clsCommonOpenDialog save(&answers);
    save.Dialogtitle = "Save Passage";
    save.Filter = "Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf";
    save.FilterIndex = 2;
    // The 0 brings no filter choice, so FilterIndex keeps the 2 set above.
    answers.QueueFile(ChooserAnswers::File{"/tmp/x.rtf", 0});
    ASSERT_NE(save.ShowSave(), 0);
    EXPECT_EQ(save.filename, "/tmp/x.rtf");
    EXPECT_EQ(save.FilterIndex, 2);
    answers.QueueFile(std::nullopt);
    EXPECT_EQ(save.ShowSave(), 0);

    // Two requests from the colour chooser, one from the font chooser and two from the save
    // chooser; cancelled calls count too. Index 3 is therefore the first ShowSave.
    ASSERT_EQ(answers.Requests().size(), 5);
    EXPECT_EQ(answers.Requests().at(3).Title, "Save Passage");
    EXPECT_EQ(answers.Requests().at(3).Offered, (QStringList{"Text Files (*.txt)", "Rich Text Format (*.rtf)"}));
}

TEST(Choosers, FilterPairs)
{
    clsCommonOpenDialog save;
    struct Case {
        const char* filter;
        QStringList names;
    };
    // Filter holds name|pattern pairs, while Qt reads the patterns from the parentheses at the end
    // of a name. A name already ending in its pattern stays as it is; others get it appended, with
    // ';' turned into a space. "Documents (RTF)" shows that parentheses alone are not enough, as
    // (RTF) is not the pattern.
    const Case cases[] = {
        {"Text Files (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf", {"Text Files (*.txt)", "Rich Text (*.rtf)"}},
        {"Text|*.txt;*.text", {"Text (*.txt *.text)"}},
        {"Documents (RTF)|*.rtf", {"Documents (RTF) (*.rtf)"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        save.Filter = c.filter;
        EXPECT_EQ(save.NameFilters(), c.names) << c.filter;
    }
}

// Follows the steps of a real run without exec(): Configure fills the dialog, the test plays the
// user, and ReadBack takes the result over into the wrapper.
TEST(Choosers, ColorDialogIsSetUpFromTheWrapperAndReadBack)
{
    clsCommonColorDialog color;
    color.SetColor(0x000000FF);
    color.SetCustomColors(3, 0x00123456);
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    color.Configure(dialog);
    EXPECT_EQ(dialog.currentColor(), QColor(255, 0, 0));
    // The custom colours are static in QColorDialog, shared by all dialogs of the process, so they
    // are read from the class. 0x00123456 is blue 0x12, green 0x34 and red 0x56.
    EXPECT_EQ(QColorDialog::customColor(3), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(QColorDialog::customColor(4), QColor(Qt::white));

    dialog.setCurrentColor(QColor(0, 128, 0));                 // the user's choice
    QColorDialog::setCustomColor(5, QColor(0x10, 0x20, 0x30)); // and a custom colour defined
    dialog.accept();
    color.ReadBack(dialog);
    EXPECT_EQ(color.Color(), 0x00008000);
    EXPECT_EQ(color.CustomColor(5), 0x00302010);
    EXPECT_EQ(color.CustomColor(3), 0x00123456);

    color.SetRGBInit(false); // offer black, whatever Color holds
    QColorDialog plain;
    plain.setOption(QColorDialog::DontUseNativeDialog);
    color.Configure(plain);
    // The wrapper still holds 0x00008000 from the first dialog, so an ignored flag would show
    // green here.
    EXPECT_EQ(plain.currentColor(), QColor(Qt::black));
}

TEST(Choosers, FontDialogIsSetUpFromTheWrapperAndReadBack)
{
    clsCommonFontDialog font;
    // The name has spaces around it and the family compared below has none, so Configure must trim
    // it.
    font.FontName = " DejaVu Serif ";
    font.FontSize = 12;
    font.FontBold = true;
    QFontDialog dialog;
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    font.Configure(dialog);
    EXPECT_EQ(dialog.currentFont().family(), "DejaVu Serif");
    EXPECT_EQ(dialog.currentFont().pointSize(), 12);
    EXPECT_TRUE(dialog.currentFont().bold());
    EXPECT_FALSE(dialog.currentFont().italic());

    // Differs from the start in every field: bold goes from on to off and italic from off to on,
    // so a flag left as it was would be caught.
    QFont chosen("DejaVu Sans", 14);
    chosen.setItalic(true);
    dialog.setCurrentFont(chosen); // the user's choice
    dialog.accept();
    font.ReadBack(dialog);
    EXPECT_EQ(font.FontName, "DejaVu Sans");
    EXPECT_EQ(font.FontSize, 14);
    EXPECT_FALSE(font.FontBold);
    EXPECT_TRUE(font.FontItalic);
}

// The chooser opens on the style of the starting font, and OK without a
// change gives that font back. DejaVu's regular style is called "Book" and
// its italics are "Oblique" in the sans families; a regular font once opened
// on "Oblique" or "Condensed Italic" and came back italic.
TEST(Choosers, FontDialogKeepsTheStartingStyle)
{
    const DisplaySettings defaults = DefaultDisplaySettings();
    // The three default styles, then fixed families covering regular, italic and bold italic. The
    // defaults come from the settings, so a change there is tested here as well.
    const DisplayStyle cases[] = {
        defaults.Navigation,
        defaults.Passage,
        defaults.Title,
        {0, 0, QStringLiteral("DejaVu Sans Mono"), 10, false, false},
        {0, 0, QStringLiteral("DejaVu Sans"), 11, false, true},
        {0, 0, QStringLiteral("DejaVu Serif"), 9, true, true},
    };
    for (const DisplayStyle& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 bold %3 italic %4")
                         .arg(c.FontName)
                         .arg(c.FontSize)
                         .arg(c.FontBold)
                         .arg(c.FontItalic)
                         .toStdString());
        // Without the family installed Qt would substitute another font, and the checks below
        // would fail for a reason that has nothing to do with the dialog.
        ASSERT_TRUE(QFontDatabase::families().contains(c.FontName));
        clsCommonFontDialog font;
        font.FontName = c.FontName;
        font.FontSize = c.FontSize;
        font.FontBold = c.FontBold;
        font.FontItalic = c.FontItalic;
        QFontDialog dialog;
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        font.Configure(dialog);
        const QFont offered = dialog.currentFont();
        EXPECT_EQ(offered.family(), c.FontName);
        EXPECT_EQ(offered.pointSize(), c.FontSize);
        EXPECT_EQ(offered.bold(), c.FontBold) << offered.styleName().toStdString();
        EXPECT_EQ(offered.italic(), c.FontItalic) << offered.styleName().toStdString();

        dialog.accept(); // OK without a change
        font.ReadBack(dialog);
        EXPECT_EQ(font.FontName, c.FontName);
        EXPECT_EQ(font.FontSize, c.FontSize);
        EXPECT_EQ(font.FontBold, c.FontBold);
        EXPECT_EQ(font.FontItalic, c.FontItalic);
    }
}

// The save chooser once hung its test: driven while showing, it could be
// accepted with an empty name and stay open on the folder.
TEST(Choosers, SaveDialogIsSetUpFromTheWrapperAndReadBack)
{
    TempFolder dir;
    clsCommonOpenDialog save;
    save.Dialogtitle = "Save Passage";
    save.Filter = "Text Files (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf";
    // Counts from 1: 2 selects the second pair, and choosing the first filter reads back as 1.
    save.FilterIndex = 2;
    save.filename = dir.Path("john3.rtf");
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    save.Configure(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Save Passage");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Text Files (*.txt)", "Rich Text (*.rtf)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "Rich Text (*.rtf)");
    EXPECT_EQ(dialog.selectedFiles(), QStringList{dir.Path("john3.rtf")});
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));

    // The user's choice.
    dialog.selectNameFilter("Text Files (*.txt)");
    dialog.selectFile(dir.Path("passage.txt"));
    ASSERT_TRUE(save.ReadBack(dialog));
    EXPECT_EQ(save.filename, dir.Path("passage.txt"));
    EXPECT_EQ(save.FilterIndex, 1);

    // A filter index out of range offers the first; no overwrite question
    // when it is not wanted; no name, only the folder: no file chosen,
    // nothing changed.
    clsCommonOpenDialog other;
    other.Filter = save.Filter;
    other.FilterIndex = 7;
    other.OverWritePrompt = false;
    QFileDialog second;
    second.setOption(QFileDialog::DontUseNativeDialog);
    second.setDirectory(dir.Path());
    other.Configure(second);
    EXPECT_EQ(second.selectedNameFilter(), "Text Files (*.txt)");
    EXPECT_TRUE(second.testOption(QFileDialog::DontConfirmOverwrite));
    // Configure must add to the options the caller has set and not replace them; losing this one
    // could bring up the platform's own dialog.
    EXPECT_TRUE(second.testOption(QFileDialog::DontUseNativeDialog));
    // With no name entered, QFileDialog reports its folder as the selected file, which ReadBack
    // has to recognise and refuse.
    EXPECT_FALSE(other.ReadBack(second)) << second.selectedFiles().join(",").toStdString();
    EXPECT_TRUE(other.filename.isEmpty());
    EXPECT_EQ(other.FilterIndex, 7);
}

} // namespace
