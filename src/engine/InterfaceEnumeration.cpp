/*
 * Rebuilds the set of open USB interfaces and the window titles that depend on it. A run pauses
 * the frame clock, asks holders to let go, opens devices by rising index until one is not found,
 * and gives the resulting collection to the frame sender. It starts from
 * clkCarrowDmxDongle_Click(), which the sender's interfaceLost signal also triggers. Between
 * searches, a change of show size refits the universe numbers without reopening devices, and
 * refreshMainCaption() rebuilds the title from the present state.
 */
#include "engine/InterfaceEnumeration.h"
#include "core/FrameClockPause.h"
#include "core/MainState.h"
#include "core/OutputSettings.h"
#include "core/ShowModel.h"
#include "core/VersionText.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
#include "engine/FrameSender.h"
#include "engine/clsCarrowDongle.h"
#include "platform/DmxUsbDriver.h"
#include <QStringList>
#include <QTimer>

InterfaceEnumeration::InterfaceEnumeration(DmxUsbDriver &driver, FrameSender &sender, ShowModel &show,
                                           MainState &state, QObject *parent)
    : QObject(parent), m_driver(driver), m_sender(sender), m_show(show), m_state(state)
{
    setObjectName(QStringLiteral("interfaceEnumeration"));
    connect(&m_sender, &FrameSender::interfaceLost, this, &InterfaceEnumeration::clkCarrowDmxDongle_Click);
    connect(&m_show, &ShowModel::channelsResized, this, &InterfaceEnumeration::followShowSize);
}

// A universe fits when its last channel is within the show. With channels for three full
// universes, 5 becomes 3 while 3 stays; a partly filled last universe is not counted, and a show
// smaller than one universe gives 0. The 64-bit product keeps a large number read from a device
// from overflowing.
void InterfaceEnumeration::fitUniverseToShow(clsCarrowDongle &dongle) const
{
    if (int64_t(dongle.myUniverseNumber) * ShowModel::UniverseSize > m_show.channelCount)
        dongle.myUniverseNumber = m_show.channelCount / ShowModel::UniverseSize;
}

void InterfaceEnumeration::followShowSize()
{
    // Without this, an interface found while a smaller show was loaded would go on driving its rig
    // with another universe's levels after a larger show is loaded.
    for (const auto &dongle : m_sender.dmxDongleCollection()) {
        // Zero or less means there is no remembered universe to go back to, so the present number
        // stays.
        if (dongle->universeInMemory <= 0)
            continue;
        // Fitting starts again from the remembered number, not from the last fitted one. An
        // interface set to 4 serves 2 in a two-universe show and returns to 4 once four universes
        // fit.
        dongle->myUniverseNumber = dongle->universeInMemory;
        fitUniverseToShow(*dongle);
    }
}

void InterfaceEnumeration::clkCarrowDmxDongle_Click()
{
    // The pause lasts until the function returns, so the collection is replaced and the titles are
    // sent before the clock is released.
    const FrameClockPause pause(m_clockSwitch);
    emit searchStarting();
    search();
    const auto &found = m_sender.dmxDongleCollection();
    for (size_t i = 1; i <= found.size(); ++i)
        emit mainCaptionChanged(ActivatingCaption + QString::number(i));
    if (!found.empty())
        m_state.copyLength = 2048;
    // A title stored here also marks that a search has taken place; refreshMainCaption() does
    // nothing until then.
    m_lastTitle = statusTitle(m_state, !found.empty(), m_show.showFilePath, runningOutputText());
    emit mainCaptionChanged(m_lastTitle);
    emit statusTitleChanged(m_lastTitle);
}

void InterfaceEnumeration::search()
{
    // Let go of every interface first, the one being served included, so that each device can be
    // opened again by the new objects.
    m_sender.currentDmxClass.reset();
    m_sender.setDmxDongleCollection({});
    FrameSender::Collection found;
    std::shared_ptr<clsCarrowDongle> candidate;
    int attempts = 0;
    for (;;) {
        // A candidate that failed to open is kept for the next try. After a success it has been
        // moved into found and is empty, so a new object is made for the next device.
        if (!candidate) {
            candidate = std::make_shared<clsCarrowDongle>(m_driver);
            candidate->setUniverseStore(m_store);
            candidate->setReporter(m_reporter);
        }
        // The number of interfaces opened so far is also the next device index: with two in found,
        // index 2 is tried.
        int status = candidate->openPort(int(found.size()));
        if (status == DmxUsbDriver::Ok) {
            candidate->dmxReadSerialNumber();
            candidate->readUserMemory();
            // The universe number must have been read from the device's memory before it can be
            // fitted to the show.
            fitUniverseToShow(*candidate);
        }
        // An invalid handle is treated like a missing device and ends the search at once, without
        // using up the tries.
        if (status == DmxUsbDriver::InvalidHandle)
            status = DmxUsbDriver::DeviceNotFound;
        if (status == DmxUsbDriver::DeviceNotFound)
            break;
        if (status == DmxUsbDriver::Ok) {
            m_state.DMXDongle = true;
            found.push_back(std::move(candidate));
            attempts = 0;
            continue;
        }
        // Present but not opening (held elsewhere, no access): a few more tries, then give up
        // rather than hang the console.
        if (++attempts >= MaxOpenAttempts)
            break;
    }
    m_sender.setDmxDongleCollection(std::move(found));
}

void InterfaceEnumeration::refreshMainCaption()
{
    if (m_lastTitle.isEmpty())
        return; // no search yet: the caption is still the program's title
    m_lastTitle = statusTitle(m_state, !m_sender.dmxDongleCollection().empty(), m_show.showFilePath,
                              runningOutputText());
    emit mainCaptionChanged(m_lastTitle);
}

// Where several outputs run, the first in the sender's port order supplies the text.
QString InterfaceEnumeration::runningOutputText() const
{
    for (const OutputSettings *output : m_sender.outputSettings())
        if (output->running())
            return output->captionText();
    return {};
}

// The edition flags are tested in order, so brionneGo wins if more than one is set.
QString InterfaceEnumeration::statusTitle(const MainState &state, bool activated, const QString &showFilePath,
                                          const QString &runningOutput)
{
    QString text;
    if (state.brionneGo)
        text = activated ? QStringLiteral("Brionne Stage Lighting Controller USB TO DMX Activated ")
                         : QStringLiteral("Brionne Stage Lighting Controller No DMX Output ");
    else if (state.MorvellGO)
        text = activated ? QStringLiteral("Morvell Stage Lighting Controller USB TO DMX Activated ")
                         : QStringLiteral("MORVELL Stage Lighting Controller No DMX Output ");
    else if (state.calveroGo)
        text = activated ? QStringLiteral("CalveroDMX Nightclub and Lounge Controller USB TO DMX Activated ")
                         : QStringLiteral("CalveroDMX Nightclub and Lounge Controller No DMX Output ");
    else
        text = activated ? QStringLiteral("TavishDMX USB TO DMX Activated ")
                         : QStringLiteral("TavishDMX Software No DMX Output ");
    // Frames going out on another output are output: the title must not say there is none.
    if (!activated && !runningOutput.isEmpty())
        text.replace(QStringLiteral("No DMX Output "), runningOutput);
    return text + VersionText::runTogether() + QStringLiteral(" || Show Name: ") + libParsePath::parsePath(showFilePath, 4);
}
