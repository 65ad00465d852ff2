#include "presets/ui/frmAddPreset.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormPosition.h"
#include "platform/BgrColour.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/PresetPalettePort.h"
#include "presets/clsPalettePreset.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>
#include <array>

namespace
{
// Twips: where the column of boxes starts.
constexpr int BoxesLeft = 240;
// A window standing here was never placed by the operator: its place is not kept.
constexpr double NotPlaced = 45000;
// The channels a function name may hold are 1 to 36 (the 37th is never a channel of its own).
constexpr int NamedChannels = ClsFixture::MaxChannels - 1;

const QString Instructions =
    QStringLiteral("1. Select the Fixtures you would like to create a preset for.\n"
                   "2. Set the values for this preset from the Fader tab in the Pallettes Window.\n"
                   "3. Check the channels to save and name the preset. Press the create preset button.");
const QString EnterName = QStringLiteral(
    "  Please Enter Preset Name Below and Press Create Preset. All Checked Channel type values will be Recorded in preset.");
const QString NoName = QStringLiteral("a preset needs a name that is not empty");
const QString NothingRecorded = QStringLiteral("no fixture has the checked channels: nothing was recorded");

// The tabs whose preset buttons the palette rebuilds after a create.
constexpr std::array<const char *, 7> RefreshedTabs{"position", "color", "gobo", "beam", "rotation", "shutter", "function"};
// The attribute families an opening from their tab ticks (the palette tab named with a capital).
constexpr std::array<const char *, 6> Families{"color", "gobo", "beam", "rotation", "shutter", "function"};

bool startsWithAny(const QString &caption, std::initializer_list<const char *> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char *p) { return caption.startsWith(QLatin1String(p)); });
}
} // namespace

