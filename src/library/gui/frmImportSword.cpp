/*
 * Drives an external importer program that first lists the installed SWORD modules and later
 * imports the chosen one. Each run goes through Start, which makes a new QProcess and resets the
 * buffers; its output arrives in ImporterOutput, and its end in ImporterFinished or, when it never
 * started, in ImporterError. Those two hand back to the idle state, refresh the controls and emit
 * the signal for the run. m_ended says whether a run is open and m_mode which kind it is, so one
 * run at a time is the rule. Closing or destroying the window cuts the signals first and then
 * stops the process.
 */
#include "library/gui/frmImportSword.h"

#include "platform/gui/SingleWindow.h"
#include "settings/CommentaryCatalog.h"

#include "app/PassageHost.h"
#include "settings/TranslationCatalog.h"
#include "settings/WindowIni.h"
#include "settings/gui/WindowPosition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The list's columns; the folder column is shown with the imported modules.
enum Column { NameColumn, LanguageColumn, VersificationColumn, DescriptionColumn, FolderColumn, KindColumn };
// How long a stopped importer may take to end before it is killed.
constexpr int StopWait = 10000;

} // namespace

frmImportSword::frmImportSword(const WindowContext& context, PassageHost& host, TranslationCatalog& catalog,
                               ImporterCommand importer)
    : QWidget(host.OwnerWidget(), OwnedWindowFlags), m_context(context), m_host(host), m_catalog(catalog),
      m_importer(std::move(importer))
{
    setWindowTitle(tr("Import SWORD Bible"));
    BuildControls();
    Form_Load();
}

frmImportSword::~frmImportSword()
{
    // Waiting for the process in StopImporter can deliver its signals, and the handlers would then
    // update controls and show messages in a window that is being destroyed. After a normal close
    // the process has ended already and StopImporter returns at once.
    if (m_process)
        m_process->disconnect(this);
    StopImporter();
}

// ---- controls -------------------------------------------------------------------

void frmImportSword::BuildControls()
{
    lblModules = new QLabel(tr("SWORD Bible and commentary &modules installed on this computer:"), this);
    lstModules = new QTreeWidget(this);
    lstModules->setColumnCount(6);
    // The labels, the texts of each item in FillList and the Column enum share one order; a change
    // to one needs the same change in the others and in the column count.
    lstModules->setHeaderLabels(
        {tr("Module"), tr("Language"), tr("Versification"), tr("Description"), tr("Folder"), tr("Kind")});
    lstModules->setRootIsDecorated(false);
    lstModules->setAllColumnsShowFocus(true);
    lstModules->setUniformRowHeights(true);
    lstModules->setSelectionMode(QAbstractItemView::SingleSelection);
    lstModules->setToolTip(tr("The Bible modules of the SWORD folders and of ~/.sword"));
    lblModules->setBuddy(lstModules);
    chkShowImported = new QCheckBox(tr("&Show the modules imported already"), this);

    lblFolder = new QLabel(tr("&Folder name:"), this);
    txtFolder = new QLineEdit(this);
    txtFolder->setToolTip(tr("The translation folder in the program folder (letters, digits, '-' and '_')"));
    lblFolder->setBuddy(txtFolder);
    chkStrongs = new QCheckBox(tr("Keep Strong's &numbers"), this);
    chkStrongs->setToolTip(tr("Keeps the module's Strong's numbers in the text, where it has them"));

    prgImport = new QProgressBar(this);
    // A range of 0 to 1 at value 0 shows an empty bar; 0 to 0 would show the moving busy display
    // that cmdImport_Click uses.
    prgImport->setRange(0, 1);
    prgImport->setValue(0);
    prgImport->setTextVisible(true);
    lblStatus = new QLabel(this);
    lblStatus->setWordWrap(true);

    cmdImport = new QPushButton(tr("&Import"), this);
    cmdImport->setDefault(true);
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setToolTip(tr("Stops the import; nothing of it is left"));
    cmdClose = new QPushButton(tr("C&lose"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblModules);
    layout->addWidget(lstModules, 1);
    layout->addWidget(chkShowImported);
    auto* options = new QHBoxLayout;
    options->addWidget(lblFolder);
    options->addWidget(txtFolder, 1);
    options->addSpacing(12);
    options->addWidget(chkStrongs);
    layout->addLayout(options);
    layout->addWidget(prgImport);
    layout->addWidget(lblStatus);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdImport);
    commands->addWidget(cmdCancel);
    commands->addWidget(cmdClose);
    layout->addLayout(commands);
    resize(720, 420);

    connect(chkShowImported, &QCheckBox::toggled, this, &frmImportSword::chkShowImported_Click);
    connect(lstModules, &QTreeWidget::itemSelectionChanged, this, &frmImportSword::lstModules_Click);
    connect(lstModules, &QTreeWidget::itemDoubleClicked, this, &frmImportSword::cmdImport_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmImportSword::cmdImport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImportSword::cmdCancel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmImportSword::cmdClose_Click);
}

