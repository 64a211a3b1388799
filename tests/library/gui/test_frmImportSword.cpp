// Tools > Import SWORD Bible: the listing (modules imported already hidden,
// shown on request with their folders), folder names refused, an existing
// folder replaced only when the user says so, Cancel, failing importers shown
// as messages; and with the real importer over small test modules: an import
// with its progress that is in the menu and the chooser at once, the Greek
// module read, searched by whole words and annotated, the New Testament-only
// module opened, and the Hebrew module shown right to left.
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "library/gui/frmImportSword.h"
#include "platform/gui/RichTextBox.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"
#ifdef QUORVANE_IMPORT
#include "SwordModules.h"
#endif

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int ProcessWait = 60000;

class ImportSwordTest : public MiniProgramTest {
protected:
    // An importer standing in for the real one: a shell script whose
    // listing names three modules and whose import runs `importBody`.
    void UseFakeImporter(const QByteArray& importBody)
    {
        const QString path = dir.Path("fake/quorvane-import");
        dir.Write("fake/quorvane-import", "#!/bin/sh\n"
                                          "if [ \"$1\" = --list ]; then\n"
                                          "  printf 'QTestA\\tBible\\ten\\tKJV\\tFirst test Bible\\n'\n"
                                          "  printf 'QTestB\\tBible\\tde\\tGerman\\tSecond\\ttest Bible\\n'\n"
                                          "  printf 'QTestC\\tBible\\tgrc\\tKJV\\tThird test Bible\\n'\n"
                                          "  exit 0\n"
                                          "fi\n"
                                              + importBody);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        program->Importer.Path = path;
    }

    // Opens the window from the Tools menu and waits for its listing.
    frmImportSword& OpenWindow()
    {
        Find<QAction>(MainWindow(), "mnuToolsImportSword").trigger();
        frmImportSword* window = program->ImportSwordWindowIfOpen();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(window->WaitForImporter(ProcessWait));
        return *window;
    }

    // Chooses `module`, types `folder` and presses Import.
    static void Import(frmImportSword& window, const QString& module, const QString& folder)
    {
        ASSERT_TRUE(window.SelectModule(module)) << module.toStdString();
        window.txtFolder->setText(folder);
        window.cmdImport->click();
    }

    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.append(list->topLevelItem(i)->text(column));
        return texts;
    }
};

TEST_F(ImportSwordTest, ListsTheModulesNotImportedAndTheOthersOnRequest)
{
    dir.Write("OTHER/module.dat", "QTestB\r\n");
    UseFakeImporter("exit 1\n");
    frmImportSword& window = OpenWindow();
    EXPECT_EQ(window.ListedModules(), (QStringList{"QTestA", "QTestC"}));
    EXPECT_EQ(Column(window.lstModules, 1), (QStringList{"en", "grc"}));
    EXPECT_TRUE(window.lstModules->isColumnHidden(4));
    EXPECT_FALSE(window.cmdImport->isEnabled()); // nothing chosen yet

    window.chkShowImported->click();
    EXPECT_EQ(window.ListedModules(), (QStringList{"QTestA", "QTestB", "QTestC"}));
    EXPECT_FALSE(window.lstModules->isColumnHidden(4));
    EXPECT_EQ(Column(window.lstModules, 4), (QStringList{"", "OTHER", ""}));
    EXPECT_EQ(window.lstModules->topLevelItem(1)->text(3), "Second\ttest Bible");

    // A choice proposes its own name as the folder.
    window.SelectModule("QTestC");
    EXPECT_EQ(window.txtFolder->text(), "QTestC");
    EXPECT_TRUE(window.cmdImport->isEnabled());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(ImportSwordTest, RefusesFolderNamesTheImporterWouldRefuse)
{
    UseFakeImporter("touch \"$0.ran\"\nexit 0\n");
    frmImportSword& window = OpenWindow();
    for (const QString folder : {"", "Two words", "../up", "Grüße", "a/b", "mini"}) {
        Import(window, "QTestA", folder);
        EXPECT_FALSE(window.Running()) << folder.toStdString();
        const QStringList texts = program->Messages().TakeTexts();
        ASSERT_EQ(texts.size(), 1) << folder.toStdString();
        EXPECT_TRUE(texts.first().contains(folder.isEmpty() ? QStringLiteral("''") : folder, Qt::CaseInsensitive))
            << texts.first().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.Path("fake/quorvane-import.ran")));
}

