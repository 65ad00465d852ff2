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
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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
const QString EnterName = QStringLiteral("  Please Enter Preset Name Below and Press Create Preset. All "
                                         "Checked Channel type values will be Recorded in preset.");
const QString NoName = QStringLiteral("a preset needs a name that is not empty");
const QString NothingRecorded = QStringLiteral("no fixture has the checked channels: nothing was recorded");

// The tabs whose preset buttons the palette rebuilds after a create.
constexpr std::array<const char *, 7> RefreshedTabs{"position", "color",   "gobo",    "beam",
                                                    "rotation", "shutter", "function"};
// The attribute families an opening from their tab ticks (the palette tab named with a capital).
constexpr std::array<const char *, 6> Families{"color", "gobo", "beam", "rotation", "shutter", "function"};

bool startsWithAny(const QString &caption, std::initializer_list<const char *> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char *p) { return caption.startsWith(QLatin1String(p)); });
}
} // namespace

// Through the prompter: over the dialog, which is kept on top, and above it.
std::optional<int32_t> PresetColourChooser::chooseColour(QWidget * /*parent*/)
{
    if (!m_prompter)
        return std::nullopt;
    const std::optional<QColor> chosen = m_prompter->chooseColour(QStringLiteral("Select Color"), Qt::white);
    if (!chosen)
        return std::nullopt;
    return BgrColour::fromColor(*chosen);
}

