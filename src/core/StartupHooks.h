#pragma once
// What start-up asks of the windows of subsystems built after the core: the main desk, the palette
// window, the shape pictures, the top bar and the working windows of the main edition. Each later
// subsystem implements its part and registers it with StartupHookRegistry::of(console) in its install
// function; until then the defaults answer, which do nothing, as if those windows were not there.
// (The top bar's mode switches, the patch analysis, the group menu and the fixture list are asked
// through the show-file hooks, which those subsystems register anyway.)
#include <QObject>

class Console;

class StartupHooks
{
public:
    virtual ~StartupHooks() = default;
    // The main desk's start values (step tables of playbacks 1 to 8, counter limits, the step display)
    // and one press and release of its OFF button.
    virtual void prepareMainDesk() {}
    // The bottom edge of the palette window in twips (top + height), loading it when needed; the main
    // window is placed just below it.
    virtual double paletteWindowBottom() { return 0; }
    // The preset-event window, loaded but not shown.
    virtual void loadPresetDataWindow() {}
    // Builds the shape thumbnails when the first shape has none yet.
    virtual void updateShapePictures() {}
    // The palette window, then (main edition) the strobe, sound and fog windows, shown.
    virtual void showWorkingWindows() {}
    // True when two monitors are present and dual view is on: start in programming mode.
    virtual bool getDualMode() { return false; }
};

class StartupHookRegistry : public QObject
{
    Q_OBJECT
public:
    explicit StartupHookRegistry(QObject *parent = nullptr);
    static StartupHookRegistry &of(Console &console);

    StartupHooks &hooks() const { return m_hooks ? *m_hooks : m_default; }
    // Not owned; nullptr goes back to the default.
    void setHooks(StartupHooks *hooks) { m_hooks = hooks; }

private:
    StartupHooks *m_hooks = nullptr;
    mutable StartupHooks m_default;
};