TEST_F(ImportSwordTest, AnExistingFolderIsReplacedOnlyWhenTheUserSaysSo)
{
    UseFakeImporter("printf '%s\\n' \"$@\" > \"$0.args\"\n"
                    "printf 'books 1\\nbook 1 Genesis\\nimported %s\\n' \"$4\"\n"
                    "exit 0\n");
    frmImportSword& window = OpenWindow();
    program->Messages().QueueAnswer(MsgBox::Answer::No);
    Import(window, "QTestA", "OTHER");
    EXPECT_FALSE(window.Running());
    const QList<MsgBox::Shown>& history = program->Messages().History();
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history.last().Choice, MsgBox::Buttons::YesNo);
    EXPECT_EQ(history.last().Default, MsgBox::Answer::No);
    EXPECT_TRUE(history.last().Text.contains("OTHER"));
    EXPECT_FALSE(QFile::exists(dir.Path("fake/quorvane-import.args")));

    program->Messages().QueueAnswer(MsgBox::Answer::Yes);
    Import(window, "QTestA", "OTHER");
    ASSERT_TRUE(window.WaitForImporter(ProcessWait));
    EXPECT_EQ(QString::fromUtf8(dir.Read("fake/quorvane-import.args")).split('\n', Qt::SkipEmptyParts),
              (QStringList{"--module", "QTestA", "--folder", "OTHER", "--replace", "--progress", dir.Path()}));
    EXPECT_EQ(program->Messages().TakeTexts().size(), 2); // the two questions, no failure
}

