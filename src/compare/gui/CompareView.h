#pragma once

#include "compare/CompareRows.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <memory>
#include <vector>

class QTextDocument;

// The compare window's table: a column per translation under its title (the
// titles in bold, in the title colour, as the first row), a row per verse so
// that the same verse of every column stands on one line, the chapter
// headings across all columns; one scroll bar for all. Only the rows on
// screen are laid out: a row not yet seen counts with a height guessed from
// its longest cell, and takes its true height once it is drawn. The font,
// the colours and the background are the widget's (font, Text and Base).
// Ctrl+C and the context menu copy the whole table as text, a line per row
// and a tab between columns.
class CompareView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CompareView(QWidget* parent = nullptr);
    ~CompareView() override;

    void SetTable(const CompareTable& table, const QColor& titleColor);
    // The background of each table row's cells that hold text (a highlight;
    // an invalid colour or a row past the list: none), black text on it.
    void SetRowColours(const QList<QColor>& colours);
    const QList<QColor>& RowColours() const { return m_rowColours; }
    const CompareTable& Table() const { return m_table; }

    // Rows as the view counts them: the titles, then the table's rows.
    qsizetype RowCount() const { return static_cast<qsizetype>(m_rows.size()); }
    // The laid-out text of a cell (the one cell of a heading or of a column
    // past a short row: column 0); made when first asked for.
    const QTextDocument* Cell(qsizetype row, qsizetype column);
    // Lays out the rows that the view shows now (what painting does first).
    void LayOutVisibleRows();
    // How many rows are laid out now.
    qsizetype LaidOutRows() const;
    // The table as text, as the copy puts it on the clipboard.
    void Copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        std::vector<std::unique_ptr<QTextDocument>> Cells; // empty until laid out
        int Height = 0;
        bool Exact = false; // Height is the laid-out one, not a guess
    };
    qsizetype Columns() const;
    int ColumnWidth() const;
    // The cells of row `index` made and laid out at the current width.
    void LayOut(qsizetype index);
    // Forgets every layout (the width or the font changed).
    void Invalidate();
    int GuessHeight(qsizetype row) const;
    void UpdateScrollRange();

    CompareTable m_table;
    QColor m_titleColor;
    QList<QColor> m_rowColours;
    std::vector<Row> m_rows;
    int m_total = 0;  // the sum of the rows' heights
    int m_width = -1; // the width the rows are laid out for
};

// The passage text of a cell in HTML, shown as the main window shows it:
// "[" "]" around words in italics, "{" "}" around a raised part that starts
// with an apostrophe of no size and no ink; the brackets themselves not
// shown. Spaces are kept as they are.
QString ComparePassageHtml(const QString& text);
