// quorvane-screenshots: renders the program's windows offscreen to PNG files,
// so that every window can be looked at.
//
//   quorvane-screenshots --home DIR --out DIR
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bible/TextUtil.h"
#include "bookmarks/gui/frmAddBookmark.h"
#include "bookmarks/gui/frmOrganizeBookmarks.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSearchResults.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/RichTextBox.h"
#include "search/gui/clsProgressBar.h"
#include "search/gui/frmSearch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace {

bool Save(QWidget& window, const QString& folder, const QString& name)
{
    window.show();
    QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = window.grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    window.hide();
    return ok;
}

// Copies the program folder, so that what the windows write (settings,
// bookmarks, notes) never reaches the library the pictures are taken of.
bool CopyFolder(const QString& from, const QString& to)
{
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    QString home;
    QString out;
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--home"))
            home = arguments.at(i + 1);
        else if (arguments.at(i) == QLatin1String("--out"))
            out = arguments.at(i + 1);
    }
    if (home.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: quorvane-screenshots --home DIR --out DIR\n");
        return 2;
    }
    QDir().mkpath(out);
    QTemporaryDir copy;
    if (!copy.isValid() || !CopyFolder(QDir(home).absolutePath(), copy.path())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(home));
        return 1;
    }
    Program program(copy.path());
    program.SetAutomaticDialogs(true);
    int failures = 0;

    program.ConnectWindows();
    // As scripts/run starts it: on the KJV, whatever window.ini says.
    program.CommandLineVersion = QStringLiteral("KJV");
    frmLoadVersion& chooser = program.LoadVersionWindow();
    chooser.Form_Load();
    failures += Save(chooser, out, QStringLiteral("chooser")) ? 0 : 1;

    frmAbout about(program);
    failures += Save(about, out, QStringLiteral("about")) ? 0 : 1;

    // A message too long for the screen: a summary, the whole text in the details.
    {
        QStringList files;
        for (int i = 1; i <= 66; ++i)
            files.append(QStringLiteral("KJV/oldtest/book%1.dat").arg(i));
        const std::unique_ptr<QMessageBox> box = program.Messages().Build(
            nullptr, QStringLiteral("These book files are missing or cannot be read; their books were not searched:\r\n")
                         + files.join(QStringLiteral("\r\n")),
            MsgBox::Icon::Exclamation, MsgBox::Buttons::Ok, MsgBox::Answer::Ok, false);
        failures += Save(*box, out, QStringLiteral("message-long")) ? 0 : 1;
    }

    if (frmMain* main = program.MainWindowIfOpen()) {
        // John 3:16-18 in a rich-text box alone, as the passage box shows it,
        // with an italic word and two note marks added to show the markup.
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
            failures += Save(box, out, QStringLiteral("richtextbox-john3")) ? 0 : 1;
        }

        main->resize(1000, 700);
        failures += Save(*main, out, QStringLiteral("main-genesis1")) ? 0 : 1;
        main->txtReference->setText(QStringLiteral("John 3:16"));
        main->cmdGet_Click();
        failures += Save(*main, out, QStringLiteral("main-john3-16")) ? 0 : 1;
        main->show();
        main->mnuEditFind_Click();
        if (auto* find = main->findChild<frmSearchResults*>()) {
            find->txtSearch->setText(QStringLiteral("loved"));
            failures += Save(*find, out, QStringLiteral("find")) ? 0 : 1;
            find->hide();
        }

        // The quick search, then the advanced search with its results.
        main->txtQuery->setText(QStringLiteral("love god"));
        // One picture while the search runs, at the 40th book.
        std::function<void()> watch = [&] {
            if (!main->QuickSearchRunning())
                return;
            if (main->QuickSearchProgress() != nullptr && main->QuickSearchProgress()->Value() >= 40) {
                const QString path = out + QStringLiteral("/main-quicksearch-running.png");
                const bool ok = main->grab().save(path);
                std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
                failures += ok ? 0 : 1;
                return;
            }
            QTimer::singleShot(0, main, watch);
        };
        main->show();
        QTimer::singleShot(0, main, watch);
        main->cmdSearch_Click();
        failures += Save(*main, out, QStringLiteral("main-quicksearch")) ? 0 : 1;
        main->show();
        main->mnuToolsSearch_Click();
        if (frmSearch* search = main->SearchWindow()) {
            search->txtQuery->setText(QStringLiteral("only begotten"));
            search->optExact->setChecked(true);
            search->chkNewTestament->setChecked(true);
            search->chkNewTestament_Click();
            search->cmdSearch_Click();
            search->lstResults->setCurrentRow(0);
            failures += Save(*search, out, QStringLiteral("search")) ? 0 : 1;
            search->cmdShowAll_Click();
            failures += Save(*main, out, QStringLiteral("main-search-showall")) ? 0 : 1;
            main->show();
            search->close();
        }

        // The Bookmarks menu and its two dialogs.
        QFile bookmarks(copy.path() + QStringLiteral("/bookmarks.dat"));
        if (bookmarks.open(QIODevice::WriteOnly)) {
            bookmarks.write("\"Morning\",\"John 3:16\"\r\n\"Love chapter\",\"1 Corinthians 13\"\r\n"
                            "\"Shepherd\",\"Psalms 23\"\r\n");
            bookmarks.close();
        }
        main->LoadBookmarks();
        main->mnuBookmarks->popup(main->mapToGlobal(QPoint(200, 20)));
        QApplication::processEvents();
        failures += main->mnuBookmarks->grab().save(out + QStringLiteral("/bookmarks-menu.png")) ? 0 : 1;
        std::fprintf(stderr, "wrote %s/bookmarks-menu.png\n", qPrintable(out));
        main->mnuBookmarks->hide();
        main->txtReference->setText(QStringLiteral("John 3:16"));
        main->cmdGet_Click();
        main->mnuBookmarksAdd_Click();
        if (frmAddBookmark* add = main->AddBookmarkWindow()) {
            add->txtName->setText(QStringLiteral("Evening"));
            failures += Save(*add, out, QStringLiteral("bookmark-add")) ? 0 : 1;
        }
        main->mnuBookmarksOrganize_Click();
        if (frmOrganizeBookmarks* organize = main->OrganizeBookmarksWindow()) {
            organize->lstBookmarks->setCurrentRow(0);
            organize->lstBookmarks_Click();
            failures += Save(*organize, out, QStringLiteral("bookmark-organize")) ? 0 : 1;
            organize->cmdCancel_Click();
        }
        main->mnuBookmarksBookmarks_Click(1);
        failures += Save(*main, out, QStringLiteral("main-bookmark")) ? 0 : 1;
        main->show();

        // The commentary and the notes of John 3 (the notes are typed, not
        // saved: the library's notes stay as they are).
        main->txtReference->setText(QStringLiteral("John 3"));
        main->cmdGet_Click();
        main->SSTab1Tabs->setCurrentIndex(1);
        failures += Save(*main, out, QStringLiteral("main-commentary")) ? 0 : 1;
        main->show();
        main->SSTab1Tabs->setCurrentIndex(2);
        RichTextBox* notes = main->rtfNotes;
        notes->SetText(QStringLiteral("Born again: a new birth from above. Compare Ezekiel 36:26.\nFor God so loved the world."));
        notes->Select(0, 10);
        notes->SetSelBold(true);
        notes->Select(60, 27);
        notes->SetSelColor(QColor(0, 0, 160));
        notes->SetSelItalic(true);
        notes->Select(0, 0);
        failures += Save(*main, out, QStringLiteral("main-notes")) ? 0 : 1;
    } else {
        std::fprintf(stderr, "no translation opened: no main window\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