// ---- start-up -------------------------------------------------------------------

void frmImportSword::Form_Load()
{
    PlaceWindow(*this, m_context, WindowIni::ImportSwordSection, m_host.OwnerWidget());
    // Read before the listing starts, because FillList needs it to decide which modules are hidden
    // as imported. The first FillList has no modules yet and just sets up the columns.
    m_imported = ImportedModules(m_catalog.ProgramFolder());
    FillList();
    lblStatus->setText(tr("Looking for the installed SWORD Bible modules..."));
    // Start returns without waiting, so the window can appear while the list is still empty;
    // ListingEnded fills it when the importer is done.
    Start(Mode::Listing, {QStringLiteral("--list")});
}

QString frmImportSword::ImporterPath() const
{
    return m_importer.Path.isEmpty() ? DefaultImporterPath() : m_importer.Path;
}

// ---- the list -------------------------------------------------------------------

void frmImportSword::FillList()
{
    // Remembered by name, since clear() destroys the items; the same module is selected again
    // below if it is still listed. A module just imported drops out of the list unless the check
    // box is on, and then nothing is selected again.
    const QString selected = SelectedModule();
    const bool showImported = chkShowImported->isChecked();
    lstModules->clear();
    for (const SwordModule& module : m_modules) {
        const QStringList folders = ImportedFolders(m_imported, module.Name);
        if (!folders.isEmpty() && !showImported)
            continue;
        auto* item = new QTreeWidgetItem(lstModules, {module.Name, module.Language, module.Versification,
                                                      module.Description, folders.join(QStringLiteral(", ")),
                                                      module.Commentary() ? tr("Commentary") : tr("Bible")});
        item->setToolTip(DescriptionColumn, module.Description);
    }
    lstModules->setColumnHidden(FolderColumn, !showImported);
    // The short columns fit their texts; the description takes the rest.
    QHeaderView* header = lstModules->header();
    header->setStretchLastSection(false);
    for (int column = NameColumn; column <= KindColumn; ++column)
        header->setSectionResizeMode(column, column == DescriptionColumn ? QHeaderView::Stretch
                                                                         : QHeaderView::ResizeToContents);
    if (!selected.isEmpty())
        SelectModule(selected);
    // The selection may have gone with the old items, so the state of the Import button is worked
    // out anew even when no selection signal came.
    UpdateCommands();
}

QStringList frmImportSword::ListedModules() const
{
    QStringList names;
    for (int i = 0; i < lstModules->topLevelItemCount(); ++i)
        names.append(lstModules->topLevelItem(i)->text(NameColumn));
    return names;
}

QString frmImportSword::SelectedModule() const
{
    const QList<QTreeWidgetItem*> selected = lstModules->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(NameColumn);
}

