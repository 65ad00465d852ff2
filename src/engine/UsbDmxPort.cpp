/*
 * Passes each universe's levels on to the USB interfaces set to it. setInterfaces swaps the held
 * interfaces between close and open, and open gives each one a DongleWriter at the same index, so
 * m_collection and m_writers are walked side by side. wantsUniverse and writeUniverse pick
 * interfaces by the same test: not in read mode, and resolveUniverse gives the universe asked for.
 */
#include "engine/UsbDmxPort.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/DongleWriter.h"
#include "engine/clsCarrowDongle.h"
#include <algorithm>

UsbDmxPort::UsbDmxPort(const ShowModel &show, MainState &state, std::shared_ptr<clsCarrowDongle> &current,
                       std::function<void()> lost)
    : m_show(show), m_state(state), m_lost(std::move(lost)), m_current(current)
{
}

UsbDmxPort::~UsbDmxPort()
{
    m_writers.clear();
}

void UsbDmxPort::setInterfaces(Collection interfaces)
{
    // close works on the interfaces still listed, so it has to run before the new collection
    // replaces them.
    close();
    m_collection = std::move(interfaces);
    open();
}

void UsbDmxPort::open()
{
    for (const auto &dongle : m_collection) {
        // The limit of I/O errors is noted on the writer thread.
        dongle->setIoErrorReaction(m_lost);
        m_writers.push_back(std::make_unique<DongleWriter>(dongle));
    }
}

void UsbDmxPort::close()
{
    // The writers go first: each waits for its frame in progress and lets go of its interface.
    m_writers.clear();
    for (const auto &old : m_collection)
        old->setIoErrorReaction({});
    m_collection.clear();
}

int UsbDmxPort::resolveUniverse(int universe, int32_t channelCount)
{
    if (universe < 1)
        return 0;
    // In a show of two universes, 5 gives 2. Fewer channels than one universe give 0, which
    // matches no real universe.
    const int universes = int(channelCount / ShowModel::UniverseSize);
    return std::min(universe, universes);
}

void UsbDmxPort::flush()
{
    for (const auto &writer : m_writers)
        writer->flush();
}

OutputPort::State UsbDmxPort::state() const
{
    return m_state.DMXDongle ? State::Open : State::Closed;
}

bool UsbDmxPort::wantsUniverse(int universe) const
{
    for (size_t i = 0; i < m_collection.size() && i < m_writers.size(); ++i)
        if (!m_collection[i]->myReadMode &&
            resolveUniverse(m_collection[i]->myUniverseNumber, m_show.channelCount) == universe)
            return true;
    return false;
}

void UsbDmxPort::writeUniverse(int universe, const Universe &levels)
{
    // An interface sends the levels the show's copy length reaches; the rest of its universe is dark.
    const size_t copied = std::min(size_t(std::max(m_state.copyLength, 0) / 4), size_t(ShowModel::UniverseSize));
    // Entry 0 is copied along with slots 1 .. copied, hence the + 1: a copyLength of 400 gives 100
    // slots, and the entries from 101 on become 0.
    std::copy_n(levels.begin(), copied + 1, m_frame.begin());
    std::fill(m_frame.begin() + ptrdiff_t(copied) + 1, m_frame.end(), 0);
    for (size_t i = 0; i < m_collection.size() && i < m_writers.size(); ++i) {
        const std::shared_ptr<clsCarrowDongle> &dongle = m_collection[i];
        if (dongle->myReadMode || resolveUniverse(dongle->myUniverseNumber, m_show.channelCount) != universe)
            continue;
        m_current = dongle;
        m_writers[i]->post(m_frame.data());
    }
}
