/*
 * Asks for a file to save to, turning the "|"-separated Filter into the chooser's filter list and
 * the choice back into filename and FilterIndex. ShowSave takes the answer from an automatic
 * answers object, or else runs Configure, the dialog and ReadBack. NameFilters is rebuilt at each
 * step, so Filter must stay unchanged in between for the indexes to match.
 */
#include "platform/gui/clsCommonOpenDialog.h"

#include "platform/gui/ChooserAnswers.h"

#include <QFileDialog>
#include <QFileInfo>

clsCommonOpenDialog::clsCommonOpenDialog(ChooserAnswers* answers) : m_answers(answers) {}

QStringList clsCommonOpenDialog::NameFilters() const
{
    QStringList filters;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    // Takes the parts two by two: "Text|*.txt;*.md" becomes "Text (*.txt *.md)", since the chooser
    // separates patterns by spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString suffix = QStringLiteral("(") + patterns + QLatin1Char(')');
        // "Text Files (*.txt)" already names its pattern as the chooser reads it
        QString normalised = description;
        normalised.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "Docs (*.txt;*.md)" with the pattern "*.txt;*.md" already ends in the suffix once
        // normalised, so the patterns are not appended twice.
        if (normalised.endsWith(suffix))
            filters.append(normalised);
        else
            filters.append(description + QLatin1Char(' ') + suffix);
    }
    // A last part without a partner, "All", becomes "All (*)". A trailing "|" leaves an empty last
    // part, which is dropped, and an empty Filter gives an empty list.
    if (Filter.isEmpty() || parts.size() % 2 == 1) {
        if (!Filter.isEmpty() && !parts.last().trimmed().isEmpty())
            filters.append(parts.last().trimmed() + QStringLiteral(" (*)"));
    }
    return filters;
}

int clsCommonOpenDialog::ShowSave()
{
    const QStringList filters = NameFilters();
    const int offered = OfferedFilter(filters);
    if (m_answers != nullptr && m_answers->Automatic()) {
        const std::optional<ChooserAnswers::File> answer =
            m_answers->NextFile({QStringLiteral("save"), Dialogtitle, filters});
        if (!answer)
            return 0;
        filename = answer->Path;
        // An answer that names no filter (0 or less) keeps the offered one.
        FilterIndex = answer->FilterIndex > 0 ? answer->FilterIndex : offered;
        return 1;
    }
    QFileDialog dialog;
    Configure(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return ReadBack(dialog) ? 1 : 0;
}

int clsCommonOpenDialog::OfferedFilter(const QStringList& filters) const
{
    // An index of 3 with two filters gives 1. An empty list gives 1 as well, so a caller must
    // check for that before using the result to index the list.
    return (FilterIndex >= 1 && FilterIndex <= filters.size()) ? FilterIndex : 1;
}

void clsCommonOpenDialog::Configure(QFileDialog& dialog) const
{
    dialog.setWindowTitle(Dialogtitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters();
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.at(OfferedFilter(filters) - 1));
    }
    // The option is the negative of the property: it is set when no question is wanted.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverWritePrompt);
    if (!filename.isEmpty())
        dialog.selectFile(filename);
}

bool clsCommonOpenDialog::ReadBack(const QFileDialog& dialog)
{
    const QStringList chosen = dialog.selectedFiles();
    // Checked before any assignment, so a false return leaves filename and FilterIndex untouched.
    if (chosen.isEmpty() || chosen.first().isEmpty() || QFileInfo(chosen.first()).isDir())
        return false;
    const QStringList filters = NameFilters();
    filename = chosen.first();
    // The list counts from 0 and FilterIndex from 1. Of two identical filters the first is
    // reported, and a filter not in the list falls back to the offered one.
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    FilterIndex = index >= 0 ? static_cast<int>(index) + 1 : OfferedFilter(filters);
    return true;
}
