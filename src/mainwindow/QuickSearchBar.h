#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MsgBox;
class PictureBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QuickSearchEngine;
class RichTextBox;
class SearchHits;
class clsBible;
class clsProgressBar;
struct OpenTranslation;

// The quick search of the main window's bottom strip: the query box, the
// Search button, the Word Search box, the button of the advanced search, and
// the progress box shown over them while a search runs; the search engine of
// the open translation and whether a search is running. The results go to the
// window's passage box as plain text, the searched words marked.
class QuickSearchBar : public QObject {
    Q_OBJECT
public:
    // What the bar needs of its window besides the title and the passage box.
    struct Frame {
        // The passage tab to the front (false: the user stays with unsaved
        // notes, and nothing is searched).
        std::function<bool()> ShowPassageTab;
        // Result lines in the passage box, in the passage style, shown as
        // verse text is (added words in italics).
        std::function<void(const QString& text)> ShowResultLines;
        std::function<void(const SearchHits& hits)> MarkSearchHits;
        // The advanced search window (Command1).
        std::function<void()> OpenAdvancedSearch;
    };

    // Builds the bar's controls in `strip` (the bottom strip; the window lays
    // them out). The search reads the books of `bible` in the
    // folders of `translation` (both as they are at each search); the title
    // shows its progress and result; messages show over `owner`.
    QuickSearchBar(QWidget* strip, const clsBible& bible, const OpenTranslation& translation, QLabel* title,
                   RichTextBox* passage, MsgBox& messages, QWidget* owner, Frame frame);
    ~QuickSearchBar() override;

    QLabel* Label1 = nullptr;
    QLineEdit* txtQuery = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkWordSearch = nullptr;
    QPushButton* Command1 = nullptr;
    PictureBox* picProgress = nullptr;

    // Lists every verse line of the translation that holds all the words of
    // txtQuery, as plain text in the passage box.
    void cmdSearch_Click();
    // Enter (13) starts the search and is swallowed (set to 0).
    void txtQuery_KeyPress(int& keyAscii);
    void txtQuery_GotFocus();
    void Command1_Click();
    // A search for a word of another window's: the query box gets it.
    void QuickSearch(const QString& query);
    bool QuickSearchRunning() const { return m_running; }
    // Null until the first search.
    clsProgressBar* QuickSearchProgress() const { return m_progress.get(); }
    // The window is closing: a search inside its yield ends there.
    void WindowClosing() { m_closing = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const clsBible& m_bible;
    const OpenTranslation& m_translation;
    QLabel* m_title;
    RichTextBox* m_passage;
    MsgBox& m_messages;
    QWidget* m_owner;
    Frame m_frame;
    std::unique_ptr<clsProgressBar> m_progress;
    std::unique_ptr<QuickSearchEngine> m_engine;
    bool m_running = false;
    bool m_closing = false;
};
