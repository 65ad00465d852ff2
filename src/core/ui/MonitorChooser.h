#pragma once
// The monitor-choice dialog, built with the video output, which installs it on the console's hooks.
// clsMonitors::ShowMonitorDialog asks it; until then the question is answered as a cancel (0).
#include <QString>
#include <string_view>

class QWidget;
class clsMonitors;

class MonitorChooser
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~MonitorChooser() = default;
    // Shows the desktop drawn from the monitors and returns the 1-based position in
    // monitors.Monitors of the one chosen, 0 when cancelled; sets monitors.fullScreen on a choice.
    virtual int chooseMonitor(clsMonitors & /*monitors*/, const QString & /*prompt*/, const QString & /*caption*/,
                              QWidget * /*owner*/)
    {
        return 0;
    }
};
