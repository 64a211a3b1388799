#pragma once

#include <QString>
#include <QStringList>

class ChooserAnswers;
class QFileDialog;

// The save-file chooser behind properties.
class clsCommonOpenDialog {
public:
    explicit clsCommonOpenDialog(ChooserAnswers* answers = nullptr);

    // Nonzero when the user chose a file, 0 when cancelled. No owner window.
    int ShowSave();

    QString Dialogtitle;
    // Pairs of description and pattern separated by "|", e.g.
    // "Text Files (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf"; patterns may be
    // lists separated by ";".
    QString Filter;
    // 1-based: the filter offered first and, after ShowSave, the one in force.
    int FilterIndex = 1;
    // The chosen path.
    QString filename;
    bool HideReadOnly = true;
    bool OverWritePrompt = true; // ask before replacing an existing file
    bool PathMustExist = true;   // only existing folders
    bool ShowHelp = false;

    // The Filter as the desktop's chooser writes its filters
    // ("Text Files (*.txt)"); an odd last part is a description alone.
    QStringList NameFilters() const;

    // The two halves of ShowSave around the dialog's exec(): set up the
    // dialog from these properties, and take the file and filter of a dialog
    // that was accepted. ReadBack is false (and changes nothing) when the
    // dialog names no file, or only a folder.
    void Configure(QFileDialog& dialog) const;
    bool ReadBack(const QFileDialog& dialog);

private:
    // The 1-based filter offered first: FilterIndex when it names one.
    int OfferedFilter(const QStringList& filters) const;

    ChooserAnswers* m_answers;
};
