/*
 * Shows and steers the sound trigger: the operator's controls set the shared SoundTrigger and its
 * BeatDetector, and their signals come back to repaint tempo, flash, meter and capture state. The
 * constructor builds and connects the controls, while Form_Load fills the device list, reads the
 * settings from the ini file and records the layout that later resizes scale. Choices are kept as
 * the object names of the menu items, which are also the texts stored in the file. Closing while
 * the device is open only stops capture; a close with the device shut saves the settings and the
 * window's place.
 */
#include "automation/ui/BeatDetect.h"

#include "automation/SoundTrigger.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/FormControls.h"
#include "core/ui/FormPosition.h"
#include "core/ui/clsSizeFormControls.h"
#include "platform/Twips.h"
#include "platform/Prompter.h"
#include "platform/EngineLock.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <cmath>

namespace {

// What choosing a music style sets: the value of Slider2, the text of the skip box, and whether
// the menu settings are written to the ini file at once. A style without writesAtOnce reaches the
// file with the next save.
struct StylePreset {
    const char *setting;
    int frequency;
    const char *skip;
    bool writesAtOnce;
};

// Each setting must equal the object name buildMenu gives its item: chooseStyle finds the preset
// by that name, and the same name is stored under "Music Style".
constexpr StylePreset stylePresets[] = {
    {"uniStyle", 6, "0", false},     {"lStyle", 9, "0", false}, {"rStyle", 4, "2", false},
    {"hStyle", 8, "0", false},       {"tStyle", 6, "0", false}, {"calveroStyle", 9, "0", true},
    {"cStyle", 5, "1", true},        {"rockStyle", 5, "0", false},
};

// Milliseconds between capture polls, in the order low, medium, high, xtreme. chooseResponse picks
// by position, so its item list and this one must keep the same order.
constexpr int responseIntervals[] = {30, 20, 15, 3};

// The range is set before the value, because a slider clamps to the range it has: 4500 set on a
// new slider would end at its default maximum of 99.
QSlider *slider(Qt::Orientation orientation, int min, int max, int value, const QString &name, QWidget *parent)
{
    auto *s = new QSlider(orientation, parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

void paint(QWidget *w, const char *colour)
{
    // Captions stay readable on the dark faces (the tempo button shows its tempo on black and blue).
    w->setStyleSheet(QStringLiteral("background-color: %1; color: white;").arg(QLatin1String(colour)));
}

} // namespace

// Builds and connects everything but reads no settings; Form_Load does that. buildControls must
// come before buildMenu, which connects cmdPreferences.
BeatDetect::BeatDetect(SoundTrigger &sound, Prompter &prompter, const QString &ruzIni, WindowPositionStore *positions,
                       QWidget *parent)
    : QWidget(parent, Qt::Window), m_sound(sound), m_prompter(prompter), m_ruzIni(ruzIni), m_positions(positions),
      m_sizer(std::make_unique<clsSizeFormControls>())
{
    setObjectName(QStringLiteral("BeatDetect"));
    setWindowTitle(QStringLiteral("Audio Trigger"));
    // A small face: the window is a fifth of the screen high and must read on 768 lines.
    QFont face = font();
    face.setPixelSize(10);
    setFont(face);
    buildControls();
    buildMenu();
    BeatDetector &detector = m_sound.detector();
    connect(&detector, &BeatDetector::tempoChanged, this, &BeatDetect::showTempo);
    connect(&detector, &BeatDetector::flashChanged, this, &BeatDetect::showFlash);
    connect(&detector, &BeatDetector::meterChanged, this, &BeatDetect::showMeter);
    // Moving the slider calls setThreshold again through valueChanged. The echo dies out because a
    // slider sends valueChanged only when its value really changes.
    connect(&detector, &BeatDetector::thresholdChanged, this, [this] { Slider1->setValue(m_sound.detector().threshold()); });
    connect(&m_sound, &SoundTrigger::captureChanged, this, &BeatDetect::showCaptureState);
}

// The program's end closes the windows on the screen; one hidden by the pages' button was never
// closed, and it is unloaded as it goes, so that what the operator set is there at the next start.
BeatDetect::~BeatDetect()
{
    // With the device open, unloadWindow would only stop capture and save nothing, so it is not
    // tried. m_sound is used here, so it must outlive this window.
    if (!m_unloaded && !m_sound.deviceOpen())
        unloadWindow();
}

// The design layout; every control is tagged so the window's resize scales it.
void BeatDetect::placeControls()
{
    struct Place {
        QWidget *control;
        int left, top, width, height;
    };
    // The left block runs to 4400 of the grid; the three vertical sliders stand in columns of 850
    // after it, under the two titles (the frequency's over its slider and the range's).
    const Place places[] = {
        {Label3, 60, 90, 1300, 300},            {DevicesBox, 1400, 60, 1850, 360},     {cmdPreferences, 3300, 60, 1100, 360},
        {StartButton, 60, 510, 1600, 480},      {cmdBPM, 1700, 510, 1300, 480},        {ButtonPlus1, 3050, 510, 1350, 480},
        {Label4, 60, 1155, 2000, 240},          {hsldrTempo, 2100, 1110, 2300, 330},   {Label2, 60, 1575, 2000, 240},
        {Sensitivity, 2100, 1530, 2300, 330},   {Combo1, 60, 2520, 1000, 360},         {volBar, 1150, 2565, 2650, 270},
        {txtClip, 3900, 2520, 500, 360},        {Label1_0, 4450, 60, 1300, 240},       {Slider1, 4705, 360, 440, 2520},
        {thresholdLabel, 4500, 2940, 850, 240}, {Label1_3, 5750, 60, 1300, 240},       {Slider2, 5555, 360, 440, 2520},
        {frequencyLabel, 5350, 2940, 850, 240}, {rangeSlider, 6405, 360, 440, 2520},   {rangeLabel, 6150, 2940, 950, 240},
    };
    for (const Place &p : places)
        setDesignPlace(p.control, p.left, p.top, p.width, p.height);
    // Five buttons of 820 at a step of 880 leave gaps of 60. The last one starts at 60 + 4 * 880 =
    // 3580 and ends at 4400, the edge of the left block.
    for (size_t i = 0; i < cmdSkip.size(); ++i)
        setDesignPlace(cmdSkip[i], 60 + int(i) * 880, 1980, 820, 420);
    for (QLabel *label : {thresholdLabel, frequencyLabel, rangeLabel})
        label->setAlignment(Qt::AlignCenter);
    Label1_0->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1_3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The table above is drawn on a 7100 x 3400 grid; the design size is that grid scaled down.
void BeatDetect::setDesignPlace(QWidget *control, int left, int top, int width, int height)
{
    // Across and down are scaled by their own factors, so the design size need not have the grid's
    // proportions. The result is rounded in twips first and turned into pixels after that.
    constexpr double GridWidth = 7100, GridHeight = 3400;
    const auto x = [](int twips) { return Twips::toPixels(int(std::lround(twips * DesignWidth / GridWidth))); };
    const auto y = [](int twips) { return Twips::toPixels(int(std::lround(twips * DesignHeight / GridHeight))); };
    control->setGeometry(x(left), y(top), x(width), y(height));
    FormControls::setTag(control, QStringLiteral("Size"));
}

// Creates the controls with their starting values, then places them, then connects them.
// placeControls uses every pointer set here, and connecting last keeps the starting values from
// calling the handlers.
void BeatDetect::buildControls()
{
    DevicesBox = button(noDevice, QStringLiteral("DevicesBox"), this);
    devicesMenu = new QMenu(DevicesBox);
    DevicesBox->setMenu(devicesMenu);
    connect(devicesMenu, &QMenu::aboutToShow, this, EngineLock::asEnginePart([this] { refreshDevices(); }));
    m_sound.capture().watchDevices(this, [this] { refreshDevices(); });
    cmdPreferences = button(QStringLiteral("Settings"), QStringLiteral("cmdPreferences"), this);
    StartButton = button(QStringLiteral("Start Audio In"), QStringLiteral("StartButton"), this);
    cmdBPM = button(QStringLiteral("120 BPM"), QStringLiteral("cmdBPM"), this);
    cmdBPM->setToolTip(QStringLiteral("Press to the Beat, Keyboard Shortcut key is the End Button."));
    ButtonPlus1 = button(QStringLiteral("Stop Beat"), QStringLiteral("ButtonPlus1"), this);
    txtClip = button(QString(), QStringLiteral("txtClip"), this);
    // The start value agrees with the "120 BPM" caption the tempo button begins with.
    hsldrTempo = slider(Qt::Horizontal, 20, 225, 120, QStringLiteral("hsldrTempo"), this);
    Sensitivity = slider(Qt::Horizontal, 1, BeatDetector::sensitivityMax, 200, QStringLiteral("Sensitivity"), this);
    Slider1 = slider(Qt::Vertical, 0, 20000, 4500, QStringLiteral("Slider1"), this);
    Slider2 = slider(Qt::Vertical, 1, 110, 6, QStringLiteral("Slider2"), this);
    rangeSlider = slider(Qt::Vertical, 1, 15, 8, QStringLiteral("rangeSlider"), this);
    Label3 = new QLabel(QStringLiteral("Beat Detect"), this);
    Label4 = new QLabel(QStringLiteral("Tempo"), this);
    Label2 = new QLabel(QStringLiteral("Volume Sensitiviy"), this);
    Label1_0 = new QLabel(QStringLiteral("Threshold"), this);
    Label1_3 = new QLabel(QStringLiteral("Frequency"), this);
    thresholdLabel = new QLabel(this);
    frequencyLabel = new QLabel(this);
    rangeLabel = new QLabel(QStringLiteral("-- 80 Hz"), this);
    rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    rangeLabel->hide();
    volBar = new QProgressBar(this);
    volBar->setObjectName(QStringLiteral("volBar"));
    volBar->setRange(0, BeatDetector::meterFull);
    volBar->setTextVisible(false);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The box is editable so that setEditText can show a text that is not in its list, such as the
    // "1" of cStyle. The line edit is read-only, so the operator cannot type there.
    Combo1->setEditable(true);
    Combo1->lineEdit()->setReadOnly(true);
    Combo1->setToolTip(QStringLiteral("Skip Every Beat"));
    // Keys may arrive at the box or at its line edit, depending on the focus, so the filter
    // watches both.
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);

    static const char *skips[] = {"0", "2", "4", "8", "16"};
    for (int i = 0; i < 5; ++i) {
        cmdSkip[static_cast<size_t>(i)] = button(QLatin1String(skips[i]), QStringLiteral("cmdSkip%1").arg(i), this);
        cmdSkip[static_cast<size_t>(i)]->setToolTip(QStringLiteral("Skip Beats"));
        // The skip buttons stay off until startForMatrix has opened the sound input.
        cmdSkip[static_cast<size_t>(i)]->setEnabled(false);
        connect(cmdSkip[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdSkip_Click(i); });
    }
    border = new QFrame(this);
    border->setObjectName(QStringLiteral("border"));
    border->setFrameShape(QFrame::Box);
    // The frame covers the whole window, so it goes behind the controls; on top it would take
    // their mouse clicks.
    border->lower();
    placeControls();
    connectControls();
}

void BeatDetect::connectControls()
{
    connect(StartButton, &QPushButton::clicked, this, &BeatDetect::StartButton_Click);
    // A tap runs in Qt's order pressed, released, clicked. Emulation pauses while the button is
    // down and resumes on release, and only the click measures the tempo. A press dragged off the
    // button sends released without clicked, so emulation resumes and the tempo is not measured.
    connect(cmdBPM, &QPushButton::pressed, this, [this] {
        m_sound.setEmulation(false);
        m_sound.detector().tapPressed();
    });
    connect(cmdBPM, &QPushButton::released, this, [this] {
        m_sound.detector().tapReleased();
        m_sound.setEmulation(true);
    });
    connect(cmdBPM, &QPushButton::clicked, this, &BeatDetect::cmdBPM_Click);
    connect(ButtonPlus1, &QPushButton::clicked, this, &BeatDetect::ButtonPlus1_Click);
    // During a drag the slider sends both sliderMoved and valueChanged. The first serves the drag;
    // the second is let through only when the handle is not held, as with keys, the wheel or
    // setValue. Without the test each drag step would set the tempo and restart the emulation
    // period twice.
    connect(hsldrTempo, &QSlider::sliderMoved, this, [this](int v) { m_sound.setTempoSlider(v); });
    connect(hsldrTempo, &QSlider::valueChanged, this, [this](int v) {
        if (!hsldrTempo->isSliderDown())
            m_sound.setTempoSlider(v);
    });
    connect(Sensitivity, &QSlider::valueChanged, this, [this](int v) { m_sound.detector().sensitivity = v; });
    connect(Slider1, &QSlider::valueChanged, this, [this](int v) {
        m_sound.detector().setThreshold(v);
        refreshLabels();
    });
    connect(Slider2, &QSlider::valueChanged, this, [this](int v) {
        m_sound.detector().frequency = v;
        refreshLabels();
    });
    connect(rangeSlider, &QSlider::valueChanged, this, [this](int v) {
        m_sound.detector().range = v;
        refreshLabels();
    });
    // The upper end of the band is shown only while one of its two sliders is held with the mouse.
    // Keys and the wheel send no sliderPressed, so they leave the label hidden.
    for (QSlider *s : {Slider2, rangeSlider}) {
        connect(s, &QSlider::sliderPressed, rangeLabel, &QWidget::show);
        connect(s, &QSlider::sliderReleased, rangeLabel, &QWidget::hide);
    }
    // activated comes only from the operator's choice in the list. Code that calls setEditText
    // must call setSkipNumber itself when the detector is to follow, as cmdSkip_Click does.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        m_sound.detector().setSkipNumber(Combo1->itemText(index).toDouble());
    });
}