bool frmImportSword::SelectModule(const QString& name)
{
    for (int i = 0; i < lstModules->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstModules->topLevelItem(i);
        if (item->text(NameColumn) == name) {
            // SelectedModule reads the selection and not the current item, so the item is
            // explicitly selected as well. The change of selection runs lstModules_Click, which
            // may propose a folder.
            lstModules->setCurrentItem(item);
            item->setSelected(true);
            return true;
        }
    }
    return false;
}

void frmImportSword::chkShowImported_Click()
{
    FillList();
}

void frmImportSword::lstModules_Click()
{
    // A new choice of module proposes the folder that holds it already (so
    // that Import asks before replacing it), else its own name. The list
    // filled again (after an import) keeps the folder box as it is.
    const QString module = SelectedModule();
    // m_proposedFor is the module the folder box was last filled for. Selecting the same module
    // again, as FillList does, leaves a name the user typed alone; choosing another module
    // overwrites it.
    if (!module.isEmpty() && !Importing() && module != m_proposedFor) {
        const QStringList folders = ImportedFolders(m_imported, module);
        // (not ORV, the library's own folder, which no import replaces)
        txtFolder->setText(folders.isEmpty() || !ValidImportFolderName(folders.first()) ? module : folders.first());
        m_proposedFor = module;
    }
    UpdateCommands();
}

// A running listing blocks just the Import button, because only one process may run; the list and
// the options stay usable. An import locks them all, and Cancel is open for it until it has been
// pressed once.
void frmImportSword::UpdateCommands()
{
    const bool running = Running();
    cmdImport->setEnabled(!running && !SelectedModule().isEmpty());
    cmdCancel->setEnabled(Importing() && !m_cancelling);
    lstModules->setEnabled(!Importing());
    chkShowImported->setEnabled(!Importing());
    txtFolder->setEnabled(!Importing());
    chkStrongs->setEnabled(!Importing());
}

// ---- the import -----------------------------------------------------------------

void frmImportSword::cmdImport_Click()
{
    MsgBox& messages = m_context.Messages;
    if (Running())
        return; // one process at a time
    const QString module = SelectedModule();
    if (module.isEmpty()) {
        messages.Show(this, tr("Please select a module first"), MsgBox::Icon::Exclamation);
        return;
    }
    const QString folder = txtFolder->text().trimmed();
    if (!ValidImportFolderName(folder)) {
        messages.Show(this, tr("'%1' cannot be a folder name: use only letters, digits, '-' and '_'.").arg(folder),
                      MsgBox::Icon::Exclamation);
        txtFolder->setFocus();
        return;
    }
    bool replace = false;
    // A commentary goes into a folder of its own under the commentaries folder.
    m_commentary = false;
    // The selection holds only a name, so its kind is looked up in the listing. The flag was reset
    // just above, because it would otherwise keep the value of an earlier attempt; ImportEnded
    // uses it again for its text.
    for (const SwordModule& listed : m_modules)
        m_commentary = m_commentary || (listed.Name == module && listed.Commentary());
    const QDir programFolder(m_commentary ? QDir(m_catalog.ProgramFolder()).filePath(CommentariesFolder)
                                          : m_catalog.ProgramFolder());
    // An exact hit can be replaced after a question whose default is No. Where file names ignore
    // case, exists() also hits a name in other letters, so the question comes then too; elsewhere
    // the loop below refuses it, for example "kjv" beside an existing "KJV".
    if (QFileInfo::exists(programFolder.filePath(folder))) {
        const MsgBox::Answer answer =
            messages.Show(this,
                          tr("The folder '%1' exists already. Replace what it holds with %2?").arg(folder, module),
                          MsgBox::Icon::Question, MsgBox::Buttons::YesNo, MsgBox::Answer::No);
        if (answer != MsgBox::Answer::Yes)
            return;
        replace = true;
    } else {
        // Another letter case of an existing folder would give two
        // translations that the chooser cannot tell apart.
        for (const QString& entry : programFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.compare(folder, Qt::CaseInsensitive) == 0) {
                messages.Show(this, tr("The folder '%1' exists already; choose another name.").arg(entry),
                              MsgBox::Icon::Exclamation);
                txtFolder->setFocus();
                return;
            }
        }
    }

    // The module and folder are copied for the messages that come during and after the run, when
    // the selection may have changed because FillList has rebuilt the list.
    m_module = module;
    m_folder = folder;
    m_proposedFor = module;
    m_skipped.clear();
    prgImport->setRange(0, 0); // busy until the count of books is known
    prgImport->setValue(0);
    lblStatus->setText(tr("Importing %1 into the folder %2...").arg(module, folder));
    Start(Mode::Importing,
          ImportArguments(module, folder, chkStrongs->isChecked(), replace, m_catalog.ProgramFolder()));
}

