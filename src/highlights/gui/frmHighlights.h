#pragma once

#include "settings/gui/WindowContext.h"

#include "highlights/HighlightRows.h"

#include <QList>
#include <QWidget>

class PassageHost;
class QCloseEvent;
class QComboBox;
class QLabel;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;
class VerseHighlights;
class clsBible;

// References > Highlights: every highlighted verse with its colour and its
// text in the open translation, in Bible order; a box at the top shows the
// verses of one colour only (or all). Double-clicking a verse (or Enter on
// it) shows it in the main window. A window of its own above the main
// window, shown without blocking, one at a time; closing it saves its
// position (section "highlights") and ends it.
class frmHighlights : public QWidget {
    Q_OBJECT
public:
    // `bible` reads the verses' text; `highlights` is the program's.
    frmHighlights(const WindowContext& context, PassageHost& host, clsBible& bible, VerseHighlights& highlights);
    ~frmHighlights() override;

    void Form_Load();
    void Form_Unload();
    // The list filled again from the highlights (after a change, or the
    // file changed on disk), the colour chosen kept.
    void LoadHighlights();
    void cmbColour_Click();
    void lstHighlights_DblClick(QTreeWidgetItem* item);

    // The rows the list shows now.
    const QList<HighlightRow>& Rows() const { return m_rows; }

    // ---- controls -----------------------------------------------------------
    QComboBox* cmbColour = nullptr; // item 0: every colour; then HighlightColours() in order
    QTreeWidget* lstHighlights = nullptr;
    QLabel* lblCount = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WindowContext m_context;
    PassageHost& m_host;
    clsBible& m_bible;
    VerseHighlights& m_highlights;
    QList<HighlightRow> m_rows;
    bool m_placed = false;
};