// Adds one checkable item to an exclusive group, so checking it unchecks its siblings. The name
// matters beyond the widget: it is the text stored in the ini file, and readSettings finds the
// item by it.
QAction *BeatDetect::choice(QMenu *menu, QActionGroup *group, const QString &caption, const QString &name)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

// Makes the settings menu with four groups of exclusive choices. The choose methods hang on
// triggered, which comes when the operator picks an item and not from setChecked, so checking
// items while loading writes nothing to the file.
void BeatDetect::buildMenu()
{
    clkMenu = new QMenu(QStringLiteral("menu"), this);
    QMenu *rTimeMenu = clkMenu->addMenu(QStringLiteral("Response Time"));
    auto *responses = new QActionGroup(this);
    lowTimer = choice(rTimeMenu, responses, QStringLiteral("Low"), QStringLiteral("lowTimer"));
    medTimer = choice(rTimeMenu, responses, QStringLiteral("Medium"), QStringLiteral("medTimer"));
    highTimer = choice(rTimeMenu, responses, QStringLiteral("High"), QStringLiteral("highTimer"));
    xtremeTimer = choice(rTimeMenu, responses, QStringLiteral("Xtreme"), QStringLiteral("xtremeTimer"));
    QMenu *tType = clkMenu->addMenu(QStringLiteral("Trigger Type"));
    auto *types = new QActionGroup(this);
    stepTrigger = choice(tType, types, QStringLiteral("Step Per Trigger"), QStringLiteral("stepTrigger"));
    bpmAdjust = choice(tType, types, QStringLiteral("BPM Adjust Per Trigger"), QStringLiteral("bpmAdjust"));
    bpmWithEmulation = choice(tType, types, QStringLiteral("BPM Adjust with Averaging"), QStringLiteral("bpmWithEmulation"));
    QMenu *thresholdMenu = clkMenu->addMenu(QStringLiteral("Threshold"));
    auto *thresholds = new QActionGroup(this);
    autoAdjust = choice(thresholdMenu, thresholds, QStringLiteral("Automatic adjust"), QStringLiteral("autoAdjust"));
    manualAdjust = choice(thresholdMenu, thresholds, QStringLiteral("Manual Adjust"), QStringLiteral("manualAdjust"));
    QMenu *mStyle = clkMenu->addMenu(QStringLiteral("Music Style"));
    auto *styles = new QActionGroup(this);
    uniStyle = choice(mStyle, styles, QStringLiteral("Universal"), QStringLiteral("uniStyle"));
    lStyle = choice(mStyle, styles, QStringLiteral("Latin"), QStringLiteral("lStyle"));
    rStyle = choice(mStyle, styles, QStringLiteral("Rap"), QStringLiteral("rStyle"));
    hStyle = choice(mStyle, styles, QStringLiteral("House"), QStringLiteral("hStyle"));
    tStyle = choice(mStyle, styles, QStringLiteral("Trance"), QStringLiteral("tStyle"));
    calveroStyle = choice(mStyle, styles, QStringLiteral("Calvero"), QStringLiteral("calveroStyle"));
    cStyle = choice(mStyle, styles, QStringLiteral("Country"), QStringLiteral("cStyle"));
    rockStyle = choice(mStyle, styles, QStringLiteral("Rock"), QStringLiteral("rockStyle"));

    for (QAction *item : {lowTimer, medTimer, highTimer, xtremeTimer})
        connect(item, &QAction::triggered, this, [this, item] { chooseResponse(item); });
    for (QAction *item : {stepTrigger, bpmAdjust, bpmWithEmulation})
        connect(item, &QAction::triggered, this, [this, item] { chooseTriggerType(item); });
    connect(autoAdjust, &QAction::triggered, this, [this] { chooseThreshold(true); });
    connect(manualAdjust, &QAction::triggered, this, [this] { chooseThreshold(false); });
    for (QAction *item : {uniStyle, lStyle, rStyle, hStyle, tStyle, calveroStyle, cStyle, rockStyle})
        connect(item, &QAction::triggered, this, [this, item] { chooseStyle(item); });
    // The detector follows the checked items, however they came to be checked.
    for (QAction *item : {stepTrigger, bpmAdjust, bpmWithEmulation, autoAdjust})
        connect(item, &QAction::toggled, this, [this] {
            // One choice can call this twice, once for the item that goes off and once for the one
            // that comes on. Both values are therefore worked out afresh from all items, and the
            // last call leaves the right ones. manualAdjust needs no connection, since checking it
            // switches autoAdjust off.
            BeatDetector &d = m_sound.detector();
            d.triggerType = bpmAdjust->isChecked()        ? BeatDetector::TriggerType::BpmAdjust
                            : bpmWithEmulation->isChecked() ? BeatDetector::TriggerType::BpmWithEmulation
                                                            : BeatDetector::TriggerType::StepPerTrigger;
            d.autoAdjust = autoAdjust->isChecked();
        });
    connect(cmdPreferences, &QPushButton::clicked, this,
            [this] { clkMenu->popup(cmdPreferences->mapToGlobal(QPoint(0, cmdPreferences->height()))); });
}

