// The help's shortcuts against the main window's menus: every menu item the
// shortcut table names has the keys it gives, every menu item with keys of
// its own is in the table, and the other pages that give an item's keys
// (the menu reference, reading) give its own.
#include "mainwindow/frmMain.h"

#include "MainWindowTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace {

using Entry = std::tuple<QString, QString, QString>; // menu, item, keys

QString Caption(const QAction* action)
{
    return action->text().remove(QLatin1Char('&')).trimmed();
}

std::set<Entry> Documented()
{
    QFile file(QStringLiteral(QUORVANE_HELP "/shortcuts.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    static const QRegularExpression row(QStringLiteral(
        R"(<tr><td><kbd>([^<]+)</kbd></td><td><span class="ui">([^<]+)</span> &gt; <span class="ui">([^<]+)</span>)"));
    std::set<Entry> entries;
    for (auto match = row.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        entries.insert({found.captured(2), found.captured(3), found.captured(1)});
    }
    return entries;
}

class HelpShortcutsTest : public MainWindowTest {};

TEST_F(HelpShortcutsTest, TheTableAndTheMenusAgree)
{
    std::set<Entry> inMenus;
    for (QAction* top : Main().menuBar()->actions()) {
        if (top->menu() == nullptr)
            continue;
        for (const QAction* item : top->menu()->actions()) {
            if (!item->shortcut().isEmpty())
                inMenus.insert({Caption(top), Caption(item), item->shortcut().toString(QKeySequence::PortableText)});
        }
    }
    const std::set<Entry> documented = Documented();
    ASSERT_FALSE(documented.empty()) << "no menu item found in the table";
    for (const auto& [menu, item, keys] : documented)
        EXPECT_TRUE(inMenus.count({menu, item, keys}) == 1)
            << "the help gives " << keys.toStdString() << " for " << menu.toStdString() << " > " << item.toStdString();
    for (const auto& [menu, item, keys] : inMenus)
        EXPECT_TRUE(documented.count({menu, item, keys}) == 1)
            << menu.toStdString() << " > " << item.toStdString() << " (" << keys.toStdString()
            << ") is not in the help's table";
}

// Every page that gives a menu item's keys beside its caption, in a table
// row ("Copy Book Name</span></td><td><kbd>...") or after it ("Copy Book
// Name</span> (<kbd>...)"), gives the item's own.
TEST_F(HelpShortcutsTest, EveryPageGivesAnItemsOwnKeys)
{
    std::map<QString, QString> keysOf; // caption -> keys, for the items with keys
    for (QAction* top : Main().menuBar()->actions()) {
        if (top->menu() == nullptr)
            continue;
        for (const QAction* item : top->menu()->actions()) {
            if (!item->shortcut().isEmpty())
                keysOf[Caption(item)] = item->shortcut().toString(QKeySequence::PortableText);
        }
    }
    static const QRegularExpression beside(
        QStringLiteral(R"(<span class="ui">([^<]+)</span>(?:</td><td>| \()<kbd>([^<]+)</kbd>)"));
    int given = 0;
    const QDir help(QStringLiteral(QUORVANE_HELP));
    for (const QString& name : help.entryList({QStringLiteral("*.html")})) {
        QFile file(help.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        for (auto match = beside.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const auto item = keysOf.find(found.captured(1));
            if (item == keysOf.end())
                continue; // (a window's button or box, not a menu item with keys)
            ++given;
            EXPECT_EQ(found.captured(2), item->second) << name.toStdString() << ": " << found.captured(1).toStdString();
        }
    }
    EXPECT_GT(given, 2) << "the pages that give keys were read";
}

} // namespace
