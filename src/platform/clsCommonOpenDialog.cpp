/*
 * Runs a save dialog from the object's own fields and writes the chosen path and filter back into
 * them; a result of 0 leaves them as they were. The "description|patterns" pairs of Filter are
 * first turned into Qt name filters, and both the dialog and the automatic answers are offered
 * that same list.
 */
#include "platform/clsCommonOpenDialog.h"

#include "platform/ChooserAnswers.h"

#include <QFileDialog>

clsCommonOpenDialog::clsCommonOpenDialog(ChooserAnswers* answers) : m_answers(answers) {}

QStringList clsCommonOpenDialog::NameFilters() const
{
    QStringList filters;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and "All (*.*)". The bound leaves a
    // last part that has no partner to the code below.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString suffix = QStringLiteral("(") + patterns + QLatin1Char(')');
        // "Text Files (*.txt)" already names its pattern as the chooser reads it
        QString normalised = description;
        normalised.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (normalised.endsWith(suffix))
            filters.append(normalised);
        else
            filters.append(description + QLatin1Char(' ') + suffix);
    }
    // An odd number of parts ends in a description without patterns, which is offered for all
    // files: "Text|*.txt|Other" ends with "Other (*)". An empty last part, as after a closing "|",
    // adds nothing.
    if (Filter.isEmpty() || parts.size() % 2 == 1) {
        if (!Filter.isEmpty() && !parts.last().trimmed().isEmpty())
            filters.append(parts.last().trimmed() + QStringLiteral(" (*)"));
    }
    return filters;
}

int clsCommonOpenDialog::ShowSave()
{
    const QStringList filters = NameFilters();
    // FilterIndex counts from 1; with three filters, 0 or 4 falls back to 1.
    const int offered = (FilterIndex >= 1 && FilterIndex <= filters.size()) ? FilterIndex : 1;
    if (m_answers != nullptr && m_answers->Automatic()) {
        const std::optional<ChooserAnswers::File> answer =
            m_answers->NextFile({QStringLiteral("save"), Dialogtitle, filters});
        if (!answer)
            return 0;
        filename = answer->Path;
        FilterIndex = answer->FilterIndex > 0 ? answer->FilterIndex : offered;
        return 1;
    }
    QFileDialog dialog(nullptr, Dialogtitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.at(offered - 1));
    }
    QFileDialog::Options options;
    if (!OverWritePrompt)
        options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    if (!filename.isEmpty())
        dialog.selectFile(filename);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return 0;
    filename = dialog.selectedFiles().first();
    // The filter is found again by its text, so of two equal filters the first is reported. A text
    // not in the list keeps the index that was offered.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    FilterIndex = chosen >= 0 ? static_cast<int>(chosen) + 1 : offered;
    return 1;
}
