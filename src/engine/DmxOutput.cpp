/*
 * Builds the parts of the DMX output, joins them to the console and later to a playback manager,
 * and takes them apart again. The constructor creates the parts as children of this object, attach
 * connects them to the manager's frame clock, and watchForArrivals starts looking for new
 * interfaces.
 */
#include "engine/DmxOutput.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/MiscUiHooks.h"
#include "engine/ArtNetOutput.h"
#include "engine/DeviceArrivalHandler.h"
#include "engine/DongleUniverseStore.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/PlaybackManager.h"
#include "platform/DatagramSocket.h"
#include "platform/DmxUsbDriver.h"
#include "platform/UsbHotplugMonitor.h"

DmxOutput::DmxOutput(Console &console, std::unique_ptr<DmxUsbDriver> driver, std::unique_ptr<DatagramSocket> socket,
                     QObject *parent)
    : QObject(parent), m_console(console), m_driver(std::move(driver)),
      m_store(std::make_unique<DongleUniverseStore>(console.dataRoot().ruzIni()))
{
    setObjectName(QStringLiteral("dmxOutput"));
    // The order of creation follows the references handed on: the search needs the sender, and the
    // arrival handler needs both.
    m_sender = new FrameSender(console.showModel(), console.mainState(), this);
    m_artNet = new ArtNetOutput(console.mainState(), console.prompter(), std::move(socket), this, &console.clock());
    m_artNet->readDestination(console.dataRoot().ruzIni());
    m_sender->setArtNet(m_artNet);
    m_enumeration = new InterfaceEnumeration(*m_driver, *m_sender, console.showModel(), console.mainState(), this);
    m_enumeration->setUniverseStore(m_store.get());
    // The search runs on timer paths (start-up, arrivals, a lost interface): report on the status
    // line, never a modal box; the title it ends with goes there too.
    const auto status = [&console](const QString &text) { console.hooks().get<StatusTextHooks>().showStatusText(text); };
    m_enumeration->setReporter(status);
    connect(m_enumeration, &InterfaceEnumeration::statusTitleChanged, this, status);
    m_arrivals = new DeviceArrivalHandler(*m_sender, *m_enumeration, this);
}

// The driver is a member and is destroyed before QObject deletes the children, the sender among
// them. Whatever the sender holds that uses the driver must therefore be let go in this body.
DmxOutput::~DmxOutput()
{
    // The registration ends first, so that no tick reaches the sender while its interfaces are
    // cleared.
    m_frameOutput.reset();
    // Writers and interfaces go before the driver they talk through.
    m_sender->setDmxDongleCollection({});
    m_sender->currentDmxClass.reset();
}

void DmxOutput::attach(PlaybackManager &manager)
{
    m_manager = &manager;
    m_frameOutput = m_console.hooks().install<FrameOutputPort>(*m_sender);
    // The lambdas in this method keep a plain reference to the manager, so it has to outlive every
    // call made through them.
    m_sender->setBlindQuery([&manager](int playback) { return manager.queries().returnIfPlaybackIsBlind(playback); });
    m_sender->setFrameIntervalQuery([&manager] { return manager.HiResTimer1().interval(); });
    // The clock's thread sends Art-Net at its deadlines: one wake-up a frame for the light.
    m_artNet->setFrameClock(&manager.HiResTimer1());
    // Search and arrival handler share the manager's one switch, whose pauses nest: a search
    // within an arrival's hold does not start the clock early.
    const auto clockSwitch = [&manager](bool on) { manager.setFrameClockEnabled(on); };
    m_enumeration->setClockSwitch(clockSwitch);
    m_arrivals->setClockSwitch(clockSwitch);
}

void DmxOutput::watchForArrivals()
{
    // The monitor is created and connected once; a second connection would handle each arrival
    // twice.
    if (!m_hotplug) {
        m_hotplug = new UsbHotplugMonitor(DmxUsbDriver::VendorId, this);
        connect(m_hotplug, &UsbHotplugMonitor::deviceArrived, m_arrivals, &DeviceArrivalHandler::deviceArrived);
    }
    if (!m_hotplug->start())
        m_arrivals->startPolling(*m_driver);
}

void DmxOutput::clkCarrowDmxDongle_Click()
{
    m_enumeration->clkCarrowDmxDongle_Click();
}
