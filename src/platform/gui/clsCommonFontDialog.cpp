/*
 * Lets the user choose a font, with the public font fields serving as both the offer and the
 * result. When the answers object is automatic, Show takes the font from it and creates no dialog.
 * Otherwise it runs Configure, the dialog and ReadBack in that order. A cancelled choice returns 0
 * and leaves the fields as they were.
 */
#include "platform/gui/clsCommonFontDialog.h"

#include "platform/gui/ChooserAnswers.h"

#include <QFont>
#include <QFontDialog>

#include <cmath>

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
    // With InitFont off the dialog starts from the application's default font; a blank name or a
    // size of 0 or less keeps that part of the default.
    if (InitFont) {
        if (!FontName.trimmed().isEmpty())
            initial.setFamily(FontName.trimmed());
        if (FontSize > 0)
            initial.setPointSize(FontSize);
        initial.setBold(FontBold);
        initial.setItalic(FontItalic);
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
