#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "platform/gui/PassageText.h"

#include "app/PassageHost.h"
#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"
#include "bible/clsBible.h"
#include "bookmarks/BookmarkStore.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/gui/WindowPosition.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

frmOrganizeBookmarks::frmOrganizeBookmarks(const WindowContext& context, PassageHost& host, clsBible& bible,
                                           QString programFolder)
    : QWidget(nullptr, Qt::Window), m_context(context), m_host(host), m_bible(bible),
      m_programFolder(std::move(programFolder))
{
    setWindowTitle(tr("Organize Bookmarks"));

    lstBookmarks = new QListWidget(this);
    lstBookmarks->setToolTip(tr("Click on a bookmark to display data"));
    lstBookmarks->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line each: the list lays out 100,000 entries without measuring
    // every one.
    lstBookmarks->setUniformItemSizes(true);
    txtName = new QLineEdit(this);
    txtName->setToolTip(tr("Edit bookmark name here"));
    txtName->setEnabled(false);
    txtReference = new QLineEdit(this);
    txtReference->setToolTip(tr("Edit bookmark reference here"));
    txtReference->setEnabled(false);
    txtPassage = new QPlainTextEdit(this);
    txtPassage->setToolTip(tr("Bookmark passage"));
    txtPassage->setReadOnly(true);
    txtPassage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblBookmarks = new QLabel(tr("&Bookmarks:"), this);
    lblName = new QLabel(tr("&Name:"), this);
    lblReference = new QLabel(tr("&Reference:"), this);
    lblPassage = new QLabel(tr("&Passage:"), this);
    lblBookmarks->setBuddy(lstBookmarks);
    lblName->setBuddy(txtName);
    lblReference->setBuddy(txtReference);
    lblPassage->setBuddy(txtPassage);
    cmdUpdate = new QPushButton(tr("Update"), this);
    cmdUpdate->setToolTip(tr("Click here to update your changes to the selected bookmark"));
    cmdRemove = new QPushButton(tr("Remove"), this);
    cmdRemove->setToolTip(tr("Click here to remove the selected bookmark"));
    cmdSave = new QPushButton(tr("OK"), this);
    cmdSave->setToolTip(tr("Click here to save your changes to the bookmarks"));
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setToolTip(tr("Click here to cancel your changes"));

    const int character = fontMetrics().averageCharWidth();
    lstBookmarks->setMinimumWidth(character * 26);
    txtPassage->setMinimumSize(character * 48, fontMetrics().lineSpacing() * 10);

    auto* editing = new QHBoxLayout;
    editing->addWidget(cmdUpdate);
    editing->addWidget(cmdRemove);
    editing->addStretch(1);

    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(cmdSave);
    closing->addWidget(cmdCancel);

    // The list under its label on the left; on the right each field after
    // its label, the passage under its own.
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblBookmarks, 0, 0);
    layout->addWidget(lstBookmarks, 1, 0, 5, 1);
    layout->addWidget(lblName, 0, 1);
    layout->addWidget(txtName, 0, 2);
    layout->addWidget(lblReference, 1, 1);
    layout->addWidget(txtReference, 1, 2);
    layout->addWidget(lblPassage, 2, 1, 1, 2);
    layout->addWidget(txtPassage, 3, 1, 2, 2);
    layout->addLayout(editing, 5, 1, 1, 2);
    layout->addLayout(closing, 6, 0, 1, 3);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(2, 3);

    setTabOrder(lstBookmarks, txtName);
    setTabOrder(txtName, txtReference);
    setTabOrder(txtReference, txtPassage);
    setTabOrder(txtPassage, cmdUpdate);
    setTabOrder(cmdUpdate, cmdRemove);
    setTabOrder(cmdRemove, cmdSave);
    setTabOrder(cmdSave, cmdCancel);

    // A bookmark is chosen when its entry is selected (by a click or the
    // arrow keys); the list taking the focus does not choose one.
    connect(lstBookmarks, &QListWidget::itemSelectionChanged, this, [this] {
        if (ChosenRow() >= 0)
            lstBookmarks_Click();
    });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmOrganizeBookmarks::cmdUpdate_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmOrganizeBookmarks::cmdRemove_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmOrganizeBookmarks::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOrganizeBookmarks::cmdCancel_Click);

    Form_Load();
}

// Deleted by the main window while still open, the window goes without
// running its close handler.
frmOrganizeBookmarks::~frmOrganizeBookmarks() = default;

int frmOrganizeBookmarks::ChosenRow() const
{
    const QList<QListWidgetItem*> chosen = lstBookmarks->selectedItems();
    return chosen.isEmpty() ? -1 : lstBookmarks->row(chosen.first());
}

