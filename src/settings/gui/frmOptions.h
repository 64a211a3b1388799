#pragma once

#include "settings/OptionsSettings.h"
#include "settings/SettingsRecords.h"
#include "settings/gui/WindowContext.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class ChooserAnswers;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TranslationCatalog;
class clsCommonColorDialog;
class clsCommonFontDialog;

// "Bible Options": line breaks, remembered window positions, the search
// limit, the fonts and colours of the navigation lists, the passage boxes and
// the title, the right-click highlight, and the translation opened at
// start-up. Changes live in the preview labels and swatches until "Save
// Settings" writes them and the main window applies them; "Discard" (or
// closing the window, or Escape) throws them away and unloads the dialog.
// A save writes only the values changed in the dialog, over what the files
// hold then (another window of the program may have saved other values
// meanwhile: they stay, and this program takes them up too). After a save
// the dialog is hidden and shows the saved state when opened again.
//
// The translations tab draws the translation catalog: its list, the open
// translation selected, and the autoload switch (set in the catalog on a
// save).
class frmOptions : public QDialog {
    Q_OBJECT
public:
    // What the dialog asks of the main window, and nothing more.
    class Host {
    public:
        virtual ~Host() = default;
        // The window the dialog belongs to.
        virtual QWidget* OwnerWidget() = 0;
        // Opens a translation as Tools > Switch Translation does.
        virtual void SwitchTranslation(const QString& folder) = 0;
        // Applies the program's settings (just saved) to the main window.
        virtual void ApplySettings() = 0;
        // Opens the help window at the page that describes `window`.
        virtual void ShowHelpFor(const QWidget* window) = 0;

    protected:
        Host() = default;
        Host(const Host&) = default;
        Host& operator=(const Host&) = default;
    };

    // `settings` are the program's: a save changes them. general.cfg,
    // display.cfg is found in `programFolder`.
    frmOptions(const WindowContext& context, Host& host, TranslationCatalog& catalog, ProgramSettings& settings,
               ChooserAnswers& choosers, QString programFolder);
    ~frmOptions() override;

    // Reads the settings into the controls.
    void Form_Load();

    void cmdNavFont_Click();
    void cmdPassFont_Click();
    void cmdTitFont_Click();
    void lblNavBack_Click();
    void lblNavFont_Click();
    void lblPassBack_Click();
    void lblPassFont_Click();
    void lblTitBack_Click();
    void lblTitFont_Click();
    void lblRightClickColor_Click();
    void lblTestament_Click();
    void lblBooks_Click();
    void lblChapters_Click();
    void lblPassage_Click();
    void lblTitle_Click();
    void cmdLoadVersion_Click();
    void cmdSaveSettings_Click();
    void cmdDiscard_Click();
    void cmdHelp_Click();

    // The display style a preview label shows.
    static DisplayStyle StyleFromLabel(const QLabel* label);

    QTabWidget* SSTab1 = nullptr;
    // General
    QCheckBox* chkLineBreaks = nullptr;
    QCheckBox* chkRememberWindowSetting = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtSearchResults = nullptr;
    // Display
    QGroupBox* Frame1 = nullptr;
    QLabel* lblTestament = nullptr;
    QLabel* lblBooks = nullptr;
    QLabel* lblChapters = nullptr;
    QLabel* lblPassage = nullptr;
    QLabel* lblTitle = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdNavFont = nullptr;
    QLabel* lblNavBack = nullptr;
    QLabel* lblNavFont = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* cmdPassFont = nullptr;
    QLabel* lblPassBack = nullptr;
    QLabel* lblPassFont = nullptr;
    QGroupBox* Frame4 = nullptr;
    QPushButton* cmdTitFont = nullptr;
    QLabel* lblTitBack = nullptr;
    QLabel* lblTitFont = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLabel* lblRightClickColor = nullptr;
    // Translations
    QGroupBox* Frame5 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstVersions = nullptr;
    QCheckBox* chkAutoLoad = nullptr;
    QPushButton* cmdLoadVersion = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label5 = nullptr;
    // Below the tabs
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdDiscard = nullptr;
    QPushButton* cmdSaveSettings = nullptr;

    // The custom colours the colour chooser offers (slots 0 to 15).
    static const std::array<qint32, 16>& CustomColors();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Escape: the same as Discard.
    void reject() override;

private:
    void BuildControls();
    clsCommonColorDialog& ColorChooser();
    clsCommonFontDialog& FontChooser();
    // Lets the user choose the swatch's colour (its back colour).
    void PickColor(QLabel* swatch);
    void UpdatePreview();
    // Lets the user choose the font of a group of preview labels.
    void ChooseFont(const QList<QLabel*>& labels);
    void ApplyFontToLabel(const QList<QLabel*>& labels, const QString& name, bool bold, bool italic, int size);
    // The options as the controls hold them, with the search limit given.
    OptionsChoice ChoiceFromControls(qint16 searchLimit) const;

    WindowContext m_context;
    Host& m_host;
    TranslationCatalog& m_catalog;
    ProgramSettings& m_settings;
    ChooserAnswers& m_choosers;
    QString m_programFolder;
    // The options as the controls held them when the settings were read
    // into them (a save writes only what differs from them).
    OptionsChoice m_loaded;
    std::unique_ptr<clsCommonColorDialog> m_colors;
    std::unique_ptr<clsCommonFontDialog> m_fonts;
};
