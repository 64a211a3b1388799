#include "platform/gui/clsCommonColorDialog.h"

#include "platform/gui/ChooserAnswers.h"
#include "platform/gui/Colors.h"

#include <QColorDialog>

clsCommonColorDialog::clsCommonColorDialog(ChooserAnswers* answers) : m_answers(answers)
{
    m_custom.fill(0x00FFFFFF);
}

void clsCommonColorDialog::SetCustomColors(int slot, qint32 color)
{
    if (slot >= 0 && slot < CustomColorCount)
        m_custom[static_cast<size_t>(slot)] = color;
}

qint32 clsCommonColorDialog::CustomColor(int slot) const
{
    return slot >= 0 && slot < CustomColorCount ? m_custom[static_cast<size_t>(slot)] : 0;
}

int clsCommonColorDialog::Show(QWidget* owner)
{
    if (m_answers != nullptr && m_answers->Automatic()) {
        const std::optional<qint32> answer =
            m_answers->NextColor({QStringLiteral("color"), QString(), {QString::number(m_color, 16)}});
        if (!answer)
            return 0;
        m_color = *answer;
        return 1;
    }
    QColorDialog dialog(owner);
    Configure(dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Custom colours the user defined stay, whether or not a colour was
    // chosen (the dialog keeps them too).
    ReadBackCustomColors();
    if (!accepted)
        return 0;
    ReadBack(dialog);
    return 1;
}

void clsCommonColorDialog::Configure(QColorDialog& dialog) const
{
    // The custom colours of the dialog belong to the whole application:
    // they are set from this object right before it shows.
    for (int slot = 0; slot < CustomColorCount; ++slot)
        QColorDialog::setCustomColor(slot, ColorFromBgr(m_custom[static_cast<size_t>(slot)]));
    dialog.setCurrentColor(m_rgbInit ? ColorFromBgr(m_color) : QColor(Qt::black));
}

void clsCommonColorDialog::ReadBack(const QColorDialog& dialog)
{
    m_color = BgrFromColor(dialog.selectedColor());
    ReadBackCustomColors();
}

void clsCommonColorDialog::ReadBackCustomColors()
{
    for (int slot = 0; slot < CustomColorCount; ++slot)
        m_custom[static_cast<size_t>(slot)] = BgrFromColor(QColorDialog::customColor(slot));
}
