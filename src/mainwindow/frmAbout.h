#pragma once

#include <QDialog>

class MsgBox;
class QIcon;
class QLabel;
class QPushButton;

// The About box: the logo, the program's title and version, the credits,
// the web site and contact links, and OK.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The program's title is the one its message boxes show; a link that
    // nothing on the desktop opens is said through `messages`.
    explicit frmAbout(MsgBox& messages, QWidget* owner = nullptr);

    QLabel* Picture2 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr; // web site link
    QLabel* Label3 = nullptr; // e-mail link
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;

    void Label4_Click();
    void Label3_Click();

private:
    MsgBox& m_messages;
};

// The program's logo at a given size (rendered from its SVG drawing).
QPixmap ProgramLogo(int size);
// The logo as the windows' icon: pictures of 16, 32, 64 and 128 pixels drawn
// from it when the program was built.
QIcon ProgramWindowIcon();
