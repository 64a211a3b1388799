// The start: the translation chooser (which opens the main window on the
// KJV), the About box, and a message too long for the screen.
#include "Scenes.h"

#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "mainwindow/frmAbout.h"
#include "platform/gui/MsgBox.h"
#include "search/SearchScan.h"

#include <QMessageBox>
#include <QStringList>

#include <memory>

void ScenesStart(Shots& shots)
{
    Program& program = shots.program;
    program.ConnectWindows();
    // As scripts/run starts it: on the KJV, whatever window.ini says.
    program.CommandLineVersion = QStringLiteral("KJV");
    frmLoadVersion& chooser = program.LoadVersionWindow();
    chooser.Form_Load();
    shots.Save(chooser, QStringLiteral("chooser"));

    frmAbout about(program.Messages());
    shots.Save(about, QStringLiteral("about"));

    // A summary, the whole text in the details.
    QStringList files;
    for (int i = 1; i <= 66; ++i)
        files.append(QStringLiteral("KJV/oldtest/book%1.dat").arg(i));
    const std::unique_ptr<QMessageBox> box =
        program.Messages().Build(nullptr, UnreadableBooksMessage(files), MsgBox::Icon::Exclamation, MsgBox::Buttons::Ok,
                                 MsgBox::Answer::Ok, false);
    shots.Save(*box, QStringLiteral("message-long"));
}