void frmImportSword::cmdCancel_Click()
{
    if (!Importing() || m_cancelling)
        return;
    // The flag is set before the process is told to end, and the run is not closed here:
    // ImporterFinished still comes, and ImportEnded reads the flag to report a cancellation
    // instead of a failure.
    m_cancelling = true;
    lblStatus->setText(tr("Cancelling the import..."));
    m_process->terminate(); // the importer removes its staging folder
    UpdateCommands();
}

void frmImportSword::cmdClose_Click()
{
    close();
}

// ---- the process ----------------------------------------------------------------

bool frmImportSword::Running() const
{
    // Goes by m_ended and not by the process state. A process can have exited while its finished()
    // signal is still to be handled, and a new Start in that gap would throw its unread output
    // away.
    return !m_ended;
}

void frmImportSword::Start(Mode mode, const QStringList& arguments)
{
    // The old process is destroyed by the next assignment; without this, signals it sends while
    // going away would reach the handlers as if they belonged to the new run.
    if (m_process)
        m_process->disconnect(this);
    m_process = std::make_unique<QProcess>();
    m_mode = mode;
    m_cancelling = false;
    m_ended = false;
    // Emptied for each run, so half a line left by the last one cannot join the first line of this
    // one.
    m_outputLine.clear();
    m_listing.clear();
    // With no environment given, the importer inherits that of this program.
    if (!m_importer.Environment.isEmpty())
        m_process->setProcessEnvironment(m_importer.Environment);
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this, &frmImportSword::ImporterOutput);
    connect(m_process.get(), &QProcess::finished, this, &frmImportSword::ImporterFinished);
    connect(m_process.get(), &QProcess::errorOccurred, this, &frmImportSword::ImporterError);
    // Called before start(), because a failure to start can be reported from inside that call.
    // ImporterError then has the last word on the buttons, and m_ended must already be false for
    // it to act.
    UpdateCommands();
    m_process->start(ImporterPath(), arguments, QIODevice::ReadOnly);
}