// --- settings -------------------------------------------------------------------------------------

QString BeatDetect::ini(const QString &key, const QString &def) const
{
    return miscGlobalFunctions::readIniValue(m_ruzIni, section, key, def);
}

void BeatDetect::writeIni(const QString &key, const QString &value) const
{
    miscGlobalFunctions::writeIniValue(m_ruzIni, section, key, value);
}

// Sets the poll interval by the item's place in the list: highTimer is at index 2 and gives 15 ms.
// The choice is only remembered here; the file gets it with the next saveAudioTriggerSettings.
void BeatDetect::chooseResponse(QAction *item)
{
    const QAction *items[] = {lowTimer, medTimer, highTimer, xtremeTimer};
    for (int i = 0; i < 4; ++i)
        if (items[i] == item)
            m_sound.setCaptureInterval(responseIntervals[i]);
    item->setChecked(true);
    responseSetting = item->objectName();
}

// The two BPM types are written to the file at once. stepTrigger is only remembered until the next
// save, so startForMatrix can call this without touching the file.
void BeatDetect::chooseTriggerType(QAction *item)
{
    item->setChecked(true);
    triggerTypeSetting = item->objectName();
    if (item != stepTrigger)
        saveAudioTriggerSettings(false);
}

void BeatDetect::chooseThreshold(bool automatic)
{
    (automatic ? autoAdjust : manualAdjust)->setChecked(true);
    // readSettings compares these exact words, so both places must change together.
    thresholdSetting = automatic ? QStringLiteral("True") : QStringLiteral("False");
    if (automatic)
        saveAudioTriggerSettings(false);
}

