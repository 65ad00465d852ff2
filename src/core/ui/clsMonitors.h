#pragma once
// The monitors of the desktop with their bounds and work areas (desktop pixels), which monitor
// shows a window or holds a point, the bounds of the whole desktop, and centring a window (twips)
// on a monitor. Each screen keeps one numeric handle for the life of the object (the program keeps
// one, in WindowHelpers).
#include "core/MonitorGeometry.h"
#include "core/clsMonitor.h"

#include <QPointer>
#include <QScreen>
#include <QString>
#include <functional>
#include <vector>

class MonitorChooser;
class QWidget;

class clsMonitors
{
public:
    using Source = std::function<std::vector<clsMonitor>()>;

    // Reads the screens now (Refresh). A source other than the real screens serves the tests.
    explicit clsMonitors(Source source = {});
    clsMonitors(const clsMonitors &) = delete; // the screen source refers to this object's handles
    clsMonitors &operator=(const clsMonitors &) = delete;

    std::vector<clsMonitor> Monitors; // position 0 is the 1-based entry 1
    bool fullScreen = false;          // set by the monitor-choice dialog on a confirmed choice

    // The entry kept under the handle written as decimal text, or nullptr.
    const clsMonitor *monitorByKey(const QString &key) const;

    int DesktopLeft() const { return desktop().left; }
    int DesktopTop() const { return desktop().top; }
    int DesktopWidth() const { return desktop().width; }
    int DesktopHeight() const { return desktop().height; }

    int GetMonitorFromWindow(const QWidget *hWnd, int dwFlags) const;
    // Moves FormToCenter to the middle of the work area of the monitor that shows ReferenceForm (the
    // primary monitor without one). Always false, as the callers expect.
    bool CenterFormOnMonitor(QWidget *FormToCenter, const QWidget *ReferenceForm = nullptr) const;
    int GetMonitorFromXYPoint(int x, int y, int dwFlags) const;
    void Refresh();
    // Reads the monitors from `source` from now on (nothing: the real screens); tests give the
    // console's one list a desk of their own.
    void setSource(Source source);
    // The chooser the video output installs on the console's hooks
    // (console.hooks().get<MonitorChooser>()); the default answers 0.
    int ShowMonitorDialog(const QString &Prompt, const QString &Caption, QWidget *OwnerForm,
                          MonitorChooser *chooser);

    // The application's screens as monitor records, handles stable for this object's life.
    std::vector<clsMonitor> screenMonitors();
    int handleOf(QScreen *screen);

private:
    MonitorGeometry::Desktop desktop() const;
    MonitorGeometry::Desktop screenSizeDesktop() const;

    Source m_source;
    std::vector<QPointer<QScreen>> m_seen; // handle n is entry n - 1
};
