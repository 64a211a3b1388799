/*
 * Builds and runs the options dialog, in which the controls themselves hold the pending choices:
 * colours live in label palettes and fonts in the preview labels. Form_Load copies the settings
 * into the controls and takes a snapshot, m_loaded; clicks then change only labels, swatches and
 * check boxes. Saving reads the controls back through ChoiceFromControls, hands the snapshot and
 * the new choice to SaveOptions, and copies the result into the shared settings. Form_Load has to
 * run before a save, because the constructor only creates the controls. Two things bypass the
 * save: the custom colours of the colour dialog and an immediate switch of translation.
 */
#include "settings/gui/frmOptions.h"

#include "bible/TextUtil.h"
#include "platform/CaseInsensitivePath.h"
#include "platform/gui/Colors.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/clsCommonColorDialog.h"
#include "platform/gui/clsCommonFontDialog.h"
#include "settings/OptionsSettings.h"
#include "settings/TranslationCatalog.h"
#include "settings/gui/ApplyStyle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Reads back what SetBackColor or ApplyStyleToControl wrote. Both put the same colour into the
// Window, Base and Button roles, so reading Window alone is enough. For a swatch this palette
// entry is the only place where the picked colour is kept until a save.
qint32 BackColorOf(const QWidget* control)
{
    return BgrFromColor(control->palette().color(QPalette::Window));
}

// Uses WindowText, one of the three roles SetForeColor fills. It is meaningful for preview labels;
// a font-colour swatch carries its colour as background and is read with BackColorOf.
qint32 ForeColorOf(const QWidget* control)
{
    return BgrFromColor(control->palette().color(QPalette::WindowText));
}

void SetBackColor(QWidget* control, qint32 bgr)
{
    QPalette palette = control->palette();
    const QColor color = ColorFromBgr(bgr);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, color);
    control->setPalette(palette);
    // A QLabel does not paint its palette background by itself; without this the new colour would
    // be stored but not seen.
    control->setAutoFillBackground(true);
}

void SetForeColor(QWidget* control, qint32 bgr)
{
    QPalette palette = control->palette();
    const QColor color = ColorFromBgr(bgr);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    control->setPalette(palette);
}

// The colour a swatch stands for is its background, set later with SetBackColor. The parent owns
// the label, and the caller must install the event filter, since a QLabel has no clicked signal.
QLabel* Swatch(QWidget* parent, const char* name, const QString& tooltip)
{
    auto* swatch = new QLabel(parent);
    swatch->setObjectName(QLatin1String(name));
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedSize(48, 22);
    swatch->setToolTip(tooltip);
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->setAutoFillBackground(true);
    return swatch;
}

// A preview label is more than decoration: its font and palette are what StyleFromLabel reads when
// the options are saved. As with a swatch, clicks arrive only once the caller has installed the
// event filter.
QLabel* PreviewLabel(QWidget* parent, const char* name, const QString& caption, const QString& tooltip)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(40);
    label->setMinimumWidth(180);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setToolTip(tooltip);
    label->setCursor(Qt::PointingHandCursor);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

// The starting set for the colour dialog's custom slots. The table is converted once, on the first
// call, and the returned reference stays valid for the rest of the run.
const std::array<qint32, 16>& frmOptions::CustomColors()
{
    // (red, green, blue) as 0x00BBGGRR
    static const std::array<qint32, 16> colors = [] {
        const int rgb[16][3] = {{192, 205, 220}, {181, 196, 185}, {186, 200, 222}, {174, 183, 217},
                                {197, 197, 207}, {160, 210, 248}, {194, 179, 173}, {176, 197, 171},
                                {255, 255, 255}, {200, 200, 200}, {170, 170, 170}, {140, 140, 140},
                                {110, 110, 110}, {80, 80, 80},    {50, 50, 50},    {0, 0, 0}};
        // Red goes into the lowest byte: the first entry {192, 205, 220} is C0, CD, DC in
        // hexadecimal and becomes 0x00DCCDC0.
        std::array<qint32, 16> bgr{};
        for (size_t i = 0; i < bgr.size(); ++i)
            bgr[i] = rgb[i][0] | (rgb[i][1] << 8) | (rgb[i][2] << 16);
        return bgr;
    }();
    return colors;
}