// Applies the preset whose setting is the item's name; an item without a preset changes nothing.
// For cStyle, Slider2 goes to 5, frequencyLabel reads "50 Hz", the skip box shows "1", and the
// menu settings are written at once. The width of the band, the threshold and the sensitivity stay
// as they are.
void BeatDetect::chooseStyle(QAction *item)
{
    for (const StylePreset &preset : stylePresets) {
        if (item->objectName() != QLatin1String(preset.setting))
            continue;
        Slider2->setValue(preset.frequency);
        Combo1->setEditText(QLatin1String(preset.skip));
        refreshLabels();
        item->setChecked(true);
        musicStyleSetting = item->objectName();
        if (preset.writesAtOnce)
            saveAudioTriggerSettings(false);
    }
}

// Writes the four menu choices, and with withSliders also the sliders and the sound input. The
// choose methods pass false, so slider positions the operator is still trying out reach the file
// only when the window unloads.
void BeatDetect::saveAudioTriggerSettings(bool withSliders)
{
    writeIni(QStringLiteral("Response"), responseSetting);
    writeIni(QStringLiteral("Trigger Type"), triggerTypeSetting);
    writeIni(QStringLiteral("Threshold"), thresholdSetting);
    writeIni(QStringLiteral("Music Style"), musicStyleSetting);
    if (!withSliders)
        return;
    writeIni(QStringLiteral("Range"), QString::number(rangeSlider->value()));
    writeIni(QStringLiteral("Frequency"), QString::number(Slider2->value()));
    writeIni(QStringLiteral("ThresholdNum"), QString::number(Slider1->value()));
    writeIni(QStringLiteral("SoundCard"), DevicesBox->text());
    writeIni(QStringLiteral("Sensitivity"), QString::number(Sensitivity->value()));
}

