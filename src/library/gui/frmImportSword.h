#pragma once

#include "settings/gui/WindowContext.h"

#include "library/SwordImport.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class PassageHost;
class TranslationCatalog;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// Tools > "&Import SWORD Bible...": lists the SWORD Bible modules installed
// on this computer that the program folder does not hold yet (a box shows
// the imported ones too, with their folders) and imports the chosen one into
// a translation folder, by running quorvane-import as a separate process
// with an argument list. Its progress lines move the progress bar; Cancel
// stops the importer (whose staging folder leaves nothing behind). A new
// translation is added to the translation catalog (a rescan), so it is in
// Switch Translation and in the chooser at once.
//
// A window of its own, owned by the main window, shown without blocking; it
// remembers its position. Closing it stops an import under way; a closed
// window goes away, and the next opening lists the modules again.
// The importer the window runs: quorvane-import beside this program unless
// `Path` names another (tests name their own), with `Environment` (empty: the
// program's own).
struct ImporterCommand {
    QString Path;
    QProcessEnvironment Environment;
};

class frmImportSword : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs Form_Load (which starts the listing).
    frmImportSword(const WindowContext& context, PassageHost& host, TranslationCatalog& catalog,
                   ImporterCommand importer);
    ~frmImportSword() override;

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    void chkShowImported_Click();
    void lstModules_Click();
    void cmdImport_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

    // ---- state ------------------------------------------------------------------
    // Every Bible module the last listing named.
    const QList<SwordModule>& Modules() const { return m_modules; }
    // The modules in the list now (in its order).
    QStringList ListedModules() const;
    // The module chosen in the list ("" when none).
    QString SelectedModule() const;
    // Selects a listed module by name (false when it is not listed).
    bool SelectModule(const QString& name);
    // The importer process of the listing or the import under way (null
    // before the first; kept after it ended, until the next one starts).
    QProcess* Importer() const { return m_process.get(); }
    bool Running() const;
    bool Importing() const { return Running() && m_mode == Mode::Importing; }
    // Books the last import left out (outside the 66).
    const QStringList& SkippedBooks() const { return m_skipped; }
    bool Closing() const { return m_closing; }

    // For tests: waits (at most `milliseconds`) for the importer process to
    // end, its end handled as the event loop would; true when it has ended.
    bool WaitForImporter(int milliseconds);

    // ---- controls -------------------------------------------------------------
    QLabel* lblModules = nullptr;
    QTreeWidget* lstModules = nullptr;
    QCheckBox* chkShowImported = nullptr;
    QLabel* lblFolder = nullptr;
    QLineEdit* txtFolder = nullptr;
    QCheckBox* chkStrongs = nullptr;
    QProgressBar* prgImport = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

signals:
    // The listing ended (the list is filled, or its failure was shown).
    void ListingFinished();
    // An import ended: true when the new translation is in the program folder.
    void ImportFinished(bool imported);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Mode { Idle, Listing, Importing };
    void BuildControls();
    // Starts the importer with `arguments` (the running process, if any, is
    // already over).
    void Start(Mode mode, const QStringList& arguments);
    void ImporterOutput();
    void ImporterFinished(int exitCode, QProcess::ExitStatus status);
    void ImporterError(QProcess::ProcessError error);
    void ListingEnded(int exitCode, QProcess::ExitStatus status);
    void ImportEnded(int exitCode, QProcess::ExitStatus status);
    // Fills the list from the last listing and the program folder's
    // module.dat files.
    void FillList();
    void UpdateCommands();
    // Stops the process under way and waits (bounded) for its end.
    void StopImporter();
    QString ImporterPath() const;

    WindowContext m_context;
    PassageHost& m_host;
    TranslationCatalog& m_catalog;
    ImporterCommand m_importer;
    std::unique_ptr<QProcess> m_process;
    Mode m_mode = Mode::Idle;
    bool m_cancelling = false;
    bool m_ended = true;     // the end of the last process was handled
    QByteArray m_outputLine; // a progress line not yet ended
    QByteArray m_listing;
    QList<SwordModule> m_modules;
    QMap<QString, QStringList> m_imported;
    QString m_proposedFor; // the module whose folder the folder box was given
    QString m_module;      // the import under way
    QString m_folder;
    bool m_commentary = false; // the module imported is a commentary
    QStringList m_skipped;
    bool m_closing = false;
};
