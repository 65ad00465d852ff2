/*
 * Carries timing values between five spin boxes, the interface object's members and the device.
 * Form_Load opens the port, reads the settings and fills the boxes; a step in a box goes the other
 * way, through property into the interface object and out with setMyConfigurationData. The flag
 * doNotUseConfigData goes with the standard-settings box and is set or cleared before the record
 * is sent. Values shown by code must not raise the change handler, which would send them again.
 */
#include "engine/ui/frmDmxTiming.h"
#include "platform/EngineLock.h"
#include "engine/clsCarrowDongle.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The rows follow the Box enum, which also indexes the two value tables and the grid rows, so a
// new box needs its entry at the same place in each. The start code steps by 255: one arrow click
// goes from 0 to 255.
struct BoxSpec {
    const char *name;
    const char *upDown;
    const char *label;
    int step, minimum, maximum;
};
// Break to break starts at 1204: nothing shorter can be encoded. The other ranges lie inside what
// the timing record carries.
constexpr BoxSpec Specs[frmDmxTiming::BoxCount] = {
    {"txtStartCode", "udStartCode", "Start Code (0)", 255, 0, 255},
    {"txtBreakToBreak", "udBreaktoBreak", "us. Break to Break Time (1204)", 2, 1204, 8000},
    {"txtBreakTime", "udBreakTime", "us. Break Time (176)", 1, 0, 252},
    {"txtMarkAfterBreak", "udMarkAfterBreak", "us. Mark After Break (20)", 1, 0, 128},
    {"txtInterByteDelay", "udInterByteDelay", "us. InterByte Delay (20)", 1, 0, 40},
};
constexpr std::array<int, frmDmxTiming::BoxCount> StandardValues = {0, 1204, 176, 20, 0};
// Differs from the standard set in the interbyte delay alone, 20 instead of 0.
constexpr std::array<int, frmDmxTiming::BoxCount> FactoryValues = {0, 1204, 176, 20, 20};

// Clearing a box from code is not the operator's click.
void uncheckQuietly(QCheckBox *box)
{
    const QSignalBlocker quiet(box);
    box->setChecked(false);
}
} // namespace

frmDmxTiming::frmDmxTiming(DmxUsbDriver &driver, int activePort, std::shared_ptr<clsCarrowDongle> interfaceCls,
                           QWidget *parent)
    : QWidget(parent, Qt::Window), myActivePort(activePort), myInterfaceCls(std::move(interfaceCls))
{
    setObjectName(QStringLiteral("frmDmxTiming"));
    setWindowTitle(QStringLiteral("DMX512 Timing "));
    setAttribute(Qt::WA_DeleteOnClose);
    EngineLock::tearDownAsWindowWork(this);
    setWindowIcon(QApplication::windowIcon());
    if (!myInterfaceCls)
        myInterfaceCls = std::make_shared<clsCarrowDongle>(driver);
    buildControls();
    Form_Load();
}

frmDmxTiming::~frmDmxTiming() = default;

void frmDmxTiming::buildControls()
{
    auto *grid = new QGridLayout;
    for (int b = 0; b < BoxCount; ++b) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(Specs[b].name));
        box->setRange(Specs[b].minimum, Specs[b].maximum);
        box->setSingleStep(Specs[b].step);
        // With tracking on, typing 176 as the break time would send 1, 17 and 176 in turn; without
        // it the value is reported once the entry is finished.
        box->setKeyboardTracking(false);
        auto *label = new QLabel(QString::fromLatin1(Specs[b].label), this);
        label->setObjectName(QStringLiteral("lblArray_%1").arg(b));
        grid->addWidget(box, b, 0);
        grid->addWidget(label, b, 1);
        m_boxes[b] = box;
        m_labels[b] = label;
        // The connection has to follow setRange: a minimum of 1204 lifts its box from 0 to 1204,
        // and that change would otherwise be sent to the interface.
        connect(box, &QSpinBox::valueChanged, this, [this, b] { upDownChange(Box(b)); });
    }
    m_useDefaults = new QCheckBox(QStringLiteral("Use DMX Standard Default Settings"), this);
    m_useDefaults->setObjectName(QStringLiteral("chkUseDefaults"));
    m_setNewDefaults = new QCheckBox(QStringLiteral("Use Interbyte Delay Factory Settings"), this);
    m_setNewDefaults->setObjectName(QStringLiteral("chkSetNewDefauts"));
    m_setNewDefaults->setToolTip(QStringLiteral(
        "This helps problems seen with lower cost dmx devices that do not conform to the DMX standard"));
    connect(m_useDefaults, &QCheckBox::clicked, this, &frmDmxTiming::chkUseDefaults_MouseUp);
    connect(m_setNewDefaults, &QCheckBox::toggled, this, &frmDmxTiming::chkSetNewDefauts_Click);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_useDefaults);
    layout->addWidget(m_setNewDefaults);
}