// Brings the window to its stored state. The skip list is filled and the menu choices read before
// the sliders, because fallback replaces some of those choices when a slider's text is no number.
void BeatDetect::Form_Load()
{
    InitDevices();
    refreshLabels();
    m_sound.detector().resetTempo();
    Combo1->clear();
    Combo1->addItems({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16")});
    Combo1->setEditText(QStringLiteral("0"));
    readSettings();
    if (!readSliders())
        fallback();
    // The design layout, recorded at the design size, is what every later size scales.
    resize(Twips::toPixels(DesignWidth), Twips::toPixels(DesignHeight));
    m_sizer->GetLocation(this);
    // From here on resizeEvent lets the sizer work. Set any earlier, a resize would scale from
    // places that GetLocation has not recorded yet.
    m_laidOut = true;
    showTempo();
}

void BeatDetect::readSettings()
{
    responseSetting = ini(QStringLiteral("Response"), QStringLiteral("highTimer"));
    // findChild searches every action of the window, so the group is compared as well: "uniStyle"
    // stored under "Response" would be found, yet it is ignored. The choice goes through
    // chooseResponse because setChecked alone would not set the poll interval.
    if (auto *item = findChild<QAction *>(responseSetting); item && item->actionGroup() == lowTimer->actionGroup())
        chooseResponse(item);
    triggerTypeSetting = ini(QStringLiteral("Trigger Type"), QStringLiteral("stepTrigger"));
    // Checking the item is enough here, as its toggled signal carries the type to the detector.
    if (auto *item = findChild<QAction *>(triggerTypeSetting); item && item->actionGroup() == stepTrigger->actionGroup())
        item->setChecked(true);
    thresholdSetting = ini(QStringLiteral("Threshold"), QStringLiteral("False"));
    if (thresholdSetting == QLatin1String("True"))
        autoAdjust->setChecked(true);
    else if (thresholdSetting == QLatin1String("False"))
        manualAdjust->setChecked(true);
    musicStyleSetting = ini(QStringLiteral("Music Style"), QStringLiteral("uniStyle"));
    // The style's preset is not applied, only its item checked. The frequency comes from its own
    // key in readSliders, so a value the operator moved away from the preset survives.
    if (auto *item = findChild<QAction *>(musicStyleSetting); item && item->actionGroup() == uniStyle->actionGroup())
        item->setChecked(true);
}

// False when a slider's value in ruz.ini is not a number: the fallback then takes over.
bool BeatDetect::readSliders()
{
    struct Entry {
        QSlider *slider;
        const char *key;
        const char *def;
    };
    // Sensitivity stands last on purpose of order: fallback does not set it, and since reading
    // stops at the first bad text, a failure leaves that slider at the value it had before.
    const Entry entries[] = {{rangeSlider, "Range", "8"}, {Slider2, "Frequency", "6"}, {Slider1, "ThresholdNum", "2500"},
                             {Sensitivity, "Sensitivity", "200"}};
    for (const Entry &e : entries) {
        bool ok = false;
        const int value = ini(QLatin1String(e.key), QLatin1String(e.def)).trimmed().toInt(&ok);
        if (!ok)
            return false;
        // A number beyond the slider's range is no failure; the slider clamps it to its nearest
        // end.
        e.slider->setValue(value);
    }
    return true;
}

// A broken [Audio Trigger] section: sliders that work, and the items a lively room wants. The
// band is set in bins (8 wide from bin 6), never in hertz.
void BeatDetect::fallback()
{
    rangeSlider->setValue(8);
    Slider2->setValue(6);
    Slider1->setValue(500);
    highTimer->setChecked(true);
    tStyle->setChecked(true);
    // This and the next line reach the detector through the toggled connections made in buildMenu.
    bpmAdjust->setChecked(true);
    autoAdjust->setChecked(true);
}

void BeatDetect::refreshLabels()
{
    // The threshold is shown as hundredths, padded to five characters: 4500 reads "45.00" and 500
    // reads "05.00". The band sliders count in steps of 10 Hz, so a frequency of 6 with a range of
    // 8 reads "60 Hz" and "--- 140 Hz".
    thresholdLabel->setText(QString::asprintf("%05.2f", Slider1->value() / 100.0));
    frequencyLabel->setText(QString::number(Slider2->value() * 10) + QStringLiteral(" Hz"));
    rangeLabel->setText(QStringLiteral("--- ") + QString::number((Slider2->value() + rangeSlider->value()) * 10) +
                        QStringLiteral(" Hz"));
}

// --- devices and capture ---------------------------------------------------------------------------

// The menu names the inputs the system has now; an empty list would open nothing at all, so the
// operator is shown why there is nothing to pick.
QStringList BeatDetect::fillDevicesMenu(QString &error)
{
    // The entries must keep the order of inputDevices: startForMatrix passes an entry's position
    // to SoundTrigger::start as the device number. Nothing may be put in front of the devices or
    // sorted.
    devicesMenu->clear();
    const QStringList devices = m_sound.inputDevices(error);
    for (const QString &name : devices)
        devicesMenu->addAction(name, this, [this, name] { pickDevice(name); });
    if (devices.isEmpty())
        devicesMenu->addAction(noSoundDevices)->setEnabled(false);
    return devices;
}

// Fills the list and picks the stored input again if it is still there. When no name matches, the
// button keeps its caption. Names are compared without outer blanks, because pickDevice stores
// them trimmed and saveAudioTriggerSettings stores the caption as it is.
void BeatDetect::InitDevices()
{
    QString error;
    const QStringList devices = fillDevicesMenu(error);
    if (!error.isEmpty()) {
        // The devices named before the failure stay in the list; no saved device is chosen.
        m_prompter.message(QStringLiteral("Could Not Inititalize Sound Card") + error);
        return;
    }
    if (devices.isEmpty())
        return;
    const QString saved = ini(QStringLiteral("SoundCard"), QString()).trimmed();
    for (const QString &name : devices)
        if (name.trimmed() == saved) {
            DevicesBox->setText(name);
            return;
        }
}

// Inputs come and go while the console runs (a sound server started after it, a card plugged in):
// the list is asked again as it drops down and when the system tells of a change. The chosen
// input stays chosen; a failing list is left for the next drop-down, never a box from the system.
void BeatDetect::refreshDevices()
{
    QString error;
    fillDevicesMenu(error);
}

void BeatDetect::pickDevice(const QString &caption)
{
    DevicesBox->setText(caption);
    writeIni(QStringLiteral("SoundCard"), caption.trimmed());
}

// Works as a switch on the open device: the first press starts capture, the next one stops it and
// turns the skip buttons off.
void BeatDetect::StartButton_Click()
{
    if (m_sound.deviceOpen()) {
        DoStop();
        for (QPushButton *b : cmdSkip)
            b->setEnabled(false);
        return;
    }
    startForMatrix();
}

// Opens the input named on DevicesBox; with a device already open it does nothing, so it may be
// called repeatedly. fromStep only chooses where a failure is told.
void BeatDetect::startForMatrix(bool fromStep)
{
    if (m_sound.deviceOpen())
        return;
    // The number is looked up by name at each start, because refreshDevices may have rebuilt the
    // menu in another order. An input that has gone matches no entry and leaves -1, which is also
    // the index the failure text then shows. Of equal names the last one counts.
    int device = -1;
    const auto actions = devicesMenu->actions();
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->text() == DevicesBox->text())
            device = i;
    if (!m_sound.start(device)) {
        const QString text = QStringLiteral("Wave input device didn't open. Souncard may be busy with another apllication.  ") +
                             QStringLiteral(" Index: ") + QString::number(device) + QStringLiteral(" Device Name: ") +
                             DevicesBox->text();
        // A step runs on the frame tick, perhaps over and over: it is told once, on the status line.
        if (fromStep)
            m_sound.reportOnce(text);
        else
            m_prompter.message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning, QStringLiteral("Windows Media Message"));
        return;
    }
    // The item is already checked, so this only brings triggerTypeSetting back in line with the
    // menu; nothing is written.
    if (stepTrigger->isChecked())
        chooseTriggerType(stepTrigger);
    for (QPushButton *b : cmdSkip)
        b->setEnabled(true);
}

