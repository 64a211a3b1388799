#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QMenuBar;

// A menu item with keys of its own: its menu path without the access-key
// marks (File, Export, to Notepad) and its keys (Ctrl+Shift+B; several
// separated by ", ").
struct MenuShortcut {
    QStringList Path;
    QString Keys;
};

// Every item of `menus` (and of their sub-menus) that has keys, in menu
// order.
QList<MenuShortcut> MenuShortcuts(const QMenuBar& menus);

// Every generated block of the documents by name: what the program's menus
// (`menus`, the main window's) and command lines give now.
QHash<QString, QString> GeneratedDocBlocks(const QMenuBar& menus);

// The documents that may hold generated blocks, relative to `sourceFolder`:
// README.md, data/help/*.html and packaging/*.1.
QStringList DocumentFiles(const QString& sourceFolder);

// Text as roff, for the body of a manual page: "-" and "\" escaped, a line
// never begins with a control character, and `word` in bold.
QString Roff(const QString& text);
