// Tools > Import SWORD Bible: the window listing the SWORD Bible modules of
// this computer (through the importer beside this tool), and the main window
// showing Genesis 1 of a Hebrew translation, right to left.
#include "Scenes.h"

#include "app/PassageHost.h"
#include "app/Program.h"
#include "app/frmLoadVersion.h"
#include "bible/TextFile.h"
#include "library/gui/frmImportSword.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QTabBar>

namespace {

// A small Hebrew translation, as the importer writes one.
void WriteHebrewTranslation(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/OldTest"));
    QDir().mkpath(folder + QStringLiteral("/NewTest"));
    const auto write = [&folder](const QString& name, const QString& text) {
        if (!SaveFileWhole(folder + QLatin1Char('/') + name, text.toUtf8()))
            throw MissingObject("the file " + (folder + QLatin1Char('/') + name).toStdString() + " (not written)");
    };
    write(QStringLiteral("bible.dat"), QStringLiteral("Hebrew test Genesis\r\nOld Testament\r\nNew Testament\r\n"));
    write(QStringLiteral("OldTest/map.dat"), QStringLiteral("Genesis,1\r\n"));
    write(QStringLiteral("NewTest/map.dat"), QString());
    write(QStringLiteral("OldTest/Genesis.dat"),
          QStringLiteral("Genesis\r\nCHAPTER 1\r\n"
                         "1 בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ׃\r\n"
                         "2 וְהָאָרֶץ הָיְתָה תֹהוּ וָבֹהוּ וְחֹשֶׁךְ עַל־פְּנֵי תְהוֹם וְרוּחַ אֱלֹהִים מְרַחֶפֶת "
                         "עַל־פְּנֵי הַמָּיִם׃\r\n"
                         "3 וַיֹּאמֶר אֱלֹהִים יְהִי אוֹר וַיְהִי־אוֹר׃\r\n"));
}

} // namespace

void ScenesImport(Shots& shots)
{
    Program& program = shots.program;
    QWidget& main = shots.Main();
    const QString before = program.Bible().VersionInitial();

    Find<QAction>(main, "mnuToolsImportSword").trigger();
    frmImportSword* window = program.ImportSwordWindowIfOpen();
    if (window == nullptr)
        throw MissingObject("window frmImportSword");
    window->WaitForImporter(60000);
    // The default library holds every module of this computer: list them
    // with the folders they are in.
    if (window->ListedModules().isEmpty())
        window->chkShowImported->setChecked(true);
    window->SelectModule(window->ListedModules().value(0));
    shots.Save(*window, QStringLiteral("import-sword"));
    window->close();

    WriteHebrewTranslation(shots.Home + QStringLiteral("/HebrewTest"));
    program.Catalog().Rescan();
    shots.SwitchTranslation(QStringLiteral("HebrewTest"));
    Find<QTabBar>(main, "SSTab1Tabs").setCurrentIndex(0);
    program.MainWindowHost().ShowReference(QStringLiteral("Genesis 1"));
    shots.Save(main, QStringLiteral("import-hebrew"));

    shots.SwitchTranslation(before);
    main.show();
}
