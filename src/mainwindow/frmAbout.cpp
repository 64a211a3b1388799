/*
 * Builds the About box and supplies the program's logo and window icon from pictures in the Qt
 * resources. The dialog's captions are fixed when it is constructed; the two link labels call back
 * into the dialog on a click, and its handlers pass the label's own text to OpenAddress. The text
 * of a link is therefore also its target, and must stay a bare address.
 */
#include "mainwindow/frmAbout.h"

#include "bible/TextUtil.h"
#include "platform/gui/CShell.h"
#include "platform/gui/MsgBox.h"

#include "Version.h"

#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// A label drawn as a link: coloured, underlined, with a hand pointer; a click
// runs `onClick`.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setStyleSheet(QStringLiteral("color: #1a4fb5; text-decoration: underline;"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // An empty std::function throws when called, so a label without an action just ignores the
        // click.
        if (m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

QPixmap ProgramLogo(int size)
{
    // Drawn by Qt's SVG image plugin, loaded only now: the program does not
    // link Qt Svg.
    QImageReader reader(QStringLiteral(":/quorvane/quorvane.svg"));
    // Set before read(), so that the drawing is rendered at the size wanted instead of being
    // scaled afterwards.
    reader.setScaledSize(QSize(size, size));
    const QImage picture = reader.read();
    // Without the plugin, or with an unreadable drawing, read() gives a null image. A transparent
    // square of the same size keeps the caller's layout unchanged. The fill is needed because a
    // new QPixmap holds undefined pixels.
    if (picture.isNull()) {
        QPixmap blank(size, size);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QPixmap::fromImage(picture);
}

QIcon ProgramWindowIcon()
{
    // Read as PNG, named so: a reader left to find the format asks every
    // image format plugin of Qt first, and so loads them all.
    QIcon icon;
    // One picture per size lets Qt pick the nearest for each use; a picture that cannot be read
    // adds nothing to the icon.
    for (const int size : {16, 32, 64, 128}) {
        QImageReader reader(QStringLiteral(":/quorvane/quorvane-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// The message box object is kept by reference for the link handlers, so it must outlive the
// dialog. Widgets made with this as parent are deleted with it.
frmAbout::frmAbout(MsgBox& messages, QWidget* owner) : QDialog(owner), m_messages(messages)
{
    const QString& title = messages.Title();
    setWindowTitle(tr("About %1").arg(title));
    setModal(true);

    Picture2 = new QLabel(this);
    Picture2->setPixmap(ProgramLogo(96));
    lblTitle = new QLabel(title, this);
    QFont big = lblTitle->font();
    // Relative to the default font, so the title keeps its proportion on any desktop: 10 points
    // become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(VersionString(), this);
    Label1 = new QLabel(tr("Developed by:"), this);
    Label2 = new QLabel(tr("The Quorvane Bible developers"), this);
    Label5 = new QLabel(tr("With thanks to the designer of our open-book logo."), this);
    Label4 = new LinkLabel(
        QStringLiteral(QUORVANE_WEBSITE), [this] { Label4_Click(); }, this);
    Label4->setToolTip(tr("Click here to visit my website"));
    Label4->setProperty("dataText", true); // an address
    Label3 = new LinkLabel(
        QStringLiteral(QUORVANE_CONTACT), [this] { Label3_Click(); }, this);
    Label3->setProperty("dataText", true); // an address
    Label3->setToolTip(tr("Click here to email me"));
    lblDisclaimer = new QLabel(tr("If you have any comments, and/or suggestions, feel free to contact us"), this);
    lblDisclaimer->setWordWrap(true);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setDefault(true);

    auto* layout = new QGridLayout(this);
    // The logo spans rows 0 to 3 of the first column, beside the title, the version and the
    // credits.
    layout->addWidget(Picture2, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(lblTitle, 0, 1, 1, 2);
    layout->addWidget(lblVersion, 1, 1, 1, 2);
    layout->addWidget(Label1, 2, 1);
    layout->addWidget(Label2, 2, 2);
    layout->addWidget(Label5, 3, 1, 1, 2);
    layout->addWidget(Label4, 4, 1, 1, 2);
    layout->addWidget(Label3, 5, 1, 1, 2);
    layout->addWidget(lblDisclaimer, 6, 0, 1, 3);
    layout->addWidget(cmdOK, 7, 2, Qt::AlignRight);
    // Extra width goes to the last column, so the captions in column 1 stay close to their values.
    layout->setColumnStretch(2, 1);
    // at least 460 pixels wide, and as wide as the captions need
    const QMargins margins = layout->contentsMargins();
    // An item without height in a row of its own, across all three columns, sets the least width.
    // The margins are taken off because the layout adds them again: with 11 pixels on either side
    // the spacer is 438 wide, and the dialog 460.
    layout->addItem(new QSpacerItem(460 - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                    QSizePolicy::Minimum),
                    8, 0, 1, 3);
    layout->setHorizontalSpacing(14);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::Label4_Click()
{
    OpenAddress(Label4->text(), m_messages, this);
}

void frmAbout::Label3_Click()
{
    // The label shows the address alone; the scheme added here makes the desktop open it as mail.
    OpenAddress(QStringLiteral("mailto:") + Label3->text(), m_messages, this);
}