frmOptions::frmOptions(const WindowContext& context, Host& host, TranslationCatalog& catalog, ProgramSettings& settings,
                       ChooserAnswers& choosers, QString programFolder)
    : QDialog(host.OwnerWidget()), m_context(context), m_host(host), m_catalog(catalog), m_settings(settings),
      m_choosers(choosers), m_programFolder(std::move(programFolder))
{
    setWindowTitle(tr("Bible Options"));
    setWindowModality(Qt::ApplicationModal);
    // close() also deletes the object, so it must be created with new, and a pointer to it must
    // not be used after closing. hide() does not trigger this.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
}

frmOptions::~frmOptions() = default;

// Creates the widgets and connects them, but gives them no values; that is left to Form_Load. Each
// widget is owned by its Qt parent, so the member pointers are only for access. The tab order
// matters: General has to stay at index 0, because cmdSaveSettings_Click goes there when the
// search limit is rejected.
void frmOptions::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1);

    // ---- General
    auto* general = new QWidget(SSTab1);
    auto* generalLayout = new QVBoxLayout(general);
    chkLineBreaks = new QCheckBox(tr("Line break between verses"), general);
    chkLineBreaks->setToolTip(tr("Allows you to suppress the line break between verses.  If unchecked, "
                                 "verses will simply continue and only word wrap at end of line"));
    chkRememberWindowSetting = new QCheckBox(tr("Remember Window Settings"), general);
    chkRememberWindowSetting->setToolTip(tr("The program remembers window positions and sizes upon closing"));
    Label7 = new QLabel(tr("Maximum search results to show:"), general);
    txtSearchResults = new QLineEdit(general);
    // This limits only the length of the text. Letters or a number out of range can still be
    // typed, and are caught by ParseSearchLimit when saving.
    txtSearchResults->setMaxLength(16);
    txtSearchResults->setFixedWidth(txtSearchResults->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    Label7->setBuddy(txtSearchResults);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(Label7);
    limitRow->addWidget(txtSearchResults);
    limitRow->addStretch();
    generalLayout->addWidget(chkLineBreaks);
    generalLayout->addWidget(chkRememberWindowSetting);
    generalLayout->addLayout(limitRow);
    generalLayout->addStretch();
    SSTab1->addTab(general, tr("General"));

    // ---- Display
    auto* display = new QWidget(SSTab1);
    auto* displayLayout = new QHBoxLayout(display);
    const QString navBack = tr("Click here to change background color for navigation");
    const QString passBack = tr("Click here to change background color for passage");
    const QString titBack = tr("Click here to change background color for title");

    Frame1 = new QGroupBox(tr("Preview"), display);
    auto* previewLayout = new QVBoxLayout(Frame1);
    lblTestament = PreviewLabel(Frame1, "lblTestament", tr("Testament"), navBack);
    lblBooks = PreviewLabel(Frame1, "lblBooks", tr("Books List"), navBack);
    lblChapters = PreviewLabel(Frame1, "lblChapters", tr("Chapters List"), navBack);
    lblPassage = PreviewLabel(Frame1, "lblPassage", tr("Passage Window"), passBack);
    lblTitle = PreviewLabel(Frame1, "lblTitle", tr("Title Window"), titBack);
    lblPassage->setMinimumHeight(80);
    for (QLabel* label : {lblTestament, lblBooks, lblChapters, lblPassage, lblTitle}) {
        previewLayout->addWidget(label);
        // Routes the label's mouse events through eventFilter, which looks the label up in its
        // handler table. A new clickable label needs both this call and a row in that table.
        label->installEventFilter(this);
    }

    auto* groups = new QVBoxLayout;
    // One frame of a font button and two swatches.
    const auto group = [&](QGroupBox*& frame, const QString& caption, QPushButton*& button, const char* buttonName,
                           const QString& what, QLabel*& back, const char* backName, QLabel*& fore,
                           const char* foreName) {
        // frame, button, back and fore are references to the member pointers, so these assignments
        // fill the members themselves. The connections further down and the table in eventFilter
        // rely on them being set.
        frame = new QGroupBox(caption, display);
        auto* grid = new QGridLayout(frame);
        button = new QPushButton(tr("Change Font"), frame);
        button->setObjectName(QLatin1String(buttonName));
        button->setToolTip(tr("Click here to change the font used for %1").arg(what));
        back = Swatch(frame, backName, tr("Click here to change background color for %1").arg(what));
        fore = Swatch(frame, foreName, tr("Click here to change font color for %1").arg(what));
        // The button spans both rows of the grid, beside the background swatch in row 0 and the
        // font-colour swatch in row 1.
        grid->addWidget(button, 0, 0, 2, 1, Qt::AlignVCenter);
        grid->addWidget(new QLabel(tr("BackGround:"), frame), 0, 1, Qt::AlignRight);
        grid->addWidget(back, 0, 2);
        grid->addWidget(new QLabel(tr("Font Color:"), frame), 1, 1, Qt::AlignRight);
        grid->addWidget(fore, 1, 2);
        grid->setColumnStretch(0, 1);
        back->installEventFilter(this);
        fore->installEventFilter(this);
        groups->addWidget(frame);
    };
    // Each call also appends its frame to the right-hand column, so the order of the calls is the
    // order on screen.
    group(Frame2, tr("Navigation Lists"), cmdNavFont, "cmdNavFont", tr("navigation"), lblNavBack, "lblNavBack",
          lblNavFont, "lblNavFont");
    group(Frame3, tr("Passage Window"), cmdPassFont, "cmdPassFont", tr("passage"), lblPassBack, "lblPassBack",
          lblPassFont, "lblPassFont");
    group(Frame4, tr("Title Window"), cmdTitFont, "cmdTitFont", tr("title"), lblTitBack, "lblTitBack", lblTitFont,
          "lblTitFont");
    Frame8 = new QGroupBox(tr("Other"), display);
    auto* other = new QHBoxLayout(Frame8);
    // This colour has no preview label. The swatch is its only holder, and ChoiceFromControls
    // reads it directly.
    lblRightClickColor = Swatch(Frame8, "lblRightClickColor", navBack);
    lblRightClickColor->installEventFilter(this);
    other->addWidget(new QLabel(tr("Right Click Highlight:"), Frame8));
    other->addStretch();
    other->addWidget(lblRightClickColor);
    groups->addWidget(Frame8);
    groups->addStretch();
    displayLayout->addWidget(Frame1, 1);
    displayLayout->addLayout(groups);
    SSTab1->addTab(display, tr("Display"));

    // ---- Translations
    auto* translations = new QWidget(SSTab1);
    auto* translationsLayout = new QVBoxLayout(translations);
    Frame5 = new QGroupBox(tr("Load"), translations);
    auto* load = new QVBoxLayout(Frame5);
    Label2 = new QLabel(tr("Installed Translations:"), Frame5);
    lstVersions = new QListWidget(Frame5);
    lstVersions->setObjectName(QStringLiteral("lstVersions"));
    lstVersions->setToolTip(tr("Displays the currently installed translations"));
    Label2->setBuddy(lstVersions);
    chkAutoLoad = new QCheckBox(tr("Autoload Selected Version"), Frame5);
    cmdLoadVersion = new QPushButton(tr("Load Selected Version Now"), Frame5);
    // The button's own caption is inserted, so the hint stays right when the caption is changed or
    // translated.
    Label9 = new QLabel(tr("If you wish to switch to another translation immediately, then click on the "
                           "\"%1\" command button.")
                            .arg(cmdLoadVersion->text()),
                        Frame5);
    Label5 = new QLabel(tr("This setting will allow you to select a version to autoload or cancel the "
                           "autoload feature.  You must restart the program for the settings to take "
                           "effect"),
                        Frame5);
    for (QLabel* label : {Label9, Label5})
        label->setWordWrap(true);
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(chkAutoLoad);
    loadRow->addStretch();
    loadRow->addWidget(cmdLoadVersion);
    load->addWidget(Label2);
    load->addWidget(lstVersions, 1);
    load->addLayout(loadRow);
    load->addWidget(Label9);
    load->addWidget(Label5);
    translationsLayout->addWidget(Frame5);
    SSTab1->addTab(translations, tr("Translations"));

    // ---- buttons
    cmdHelp = new QPushButton(tr("Help"), this);
    cmdDiscard = new QPushButton(tr("&Discard"), this);
    cmdSaveSettings = new QPushButton(tr("&Save Settings"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in the
    // search field could press one of these three.
    for (QPushButton* button : {cmdHelp, cmdDiscard, cmdSaveSettings})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdDiscard);
    buttons->addWidget(cmdSaveSettings);
    layout->addLayout(buttons);

    connect(cmdNavFont, &QPushButton::clicked, this, &frmOptions::cmdNavFont_Click);
    connect(cmdPassFont, &QPushButton::clicked, this, &frmOptions::cmdPassFont_Click);
    connect(cmdTitFont, &QPushButton::clicked, this, &frmOptions::cmdTitFont_Click);
    connect(cmdLoadVersion, &QPushButton::clicked, this, &frmOptions::cmdLoadVersion_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmOptions::cmdHelp_Click);
    connect(cmdDiscard, &QPushButton::clicked, this, &frmOptions::cmdDiscard_Click);
    connect(cmdSaveSettings, &QPushButton::clicked, this, &frmOptions::cmdSaveSettings_Click);

    const auto name = [](QObject* object, const char* member) { object->setObjectName(QLatin1String(member)); };
// #member turns the identifier into text, so the object name always equals the member's name:
// chkAutoLoad is named "chkAutoLoad". The tab widget, the list, the font buttons, the preview
// labels and the swatches were already named when they were created.
#define QUORVANE_NAME(member) name(member, #member)
    QUORVANE_NAME(chkLineBreaks);
    QUORVANE_NAME(chkRememberWindowSetting);
    QUORVANE_NAME(Label7);
    QUORVANE_NAME(txtSearchResults);
    QUORVANE_NAME(Frame1);
    QUORVANE_NAME(Frame2);
    QUORVANE_NAME(Frame3);
    QUORVANE_NAME(Frame4);
    QUORVANE_NAME(Frame8);
    QUORVANE_NAME(Frame5);
    QUORVANE_NAME(Label2);
    QUORVANE_NAME(chkAutoLoad);
    QUORVANE_NAME(cmdLoadVersion);
    QUORVANE_NAME(Label9);
    QUORVANE_NAME(Label5);
    QUORVANE_NAME(cmdHelp);
    QUORVANE_NAME(cmdDiscard);
    QUORVANE_NAME(cmdSaveSettings);
#undef QUORVANE_NAME
}

// Creates the dialog object on first use and returns the same one afterwards, so the custom
// colours Form_Load puts into it are still there when PickColor shows it.
clsCommonColorDialog& frmOptions::ColorChooser()
{
    if (!m_colors)
        m_colors = std::make_unique<clsCommonColorDialog>(&m_choosers);
    return *m_colors;
}

// Created on first use, like the colour chooser. The flags set in Form_Load stay on this one
// object, and ChooseFont then changes only the font fields.
clsCommonFontDialog& frmOptions::FontChooser()
{
    if (!m_fonts)
        m_fonts = std::make_unique<clsCommonFontDialog>(&m_choosers);
    return *m_fonts;
}

// Copies settings and catalog into the controls, and runs again after a successful save. The order
// counts: the preview labels are styled first, the swatches are then read from them, and the
// snapshot is taken last, when every control has its value.
void frmOptions::Form_Load()
{
    // General
    chkRememberWindowSetting->setChecked(m_settings.RememberWindowSetting);
    txtSearchResults->setText(QString::number(m_settings.General.SearchResults));
    chkLineBreaks->setChecked(m_settings.General.LineBreaks);

    // Display
    clsCommonColorDialog& colors = ColorChooser();
    // The built-in set is used only until the flag is set. After that the slots hold whatever the
    // user defined, even when the dialog is closed and opened again during the run.
    if (!m_settings.CustomColorsSet) {
        m_settings.CustomColors = CustomColors();
        m_settings.CustomColorsSet = true;
    }
    // The slot number indexes a 16-element array here and in PickColor, so CustomColorCount must
    // not exceed 16.
    for (int slot = 0; slot < clsCommonColorDialog::CustomColorCount; ++slot)
        colors.SetCustomColors(slot, m_settings.CustomColors[static_cast<size_t>(slot)]);
    colors.SetRGBInit(true);
    clsCommonFontDialog& fonts = FontChooser();
    fonts.ShowBoth = true;
    fonts.ForceFontExist = true;
    fonts.InitFont = true;
    for (QLabel* label : {lblTestament, lblBooks, lblChapters})
        ApplyStyleToControl(label, m_settings.Display.Navigation);
    ApplyStyleToControl(lblPassage, m_settings.Display.Passage);
    ApplyStyleToControl(lblTitle, m_settings.Display.Title);
    SetBackColor(lblRightClickColor, m_settings.Display.RightClickColor);
    // Swatches take their colours from the previews rather than from the settings, so both agree
    // from the start. A font-colour swatch shows the preview's text colour as its own background.
    SetBackColor(lblNavBack, BackColorOf(lblTestament));
    SetBackColor(lblNavFont, ForeColorOf(lblTestament));
    SetBackColor(lblPassBack, BackColorOf(lblPassage));
    SetBackColor(lblPassFont, ForeColorOf(lblPassage));
    SetBackColor(lblTitBack, BackColorOf(lblTitle));
    SetBackColor(lblTitFont, ForeColorOf(lblTitle));

    // Translations
    lstVersions->clear();
    // Rows are added in catalog order and must stay in it, because cmdLoadVersion_Click and
    // ChoiceFromControls use the row number as an index into Translations(). Sorting the list
    // would select the wrong folder.
    for (const TranslationInfo& info : m_catalog.Translations()) {
        lstVersions->addItem(info.Name);
        // The row just added is count() - 1, so the open translation becomes the current row. If
        // no folder matches, this loop selects nothing.
        if (info.Folder == m_catalog.OpenFolder())
            lstVersions->setCurrentRow(lstVersions->count() - 1);
    }
    chkAutoLoad->setEnabled(true);
    if (lstVersions->count() == 1) {
        chkAutoLoad->setChecked(false);
        chkAutoLoad->setEnabled(false);
    }
    chkAutoLoad->setChecked(m_catalog.AutoLoad());

    // What a save compares the controls with: only what changed is written.
    m_loaded = ChoiceFromControls(m_settings.General.SearchResults);
}

// Gives the labels click behaviour: a release of the left button inside a known label calls its
// handler and ends the event there. Everything else goes on to QDialog.
bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        // Qt sends the release to the label that was pressed, even when the pointer has left it. A
        // release at x = 50 on a 48 pixel wide swatch is therefore outside, which lets the user
        // back out of a click.
        if (label != nullptr && mouse->button() == Qt::LeftButton
            && label->rect().contains(mouse->position().toPoint())) {
            const std::pair<QLabel*, void (frmOptions::*)()> handlers[] = {
                {lblTestament, &frmOptions::lblTestament_Click},
                {lblBooks, &frmOptions::lblBooks_Click},
                {lblChapters, &frmOptions::lblChapters_Click},
                {lblPassage, &frmOptions::lblPassage_Click},
                {lblTitle, &frmOptions::lblTitle_Click},
                {lblNavBack, &frmOptions::lblNavBack_Click},
                {lblNavFont, &frmOptions::lblNavFont_Click},
                {lblPassBack, &frmOptions::lblPassBack_Click},
                {lblPassFont, &frmOptions::lblPassFont_Click},
                {lblTitBack, &frmOptions::lblTitBack_Click},
                {lblTitFont, &frmOptions::lblTitFont_Click},
                {lblRightClickColor, &frmOptions::lblRightClickColor_Click},
            };
            for (const auto& [control, handler] : handlers) {
                if (control == label) {
                    (this->*handler)();
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- colours ------------------------------------------------------------------------

void frmOptions::PickColor(QLabel* swatch)
{
    // The dialog opens with the swatch's present colour, and a confirmed choice goes back into
    // that swatch. The settings' display colours stay untouched until a save.
    clsCommonColorDialog& colors = ColorChooser();
    colors.SetColor(BackColorOf(swatch));
    colors.SetFullOpen(true);
    const int chosen = colors.Show(this);
    // the custom colours the user defined, for the rest of the run
    for (int slot = 0; slot < clsCommonColorDialog::CustomColorCount; ++slot)
        m_settings.CustomColors[static_cast<size_t>(slot)] = colors.CustomColor(slot);
    // 0 means no colour was chosen, and the swatch stays as it was. The custom slots have already
    // been copied by then, so colours defined before cancelling are kept, and Discard does not
    // undo them either.
    if (chosen == 0)
        return;
    SetBackColor(swatch, colors.Color());
    UpdatePreview();
}

// Works in the opposite direction to Form_Load: here the swatches are the source and the previews
// follow. All previews are refreshed whichever swatch changed; for the right-click colour this
// changes nothing. Only colours are set, so fonts chosen meanwhile survive.
void frmOptions::UpdatePreview()
{
    for (QLabel* label : {lblTestament, lblBooks, lblChapters}) {
        SetBackColor(label, BackColorOf(lblNavBack));
        SetForeColor(label, BackColorOf(lblNavFont));
    }
    SetBackColor(lblPassage, BackColorOf(lblPassBack));
    SetForeColor(lblPassage, BackColorOf(lblPassFont));
    SetBackColor(lblTitle, BackColorOf(lblTitBack));
    SetForeColor(lblTitle, BackColorOf(lblTitFont));
}

// The swatch handlers differ only in the label they pass to PickColor. They are reached through
// the table in eventFilter, not through signals.
void frmOptions::lblNavBack_Click()
{
    PickColor(lblNavBack);
}
void frmOptions::lblNavFont_Click()
{
    PickColor(lblNavFont);
}
void frmOptions::lblPassBack_Click()
{
    PickColor(lblPassBack);
}
void frmOptions::lblPassFont_Click()
{
    PickColor(lblPassFont);
}
void frmOptions::lblTitBack_Click()
{
    PickColor(lblTitBack);
}
void frmOptions::lblTitFont_Click()
{
    PickColor(lblTitFont);
}
void frmOptions::lblRightClickColor_Click()
{
    PickColor(lblRightClickColor);
}
// A click on a preview changes the background, never the text colour; that has a swatch of its
// own. The three navigation previews share one background and so lead to the same handler.
void frmOptions::lblTestament_Click()
{
    lblNavBack_Click();
}
void frmOptions::lblBooks_Click()
{
    lblNavBack_Click();
}
void frmOptions::lblChapters_Click()
{
    lblNavBack_Click();
}
void frmOptions::lblPassage_Click()
{
    lblPassBack_Click();
}
void frmOptions::lblTitle_Click()
{
    lblTitBack_Click();
}

// ---- fonts --------------------------------------------------------------------------

void frmOptions::ChooseFont(const QList<QLabel*>& labels)
{
    // The list must not be empty, since first() requires an element. The first label supplies the
    // starting font for all of them, which works because labels of one group always receive the
    // same font.
    const QFont current = labels.first()->font();
    clsCommonFontDialog& fonts = FontChooser();
    fonts.FontName = current.family();
    fonts.FontBold = current.bold();
    // The chooser works with whole points, so 9.75 is offered as 10. A font defined in pixels
    // reports -1 here, which ApplyFontToLabel ignores if it comes back unchanged.
    fonts.FontSize = static_cast<int>(std::lround(current.pointSizeF()));
    fonts.FontItalic = current.italic();
    // 0 means the dialog gave no font, so the labels keep theirs.
    if (fonts.Show(this) == 0)
        return;
    ApplyFontToLabel(labels, fonts.FontName, fonts.FontBold, fonts.FontItalic, fonts.FontSize);
}

// Changes a copy of each label's own font, so attributes not named here, such as underline, are
// kept. Colours are not touched.
void frmOptions::ApplyFontToLabel(const QList<QLabel*>& labels, const QString& name, bool bold, bool italic, int size)
{
    for (QLabel* label : labels) {
        QFont font = label->font();
        font.setFamily(name);
        font.setBold(bold);
        font.setItalic(italic);
        // Qt accepts only point sizes above 0; with 0 or -1 the label keeps its present size.
        if (size > 0)
            font.setPointSize(size);
        label->setFont(font);
    }
}

void frmOptions::cmdNavFont_Click()
{
    // All three labels have to change together: only lblTestament is read when the navigation
    // style is saved, and the other two would otherwise show something that is not stored.
    ChooseFont({lblTestament, lblBooks, lblChapters});
}
void frmOptions::cmdPassFont_Click()
{
    ChooseFont({lblPassage});
}
void frmOptions::cmdTitFont_Click()
{
    ChooseFont({lblTitle});
}

// The way back from ApplyStyleToControl: it reads the style out of a preview label. Both the
// snapshot and the choice to be saved pass through here, so rounding or shortening affects them
// alike and does not look like a change by the user.
DisplayStyle frmOptions::StyleFromLabel(const QLabel* label)
{
    DisplayStyle style;
    style.BackColor = BackColorOf(label);
    style.ForeColor = ForeColorOf(label);
    const QFont font = label->font();
    style.FontBold = font.bold();
    // Cuts the family name to the FontNameSize characters a style may hold.
    style.FontName = font.family().left(FontNameSize);
    style.FontItalic = font.italic();
    // Rounds to whole points: 8.25 gives 8. The -1 of a pixel-sized font stays -1, which FontOf
    // skips when the style is applied.
    style.FontSize = static_cast<int>(std::lround(font.pointSizeF()));
    return style;
}

// ---- translations, saving, leaving ------------------------------------------------

void frmOptions::cmdLoadVersion_Click()
{
    const int row = lstVersions->currentRow();
    // A list can have a current row that is not selected, so both are checked; without a selection
    // the button does nothing.
    if (row < 0 || lstVersions->currentItem() == nullptr || !lstVersions->currentItem()->isSelected())
        return;
    // Guards the index in case the catalog has become shorter than the list filled by Form_Load.
    // The switch happens at once, without a save, and the dialog stays open.
    if (row < m_catalog.Translations().size())
        m_host.SwitchTranslation(m_catalog.Translations().at(row).Folder);
}

void frmOptions::cmdSaveSettings_Click()
{
    // The limit is checked before anything is written. An unusable text ends the handler with the
    // dialog still open and both files and settings unchanged.
    const std::optional<qint16> limit = ParseSearchLimit(txtSearchResults->text());
    if (!limit) {
        m_context.Messages.Show(this,
                                tr("The maximum number of search results must be a whole number from "
                                   "%1 to %2. Nothing was saved.")
                                    .arg(MinimumSearchResults)
                                    .arg(MaximumSearchResults),
                                MsgBox::Icon::Exclamation);
        // The field's page must be in front before it can take the focus, as the user may have
        // pressed Save from another tab.
        SSTab1->setCurrentIndex(0);
        txtSearchResults->setFocus();
        txtSearchResults->selectAll();
        return;
    }
    QString error;
    OptionsChoice saved;
    // Gets the snapshot and the present choice, so it can tell what the user changed. The result
    // arrives in saved, which is used from here on instead of the controls because it may differ
    // from them.
    if (!SaveOptions(m_context.Ini, JoinPath(m_programFolder, QStringLiteral("general.cfg"), QStringLiteral("/")),
                     JoinPath(m_programFolder, QStringLiteral("display.cfg"), QStringLiteral("/")), m_loaded,
                     ChoiceFromControls(*limit), &saved, &error)) {
        m_context.Messages.Show(this, error, MsgBox::Icon::Critical);
        // After a failed save the running settings are left alone and the dialog stays open with
        // the user's choices, so saving can be tried again.
        return;
    }
    // What this dialog changed, over what another window of the program
    // may have saved meanwhile: the program runs with it, and the dialog
    // shows it when opened again.
    m_settings.General = saved.General;
    m_settings.RememberWindowSetting = saved.RememberWindowSetting;
    m_settings.Display = saved.Display;
    // "autoload" is recorded again whenever a translation is switched: the
    // catalog keeps the setting just saved.
    m_catalog.SetAutoLoad(saved.AutoLoad);
    // Must follow the updates above, since it reads m_settings and the catalog. It also renews
    // m_loaded, so a later save from this same object is compared with what was just stored.
    Form_Load();
    m_host.ApplySettings();
    // Only hides: no close event is sent, so the object is not deleted here and can be shown
    // again.
    hide();
}

// Collects the state of all controls into one value, for the snapshot as well as for saving. The
// search limit is passed in because the text field may hold something that is no number: Form_Load
// gives the stored setting, cmdSaveSettings_Click the parsed input.
OptionsChoice frmOptions::ChoiceFromControls(qint16 searchLimit) const
{
    OptionsChoice choice;
    choice.RememberWindowSetting = chkRememberWindowSetting->isChecked();
    choice.General.LineBreaks = chkLineBreaks->isChecked();
    choice.General.SearchResults = searchLimit;
    choice.AutoLoad = chkAutoLoad->isChecked();
    const QListWidgetItem* selected = lstVersions->currentItem();
    const int row = lstVersions->currentRow();
    // Without a selected row, or with a row beyond the catalog, Version keeps its default value.
    if (selected != nullptr && selected->isSelected() && row >= 0 && row < m_catalog.Translations().size())
        choice.Version = m_catalog.Translations().at(row).Folder;
    // lblTestament stands for all three navigation labels, which are always styled together.
    choice.Display.Navigation = StyleFromLabel(lblTestament);
    choice.Display.Title = StyleFromLabel(lblTitle);
    choice.Display.Passage = StyleFromLabel(lblPassage);
    choice.Display.RightClickColor = BackColorOf(lblRightClickColor);
    return choice;
}

void frmOptions::cmdDiscard_Click()
{
    // No settings need restoring, because the pending choices exist only in the controls and go
    // away with them.
    close();
}

// QDialog calls this for the Escape key. Going through close() makes Escape end the dialog as the
// Discard button does, including its deletion.
void frmOptions::reject()
{
    cmdDiscard_Click();
}

// Must not call the base version: QDialog::closeEvent calls reject() on a visible dialog, and
// reject() here calls close() again.
void frmOptions::closeEvent(QCloseEvent* event)
{
    // Unloaded (WA_DeleteOnClose): the next opening reads the settings again.
    event->accept();
}

void frmOptions::cmdHelp_Click()
{
    m_host.ShowHelpFor(this);
}
