#include "app/frmLoadVersion.h"

#include "app/Program.h"
#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Twips.h"
#include "settings/WindowIni.h"
#include "settings/gui/WindowContext.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmLoadVersion::frmLoadVersion(Program& program) : m_program(program)
{
    setWindowTitle(tr("Quorvane Bible System"));
    Label1 = new QLabel(tr("Choose a Translation to load:"), this);
    lstVersions = new QListWidget(this);
    lstVersions->setToolTip(tr("These are the translations installed on your computer, Please pick one to load"));
    Label1->setBuddy(lstVersions);
    cmdLoad = new QPushButton(tr("&Load Translation"), this);
    cmdLoad->setToolTip(tr("Click here to load the translation"));
    cmdLoad->setDefault(true);
    chkAutoLoad = new QCheckBox(tr("&Autoload selected"), this);
    chkAutoLoad->setToolTip(tr("Check here to bypass this dialog next time and auto load the selected "
                               "translation.  Can be disabled later from the options dialog"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstVersions, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(chkAutoLoad);
    row->addStretch(1);
    row->addWidget(cmdLoad);
    layout->addLayout(row);
    resize(TwipsToPixels(5400, this), TwipsToPixels(4200, this));

    NameControlsForAccessibility(*this);
    connect(cmdLoad, &QPushButton::clicked, this, &frmLoadVersion::cmdLoad_Click);
    connect(lstVersions, &QListWidget::itemClicked, this, &frmLoadVersion::lstVersions_Click);
    connect(lstVersions, &QListWidget::currentRowChanged, this, &frmLoadVersion::lstVersions_Click);
    connect(lstVersions, &QListWidget::itemDoubleClicked, this, &frmLoadVersion::lstVersions_DblClick);
    connect(chkAutoLoad, &QCheckBox::toggled, this, [this](bool on) { m_program.Catalog().SetAutoLoad(on); });
    m_catalogChanged = m_program.Catalog().OnChanged([this] { ListTranslationsIntoList(); });
    // Made after the start-up (it opened a translation by itself): the
    // catalog as it stands, where the chooser was last.
    ListTranslationsIntoList();
    if (!m_program.Ini().FileName().isEmpty())
        PlaceWindow(*this, m_program.Context(), WindowIni::LoadSection, nullptr);
}

bool frmLoadVersion::VersionLoaded() const
{
    return m_program.Catalog().IsOpen();
}

void frmLoadVersion::ListTranslationsIntoList()
{
    const TranslationCatalog& catalog = m_program.Catalog();
    chkAutoLoad->setChecked(catalog.AutoLoad());
    QStringList names;
    for (const TranslationInfo& info : catalog.Translations())
        names.append(info.Name);
    QStringList shown;
    for (int i = 0; i < lstVersions->count(); ++i)
        shown.append(lstVersions->item(i)->text());
    if (names == shown)
        return;
    lstVersions->clear();
    lstVersions->addItems(names);
    // Measuring the names loads their font: not before the chooser shows
    // (it stays hidden when a translation opens at start).
    m_widthFitted = false;
    if (isVisible())
        FitWidthToNames();
}

void frmLoadVersion::FitWidthToNames()
{
    m_widthFitted = true;
    // wide enough for the longest name
    const int wanted = lstVersions->sizeHintForColumn(0) + 2 * lstVersions->frameWidth() + 40;
    if (lstVersions->count() > 0 && width() < wanted + layout()->contentsMargins().left() * 2)
        resize(wanted + layout()->contentsMargins().left() * 2, height());
}

void frmLoadVersion::showEvent(QShowEvent* event)
{
    if (!m_widthFitted)
        FitWidthToNames();
    QWidget::showEvent(event);
}

bool frmLoadVersion::Form_Load()
{
    return StartUp(m_program, this);
}

bool frmLoadVersion::StartUp(Program& program, frmLoadVersion* chooser)
{
    MsgBox& messages = program.Messages();
    // 1. window.ini is the one file without which the program cannot start.
    if (!program.Ini().Create(program.Path(QStringLiteral("window.ini")))) {
        messages.Show(chooser,
                      tr("Unable to launch because 'window.ini' is missing from the program's directory!") + CrLf
                          + tr("Reinstall the program to repair the problem"),
                      MsgBox::Icon::Critical);
        program.EndProgram();
        return false;
    }
    clsIni& ini = program.Ini();
    // 2. A missing key reads -1, so remembering is the default.
    program.Settings.RememberWindowSetting = WindowIni::Read(ini, WindowIni::RememberWindowSetting);
    // 3. The chooser's remembered position (a chooser made later reads it then).
    if (chooser != nullptr)
        PlaceWindow(*chooser, program.Context(), WindowIni::LoadSection, nullptr);
    const auto open = [&program, chooser](const QString& folder, bool record) {
        program.Catalog().Open(folder, record);
        if (chooser != nullptr)
            chooser->hide();
    };
    // 4. The installed translations.
    TranslationCatalog& catalog = program.Catalog();
    catalog.Rescan();
    // 5. A folder named on the command line: for this run only, so the
    // saved translation and autoload switch are not touched (the box is not
    // yet set from the file, and would turn autoload off).
    const QString argument = program.CommandLineVersion;
    if (!argument.isEmpty()) {
        if (FileExists(JoinPath(program.Path(argument), QStringLiteral("bible.dat"), QStringLiteral("/"))))
            open(argument, false);
        else
            messages.Show(chooser,
                          tr("An invalid version path was supplied at the command line, ignoring it and resuming"),
                          MsgBox::Icon::Critical);
    }
    // 6. The translation saved for automatic loading (only when none is open
    // yet: it is not opened a second time after the command line's).
    catalog.ReadAutoLoad();
    if (catalog.AutoLoad() && !catalog.IsOpen()) {
        const QString saved = catalog.SavedFolder();
        if (!saved.isEmpty()
            && FileExists(JoinPath(program.Path(saved), QStringLiteral("bible.dat"), QStringLiteral("/"))))
            open(saved, true);
        else
            messages.Show(chooser, tr("An invalid version path was saved in the settings, ignoring and resuming"),
                          MsgBox::Icon::Critical);
    }
    // 7. Exactly one translation installed: it opens without the user.
    if (!catalog.IsOpen() && catalog.Translations().size() == 1) {
        if (chooser != nullptr)
            chooser->lstVersions->setCurrentRow(0);
        open(catalog.Translations().constFirst().Folder, true);
    }
    // 8. Otherwise the chooser waits (the caller shows it).
    return true;
}

void frmLoadVersion::LoadVersion(const QString& folder)
{
    OpenVersion(folder, true);
}

void frmLoadVersion::OpenVersion(const QString& folder, bool record)
{
    m_program.Catalog().Open(folder, record);
    hide();
}

void frmLoadVersion::cmdLoad_Click()
{
    MsgBox& messages = m_program.Messages();
    if (lstVersions->count() == 0) {
        messages.Show(this, tr("There are no available translations installed!"), MsgBox::Icon::Critical);
        return;
    }
    const int row = lstVersions->currentRow();
    if (row < 0 || lstVersions->currentItem() == nullptr || !lstVersions->currentItem()->isSelected()) {
        messages.Show(this, tr("Please select a translation first"), MsgBox::Icon::Critical);
        return;
    }
    const QList<TranslationInfo>& translations = m_program.Catalog().Translations();
    if (row < translations.size())
        LoadVersion(translations.at(row).Folder);
}

void frmLoadVersion::lstVersions_Click()
{
    if (QListWidgetItem* item = lstVersions->currentItem()) {
        lstVersions->setToolTip(item->text());
        lstVersions->setProperty("dataText", true); // the tooltip names the translation
    }
}

void frmLoadVersion::lstVersions_DblClick()
{
    cmdLoad_Click();
}

void frmLoadVersion::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        cmdLoad->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmLoadVersion::Form_Unload()
{
    SaveWindowPosition(*this, m_program.Context(), WindowIni::LoadSection);
}

void frmLoadVersion::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
    // Closing the chooser before any translation was opened ends the program.
    if (!VersionLoaded())
        m_program.EndProgram();
}
