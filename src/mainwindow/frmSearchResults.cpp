/*
 * Finds text in whichever box the main window is showing and selects one occurrence per click. The
 * constructor builds the dialog and ties its buttons to the handlers, display places and shows it,
 * and cancelling merely hides it. The place reached is kept only in the box's own selection, so a
 * selection changed between clicks changes where the next search begins.
 */
#include "mainwindow/frmSearchResults.h"

#include "bible/TextUtil.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSearchResults::frmSearchResults(MsgBox& messages, std::function<RichTextBox*()> currentBox, QWidget* owner)
    : QDialog(owner), m_messages(messages), m_currentBox(std::move(currentBox))
{
    setWindowTitle(tr("Find within results"));
    setModal(false);
    Label1 = new QLabel(tr("&Search for:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setToolTip(tr("Enter word to search for"));
    Label1->setBuddy(txtSearch);
    chkWordSearch = new QCheckBox(tr("&Word Search"), this);
    cmdFind = new QPushButton(tr("&Find"), this);
    cmdFind->setToolTip(tr("Click here to start search"));
    cmdFind->setDefault(true);
    cmdFind->setAutoDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtSearch, 0, 1);
    layout->addWidget(cmdFind, 0, 2);
    layout->addWidget(chkWordSearch, 1, 1);
    layout->addWidget(cmdCancel, 1, 2);
    layout->setColumnStretch(1, 1);
    txtSearch->setMinimumWidth(220);

    connect(cmdFind, &QPushButton::clicked, this, &frmSearchResults::cmdFind_Click);
    // Esc rejects the dialog, which hides it: the same as Cancel.
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearchResults::cmdCancel_Click);
}

void frmSearchResults::display(QWidget* owner)
{
    if (owner != nullptr)
        move(owner->frameGeometry().topLeft());
    show();
    raise();
    activateWindow();
    txtSearch->setFocus();
}

void frmSearchResults::cmdFind_Click()
{
    // The box is asked for on each click, so the search follows a change of tab. The function is
    // tested first because calling an empty std::function throws.
    RichTextBox* box = m_currentBox ? m_currentBox() : nullptr;
    if (box == nullptr)
        return;
    const QString needle = txtSearch->text();
    if (needle.isEmpty())
        return;
    // Continue after the current selection.
    const int from = box->SelStart() + box->SelLength();
    box->SetSelStart(from);
    int found = box->Find(needle, from);
    if (chkWordSearch->isChecked()) {
        // Word Search: the next occurrence that stands as a whole word by the
        // word rule of the searches (IsWholeWordAt), wherever it stands.
        const QString text = box->Text();
        // Stepping on by one character, not by the word's length, skips no overlapping match. For
        // "art" in "cart art", Find from 0 gives 1, inside a word; the search from 2 then gives 5,
        // which is selected.
        while (found >= 0 && !IsWholeWordAt(text, found, needle.size()))
            found = static_cast<int>(text.indexOf(needle, found + 1, Qt::CaseInsensitive)); // as Find compares
    }
    if (found < 0) {
        m_messages.Show(this, tr("No (more) results were found"));
        // The next Find then starts again from the top.
        box->SetSelStart(0);
        return;
    }
    box->Select(found, static_cast<int>(needle.size()));
}

void frmSearchResults::cmdCancel_Click()
{
    hide();
}
