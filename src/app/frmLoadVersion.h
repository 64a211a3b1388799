#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class Program;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The translation chooser. Its start-up (Form_Load) makes the whole start-up
// decision: it requires window.ini, reads the remember-positions switch,
// lists the installed translations and opens one (named on the command line,
// saved for automatic loading, or the only one installed); otherwise it waits
// for the user. It stays loaded, hidden, for the whole run: its lists serve
// the Tools > Translations menu and the options dialog.
class frmLoadVersion : public QWidget {
    Q_OBJECT
public:
    explicit frmLoadVersion(Program& program);

    // The start-up. False when the program must end (no window.ini).
    bool Form_Load();
    // Opens the translation in program folder + folder and records it in
    // window.ini ("version", and "autoload" as chkAutoLoad stands).
    void LoadVersion(const QString& folder);

    // Folder names, parallel to the entries of lstVersions (0-based here).
    QStringList VersionFolders;
    QListWidget* lstVersions = nullptr;
    QCheckBox* chkAutoLoad = nullptr;
    QPushButton* cmdLoad = nullptr;
    QLabel* Label1 = nullptr;

    // Called by LoadVersion once the engines point at the folder: the main
    // window's part (caption of its first tab, its start-up, showing it, the
    // verse of the day). Set by the windowed program.
    std::function<void(const QString& folder)> OnVersionLoaded;

    // True once a translation has been opened.
    bool VersionLoaded() const { return m_loaded; }

    // Lists the installed translations (their names, and their folders in
    // VersionFolders) again.
    void ListTranslationsIntoList();

    void cmdLoad_Click();
    void lstVersions_Click();
    void lstVersions_DblClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();
    // LoadVersion; with `record` false window.ini is left as it is (the
    // translation named on the command line opens for this run only).
    void OpenVersion(const QString& folder, bool record);

    Program& m_program;
    bool m_loaded = false;
};