void frmOrganizeBookmarks::SelectRow(int row)
{
    const QSignalBlocker quiet(lstBookmarks);
    lstBookmarks->clearSelection();
    if (row >= 0)
        lstBookmarks->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void frmOrganizeBookmarks::Form_Load()
{
    // A working copy: the main window's menu and list stay as they are
    // until OK.
    const QStringList& names = m_host.BookmarkNames();
    {
        const QSignalBlocker quiet(lstBookmarks);
        lstBookmarks->clear();
        lstBookmarks->addItems(names);
    }
    m_references = m_host.BookmarkReferences();
    // What the copy started from, so that OK can tell this window's changes
    // from those another window made to the file meanwhile.
    m_base.clear();
    m_origins.clear();
    m_base.reserve(names.size());
    m_origins.reserve(names.size());
    for (qsizetype i = 0; i < names.size() && i < m_references.size(); ++i) {
        m_base.append(Bookmark{names.at(i), m_references.at(i)});
        m_origins.append(i);
    }

    PlaceWindow(*this, m_context, WindowIni::OrganizeBookmarksSection, m_host.OwnerWidget());
}

void frmOrganizeBookmarks::Form_Unload()
{
    // Saved on every close, whether positions are remembered or not.
    SaveWindowPosition(*this, m_context, WindowIni::OrganizeBookmarksSection);
}

void frmOrganizeBookmarks::lstBookmarks_Click()
{
    const int row = ChosenRow();
    if (row < 0 || row >= m_references.size())
        return;
    txtName->setEnabled(true);
    txtReference->setEnabled(true);
    txtName->setText(lstBookmarks->item(row)->text());
    txtReference->setText(m_references.at(row));
    // The preview goes through RefBible, so the main window's place stays.
    try {
        const QString passage = m_bible.Passagebystandard(txtReference->text());
        // the added words in italics, as the passage shows them
        txtPassage->clear();
        QTextCursor cursor(txtPassage->document());
        InsertPassageText(cursor, passage);
    } catch (const RuntimeError& error) {
        txtPassage->setPlainText(EngineErrorText(error.Number(), error.Description()));
    }
}

void frmOrganizeBookmarks::cmdUpdate_Click()
{
    const int row = ChosenRow();
    if (row < 0 || row >= m_references.size())
        return;
    lstBookmarks->item(row)->setText(txtName->text());
    m_references[row] = txtReference->text();
    lstBookmarks_Click();
}

void frmOrganizeBookmarks::cmdRemove_Click()
{
    const int row = ChosenRow();
    if (row < 0 || row >= m_references.size())
        return;
    const MsgBox::Answer answer =
        m_context.Messages.Show(this, tr("Remove the bookmark \"%1\"?").arg(lstBookmarks->item(row)->text()),
                                MsgBox::Icon::Question, MsgBox::Buttons::YesNo, MsgBox::Answer::No);
    if (answer != MsgBox::Answer::Yes)
        return;
    m_references.removeAt(row);
    m_origins.removeAt(row);
    {
        const QSignalBlocker quiet(lstBookmarks);
        delete lstBookmarks->takeItem(row);
    }
    if (lstBookmarks->count() > 0) {
        SelectRow(0);
        lstBookmarks_Click();
    } else {
        SelectRow(-1);
        txtName->clear();
        txtReference->clear();
        txtPassage->clear();
    }
}

void frmOrganizeBookmarks::cmdSave_Click()
{
    QList<EditedBookmark> edited;
    edited.reserve(lstBookmarks->count());
    for (int p = 0; p < lstBookmarks->count() && p < m_references.size() && p < m_origins.size(); ++p)
        edited.append(EditedBookmark{Bookmark{lstBookmarks->item(p)->text(), m_references.at(p)}, m_origins.at(p)});
    // Our own mend: the file is read again and this window's changes are
    // applied to what it holds now, so a bookmark added meanwhile (by the add
    // window or another copy of the program) is kept; a file that cannot be
    // read is never written.
    const BookmarkRewriteResult written = BookmarkStore::InProgramFolder(m_programFolder).Rewrite(m_base, edited);
    if (!written) {
        // The file is as it was; the changes stay here to try again.
        m_context.Messages.Show(this, written.Message, MsgBox::Icon::Critical);
        return;
    }
    m_host.BookmarksChanged();
    if (!written.Notice.isEmpty())
        m_context.Messages.Show(this, written.Notice, MsgBox::Icon::Exclamation);
    close();
}

void frmOrganizeBookmarks::cmdCancel_Click()
{
    close();
}

void frmOrganizeBookmarks::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
    deleteLater();
}
