/*
 * Switches interfaces between sending and reading DMX by closing and reopening them. toOutput()
 * handles its list in one go, while toInput() works through m_pending one interface at a time,
 * with a settling wait between reopening and entering read mode. Both raise m_generation, which
 * cancels a wait still running from an earlier switch.
 */
#include "engine/InterfaceModeSwitch.h"
#include "core/FrameClockPause.h"
#include "engine/clsCarrowDongle.h"
#include <QTimer>

InterfaceModeSwitch::InterfaceModeSwitch(std::function<void(bool on)> clockSwitch, QObject *parent)
    : QObject(parent), m_clockSwitch(std::move(clockSwitch))
{
    m_wait = [this](int ms, std::function<void()> then) { QTimer::singleShot(ms, this, std::move(then)); };
}

void InterfaceModeSwitch::reopen(const Item &item)
{
    // Items do not keep their interface alive; one that has gone meanwhile is skipped.
    const std::shared_ptr<clsCarrowDongle> dongle = item.dongle.lock();
    if (!dongle)
        return;
    const FrameClockPause pause(m_clockSwitch);
    dongle->Class_Terminate();
    dongle->openPort(item.deviceIndex);
    dongle->myReadMode = false;
}

void InterfaceModeSwitch::toOutput(std::vector<Item> items)
{
    ++m_generation;
    m_pending.clear();
    for (const Item &item : items) {
        reopen(item);
        emit switched(item.line, false);
    }
    emit finished(false);
}

void InterfaceModeSwitch::toInput(std::vector<Item> items)
{
    ++m_generation;
    // Reversed so that taking from the back follows the caller's order.
    m_pending.assign(items.rbegin(), items.rend()); // taken from the back
    nextInput();
}

void InterfaceModeSwitch::nextInput()
{
    if (m_pending.empty()) {
        emit finished(true);
        return;
    }
    const Item item = m_pending.back();
    reopen(item);
    const unsigned generation = m_generation;
    m_wait(SettleMs, [this, item, generation] { readModeFor(item, generation); });
}

void InterfaceModeSwitch::readModeFor(Item item, unsigned generation)
{
    // A wait started in generation 4 that ends in generation 5 must not touch the newer list.
    if (generation != m_generation || m_pending.empty())
        return; // dropped by a newer switch
    m_pending.pop_back();
    if (const std::shared_ptr<clsCarrowDongle> dongle = item.dongle.lock()) {
        const FrameClockPause pause(m_clockSwitch);
        dongle->switchToReadMode();
    }
    emit switched(item.line, true);
    nextInput();
}