// After an import the list shows where the module now is, and the folder box
// keeps the folder it went into: Import once more asks before replacing it.
TEST_F(ImportSwordTest, AfterAnImportTheListAndTheFolderBoxShowWhereItWent)
{
    // writes the translation folder it is asked for, with its module.dat
    UseFakeImporter("while [ $# -gt 0 ]; do\n"
                    "  case $1 in --module) m=$2; shift ;; --folder) f=$2; shift ;; --*) ;; *) d=$1 ;; esac\n"
                    "  shift\n"
                    "done\n"
                    "mkdir -p \"$d/$f\"\n"
                    "printf 'Imported\\r\\nOT\\r\\nNT\\r\\n' > \"$d/$f/bible.dat\"\n"
                    "printf '%s\\r\\n' \"$m\" > \"$d/$f/module.dat\"\n"
                    "printf 'books 1\\nbook 1 Genesis\\nimported %s\\n' \"$f\"\n");
    frmImportSword& window = OpenWindow();
    window.chkShowImported->click();
    Import(window, "QTestA", "Mine");
    ASSERT_TRUE(window.WaitForImporter(ProcessWait));
    ASSERT_TRUE(QFile::exists(dir.Path("Mine/module.dat")));
    EXPECT_EQ(Column(window.lstModules, 4), (QStringList{"Mine", "", ""}));
    EXPECT_EQ(window.SelectedModule(), "QTestA");
    EXPECT_EQ(window.txtFolder->text(), "Mine");
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());

    // A second click: the question, and no copy when the answer is No.
    const QStringList entries = QDir(dir.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    program->Messages().QueueAnswer(MsgBox::Answer::No);
    window.cmdImport->click();
    EXPECT_FALSE(window.Running());
    const QStringList asked = program->Messages().TakeTexts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains("'Mine'")) << asked.first().toStdString();
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);

    // A copy under a name typed on purpose: both folders are listed.
    window.txtFolder->setText("Second");
    window.cmdImport->click();
    ASSERT_TRUE(window.WaitForImporter(ProcessWait));
    EXPECT_EQ(Column(window.lstModules, 4), (QStringList{"Mine, Second", "", ""}));
    EXPECT_EQ(window.txtFolder->text(), "Second");

    // Choosing an imported module proposes a folder that holds it, another
    // module its own name.
    window.SelectModule("QTestC");
    EXPECT_EQ(window.txtFolder->text(), "QTestC");
    window.SelectModule("QTestA");
    EXPECT_EQ(window.txtFolder->text(), "Mine");
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(ImportSwordTest, CancelStopsTheImporter)
{
    // Two books announced, the first written, then the importer waits
    // until it is stopped.
    UseFakeImporter("mkdir \"$0.staging\"\n"
                    "trap 'rmdir \"$0.staging\"; exit 130' TERM\n"
                    "printf 'books 2\\nbook 1 Genesis\\n'\n"
                    "while :; do sleep 1; done\n");
    frmImportSword& window = OpenWindow();
    Import(window, "QTestA", "QTestA");
    ASSERT_TRUE(window.Importing());
    EXPECT_TRUE(window.cmdCancel->isEnabled());
    EXPECT_FALSE(window.cmdImport->isEnabled());
    while (window.prgImport->value() < 1 && window.Importer()->waitForReadyRead(ProcessWait)) {
    }
    EXPECT_EQ(window.prgImport->value(), 1);
    EXPECT_EQ(window.prgImport->maximum(), 2);
    EXPECT_TRUE(window.lblStatus->text().contains("Genesis"));

    window.cmdCancel->click();
    ASSERT_TRUE(window.WaitForImporter(ProcessWait));
    EXPECT_FALSE(QFile::exists(dir.Path("fake/quorvane-import.staging"))); // it was told, and cleaned up
    EXPECT_TRUE(window.lblStatus->text().contains("cancelled"));
    EXPECT_FALSE(window.cmdCancel->isEnabled());
    EXPECT_TRUE(window.cmdImport->isEnabled());
    EXPECT_FALSE(QFile::exists(dir.Path("QTestA")));
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(ImportSwordTest, AFailingImportIsShownAndTheProgramGoesOn)
{
    const struct {
        const char* name;
        QByteArray body;
        QString message;
    } cases[] = {
        {"error", "echo 'quorvane-import: the module QTestA cannot be read' >&2\nexit 1\n",
         "QTestA could not be imported: the module QTestA cannot be read"},
        {"crash", "echo 'books 3'\nkill -SEGV $$\n", "QTestA could not be imported: the importer stopped unexpectedly"},
    };
    for (const auto& c : cases) {
        UseFakeImporter(c.body);
        frmImportSword& window = OpenWindow();
        Import(window, "QTestA", "QTestA");
        ASSERT_TRUE(window.WaitForImporter(ProcessWait)) << c.name;
        EXPECT_EQ(program->Messages().TakeTexts(), QStringList{c.message}) << c.name;
        EXPECT_TRUE(window.cmdImport->isEnabled()) << c.name;
        EXPECT_EQ(window.prgImport->value(), 0) << c.name;
        window.close();
        Flush();
    }
    // No importer at all: said when the window lists the modules.
    program->Importer.Path = dir.Path("missing/quorvane-import");
    OpenWindow();
    const QStringList texts = program->Messages().TakeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(
        texts.first().startsWith("The importer " + dir.Path("missing/quorvane-import") + " could not be started"))
        << texts.first().toStdString();
    EXPECT_TRUE(MainWindow().isEnabled());
}

#ifdef QUORVANE_IMPORT

// The real importer over the test modules, in a SWORD path and a home of
// their own.
class RealImportTest : public ImportSwordTest {
protected:
    void SetUp() override
    {
        ImportSwordTest::SetUp();
        QString error;
        ASSERT_TRUE(MakeSwordModules(sword.Path("sword"), &error)) << error.toStdString();
        QDir().mkpath(sword.Path("home"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SWORD_PATH", sword.Path("sword"));
        environment.insert("HOME", sword.Path("home"));
        program->Importer.Path = QStringLiteral(QUORVANE_IMPORT);
        program->Importer.Environment = environment;
    }

    // Imports `module` into `folder` from the window; true when it worked.
    bool ImportNow(const QString& module, const QString& folder)
    {
        frmImportSword& window = OpenWindow();
        Import(window, module, folder);
        const bool finished = window.WaitForImporter(ProcessWait);
        EXPECT_TRUE(program->Messages().TakeTexts().isEmpty()) << module.toStdString();
        return finished && QFile::exists(dir.Path(folder + "/bible.dat"));
    }

    // The items of Tools > Switch Translation, one per translation of the
    // catalog, in its order.
    QList<QAction*> TranslationItems() { return Find<QMenu>(MainWindow(), "mnuToolsSwitchTranslation").actions(); }

    // Switches to the translation in `folder` from Tools > Switch Translation.
    void Open(const QString& folder)
    {
        const qsizetype index = program->Catalog().IndexOf(folder);
        ASSERT_GE(index, 0) << folder.toStdString();
        ASSERT_LT(index, TranslationItems().size()) << folder.toStdString();
        TranslationItems().at(index)->trigger();
        EXPECT_EQ(program->Bible().VersionInitial(), folder);
        EXPECT_TRUE(program->Messages().TakeTexts().isEmpty()) << folder.toStdString();
    }

    void Show(const QString& reference)
    {
        Find<QTabBar>(MainWindow(), "SSTab1Tabs").setCurrentIndex(0);
        Find<QLineEdit>(MainWindow(), "txtReference").setText(reference);
        Find<QPushButton>(MainWindow(), "cmdGet").click();
    }

    RichTextBox& Passage() { return Find<RichTextBox>(MainWindow(), "rtfPassage"); }

    QStringList VisibleTranslationItems()
    {
        QStringList texts;
        for (const QAction* item : TranslationItems()) {
            if (item->isVisible())
                texts.append(item->text());
        }
        return texts;
    }

    TempFolder sword;
};

TEST_F(RealImportTest, AnImportIsInTheMenuAndTheChooserAtOnce)
{
    frmImportSword& window = OpenWindow();
    EXPECT_EQ(window.ListedModules(), SwordModuleNames());
    const QStringList before = VisibleTranslationItems();
    Import(window, "QTestKJV", "TestKJV");
    EXPECT_TRUE(window.Importing());
    ASSERT_TRUE(window.WaitForImporter(ProcessWait));
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    // Genesis, Ruth and John: the bar went all the way.
    EXPECT_EQ(window.prgImport->maximum(), 3);
    EXPECT_EQ(window.prgImport->value(), 3);

    const QString name = QString::fromUtf8(dir.Read("TestKJV/bible.dat")).split("\r\n").first();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(VisibleTranslationItems().size(), before.size() + 1);
    EXPECT_TRUE(VisibleTranslationItems().contains(name));
    const frmLoadVersion& chooser = program->LoadVersionWindow();
    const qsizetype imported = program->Catalog().IndexOf("TestKJV");
    ASSERT_GE(imported, 0);
    EXPECT_EQ(ListTexts(chooser.lstVersions), VisibleTranslationItems());
    // Imported now, so no longer offered.
    EXPECT_FALSE(window.ListedModules().contains("QTestKJV"));
    // The menu item opens it.
    ASSERT_LT(imported, TranslationItems().size());
    TranslationItems().at(imported)->trigger();
    EXPECT_EQ(program->Bible().VersionInitial(), "TestKJV");

    // The deuterocanonical book of the Vulgate module is left out, and said.
    frmImportSword& again = OpenWindow();
    Import(again, "QTestVul", "TestVul");
    ASSERT_TRUE(again.WaitForImporter(ProcessWait));
    EXPECT_EQ(again.SkippedBooks().size(), 1);
    EXPECT_TRUE(again.lblStatus->text().contains(again.SkippedBooks().value(0)));
}

// A commentary module is listed as one and imported into a folder of its
// own under commentaries/, asking before it replaces one; it is no
// translation, and Tools > Commentary offers it.
TEST_F(RealImportTest, ACommentaryIsImportedIntoTheCommentaries)
{
    QString error;
    ASSERT_TRUE(MakeSwordModules(sword.Path("sword"), {"QTestCom"}, &error)) << error.toStdString();
    frmImportSword& window = OpenWindow();
    ASSERT_TRUE(window.SelectModule("QTestCom"));
    const QTreeWidgetItem* item = window.lstModules->currentItem();
    EXPECT_EQ(item->text(5), "Commentary");
    EXPECT_EQ(window.lstModules->topLevelItem(1)->text(5), "Bible"); // QTestGrc
    const qsizetype translations = program->Catalog().Translations().size();
    // no commentary yet: the main window's commentary tab is off until the
    // import, then on without a restart
    const QTabBar& tabs = Find<QTabBar>(MainWindow(), "SSTab1Tabs");
    EXPECT_FALSE(tabs.isTabEnabled(1));
    window.chkShowImported->click(); // (so that it stays listed once imported)
    for (int run = 0; run < 2; ++run) {
        if (run == 1)
            program->Messages().QueueAnswer(MsgBox::Answer::Yes); // replace it?
        Import(window, "QTestCom", "Psalter");
        ASSERT_TRUE(window.WaitForImporter(ProcessWait));
        EXPECT_EQ(window.lblStatus->text(), "QTestCom was imported as the commentary Psalter (Tools > Commentary).");
        EXPECT_EQ(dir.Read("commentaries/Psalter/module.dat"), "QTestCom\r\n");
    }
    const QStringList messages = program->Messages().TakeTexts();
    ASSERT_EQ(messages.size(), 1) << messages.join(" / ").toStdString();
    EXPECT_EQ(messages.first(), "The folder 'Psalter' exists already. Replace what it holds with QTestCom?");
    EXPECT_FALSE(QFile::exists(dir.Path("Psalter")));
    EXPECT_EQ(program->Catalog().Translations().size(), translations);
    EXPECT_TRUE(tabs.isTabEnabled(1));
    QMenu& commentaries = Find<QMenu>(MainWindow(), "mnuToolsCommentary");
    emit commentaries.aboutToShow();
    QStringList items;
    for (const QAction* action : commentaries.actions())
        items.append(action->text());
    EXPECT_TRUE(items.contains("Quorvane test commentary")) << items.join(", ").toStdString();
}

TEST_F(RealImportTest, TheGreekModuleIsReadSearchedAndAnnotated)
{
    dir.Write("notes/newtest/john.dat", "John\r\nCHAPTER 1\r\nCHAPTER 2\r\nCHAPTER 3\r\nCHAPTER 4\r\n");
    ASSERT_TRUE(ImportNow("QTestGrc", "Greek"));
    Open("Greek");
    QWidget& main = MainWindow();
    Show("John 1:1");
    EXPECT_TRUE(Passage().Text().contains(
        QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ θεὸς ἦν ὁ λόγος.")))
        << Passage().Text().toStdString();

    // Whole words: "λόγος" is found, "λόγο" (inside it) is not.
    const auto search = [this, &main](const QString& word, bool wholeWords) {
        Find<QCheckBox>(main, "chkWordSearch").setChecked(wholeWords);
        Find<QLineEdit>(main, "txtQuery").setText(word);
        Find<QPushButton>(main, "cmdSearch").click();
        return Passage().Text();
    };
    EXPECT_TRUE(search(QStringLiteral("λόγος"), true).contains(QStringLiteral("John 1:1 Ἐν ἀρχῇ")));
    EXPECT_FALSE(search(QStringLiteral("λόγο"), true).contains(QStringLiteral("Ἐν ἀρχῇ")));
    EXPECT_TRUE(search(QStringLiteral("λόγο"), false).contains(QStringLiteral("John 1:1 Ἐν ἀρχῇ")));
    EXPECT_TRUE(search(QStringLiteral("ΚΌΣΜΟΝ"), true).contains(QStringLiteral("John 3:16")));

    // A note on John 3, saved and read back (a save that fails says so).
    QTabBar& tabs = Find<QTabBar>(main, "SSTab1Tabs");
    RichTextBox& notes = Find<RichTextBox>(main, "rtfNotes");
    Show("John 3");
    tabs.setCurrentIndex(2);
    notes.SetSelText(QStringLiteral("ἠγάπησεν: loved"));
    Find<QPushButton>(main, "cmdSaveNotes").click();
    ASSERT_EQ(program->Messages().TakeTexts(), QStringList());
    Show("John 1");
    tabs.setCurrentIndex(2);
    EXPECT_EQ(notes.Text(), "");
    Show("John 3");
    tabs.setCurrentIndex(2);
    EXPECT_EQ(notes.Text(), QStringLiteral("ἠγάπησεν: loved"));
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(RealImportTest, TheNewTestamentOnlyModuleOpensWithItsBooks)
{
    ASSERT_TRUE(ImportNow("QTestNT", "NT"));
    Open("NT");
    QComboBox& testaments = Find<QComboBox>(MainWindow(), "cmbTestaments");
    QStringList books;
    for (int t = 0; t < testaments.count(); ++t) {
        testaments.setCurrentIndex(t);
        emit testaments.activated(t); // as a choice of the user
        books += ListTexts(&Find<QListWidget>(MainWindow(), "lstBooks"));
    }
    EXPECT_EQ(books, (QStringList{"Matthew", "Revelation"}));
    Show("Revelation 22:21");
    EXPECT_FALSE(Passage().Text().trimmed().isEmpty());
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
}

TEST_F(RealImportTest, TheHebrewModuleIsShownRightToLeft)
{
    ASSERT_TRUE(ImportNow("QTestHeb", "Hebrew"));
    MainWindow().show();
    // Where each line of the passage box (the heading and the verses) is
    // laid out: 'R' right to left against the right edge, 'L' left to right
    // against the left edge, '?' otherwise.
    const auto sides = [this](const QString& reference) {
        Show(reference);
        QTextDocument* document = Passage().document();
        const qreal width = document->textWidth() - 2 * document->documentMargin();
        QString found;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            document->documentLayout()->blockBoundingRect(block); // laid out now
            const QRectF line = block.layout()->lineAt(0).naturalTextRect();
            const bool right = block.textDirection() == Qt::RightToLeft && std::abs(line.right() - width) < 2;
            const bool left = block.textDirection() == Qt::LeftToRight && std::abs(line.left()) < 2;
            found += right ? QLatin1Char('R') : left ? QLatin1Char('L') : QLatin1Char('?');
        }
        return found;
    };
    EXPECT_EQ(sides("Genesis 1:1-2"), "LLL");
    Open("Hebrew");
    EXPECT_EQ(sides("Genesis 1:1-3"), "RRRR"); // its English heading too
    EXPECT_TRUE(Passage().Text().contains(QStringLiteral("בְּרֵאשִׁית בָּרָא אֱלֹהִים")));
    // Back to a Latin translation: left to right again.
    Open("MINI");
    EXPECT_EQ(sides("Genesis 1:1-2"), "LLL");
}

// The folder scripts/run assembles holds the importer beside the program,
// where the window looks for it: started from there as the window starts it,
// it lists the machine's SWORD Bibles.
class AssembledFolderImport : public LibraryTest {};

TEST_F(AssembledFolderImport, TheWindowStartsTheImporterBesideTheProgram)
{
    const QString importer = Library() + QStringLiteral("/quorvane-import");
    ASSERT_TRUE(QFileInfo(importer).isExecutable()) << importer.toStdString() << " is not in the program's folder";
    ASSERT_TRUE(QFileInfo(Library() + QStringLiteral("/quorvane")).isExecutable());
    TempFolder dir;
    std::unique_ptr<Program> program = OpenMiniProgram(dir);
    ASSERT_NE(program, nullptr);
    program->Messages().TakeTexts();
    program->Importer.Path = importer;
    frmImportSword& window = program->ImportSwordWindow();
    ASSERT_TRUE(window.WaitForImporter(ProcessWait));
    window.chkShowImported->setChecked(true);
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    EXPECT_TRUE(window.ListedModules().contains("engKJV2006eb")) << window.ListedModules().join(", ").toStdString();
}

// The machine's own Spanish module (Debian's sword-text-sparv), imported again
// from the window under a folder name of the user's: readable at once.
TEST_F(RealImportTest, TheInstalledSpanishModuleUnderAnotherFolderIsReadableAtOnce)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("SWORD_PATH"); // the system's modules only
    environment.insert("HOME", sword.Path("home"));
    program->Importer.Environment = environment;
    frmImportSword& window = OpenWindow();
    window.chkShowImported->setChecked(true);
    if (!window.ListedModules().contains("spaRV1909eb")) {
        if (!qEnvironmentVariableIsEmpty("CI"))
            FAIL() << "the module spaRV1909eb is not installed (sword-text-sparv)";
        GTEST_SKIP() << "the module spaRV1909eb is not installed (sword-text-sparv)";
    }
    Import(window, "spaRV1909eb", "ReinaValera");
    ASSERT_TRUE(window.WaitForImporter(ProcessWait));
    EXPECT_TRUE(program->Messages().TakeTexts().isEmpty());
    Open("ReinaValera");
    Show("John 3:16");
    EXPECT_TRUE(Passage().Text().contains(QStringLiteral("Porque de tal manera amó Dios al mundo")))
        << Passage().Text().toStdString();
}

#endif

} // namespace
