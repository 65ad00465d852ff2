/*
 * Answers the preferences window from the live DMX output and keeps no copy of its settings.
 * Interface numbers count from 1 and are checked against the sender's current collection on each
 * call, so a number from before a search may name another interface or none. The one state held
 * here is the timing dialog, which is closed before a search or before another is opened.
 */
#include "engine/ui/DmxOutputSettings.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/PlaybackManager.h"
#include "engine/clsCarrowDongle.h"
#include "engine/ui/frmDmxTiming.h"

// The registration is the last member, so it is destroyed first, while the rest of the object is
// still whole.
DmxOutputSettings::DmxOutputSettings(Console &console, DmxOutput &output, Main &main)
    : QObject(&output), m_console(console), m_output(output), m_main(main),
      m_registration(console.hooks().install<OptionsOutputPort>(*this))
{
    setObjectName(QStringLiteral("dmxOutputSettings"));
    // The dialog holds its interface open, and a device held open cannot be opened by the search:
    // it lets go before every search.
    connect(&output.enumeration(), &InterfaceEnumeration::searchStarting, this, [this] { delete m_timing; });
}

clsCarrowDongle *DmxOutputSettings::at(int n) const
{
    // With two interfaces, n = 2 gives element 1, while 0 and 3 give null.
    const auto &interfaces = m_output.sender().dmxDongleCollection();
    return n >= 1 && n <= int(interfaces.size()) ? interfaces[size_t(n - 1)].get() : nullptr;
}

int DmxOutputSettings::interfaceCount() const
{
    return int(m_output.sender().dmxDongleCollection().size());
}

QString DmxOutputSettings::serialNumber(int n) const
{
    const clsCarrowDongle *dongle = at(n);
    return dongle ? dongle->mySerialNumber : QString();
}

int32_t DmxOutputSettings::readUniverse(int n)
{
    clsCarrowDongle *dongle = at(n);
    if (!dongle)
        return 0;
    // The user memory is read first, so the number returned is the one held after that read.
    dongle->readUserMemory();
    return dongle->myUniverseNumber;
}

int DmxOutputSettings::writeToUserMemory(int n, const QString &text)
{
    clsCarrowDongle *dongle = at(n);
    return dongle ? dongle->writeToUserMemory(text) : -1;
}

void DmxOutputSettings::clkCarrowDmxDongle_Click()
{
    m_output.clkCarrowDmxDongle_Click();
}

bool DmxOutputSettings::showTiming(int n)
{
    // This comes before the range check, so a number out of range also closes the open dialog.
    delete m_timing;
    const auto &interfaces = m_output.sender().dmxDongleCollection();
    if (n < 1 || n > int(interfaces.size()))
        return false;
    m_timing = new frmDmxTiming(m_output.driver(), n, interfaces[size_t(n - 1)], &m_main);
    m_timing->show();
    return true;
}

std::vector<OutputSettings *> DmxOutputSettings::outputs() const
{
    return m_output.sender().outputSettings();
}

int DmxOutputSettings::frameInterval() const
{
    // Getter and setter choose alike: the manager's timer if there is one, else the base class's
    // value.
    PlaybackManager *manager = m_console.find<PlaybackManager>();
    return manager ? manager->HiResTimer1().interval() : OptionsOutputPort::frameInterval();
}

void DmxOutputSettings::setFrameInterval(int ms)
{
    if (PlaybackManager *manager = m_console.find<PlaybackManager>())
        manager->HiResTimer1().setInterval(ms);
    else
        OptionsOutputPort::setFrameInterval(ms);
}