std::optional<int32_t> PresetColourChooser::chooseColour(QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(Qt::white, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return BgrColour::fromColor(chosen);
}

frmAddPreset::frmAddPreset(Console &console, PresetColourChooser *colours, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_console(console),
      m_ownColours(colours ? nullptr : std::make_unique<PresetColourChooser>()),
      m_colours(colours ? *colours : *m_ownColours), m_engine(std::make_unique<clsPalettePreset>(console))
{
    setObjectName(QStringLiteral("frmAddPreset"));
    setWindowTitle(Caption);
    buildControls();
    resize(twipsX(DesignWidth), twipsY(DesignHeight));
    setMinimumHeight(twipsY(DesignHeight));
}

frmAddPreset::~frmAddPreset() = default;

int frmAddPreset::twipsX(double twips) const
{
    return Twips::toPixels(twips, logicalDpiX());
}

int frmAddPreset::twipsY(double twips) const
{
    return Twips::toPixels(twips, logicalDpiY());
}

void frmAddPreset::buildControls()
{
    auto *templateBox = new QCheckBox(this);
    templateBox->setObjectName(QStringLiteral("chkPreset_0"));
    templateBox->hide();
    chkPreset.push_back(templateBox);

    m_bottom = new QWidget(this);
    auto *grid = new QGridLayout(m_bottom);
    grid->setContentsMargins(twipsX(BoxesLeft), 2, twipsX(BoxesLeft), 6);
    grid->setVerticalSpacing(3);
    lblEnterPresetName = new QLabel(EnterName, m_bottom);
    lblEnterPresetName->setWordWrap(true);
    lblFileName = new QLabel(QStringLiteral("Preset Filename"), m_bottom);
    lblType = new QLabel(QStringLiteral("Preset Visual Representation Type"), m_bottom);
    lblInstructions = new QLabel(Instructions, m_bottom);
    lblInstructions->setWordWrap(true);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtPresetName = new QLineEdit(QStringLiteral("Enter preset name here"), m_bottom);
    txtPresetName->setObjectName(QStringLiteral("txtPresetName"));
    txtDisplayRepresentation = new QLineEdit(m_bottom);
    txtDisplayRepresentation->setObjectName(QStringLiteral("txtDisplayRepresentation"));
    txtDisplayRepresentation->setVisible(false);
    List1 = new QListWidget(m_bottom);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFixedHeight(List1->fontMetrics().height() * 3 + 8);
    optSelectionMode[0] = new QRadioButton(QStringLiteral("Save Data for Only Selected Fixtures"), m_bottom);
    optSelectionMode[1] = new QRadioButton(QStringLiteral("Save Data for All Fixtures"), m_bottom);
    cmdCreatePreset = new ButtonPlus(m_bottom);
    cmdCreatePreset->setObjectName(QStringLiteral("cmdCreatePreset"));
    cmdCreatePreset->setText(QStringLiteral("Create Preset"));
    cmdCreatePreset->setMinimumHeight(twipsY(450));

    grid->addWidget(lblEnterPresetName, 0, 0, 1, 3);
    grid->addWidget(lblFileName, 1, 0);
    grid->addWidget(lblType, 1, 1);
    grid->addWidget(txtPresetName, 2, 0);
    grid->addWidget(txtDisplayRepresentation, 3, 0);
    grid->addWidget(List1, 2, 1, 2, 1);
    grid->addWidget(optSelectionMode[0], 4, 0);
    grid->addWidget(optSelectionMode[1], 4, 1);
    grid->addWidget(lblInstructions, 1, 2, 3, 1);
    grid->addWidget(cmdCreatePreset, 4, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 3);
    grid->setRowStretch(5, 1);

    connect(cmdCreatePreset, &ButtonPlus::Click, this, &frmAddPreset::cmdCreatePreset_Click);
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    txtPresetName->installEventFilter(this);
}

QStringList frmAddPreset::collectChannelNames(const Console &console)
{
    const ShowModel &show = console.showModel();
    QStringList names;
    for (size_t t = 1; t < show.fixtureProfiles.size(); ++t) {
        if (!show.fixtureProfiles[t])
            continue;
        for (int c = 1; c <= NamedChannels; ++c) {
            const QString name = show.fixtureProfiles[t]->Channel_prop(c);
            if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    }
    return names;
}

bool frmAddPreset::startsTicked(const QString &caption, bool panAndTiltMode, const QString &otherMode)
{
    if (panAndTiltMode && (caption == QLatin1String("pan") || caption == QLatin1String("tilt") ||
                           caption == QLatin1String("panfine") || caption == QLatin1String("tiltfine")))
        return true;
    if (otherMode == QLatin1String("color"))
        return caption.startsWith(QLatin1String("color"));
    if (otherMode == QLatin1String("gobo"))
        return caption.startsWith(QLatin1String("gobo"));
    if (otherMode == QLatin1String("beam"))
        return startsWithAny(caption, {"dimmer", "prism", "focus", "effect"});
    if (otherMode == QLatin1String("shutter"))
        return caption.startsWith(QLatin1String("shutter"));
    if (otherMode == QLatin1String("rotation"))
        return caption.startsWith(QLatin1String("rotating"));
    return false;
}

void frmAddPreset::openForCategory(const QString &category, int presetsOnPage)
{
    if (isVisible())
        Form_Unload();
    // Each opening starts from its own tab: a mode left from an earlier one would tick other boxes.
    panAndTiltMode = false;
    otherMode.clear();
    if (category == QLatin1String("Position") || category == QLatin1String("Misc1")) {
        panAndTiltMode = true;
        myPalleteToSave = QStringLiteral("Position");
    } else {
        const QString family = category.toLower();
        for (const char *f : Families)
            if (family == QLatin1String(f))
                otherMode = family;
        myPalleteToSave = category;
    }
    pagePresetCount = presetsOnPage;
    Form_Load();
    show();
    raise();
    activateWindow();
}

void frmAddPreset::Form_Load()
{
    channelNames = collectChannelNames(m_console);
    buildBoxes();
    List1->clear();
    List1->addItems({QStringLiteral("color"), QStringLiteral("bitmap"), QStringLiteral("text")});
    optSelectionMode[0]->setChecked(true);
    txtDisplayRepresentation->setReadOnly(false);
    txtDisplayRepresentation->setPalette(QPalette());
    txtDisplayRepresentation->setVisible(false);
    cmdCreatePreset->setText(QStringLiteral("Create Preset"));
    saveOrRestoreFormPosition(this, QStringLiteral("GET"), {}, &m_console.windowPositions());
    // The columns of boxes decide the width: the window grows to the last one.
    if (chkPreset.size() > 1) {
        const QCheckBox *last = chkPreset.back();
        const int right = last->geometry().right() + twipsX(BoxesLeft);
        if (right > width())
            resize(right, height());
    }
    setMinimumWidth(std::min(width(), twipsX(DesignWidth)));
    placeBottom();
    const QString name = QStringLiteral("Preset ") + QString::number(pagePresetCount);
    txtPresetName->setText(name);
    txtDisplayRepresentation->setText(name);
    m_loaded = true;
}

void frmAddPreset::buildBoxes()
{
    for (size_t i = 1; i < chkPreset.size(); ++i)
        delete chkPreset[i];
    chkPreset.resize(1);
    // One width for every box (the widest caption's), so that no column reaches into the next.
    int boxWidth = twipsX(1400);
    std::vector<QCheckBox *> boxes;
    for (int i = 0; i < channelNames.size(); ++i) {
        auto *box = new QCheckBox(channelNames[i], this);
        box->setObjectName(QStringLiteral("chkPreset_%1").arg(i + 1));
        boxWidth = std::max(boxWidth, box->sizeHint().width());
        boxes.push_back(box);
    }
    const double heightTwips = Twips::fromPixels(std::max(height(), twipsY(DesignHeight)), logicalDpiY());
    const double widthTwips = Twips::fromPixels(boxWidth, logicalDpiX());
    const int boxHeight = std::max(boxes.empty() ? 0 : boxes.front()->sizeHint().height(), twipsY(BoxStep) - 2);
    double top = 0, left = BoxesLeft;
    for (QCheckBox *box : boxes) {
        top += BoxStep;
        if (top > heightTwips - BottomRoom) {
            top = BoxStep;
            left += widthTwips + ColumnGap;
        }
        box->setGeometry(twipsX(left), twipsY(top), boxWidth, boxHeight);
        box->setChecked(startsTicked(box->text(), panAndTiltMode, otherMode));
        box->show();
        chkPreset.push_back(box);
    }
}

void frmAddPreset::placeBottom()
{
    // A box may start on the room's first line: the controls begin a box further down.
    const int room = twipsY(BottomRoom - BoxStep);
    m_bottom->setGeometry(0, height() - room, width(), room);
    lblEnterPresetName->setMaximumWidth(std::max(0, width() - twipsX(LabelMargin)));
}

void frmAddPreset::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBottom();
}

void frmAddPreset::checkPresetChkIfFound(const QString &theChannelType)
{
    const QString wanted = theChannelType.trimmed();
    for (size_t i = 1; i < chkPreset.size(); ++i)
        if (chkPreset[i]->text().trimmed() == wanted) {
            chkPreset[i]->setChecked(true);
            return;
        }
}

void frmAddPreset::enableChannel(const QString &theChannelName)
{
    for (size_t i = 1; i < chkPreset.size(); ++i)
        if (chkPreset[i]->text() == theChannelName)
            chkPreset[i]->setChecked(true);
}

void frmAddPreset::cmdCreatePreset_Click()
{
    QString name = txtPresetName->text();
    // The name becomes the file's: "\", "/" or ".." may not lead it elsewhere, and the preset must be
    // found again by the name it is applied with.
    const QString safe = miscGlobalFunctions::makeSafeFileName(name);
    if (safe.isEmpty()) {
        m_console.prompter().message(CreateError + NoName);
        return;
    }
    QStringList channels;
    for (size_t i = 1; i < chkPreset.size(); ++i)
        if (chkPreset[i]->isChecked())
            channels << chkPreset[i]->text();
    const bool forceSelection = optSelectionMode[1]->isChecked();
    // The preset goes into the folder of the palette's category; one that is none goes to User.
    const QString folderText = clsPalettePreset::folderTextOf(myPalleteToSave);
    m_engine->currentTypeName = folderText.isEmpty() ? QStringLiteral("User") : folderText.mid(1, folderText.size() - 2);
    QString filename = safe + PresetFile::Extension;
    const clsPalettePreset::Write written = m_engine->makeCustomPresetFile(
        filename, txtDisplayRepresentation->text(), channels, forceSelection, false, 0);
    if (written.outcome != clsPalettePreset::Write::Written) {
        const QString reason = written.outcome == clsPalettePreset::Write::NothingToWrite ? NothingRecorded : written.reason;
        m_console.prompter().message(CreateError + reason);
        return;
    }
    const QString tab = myPalleteToSave.trimmed().toLower();
    for (const char *t : RefreshedTabs)
        if (tab == QLatin1String(t))
            m_console.hooks().get<PresetPalettePort>().refreshPresetTab(tab);
    Form_Unload();
}

void frmAddPreset::List1_Click()
{
    const QListWidgetItem *item = List1->currentItem();
    const QString kind = item ? item->text() : QString();
    if (kind == QLatin1String("color")) {
        if (const std::optional<int32_t> colour = m_colours.chooseColour(this)) {
            QPalette look = txtDisplayRepresentation->palette();
            look.setColor(QPalette::Text, BgrColour::toColor(*colour));
            look.setColor(QPalette::Base, BgrColour::toColor(*colour));
            txtDisplayRepresentation->setPalette(look);
            txtDisplayRepresentation->setText(QString::number(*colour));
            txtDisplayRepresentation->setReadOnly(true);
        }
    } else if (kind == QLatin1String("bitmap")) {
        const QString folder = Paths::resolveIn(m_console.dataRoot().path(), QStringLiteral("Images"));
        const std::optional<QString> chosen = m_console.prompter().openFileName(
            QStringLiteral("Set Bitmap"), folder, QStringLiteral("Pictures (*.bmp *.ico);;All Files (*)"));
        txtDisplayRepresentation->setText(chosen ? QFileInfo(*chosen).fileName() : QString());
    } else if (kind == QLatin1String("text")) {
        txtDisplayRepresentation->clear();
        QPalette look = txtDisplayRepresentation->palette();
        look.setColor(QPalette::Base, Qt::white);
        look.setColor(QPalette::Text, Qt::black);
        txtDisplayRepresentation->setPalette(look);
    }
    txtDisplayRepresentation->setVisible(true);
}

void frmAddPreset::txtPresetName_Click()
{
    txtPresetName->clear();
}

void frmAddPreset::txtPresetName_KeyUp()
{
    txtDisplayRepresentation->setText(txtPresetName->text());
}

bool frmAddPreset::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPresetName) {
        if (event->type() == QEvent::MouseButtonPress)
            txtPresetName_Click();
        else if (event->type() == QEvent::KeyRelease)
            txtPresetName_KeyUp();
    }
    return QWidget::eventFilter(watched, event);
}

void frmAddPreset::Form_Unload()
{
    keepPlace();
    hide();
}

void frmAddPreset::keepPlace()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    channelNames.clear();
    const double left = Twips::fromPixels(x(), logicalDpiX()), top = Twips::fromPixels(y(), logicalDpiY());
    if (!(left == NotPlaced && top == NotPlaced))
        saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
}

void frmAddPreset::closeEvent(QCloseEvent *event)
{
    keepPlace();
    QWidget::closeEvent(event);
}
