// The main window: a passage in a rich-text box alone, Genesis 1 at start,
// a chapter past the end of Genesis, John 3:16, the find window, the quick
// search (while it runs and when it is done), and the window as small as it
// goes.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "bible/TextUtil.h"
#include "mainwindow/frmSearchResults.h"
#include "platform/gui/RichTextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

void ScenesMain(Shots& shots)
{
    Program& program = shots.program;
    QWidget& main = shots.Main();
    PassageHost& host = program.MainWindowHost();

    // John 3:16-18 as the passage box shows it, with an italic word and two
    // note marks added to show the markup.
    {
        QString passage = program.Bible().Passagebystandard(QStringLiteral("John 3:16-18"));
        passage.replace(QStringLiteral("only begotten Son,"), QStringLiteral("only [begotten] Son,"));
        passage.replace(QStringLiteral("the world, that"), QStringLiteral("the world{1}, that"));
        passage.replace(QStringLiteral("condemned already"), QStringLiteral("[condemned] already{2}"));
        RichTextBox box;
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(13);
        box.SetBaseFont(font);
        box.SetBackColor(Qt::white);
        box.SetTextRTF(PassageToRtf(passage, true).toUtf8());
        box.resize(640, 300);
        shots.Save(box, QStringLiteral("richtextbox-john3"));
    }

    main.resize(1000, 700);
    shots.Save(main, QStringLiteral("main-genesis1"));
    // a chapter past a book's end: its last chapter, and the title says so
    host.ShowReference(QStringLiteral("Gen 51"));
    shots.Save(main, QStringLiteral("main-chapter-past-the-end"));
    host.ShowReference(QStringLiteral("John 3:16"));
    shots.Save(main, QStringLiteral("main-john3-16"));
    main.show();
    Find<QAction>(main, "mnuEditFind").trigger();
    auto& find = Find<frmSearchResults>(main);
    find.txtSearch->setText(QStringLiteral("loved"));
    shots.Save(find, QStringLiteral("find"));

    // The quick search, with one picture while it runs, at the 40th book
    // (the title names each book as it is searched).
    Find<QLineEdit>(main, "txtQuery").setText(QStringLiteral("love god"));
    QWidget& progress = Find<QWidget>(main, "picProgress");
    QLabel& title = Find<QLabel>(main, "lblTitle");
    int books = 0;
    QString lastTitle;
    bool taken = false;
    QObject watching; // ends the watch when the scene is done
    std::function<void()> watch = [&] {
        if (taken)
            return;
        if (progress.isVisible() && title.text() != lastTitle) {
            lastTitle = title.text();
            if (++books >= 40) {
                shots.Grab(main, QStringLiteral("main-quicksearch-running"));
                taken = true;
                return;
            }
        }
        QTimer::singleShot(0, &watching, watch);
    };
    QTimer::singleShot(0, &watching, watch);
    Find<QPushButton>(main, "cmdSearch").click();
    taken = true;
    shots.Save(main, QStringLiteral("main-quicksearch"));

    // As small as the window goes: its least size still holds every caption.
    main.resize(1, 1);
    shots.Save(main, QStringLiteral("main-smallest"));
    main.resize(1000, 700);
    main.show();
}
