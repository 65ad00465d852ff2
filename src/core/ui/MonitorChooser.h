#pragma once
// The monitor-choice dialog, built with the video output. clsMonitors::ShowMonitorDialog asks it;
// until it is registered on the Console the question is answered as a cancel (0).
#include <QObject>
#include <QString>

class QWidget;
class clsMonitors;

class MonitorChooser : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Shows the desktop drawn from the monitors and returns the 1-based position in
    // monitors.Monitors of the one chosen, 0 when cancelled; sets monitors.fullScreen on a choice.
    virtual int chooseMonitor(clsMonitors &monitors, const QString &prompt, const QString &caption,
                              QWidget *owner) = 0;
};
