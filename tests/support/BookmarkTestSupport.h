#pragma once

// What the tests of the bookmark windows share: a bookmarks.dat of three
// bookmarks, and a look at the organize window's list and boxes.
#include "bookmarks/gui/frmOrganizeBookmarks.h"

#include <QByteArray>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <string>

inline std::string S(const QString& text)
{
    return text.toStdString();
}

inline std::string S(const QStringList& texts)
{
    return "[" + S(texts.join(QStringLiteral("|"))) + "]";
}

const QByteArray Line1 = "\"Morning\",\"John 3:16\"\r\n";
const QByteArray Line2 = "\"Creation\",\"Genesis 1:1-3\"\r\n";
const QByteArray Line3 = "\"Wedding\",\"John 2:1\"\r\n";
const QByteArray ThreeBookmarks = Line1 + Line2 + Line3;
const QStringList ThreeNames{"Morning", "Creation", "Wedding"};
const QStringList ThreeReferences{"John 3:16", "Genesis 1:1-3", "John 2:1"};

// Chooses entry `row` of the organize window's list, as a click does.
inline void Choose(frmOrganizeBookmarks& w, int row)
{
    w.lstBookmarks->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

inline QStringList Entries(const frmOrganizeBookmarks& w)
{
    QStringList texts;
    for (int i = 0; i < w.lstBookmarks->count(); ++i)
        texts.append(w.lstBookmarks->item(i)->text());
    return texts;
}

// The name, reference and passage boxes.
inline QStringList Boxes(const frmOrganizeBookmarks& w)
{
    return {w.txtName->text(), w.txtReference->text(), w.txtPassage->toPlainText()};
}