// Even when closing fails and the operator is told, polling has ended and emulation has taken over
// in SoundTrigger::DoStop.
void BeatDetect::DoStop()
{
    if (QString error; !m_sound.DoStop(error))
        m_prompter.message(QStringLiteral("error closing Audio stream: ") + error, Prompter::Buttons::Ok,
                           Prompter::Icon::Critical);
}

void BeatDetect::showCaptureState()
{
    const bool open = m_sound.deviceOpen();
    paint(StartButton, open ? "rgb(0,255,0)" : "rgb(255,0,0)");
    StartButton->setText(open ? QStringLiteral("Stop Audio In") : QStringLiteral("Start Audio In"));
    // The caption of DevicesBox is read only when a device is opened, so another input cannot be
    // picked while one is in use.
    DevicesBox->setEnabled(!open);
}

// --- tempo and skip ------------------------------------------------------------------------------

// A tap ends capture (its failure told here, from the operator's press) and measures the tempo.
void BeatDetect::cmdBPM_Click()
{
    if (m_sound.deviceOpen())
        DoStop();
    m_sound.cmdBPM_Click();
}

// Silences the emulated beats and leaves capture alone. A tap, a move of the tempo slider or the
// end of capture starts emulation again.
void BeatDetect::ButtonPlus1_Click()
{
    m_sound.setEmulation(false);
}