// Returns a reference into the interface object, so the same call serves for reading and for
// writing. InterByteDelay is the default case; a new Box value without its own case would land
// there too.
int32_t &frmDmxTiming::property(Box box) const
{
    clsCarrowDongle &d = *myInterfaceCls;
    switch (box) {
    case StartCode:
        return d.myStartCode;
    case BreakToBreak:
        return d.myBreakToBreakTime;
    case BreakTime:
        return d.myBreakTime;
    case MarkAfterBreak:
        return d.myMarkAfterBreak;
    default:
        return d.myInterByteDelay;
    }
}

void frmDmxTiming::showValue(Box box, int value)
{
    // Showing a value is not a change: only the operator's stepping sends.
    const QSignalBlocker quiet(m_boxes[box]);
    // A value outside the box's range is shown at the nearest limit, a break to break of 1000 as
    // 1204, while the interface's member keeps what it had.
    m_boxes[box]->setValue(value);
}

void frmDmxTiming::Form_Load()
{
    // The position counts from 1 and openPort from 0, so position 1 opens 0.
    myInterfaceCls->openPort(myActivePort - 1);
    myInterfaceCls->getMyConfigurationSettings();
    myInterfaceCls->getMyConfigurationSettings();
    for (int b = 0; b < BoxCount; ++b)
        showValue(Box(b), property(Box(b)));
    const QSignalBlocker quiet(m_useDefaults);
    if (myInterfaceCls->doNotUseConfigData) {
        m_useDefaults->setChecked(true);
        applyStandardTiming();
    } else {
        m_useDefaults->setChecked(false);
    }
}

// Puts the standard values into the boxes but not into the interface's members, which keep their
// own. Both callers have doNotUseConfigData set by the time this sends.
void frmDmxTiming::applyStandardTiming()
{
    for (int b = 0; b < BoxCount; ++b)
        showValue(Box(b), StandardValues[size_t(b)]);
    myInterfaceCls->setMyConfigurationData(0);
}

void frmDmxTiming::applyFactoryTiming()
{
    for (int b = 0; b < BoxCount; ++b)
        showValue(Box(b), FactoryValues[size_t(b)]);
    // Storing reads the values back from the boxes, so they have passed the boxes' ranges. The
    // flag is cleared before the send.
    for (int b = 0; b < BoxCount; ++b)
        property(Box(b)) = m_boxes[b]->value();
    myInterfaceCls->doNotUseConfigData = false;
    myInterfaceCls->setMyConfigurationData(0);
}

// The click has already changed the box, so isChecked gives the new state. Form_Load at the end
// reads the interface again and refills the boxes.
void frmDmxTiming::chkUseDefaults_MouseUp()
{
    if (m_useDefaults->isChecked()) {
        myInterfaceCls->doNotUseConfigData = true;
        uncheckQuietly(m_setNewDefaults);
        applyStandardTiming();
        myInterfaceCls->setMyConfigurationData(0);
    } else {
        myInterfaceCls->doNotUseConfigData = false;
        myInterfaceCls->setMyConfigurationData(0);
    }
    Form_Load();
}

void frmDmxTiming::chkSetNewDefauts_Click()
{
    if (!m_setNewDefaults->isChecked())
        return;
    uncheckQuietly(m_useDefaults);
    applyFactoryTiming();
}

void frmDmxTiming::upDownChange(Box box)
{
    property(box) = m_boxes[box]->value();
    myInterfaceCls->setMyConfigurationData(0);
    leaveStandardTiming();
}

// With the standard box ticked, stepping the break time from 176 to 177 first stores and sends
// 177; then this unticks the box, clears the flag, sends again and reloads. The handler is called
// directly because setChecked raises no clicked.
void frmDmxTiming::leaveStandardTiming()
{
    if (!m_useDefaults->isChecked())
        return;
    uncheckQuietly(m_useDefaults);
    chkUseDefaults_MouseUp();
}
