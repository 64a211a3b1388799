#pragma once

#include "settings/gui/WindowContext.h"

#include "compare/CompareRows.h"

#include <QEvent>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class TranslationCatalog;

class PassageHost;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QShowEvent;
class CompareView;
class VerseHighlights;

// Compare Translations: the passage the main window shows, in several
// translations side by side. A tick box per installed translation at the
// top (all ticked at first; the unticked ones are kept in window.ini,
// section "compare", key "hidden"), and below them the table (CompareView):
// a column per ticked translation under its name, a row per verse so that
// the same verse of every column stands on one line, the chapter headings
// across all columns, all columns under one scroll bar.
//
// A window of its own above the main window, which owns it, shown without
// blocking; one instance at a time (Program::CompareWindow). The main
// window tells it each passage it shows (ShowReferences), and it shows the
// same passage at once (drawn as soon as the main window has painted its own). Closing it saves its position (section
// "compare") and ends it; the next use makes a fresh one.
class frmCompare : public QWidget {
    Q_OBJECT
public:
    // With `highlights`, each verse highlighted there has its cells drawn on
    // its colour.
    frmCompare(const WindowContext& context, PassageHost& host, const TranslationCatalog& catalog,
               VerseHighlights* highlights = nullptr);
    ~frmCompare() override;

    void Form_Load();
    void Form_Unload();
    // Shows reference lists (each a reference or a list as the reference
    // box takes it) in the ticked translations, one after the other.
    void ShowReferences(const QStringList& references);
    // A tick box changed: the choice is saved and the passage shown again.
    void chkTranslation_Click();
    // Draws now the table that ShowReferences left to be drawn when the
    // event loop next turns (nothing when none waits).
    void DrawPendingTable();
    // The highlights changed: the cells are drawn on their colours again.
    void HighlightsChanged();
    bool DrawPending() const { return m_drawPending; }
    // The event that asks for the waiting table to be drawn.
    static constexpr QEvent::Type DrawTableEvent = static_cast<QEvent::Type>(QEvent::User + 1);

    const QStringList& References() const { return m_references; }
    // The translations ticked, in the order of the boxes.
    QStringList ChosenFolders() const;
    // The rows now shown.
    const CompareTable& Table() const { return m_table; }
    CompareReader& Reader() { return m_reader; }

    // ---- controls -----------------------------------------------------------
    QList<QCheckBox*> chkTranslations; // one per installed translation; the folder is its text
    CompareView* viewCompare = nullptr;
    QLabel* lblStatus = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Reads the rows and draws them at once.
    void Fill();
    // The rows of m_references in the ticked translations, and the status line.
    void ReadRows();
    // m_table into the box.
    void DrawTable();

    WindowContext m_context;
    PassageHost& m_host;
    const TranslationCatalog& m_catalog;
    CompareReader m_reader;
    QStringList m_references;
    CompareTable m_table;
    bool m_placed = false;
    bool m_drawPending = false;
    VerseHighlights* m_highlights = nullptr;
    // The colour of each row of m_table (invalid: none).
    QList<QColor> RowColours();
    // The standard name of a heading row's book.
    QString HeadingBook(const CompareRow& heading);
};
