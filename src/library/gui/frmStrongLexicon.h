#pragma once

#include "settings/gui/WindowContext.h"

#include "library/StrongLexicon.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <array>

class PassageHost;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;
class QTabWidget;

// A definition box: read-only text whose double click, after selecting the
// word under the pointer as every text box does, is reported.
class LexiconDefinitionBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LexiconDefinitionBox(QWidget* parent = nullptr);
signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// "Strong's Lexicon": the Hebrew and the Greek lexicon on two tabs, each with
// a word box, its word list, the definition of the entry shown and a Find All
// Occurrences command that hands the entry's tag (H430, G2316) to the main
// window's quick search. An entry is found by its number or by the beginning
// of its word; numbers and tags cited in a definition are links on double
// click.
//
// A window of its own above the main window, which owns it, shown without
// blocking. It loads on construction (controls, styles, the remembered tab,
// position and highlight switch, the list of the tab shown); each word list
// is read from its index file at most once in the window's life, when its
// tab is first shown or first searched. A lexicon file that is missing or
// cannot be read is reported once and never read again by this window; its
// tab stays empty. Closing the window saves its settings (section "strong"
// of window.ini) and deletes it.
class frmStrongLexicon : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load.
    frmStrongLexicon(const WindowContext& context, PassageHost& host, const QString& lexiconFolder);
    ~frmStrongLexicon() override;

    // ---- handlers ----------------------------------------------------------------
    void Form_Load();
    // Position, tab and highlight switch to window.ini.
    void Form_Unload();
    // Fills the list of the tab now shown, the first time.
    void SSTab1_Click();
    // Find by number or by word (public: the passage context menu runs them).
    void cmdFind_Click();
    void cmdFindGreek_Click();
    void cmdFindAllHeb_Click();
    void cmdFindAllGreek_Click();
    // Shows the entry selected in the list.
    void lstHebrewWords_DblClick();
    void lstGreekWords_DblClick();
    // The incremental selection (when chkHighlightWord is on).
    void txtHebrewWord_Change();
    void txtGreekWord_Change();
    // Follows the number or tag selected in the definition box.
    void txtHebrewDefinition_DblClick();
    void txtGreekDefinition_DblClick();

    // The readers behind the two tabs (their word lists as read).
    const StrongLexicon& Lexicon(LexiconLanguage language) const { return Tab(language).Reader; }

    // ---- controls --------------------------------------------------------------------
    QCheckBox* chkHighlightWord = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtHebrewWord = nullptr;
    QPushButton* cmdFind = nullptr;
    QListWidget* lstHebrewWords = nullptr;
    LexiconDefinitionBox* txtHebrewDefinition = nullptr;
    QPushButton* cmdFindAllHeb = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtGreekWord = nullptr;
    QPushButton* cmdFindGreek = nullptr;
    QListWidget* lstGreekWords = nullptr;
    LexiconDefinitionBox* txtGreekDefinition = nullptr;
    QPushButton* cmdFindAllGreek = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One tab's controls, reader and file state.
    struct LanguageTab {
        LanguageTab(const QString& folder, LexiconLanguage language) : Reader(folder, language) {}
        StrongLexicon Reader;
        QLineEdit* Word = nullptr;
        QListWidget* List = nullptr;
        LexiconDefinitionBox* Definition = nullptr;
        bool IndexTried = false;   // the index was read (or its failure reported)
        bool DataFailed = false;   // the data file failed: never read again
        bool ShowingEntry = false; // the word box is being set by ShowEntry
    };

    void BuildControls();
    QWidget* BuildTab(LanguageTab& tab, QLabel*& label, QPushButton*& find, QPushButton*& findAll);
    LanguageTab& Tab(LexiconLanguage language) { return m_tabs[language == LexiconLanguage::Hebrew ? 0 : 1]; }
    const LanguageTab& Tab(LexiconLanguage language) const
    {
        return m_tabs[language == LexiconLanguage::Hebrew ? 0 : 1];
    }
    static LexiconLanguage LanguageOfTab(int index);
    void FillList(LexiconLanguage language);
    void ShowEntry(LexiconLanguage language, int position);
    void Find(LexiconLanguage language);
    void FindAll(LexiconLanguage language);
    void SelectionFollowsTyping(LexiconLanguage language);
    void FollowLink(LexiconLanguage language);
    // Says that a lexicon file is missing, or that it cannot be read, with
    // the reader's reason.
    void ReportMissing(const FileProblem& problem);

    WindowContext m_context;
    PassageHost& m_host;
    std::array<LanguageTab, 2> m_tabs;
    bool m_closing = false;
    bool m_shown = false;
};