// Marks the pressed button red and the others grey, then hands its number on: index 3 shows "8"
// and sets 8. setSkipNumber is called here because setEditText sends no activated signal.
void BeatDetect::cmdSkip_Click(int index)
{
    for (QPushButton *b : cmdSkip)
        paint(b, "rgb(64,64,64)");
    paint(cmdSkip[static_cast<size_t>(index)], "rgb(255,0,0)");
    Combo1->setEditText(cmdSkip[static_cast<size_t>(index)]->text());
    m_sound.detector().setSkipNumber(Combo1->currentText().toDouble());
}

// A hidden window skips the repaint, as do showFlash and showMeter, since these signals go on
// while the sound trigger runs without it. showEvent calls all three to catch up.
void BeatDetect::showTempo()
{
    if (isVisible())
        cmdBPM->setText(m_sound.detector().tempoCaption());
}

void BeatDetect::showFlash()
{
    if (!isVisible())
        return;
    switch (m_sound.detector().flash()) {
    case BeatDetector::Flash::Blue: paint(cmdBPM, "rgb(0,0,255)"); break;
    case BeatDetector::Flash::DarkBlue: paint(cmdBPM, "rgb(0,0,64)"); break;
    case BeatDetector::Flash::Black: paint(cmdBPM, "rgb(0,0,0)"); break;
    }
}

