#pragma once

#include "settings/TranslationCatalog.h"

#include <QStringList>
#include <QWidget>

class Program;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The translation chooser. Its start-up (Form_Load) makes the whole start-up
// decision: it requires window.ini, reads the remember-positions switch,
// lists the installed translations and opens one (named on the command line,
// saved for automatic loading, or the only one installed); otherwise it waits
// for the user. It draws the translation catalog (its list and autoload
// switch) and opens a translation through it; once made it stays loaded,
// hidden, for the whole run (the program's start-up makes it only when it
// must be shown).
class frmLoadVersion : public QWidget {
    Q_OBJECT
public:
    explicit frmLoadVersion(Program& program);

    // The start-up. False when the program must end (no window.ini).
    bool Form_Load();
    // The same start-up without a chooser made (null: the messages have no
    // owner), or over `chooser`; the program makes the chooser only when it
    // must be shown.
    static bool StartUp(Program& program, frmLoadVersion* chooser);
    // Opens the translation in program folder + folder and records it in
    // window.ini ("version", and "autoload" as chkAutoLoad stands).
    void LoadVersion(const QString& folder);

    // The catalog's translations, in its order (their folders are the
    // catalog's, row for row).
    QListWidget* lstVersions = nullptr;
    // The catalog's autoload switch.
    QCheckBox* chkAutoLoad = nullptr;
    QPushButton* cmdLoad = nullptr;
    QLabel* Label1 = nullptr;

    // True once a translation has been opened.
    bool VersionLoaded() const;

    void cmdLoad_Click();
    void lstVersions_Click();
    void lstVersions_DblClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter and Return anywhere in the chooser, its list included, press the
    // load button: the chooser is no dialog, so its default button does not
    // take them by itself.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Unload();
    // Draws the catalog: the translations' names (when they changed) and
    // the autoload switch.
    void ListTranslationsIntoList();
    // Widens the chooser to its longest name (once shown: see the .cpp).
    void FitWidthToNames();
    // LoadVersion; with `record` false window.ini is left as it is (the
    // translation named on the command line opens for this run only).
    void OpenVersion(const QString& folder, bool record);

    Program& m_program;
    TranslationCatalog::Subscription m_catalogChanged;
    bool m_widthFitted = true;
};
