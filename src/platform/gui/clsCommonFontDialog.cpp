#include "platform/gui/clsCommonFontDialog.h"

#include "platform/gui/ChooserAnswers.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <cmath>

namespace {

// The family's style that draws this font's weight and slant. The chooser
// finds a style by its name only, and a font built from a family, bold and
// italic is named "Normal" or "Bold"; a family whose regular style is
// called "Book" would open on whatever style it lists first. Prefer the
// style the font is drawn with, then one of the very weight, then any of
// the same boldness; "" when the family has none (a bold that is only
// synthesised, a family that is not installed).
QString StyleOf(const QFont& font)
{
    const QString family = font.family();
    const QStringList styles = QFontDatabase::styles(family);
    const auto same = [&](const QString& style) {
        const QFont drawn = QFontDatabase::font(family, style, font.pointSize());
        return drawn.bold() == font.bold() && drawn.italic() == font.italic();
    };
    QString used = QFontInfo(font).styleName();
    if (styles.contains(used) && same(used))
        return used;
    QString alike;
    for (const QString& style : styles) {
        if (!same(style))
            continue;
        if (QFontDatabase::weight(family, style) == font.weight())
            return style;
        if (alike.isEmpty())
            alike = style;
    }
    return alike;
}

} // namespace

clsCommonFontDialog::clsCommonFontDialog(ChooserAnswers* answers) : m_answers(answers) {}

int clsCommonFontDialog::Show(QWidget* owner)
{
    if (m_answers != nullptr && m_answers->Automatic()) {
        // The offer is passed as one text, such as "Arial 10 bold".
        const QString offered = QStringLiteral("%1 %2%3%4")
                                    .arg(FontName)
                                    .arg(FontSize)
                                    .arg(FontBold ? QStringLiteral(" bold") : QString())
                                    .arg(FontItalic ? QStringLiteral(" italic") : QString());
        const std::optional<ChooserAnswers::Font> answer =
            m_answers->NextFont({QStringLiteral("font"), QString(), {offered}});
        if (!answer)
            return 0;
        FontName = answer->Name;
        FontSize = answer->Size;
        FontBold = answer->Bold;
        FontItalic = answer->Italic;
        return 1;
    }
    QFontDialog dialog(owner);
    Configure(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    ReadBack(dialog);
    return 1;
}

void clsCommonFontDialog::Configure(QFontDialog& dialog) const
{
    QFont initial;
    if (InitFont) {
        if (!FontName.trimmed().isEmpty())
            initial.setFamily(FontName.trimmed());
        if (FontSize > 0)
            initial.setPointSize(FontSize);
        initial.setBold(FontBold);
        initial.setItalic(FontItalic);
        initial.setStyleName(StyleOf(initial));
    }
    dialog.setCurrentFont(initial);
}

void clsCommonFontDialog::ReadBack(const QFontDialog& dialog)
{
    const QFont chosen = dialog.selectedFont();
    FontName = chosen.family();
    // A font sized in pixels reports a point size of -1, so the previous size stays; a fractional
    // size is rounded, 11.5 becoming 12.
    FontSize = chosen.pointSizeF() > 0 ? static_cast<int>(std::lround(chosen.pointSizeF())) : FontSize;
    FontBold = chosen.bold();
    FontItalic = chosen.italic();
}