frmAddPreset::frmAddPreset(Console &console, PresetColourChooser *colours, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_console(console),
      m_ownColours(colours ? nullptr : std::make_unique<PresetColourChooser>(&console.prompter())),
      m_colours(colours ? *colours : *m_ownColours), m_engine(std::make_unique<clsPalettePreset>(console))
{
    setObjectName(QStringLiteral("frmAddPreset"));
    setWindowTitle(Caption);
    buildControls();
    resize(twipsX(DesignWidth), twipsY(DesignHeight));
    // A smaller screen may hold less: a row of boxes above the other controls, and the scroll bar
    // under it that the columns then need.
    setMinimumHeight(m_bottom->sizeHint().height() + twipsY(2 * BoxStep) +
                     m_boxes->horizontalScrollBar()->sizeHint().height());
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

    // The boxes and, beside them at their top, the instructions; on a screen too small for every
    // column they scroll.
    m_boxes = new QScrollArea(this);
    m_boxes->setFrameShape(QFrame::NoFrame);
    m_boxes->setWidgetResizable(false);
    m_boxPanel = new QWidget;
    m_boxes->setWidget(m_boxPanel);
    lblInstructions = new QLabel(Instructions, m_boxPanel);
    lblInstructions->setWordWrap(true);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_bottom = new QWidget(this);
    auto *grid = new QGridLayout(m_bottom);
    grid->setContentsMargins(twipsX(BoxesLeft), 0, twipsX(BoxesLeft), 4);
    grid->setVerticalSpacing(2);
    lblEnterPresetName = new QLabel(EnterName, m_bottom);
    lblEnterPresetName->setWordWrap(true);
    lblFileName = new QLabel(QStringLiteral("Preset Filename"), m_bottom);
    lblType = new QLabel(QStringLiteral("Preset Visual Representation Type"), m_bottom);
    txtPresetName = new QLineEdit(QStringLiteral("Enter preset name here"), m_bottom);
    txtPresetName->setObjectName(QStringLiteral("txtPresetName"));
    txtDisplayRepresentation = new QLineEdit(m_bottom);
    txtDisplayRepresentation->setObjectName(QStringLiteral("txtDisplayRepresentation"));
    txtDisplayRepresentation->setVisible(false);
    // Holds its place while hidden, so that the rows do not move when it appears.
    QSizePolicy keep = txtDisplayRepresentation->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    txtDisplayRepresentation->setSizePolicy(keep);
    List1 = new QListWidget(m_bottom);
    List1->setObjectName(QStringLiteral("List1"));
    // The three kinds side by side: one line of the room under the boxes.
    List1->setFlow(QListView::LeftToRight);
    List1->setSpacing(2);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setFixedHeight(txtPresetName->sizeHint().height());
    optSelectionMode[0] = new QRadioButton(QStringLiteral("Save Data for Only Selected Fixtures"), m_bottom);
    optSelectionMode[1] = new QRadioButton(QStringLiteral("Save Data for All Fixtures"), m_bottom);
    cmdCreatePreset = new ButtonPlus(m_bottom);
    cmdCreatePreset->setObjectName(QStringLiteral("cmdCreatePreset"));
    cmdCreatePreset->setText(QStringLiteral("Create Preset"));
    cmdCreatePreset->setMinimumHeight(twipsY(450));

    grid->addWidget(lblEnterPresetName, 0, 0, 1, 4);
    grid->addWidget(lblFileName, 1, 0);
    grid->addWidget(lblType, 1, 1, 1, 2);
    grid->addWidget(txtPresetName, 2, 0);
    grid->addWidget(List1, 2, 1);
    grid->addWidget(txtDisplayRepresentation, 2, 2);
    grid->addWidget(cmdCreatePreset, 2, 3, 2, 1);
    grid->addWidget(optSelectionMode[0], 3, 0);
    grid->addWidget(optSelectionMode[1], 3, 1, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(4, 1);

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

void frmAddPreset::openForCategory(const QString &category, int presetsOnPage, std::optional<QPoint> place)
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
    showAt(place);
}

void frmAddPreset::openToEdit(const QString &presetName, const QString &category, std::optional<QPoint> place)
{
    if (isVisible())
        Form_Unload();
    // Only the channels the opener ticks: no mode of an earlier opening ticks more.
    panAndTiltMode = false;
    otherMode.clear();
    myPalleteToSave = category;
    pagePresetCount = 0;
    Form_Load();
    QString edited = presetName;
    m_editedName = miscGlobalFunctions::makeSafeFileName(edited);
    txtPresetName->setText(presetName);
    txtDisplayRepresentation->setText(presetName);
    cmdCreatePreset->setText(QStringLiteral("Save Changes"));
    showAt(place);
}

QRect frmAddPreset::fittedBelow(const QRect &frame, int minimumHeight, const QRect &available)
{
    const int room = available.bottom() + 1 - frame.top();
    if (available.isEmpty() || frame.height() <= room)
        return frame;
    const int height = std::max(minimumHeight, room);
    return {frame.left(), std::min(frame.top(), available.bottom() + 1 - height), frame.width(), height};
}

void frmAddPreset::showAt(std::optional<QPoint> place)
{
    if (place) {
        move(*place);
        // Placed for the boxes it has now; the frame a window manager puts around it counts too.
        const QScreen *screen = this->screen();
        const int frameHeight = frameGeometry().height() - height();
        const QRect fitted = fittedBelow(frameGeometry(), minimumHeight() + frameHeight,
                                         screen ? screen->availableGeometry() : QRect());
        if (fitted != frameGeometry()) {
            resize(width(), fitted.height() - frameHeight);
            move(fitted.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void frmAddPreset::Form_Load()
{
    channelNames = collectChannelNames(m_console);
    m_editedName.clear();
    List1->clear();
    List1->addItems({QStringLiteral("color"), QStringLiteral("bitmap"), QStringLiteral("text")});
    // As wide as its three kinds side by side: a narrow window would cut the last one off.
    int kindsWidth = 2 * List1->frameWidth();
    for (int row = 0; row < List1->count(); ++row)
        kindsWidth += List1->sizeHintForIndex(List1->model()->index(row, 0)).width() + 2 * List1->spacing();
    List1->setMinimumWidth(kindsWidth + 2 * List1->spacing());
    optSelectionMode[0]->setChecked(true);
    txtDisplayRepresentation->setReadOnly(false);
    txtDisplayRepresentation->setPalette(QPalette());
    txtDisplayRepresentation->setVisible(false);
    cmdCreatePreset->setText(QStringLiteral("Create Preset"));
    saveOrRestoreFormPosition(this, QStringLiteral("GET"), {}, &m_console.windowPositions());
    buildBoxes();
    layoutBoxes();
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
    m_boxWidth = twipsX(1400);
    for (int i = 0; i < channelNames.size(); ++i) {
        auto *box = new QCheckBox(channelNames[i], m_boxPanel);
        box->setObjectName(QStringLiteral("chkPreset_%1").arg(i + 1));
        box->setChecked(startsTicked(box->text(), panAndTiltMode, otherMode));
        m_boxWidth = std::max(m_boxWidth, box->sizeHint().width());
        box->show();
        chkPreset.push_back(box);
    }
}

double frmAddPreset::bottomRoom() const
{
    // The designed room under the boxes; a window that the screen keeps lower than designed keeps
    // only what the controls take, so that the boxes still have rows.
    if (height() >= twipsY(DesignHeight))
        return BottomRoom;
    const double needed = Twips::fromPixels(m_bottom->sizeHint().height(), logicalDpiY()) + BoxStep;
    return std::min<double>(BottomRoom, needed);
}

// The boxes run down a column until the next would start in the room kept for the other controls,
// then a new column starts at the top; the window grows to the last column and the instructions
// beside it, as far as the screen reaches (the boxes scroll beyond). Laid out again whenever the
// window's height changes (the screen may not hold the designed height).
void frmAddPreset::layoutBoxes()
{
    // Laid out for the height the boxes have; when their columns need the scroll bar along the
    // bottom, once more for the height above it.
    const QScreen *screen = this->screen();
    const int reach = screen ? screen->availableGeometry().width() : QWIDGETSIZE_MAX;
    const int right = layoutBoxesAbove(0);
    if (std::min(right, reach) < right)
        layoutBoxesAbove(m_boxes->horizontalScrollBar()->sizeHint().height());
    setMinimumWidth(std::min(twipsX(DesignWidth), reach));
    if (m_boxPanel->width() > width())
        resize(std::min(m_boxPanel->width(), reach), height());
    placeBottom();
}

int frmAddPreset::layoutBoxesAbove(int scrollBar)
{
    const double boxArea = Twips::fromPixels(height() - scrollBar, logicalDpiY()) - bottomRoom();
    // One width for every box (the widest caption's), so that no column reaches into the next.
    const double widthTwips = Twips::fromPixels(m_boxWidth, logicalDpiX());
    const int boxHeight = std::max(chkPreset.front()->sizeHint().height(), twipsY(BoxStep) - 2);
    double top = 0, left = BoxesLeft, lowest = 0;
    for (size_t i = 1; i < chkPreset.size(); ++i) {
        top += BoxStep;
        if (top > boxArea && top > BoxStep) {
            top = BoxStep;
            left += widthTwips + ColumnGap;
        }
        lowest = std::max(lowest, top);
        chkPreset[i]->setGeometry(twipsX(left), twipsY(top), m_boxWidth, boxHeight);
    }
    const int boxesRight = chkPreset.size() > 1 ? chkPreset.back()->geometry().right() : twipsX(BoxesLeft);
    const int instructionsLeft = boxesRight + twipsX(ColumnGap);
    // Narrow beside tall columns; where the rows are few, one line per instruction.
    int instructionsWidth = twipsX(InstructionsWidth);
    int instructionsHeight = lblInstructions->heightForWidth(instructionsWidth);
    if (instructionsHeight > twipsY(boxArea)) {
        for (const QString &line : Instructions.split(QLatin1Char('\n')))
            instructionsWidth =
                std::max(instructionsWidth, lblInstructions->fontMetrics().horizontalAdvance(line) + 8);
        instructionsHeight = lblInstructions->heightForWidth(instructionsWidth);
    }
    lblInstructions->setGeometry(instructionsLeft, twipsY(BoxStep), instructionsWidth, instructionsHeight);
    const int right = instructionsLeft + instructionsWidth + twipsX(BoxesLeft);
    m_boxPanel->resize(right, std::max(twipsY(lowest) + boxHeight, twipsY(BoxStep) + instructionsHeight) + 2);
    return right;
}

void frmAddPreset::placeBottom()
{
    // A box may start on the room's first line: the controls begin a box further down.
    const int room = twipsY(bottomRoom() - BoxStep);
    m_bottom->setGeometry(0, height() - room, width(), room);
    m_boxes->setGeometry(0, 0, width(), height() - room);
    lblEnterPresetName->setMaximumWidth(std::max(0, width() - twipsX(LabelMargin)));
}

void frmAddPreset::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().height() != height())
        layoutBoxes();
    else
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
    m_engine->currentTypeName =
        folderText.isEmpty() ? QStringLiteral("User") : folderText.mid(1, folderText.size() - 2);
    // A show whose palettes were never generated has no folders yet: they are made, not refused.
    m_engine->makePalleteDirectories();
    // Another preset of that name would be gone with no way back: the operator says so first.
    const QString target =
        Paths::resolveIn(m_engine->categoryFolder(m_engine->currentTypeName), safe + PresetFile::Extension);
    if (safe != m_editedName && QFileInfo(target).isFile() &&
        m_console.prompter().message(ReplaceQuestion.arg(safe), Prompter::Buttons::YesNo, Prompter::Icon::Question) !=
            Prompter::Answer::Yes)
        return;
    QString filename = safe + PresetFile::Extension;
    const clsPalettePreset::Write written = m_engine->makeCustomPresetFile(
        filename, txtDisplayRepresentation->text(), channels, forceSelection, false, 0);
    if (written.outcome != clsPalettePreset::Write::Written) {
        const QString reason =
            written.outcome == clsPalettePreset::Write::NothingToWrite ? NothingRecorded : written.reason;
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
