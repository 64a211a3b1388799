// The help's shortcuts against the main window's menus: the generated table
// is what the menus give now, and every page that gives a menu item's keys
// in its own words gives the item's own.
#include "DocBlocks.h"
#include "GeneratedDocs.h"

#include "GuiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

QString Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

class HelpShortcutsTest : public MiniProgramTest {
protected:
    const QMenuBar& Menus()
    {
        const auto* menus = MainWindow().findChild<QMenuBar*>();
        EXPECT_NE(menus, nullptr);
        return *menus;
    }
};

// Every generated block of every document is what the program gives now
// (scripts/docs rewrites them), and every block the program gives stands in
// a document.
TEST_F(HelpShortcutsTest, TheGeneratedBlocksAreTheProgramsOwn)
{
    const QHash<QString, QString> generated = GeneratedDocBlocks(Menus());
    QSet<QString> found;
    for (const QString& name : DocumentFiles(QStringLiteral(QUORVANE_SOURCE))) {
        const QString text = Read(QStringLiteral(QUORVANE_SOURCE "/") + name);
        QString problem;
        for (const DocBlock& block : FindDocBlocks(text, problem)) {
            found.insert(block.Name);
            const auto expected = generated.find(block.Name);
            if (expected == generated.end()) {
                ADD_FAILURE() << name.toStdString() << ": no block is named \"" << block.Name.toStdString() << "\"";
                continue;
            }
            EXPECT_EQ(text.mid(block.Begin, block.End - block.Begin).toStdString(), expected->toStdString())
                << name.toStdString() << ", block \"" << block.Name.toStdString() << "\": run scripts/docs";
        }
        EXPECT_EQ(problem, QString()) << name.toStdString();
    }
    for (auto it = generated.begin(); it != generated.end(); ++it)
        EXPECT_TRUE(found.contains(it.key())) << "no document holds the block \"" << it.key().toStdString() << "\"";
    ASSERT_TRUE(found.contains(QStringLiteral("menu shortcuts")));
    EXPECT_TRUE(generated.value(QStringLiteral("menu shortcuts")).contains(QStringLiteral("<kbd>")))
        << "the menus have items with keys";
}

// Outside the generated blocks, a page that gives a menu item's keys gives
// its own: beside the caption, in a table row ("Copy Book Name</span></td>
// <td><kbd>...") or after it ("Copy Book Name</span> (<kbd>..."), and before
// a menu path ("<kbd>...</kbd></td><td><span class="ui">Edit</span> &gt;
// ...").
TEST_F(HelpShortcutsTest, EveryPageGivesAnItemsOwnKeys)
{
    std::map<QString, QString> keysOfCaption;
    std::map<QString, QString> keysOfPath; // "Edit > Copy Book Name"
    for (const MenuShortcut& shortcut : MenuShortcuts(Menus())) {
        keysOfCaption[shortcut.Path.constLast()] = shortcut.Keys;
        keysOfPath[shortcut.Path.join(QStringLiteral(" > "))] = shortcut.Keys;
    }
    ASSERT_FALSE(keysOfPath.empty());
    static const QRegularExpression beside(
        QStringLiteral(R"(<span class="ui">([^<]+)</span>(?:</td><td>| \()<kbd>([^<]+)</kbd>)"));
    static const QRegularExpression before(QStringLiteral(
        R"(<kbd>([^<]+)</kbd></td><td>(<span class="ui">[^<]+</span>(?: &gt; <span class="ui">[^<]+</span>)+))"));
    static const QRegularExpression tags(QStringLiteral("<[^>]+>"));
    int given = 0;
    const QDir help(QStringLiteral(QUORVANE_SOURCE "/data/help"));
    for (const QString& name : help.entryList({QStringLiteral("*.html")})) {
        const QString html = WithoutDocBlocks(Read(help.filePath(name)));
        for (auto match = beside.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const auto item = keysOfCaption.find(found.captured(1));
            if (item == keysOfCaption.end())
                continue; // (a window's button or box, not a menu item with keys)
            ++given;
            EXPECT_EQ(found.captured(2), item->second) << name.toStdString() << ": " << found.captured(1).toStdString();
        }
        for (auto match = before.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString path =
                QString(found.captured(2)).remove(tags).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            const auto item = keysOfPath.find(path);
            ++given;
            EXPECT_TRUE(item != keysOfPath.end() && item->second == found.captured(1))
                << name.toStdString() << " gives " << found.captured(1).toStdString() << " for " << path.toStdString();
        }
    }
    EXPECT_GT(given, 2) << "the pages that give keys were read";
}

} // namespace
