/*
 * Shows the help pages, local files of a help folder, in a text browser with Back, Forward and
 * Contents buttons. Page names from callers and links clicked in a page both end in one routine,
 * which checks that the file exists before the browser loads it. Links that are not local files
 * are handed to OpenAddress instead. The browser keeps the history, and its signals drive the
 * buttons and the window title. The window's position is saved under its own window.ini section on
 * closing.
 */
#include "app/frmHelp.h"

#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/CShell.h"
#include "platform/gui/SingleWindow.h"
#include "settings/WindowIni.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

frmHelp::frmHelp(const WindowContext& context, QString helpFolder, QWidget* owner)
    : QWidget(owner, OwnedWindowFlags), m_context(context), m_helpFolder(std::move(helpFolder))
{
    // Closing destroys the window, so a pointer kept to it must be one that clears itself, as
    // Program's QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quorvane Bible Help"));

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    cmdBack = new QPushButton(tr("&Back"), this);
    cmdForward = new QPushButton(tr("&Forward"), this);
    cmdContents = new QPushButton(tr("&Contents"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdForward->setObjectName(QStringLiteral("cmdForward"));
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    // No history exists yet; from here on the browser's backwardAvailable and forwardAvailable
    // signals switch the two buttons.
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);
    for (QPushButton* button : {cmdBack, cmdForward, cmdContents}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setAccessibleName(tr("Help page"));
    // Every link comes to txtHelp_AnchorClicked, which decides where it opens.
    txtHelp->setOpenLinks(false);
    layout->addWidget(txtHelp, 1);

    connect(cmdBack, &QPushButton::clicked, this, &frmHelp::cmdBack_Click);
    connect(cmdForward, &QPushButton::clicked, this, &frmHelp::cmdForward_Click);
    connect(cmdContents, &QPushButton::clicked, this, &frmHelp::cmdContents_Click);
    connect(txtHelp, &QTextBrowser::anchorClicked, this, &frmHelp::txtHelp_AnchorClicked);
    connect(txtHelp, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    connect(txtHelp, &QTextBrowser::forwardAvailable, cmdForward, &QPushButton::setEnabled);
    connect(txtHelp, &QTextBrowser::sourceChanged, this, &frmHelp::ShowTitle);

    resize(760, 620);
    if (owner != nullptr)
        PlaceOverOwner(*this, *owner);
    PlaceWindow(*this, m_context, WindowIni::HelpSection, owner);
}

frmHelp::~frmHelp() = default;

// Splits the name at the first "#": "search.html#filters" gives the file "search.html" and the
// fragment "filters". The fragment is set separately because fromLocalFile would take "#" as part
// of the file name.
bool frmHelp::ShowPage(const QString& page)
{
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    const QString file = hash < 0 ? page : page.left(hash);
    QUrl url = QUrl::fromLocalFile(JoinPath(m_helpFolder, file, QStringLiteral("/")));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    return ShowLocal(url);
}

// Gives the name in the form ShowPage takes, but without any folder; empty until a page has been
// loaded.
QString frmHelp::Page() const
{
    const QUrl source = txtHelp->source();
    if (source.isEmpty())
        return {};
    QString page = QFileInfo(source.toLocalFile()).fileName();
    if (source.hasFragment())
        page += QLatin1Char('#') + source.fragment();
    return page;
}

// A missing file or a folder is refused before setSource, so the page shown and the history stay
// as they were.
bool frmHelp::ShowLocal(const QUrl& url)
{
    const QString path = CaseInsensitivePath(url.toLocalFile());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_context.Messages.Show(this,
                                tr("This help page cannot be found:") + CrLf + CrLf
                                    + DisplayPathOnDisk(url.toLocalFile()),
                                MsgBox::Icon::Exclamation);
        return false;
    }
    QUrl found = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // The path carries no fragment, so it is copied over from the requested address.
    found.setFragment(url.fragment());
    txtHelp->setSource(found);
    ShowTitle();
    return true;
}

void frmHelp::ShowTitle()
{
    const QString title = txtHelp->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Quorvane Bible Help") : title);
    setProperty("dataTitle", !title.isEmpty()); // the title the page gives
}

void frmHelp::cmdBack_Click()
{
    txtHelp->backward();
}

void frmHelp::cmdForward_Click()
{
    txtHelp->forward();
}

void frmHelp::cmdContents_Click()
{
    ShowPage(ContentsPage());
}

void frmHelp::txtHelp_AnchorClicked(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String("ftp")) {
        OpenAddress(link.toString(), m_context.Messages, this);
        return;
    }
    // A relative link is read against the current page: "#part" on "a.html" becomes "a.html#part",
    // and "b.html" the file beside it.
    const QUrl target = txtHelp->source().resolved(link);
    if (!target.isLocalFile()) {
        OpenAddress(target.toString(), m_context.Messages, this);
        return;
    }
    ShowLocal(target);
}

void frmHelp::closeEvent(QCloseEvent* event)
{
    SaveWindowPosition(*this, m_context, WindowIni::HelpSection);
    event->accept();
}

void frmHelp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come again, for instance after minimising; only the first one adjusts the
    // position.
    if (m_placed)
        return;
    m_placed = true;
    KeepOnScreen(*this);
}
