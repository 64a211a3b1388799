/*
 * Turns a DisplayStyle into Qt palette and font settings, for plain widgets and for the rich-text
 * box. Both entry points return at once on a null control and build the font through FontOf,
 * starting from the control's current one. In a rich-text box the existing characters are
 * recoloured only with Recolour, by way of a temporary selection.
 */
#include "settings/gui/ApplyStyle.h"

#include "platform/gui/Colors.h"
#include "platform/gui/RichTextBox.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace {

QFont FontOf(const QFont& base, const DisplayStyle& style)
{
    QFont font = base;
    const QString name = style.FontName.trimmed();
    if (!name.isEmpty())
        font.setFamily(name);
    // Sizes from 1 to 499 points are taken; 0, -1 or 500 keep the size of the base font.
    if (style.FontSize > 0 && style.FontSize < 500)
        font.setPointSize(style.FontSize);
    font.setBold(style.FontBold);
    font.setItalic(style.FontItalic);
    return font;
}

} // namespace

void ApplyStyleToControl(QWidget* control, const DisplayStyle& style)
{
    if (control == nullptr)
        return;
    QPalette palette = control->palette();
    const QColor back = ColorFromBgr(style.BackColor);
    const QColor fore = ColorFromBgr(style.ForeColor);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, back);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, fore);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    control->setFont(FontOf(control->font(), style));
}

void ApplyStyleToRichText(RichTextBox* box, const DisplayStyle& style, TextColours colours)
{
    if (box == nullptr)
        return;
    const QColor fore = ColorFromBgr(style.ForeColor);
    box->SetBackColor(ColorFromBgr(style.BackColor));
    box->SetBaseFont(FontOf(box->font(), style));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, fore); // text typed later, and text without a colour
    box->setPalette(palette);
    // Leaves before SuspendRepaint, so the suspend below is matched by the resume at the end.
    if (colours == TextColours::Keep)
        return;
    box->SuspendRepaint();
    const bool wasEmpty = box->TextLength() == 0;
    // An empty box has nothing to select, so one space carries the colour and is removed again
    // afterwards.
    if (wasEmpty)
        box->SetText(QStringLiteral(" "));
    const int caret = box->SelStart();
    box->Select(0, box->TextLength());
    box->SetSelColor(fore);
    if (wasEmpty && box->Text() == QLatin1String(" "))
        box->SetText(QString());
    else
        box->SetSelStart(caret);
    box->ResumeRepaint();
}