void BeatDetect::showMeter()
{
    if (!isVisible())
        return;
    volBar->setValue(m_sound.detector().meter());
    paint(txtClip, m_sound.detector().clip() ? "rgb(255,0,0)" : "rgb(0,0,0)");
}

void BeatDetect::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shownOnce = true;
    // A window shown again may be changed again, so its next close, or the destructor, has to save
    // once more.
    m_unloaded = false;
    showTempo();
    showFlash();
    showMeter();
    showCaptureState();
}

// --- unload ---------------------------------------------------------------------------------------

bool BeatDetect::unloadWindow()
{
    if (m_sound.deviceOpen()) {
        DoStop();
        return false;
    }
    saveAudioTriggerSettings(true);
    keepPlace();
    // Keeps the destructor from saving a second time.
    m_unloaded = true;
    return true;
}

void BeatDetect::keepPlace()
{
    if (!m_shownOnce)
        return; // never placed on the screen: the place kept from before stays
    const QPoint at = geometry().topLeft();
    // A window standing at the parked position on both axes is out of use there, and storing that
    // place would lose the one the operator chose.
    const int parked = Twips::toPixels(ParkedTwips);
    if (at.x() == parked && at.y() == parked)
        return;
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), QString(), m_positions);
}

void BeatDetect::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_laidOut)
        m_sizer->ResizeControls(this);
    // The frame is not tagged for the sizer, so it is fitted to the window here, also before the
    // layout has been recorded.
    border->setGeometry(rect());
}

void BeatDetect::closeEvent(QCloseEvent *event)
{
    if (!unloadWindow()) {
        // Refusing the event keeps the window on the screen after capture was stopped.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Typing into the skip box is not possible: any key shows "0" and the target stays.
bool BeatDetect::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Combo1 || watched == Combo1->lineEdit())) {
        Combo1->setEditText(QStringLiteral("0"));
        // Swallowing the key also keeps the arrow keys from stepping through the list.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
