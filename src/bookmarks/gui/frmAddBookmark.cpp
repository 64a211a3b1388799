/*
 * Shows a small window that takes a name and a reference and appends them to the bookmark file.
 * Adding checks the boxes, writes through a store made for that one call, tells the host and then
 * leaves by the same path as Cancel. The window is reused, so each way out empties the boxes, and
 * each showing sets the focus anew.
 */
#include "bookmarks/gui/frmAddBookmark.h"

#include "app/PassageHost.h"
#include "bookmarks/BookmarkStore.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

// Has no parent, so its creator must delete it; the widgets made here are its children and go with
// it. The host is held by reference and must outlive the window.
frmAddBookmark::frmAddBookmark(const WindowContext& context, PassageHost& host, QString programFolder)
    : QWidget(nullptr, Qt::Dialog), m_context(context), m_host(host), m_programFolder(std::move(programFolder))
{
    setWindowTitle(tr("Add Bookmark"));
    Label1 = new QLabel(tr("Bookmark &Name:"), this);
    txtName = new QLineEdit(this);
    txtName->setToolTip(tr("Bookmark's Name to Show in bookmarks menu"));
    Label2 = new QLabel(tr("&Reference:"), this);
    txtReference = new QLineEdit(this);
    txtReference->setToolTip(tr("Reference that the bookmark refers to"));
    Command1 = new QPushButton(tr("Add"), this);
    Command1->setDefault(true);
    Command2 = new QPushButton(tr("Cancel"), this);
    Label1->setBuddy(txtName);
    Label2->setBuddy(txtReference);

    txtName->setMinimumWidth(txtName->fontMetrics().averageCharWidth() * 36);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtName, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(txtReference, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // The window takes the size its layout asks for and cannot be resized, so the minimum width of
    // the name box above largely decides how wide it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtName, txtReference);
    setTabOrder(txtReference, Command1);
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, &frmAddBookmark::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAddBookmark::Command2_Click);
}

frmAddBookmark::~frmAddBookmark() = default;

void frmAddBookmark::Command1_Click()
{
    MsgBox& messages = m_context.Messages;
    // Only empty boxes are refused; a text of spaces is a name.
    if (txtName->text().isEmpty()) {
        messages.Show(this, tr("Please enter a bookmark name"));
        return;
    }
    if (txtReference->text().isEmpty()) {
        messages.Show(this, tr("Please enter a reference"));
        return;
    }
    const BookmarkWriteResult appended =
        BookmarkStore::InProgramFolder(m_programFolder).Append(Bookmark{txtName->text(), txtReference->text()});
    if (!appended) {
        // Nothing was added: the window stays open with what was typed.
        messages.Show(this, appended.Message, MsgBox::Icon::Critical);
        return;
    }
    // Reached only after the line is in the file, so a host that reloads the bookmarks finds the
    // new one.
    m_host.BookmarksChanged();
    Command2_Click();
}

void frmAddBookmark::Command2_Click()
{
    txtName->clear();
    txtReference->clear();
    hide();
}

// Qt gives Enter and Esc their usual meaning in a QDialog; this is a plain QWidget, so both are
// handled here.
void frmAddBookmark::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the default button, Add, unless Cancel has the focus.
        if (focusWidget() == Command2)
            Command2_Click();
        else
            Command1_Click();
        event->accept();
        return;
    case Qt::Key_Escape:
        Command2_Click();
        event->accept();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

// Does not call hide as Cancel does, since accepting the event already hides the window.
void frmAddBookmark::closeEvent(QCloseEvent* event)
{
    txtName->clear();
    txtReference->clear();
    event->accept();
}

void frmAddBookmark::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A hidden window remembers its last focus widget, which after an Add or Cancel could be a
    // button.
    txtName->setFocus();
}