void frmImportSword::ImporterOutput()
{
    const QByteArray bytes = m_process->readAllStandardOutput();
    if (m_mode == Mode::Listing) {
        // A listing is only gathered here and parsed as a whole in ListingEnded, once the exit
        // code shows that it is complete.
        m_listing += bytes;
        return;
    }
    // Output comes in pieces of any size, so a line is parsed only when its newline has arrived.
    // If "abc" comes first and "de\nfg" next, "abcde" is parsed and "fg" waits. Decoding whole
    // lines also keeps a UTF-8 character that was split between two reads intact.
    m_outputLine += bytes;
    qsizetype end = 0;
    while ((end = m_outputLine.indexOf('\n')) >= 0) {
        const ImportProgressLine line = ParseProgressLine(QString::fromUtf8(m_outputLine.left(end)));
        m_outputLine.remove(0, end + 1);
        switch (line.What) {
        case ImportProgressLine::Kind::Books:
            // At least 1, since a count of 0 would give the range 0 to 0 and leave the bar in its
            // busy display.
            prgImport->setRange(0, qMax(1, line.Number));
            prgImport->setValue(0);
            break;
        case ImportProgressLine::Kind::Book:
            // The maximum grows if a book number passes it: with 66 announced, book 67 makes it
            // 67. If no count came at all, the maximum is still 0 and book 1 raises it to 1, which
            // also ends the busy display.
            if (prgImport->maximum() < line.Number)
                prgImport->setMaximum(line.Number);
            prgImport->setValue(line.Number);
            // The bar still moves for lines that arrive after Cancel, but the cancelling text is
            // not overwritten.
            if (!m_cancelling)
                lblStatus->setText(tr("Importing %1: %2 (%3 of %4)")
                                       .arg(m_module, line.Name)
                                       .arg(line.Number)
                                       .arg(prgImport->maximum()));
            break;
        case ImportProgressLine::Kind::Skipped: m_skipped.append(line.Name); break;
        case ImportProgressLine::Kind::Imported:
        case ImportProgressLine::Kind::Other: break;
        }
    }
}

void frmImportSword::ImporterError(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart || m_ended)
        return; // the other errors end in finished()
    m_ended = true;
    // Kept because m_mode goes back to idle before the message box opens, while the signal at the
    // end still depends on which run failed.
    const Mode mode = m_mode;
    m_mode = Mode::Idle;
    lblStatus->setText(QString());
    m_context.Messages.Show(this,
                            tr("The importer %1 could not be started: %2")
                                .arg(QDir::toNativeSeparators(ImporterPath()), m_process->errorString()),
                            MsgBox::Icon::Critical);
    prgImport->setRange(0, 1);
    prgImport->setValue(0);
    UpdateCommands();
    if (mode == Mode::Listing)
        emit ListingFinished();
    else
        emit ImportFinished(false);
}

void frmImportSword::ImporterFinished(int exitCode, QProcess::ExitStatus status)
{
    if (m_ended)
        return;
    // Read while m_mode still names the run, because ImporterOutput sorts the bytes by it; output
    // that arrived with the exit would otherwise be lost.
    ImporterOutput(); // what is left in the pipe
    // The run is closed before the result is handled, so that UpdateCommands, called through
    // FillList, enables the controls again.
    m_ended = true;
    const Mode mode = m_mode;
    m_mode = Mode::Idle;
    if (mode == Mode::Listing)
        ListingEnded(exitCode, status);
    else
        ImportEnded(exitCode, status);
}

void frmImportSword::ListingEnded(int exitCode, QProcess::ExitStatus status)
{
    if (status == QProcess::NormalExit && exitCode == 0) {
        // Replaces the earlier listing. FillList must come before the status text, as the second
        // case below counts the rows it has left visible.
        m_modules = ParseModuleListing(m_listing);
        FillList();
        if (m_modules.isEmpty())
            lblStatus->setText(tr("No SWORD Bible module is installed on this computer."));
        else if (lstModules->topLevelItemCount() == 0 && !chkShowImported->isChecked())
            lblStatus->setText(tr("Every installed SWORD Bible module is imported already."));
        else
            lblStatus->setText(QString());
    } else {
        lblStatus->setText(QString());
        const QString reason = status == QProcess::CrashExit ? tr("the importer stopped unexpectedly")
                                                             : ImporterMessage(m_process->readAllStandardError());
        m_context.Messages.Show(this, tr("The installed SWORD modules could not be listed: %1").arg(reason),
                                MsgBox::Icon::Critical);
        UpdateCommands();
    }
    emit ListingFinished();
}

