#pragma once

#include <QDialog>

#include <functional>

class MsgBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RichTextBox;

// "Find within results": finds a word in the box of the main window's current
// tab (passage, commentary or notes) and selects each occurrence in turn. It
// keeps no search state of its own: each Find starts after the box's current
// selection. With Word Search ticked it finds only occurrences that stand as
// whole words by the word rule of the searches (IsWordCharacter in
// bible/TextUtil.h). Cancel hides it; it stays loaded with its text.
class frmSearchResults : public QDialog {
    Q_OBJECT
public:
    // `currentBox` gives the box of the tab now showing.
    frmSearchResults(MsgBox& messages, std::function<RichTextBox*()> currentBox, QWidget* owner);

    // Moves the dialog to the owner's top-left corner and shows it without
    // blocking.
    void display(QWidget* owner);

    void cmdFind_Click();
    void cmdCancel_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkWordSearch = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    MsgBox& m_messages;
    std::function<RichTextBox*()> m_currentBox;
};
