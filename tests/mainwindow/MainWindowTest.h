#pragma once

#include "app/Program.h"
#include "mainwindow/frmMain.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"

#include <QLabel>
#include <QLineEdit>

// The main window's own tests: the program of MiniProgramTest, with the main
// window itself at hand.
class MainWindowTest : public MiniProgramTest {
protected:
    frmMain& Main() { return *program->MainWindowIfOpen(); }
    QString Passage() { return Main().rtfPassage->Text(); }
    QString Title() { return Main().lblTitle->text(); }
    // Types a reference into the reference box and presses Enter.
    void Type(const QString& reference)
    {
        Main().txtReference->setText(reference);
        emit Main().txtReference->returnPressed();
    }
};
