#pragma once
// Switches USB-to-DMX interfaces between output and input, one after the other: each is closed and
// opened again at its device index; for input it is then given two seconds before it is told to
// send what it receives. The two seconds are a timer, not a sleep: the windows stay alive and the
// frame clock runs meanwhile. The clock pauses (nested) only around the switching itself, where a
// frame must not reach a device half way between modes.
//
// The interfaces are held weakly: a search that replaces them meanwhile ends the work on them.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class clsCarrowDongle;

class InterfaceModeSwitch : public QObject
{
    Q_OBJECT
public:
    static constexpr int SettleMs = 2000;
    struct Item {
        std::weak_ptr<clsCarrowDongle> dongle;
        int deviceIndex = 0; // opened again at this index
        int line = 0;        // the caller's own number for it, given back in switched()
    };
    // Runs then after ms milliseconds. Tests keep the step and run it by hand.
    using Wait = std::function<void(int ms, std::function<void()> then)>;

    explicit InterfaceModeSwitch(std::function<void(bool on)> clockSwitch, QObject *parent = nullptr);
    void setWait(Wait wait) { m_wait = std::move(wait); }

    // Input: close, open, wait, read mode, for each in turn. A switch still under way is dropped.
    void toInput(std::vector<Item> items);
    // Output: close and open each at once (an open interface leaves read mode).
    void toOutput(std::vector<Item> items);
    bool busy() const { return !m_pending.empty(); }

signals:
    void switched(int line, bool input);
    void finished(bool input);

private:
    void reopen(const Item &item);
    void nextInput();
    void readModeFor(Item item, unsigned generation);

    std::function<void(bool on)> m_clockSwitch;
    Wait m_wait;
    std::vector<Item> m_pending;
    unsigned m_generation = 0;
};