void frmImportSword::ImportEnded(int exitCode, QProcess::ExitStatus status)
{
    const QByteArray errors = m_process->readAllStandardError();
    const bool imported = status == QProcess::NormalExit && exitCode == 0;
    // An import that ended well before the cancel took effect counts as imported, since its exit
    // code is 0 and its files are there.
    const bool cancelled = !imported && m_cancelling;
    // Cleared before FillList runs, and read into a local first because the texts below still need
    // it.
    m_cancelling = false;
    if (imported) {
        // Fills the bar even when skipped books left it short, say at 60 of 66. The minimum of 1
        // covers a run that announced no books, whose range is still 0 to 0.
        prgImport->setRange(0, qMax(1, prgImport->maximum()));
        prgImport->setValue(prgImport->maximum());
        QString text = m_commentary
                           ? tr("%1 was imported as the commentary %2 (Tools > Commentary).").arg(m_module, m_folder)
                           : tr("%1 was imported into the folder %2.").arg(m_module, m_folder);
        if (!m_skipped.isEmpty())
            text += tr(" Books left out (not among the 66): %1.").arg(m_skipped.join(QStringLiteral(", ")));
        lblStatus->setText(text);
    } else {
        prgImport->setRange(0, 1);
        prgImport->setValue(0);
        lblStatus->setText(cancelled ? tr("The import was cancelled; nothing was imported.")
                                     : tr("The import failed; nothing was imported."));
    }
    // Read from the disk again after every outcome, so the list shows what the folders hold now
    // and not what the run was meant to do.
    m_imported = ImportedModules(m_catalog.ProgramFolder());
    FillList();
    if (imported) {
        // Makes the catalog look again for the new folder before ImportFinished tells listeners
        // about it. After a failure or a cancellation it is left as it was.
        m_catalog.Rescan();
    } else if (!cancelled) {
        QString reason;
        if (status == QProcess::CrashExit)
            reason = tr("the importer stopped unexpectedly");
        else
            reason = ImporterMessage(errors);
        // The importer may end without a message; an exit code of 3 then gives "the importer ended
        // with code 3", so the user gets some reason.
        if (reason.isEmpty())
            reason = tr("the importer ended with code %1").arg(exitCode);
        m_context.Messages.Show(this, tr("%1 could not be imported: %2").arg(m_module, reason), MsgBox::Icon::Critical);
    }
    emit ImportFinished(imported);
}

void frmImportSword::StopImporter()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_cancelling = true;
    // A polite end comes first, so the importer can tidy up after itself; kill() gives it no such
    // chance and follows only after StopWait. Both waits block the window, in the worst case for
    // 10 + 10 seconds.
    m_process->terminate();
    if (!m_process->waitForFinished(StopWait)) {
        m_process->kill();
        m_process->waitForFinished(StopWait);
    }
}

bool frmImportSword::WaitForImporter(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!m_ended) {
        // Each round waits just for what is left of the whole limit: with 5000 ms given and 1200
        // gone, 3800 remain. Handlers run inside the waits and set m_ended, so time spent in them
        // counts too.
        const qint64 left = milliseconds - timer.elapsed();
        if (left <= 0)
            return false;
        // A process that has stopped, or never started, cannot be waited for; its pending signals
        // are then delivered by the event loop in slices of up to 50 ms until a handler sets
        // m_ended.
        if (m_process && m_process->state() != QProcess::NotRunning)
            m_process->waitForFinished(static_cast<int>(left));
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// ---- closing --------------------------------------------------------------------

void frmImportSword::closeEvent(QCloseEvent* event)
{
    // Deletion is deferred, so another close event may follow; the process is stopped and the
    // position saved just for the first.
    if (!m_closing) {
        m_closing = true;
        // An import under way is stopped; its end is no news any more.
        if (m_process)
            m_process->disconnect(this);
        StopImporter();
        // With the signals cut, no handler will set this any more; without it Running() would stay
        // true and WaitForImporter would sit out its full limit.
        m_ended = true;
        SaveWindowPosition(*this, m_context, WindowIni::ImportSwordSection);
    }
    event->accept();
    // Deferred because close() is also called from cmdClose_Click, which is still on the stack
    // here.
    deleteLater();
}
