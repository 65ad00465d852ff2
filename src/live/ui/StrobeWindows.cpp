/*
 * Ties the strobe controller to its chase timer, its two windows and the reset of the strobe
 * minimums. The controller is given this object, whose chase methods switch and pace the timer,
 * and each timer event goes back to the controller's chase as a tick. Controller and timer exist
 * from construction; the windows are made on demand and held in QPointers, which become null when
 * a window is destroyed elsewhere.
 */
#include "live/ui/StrobeWindows.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/HiTime.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/ShowFileInstall.h"
#include "live/StrobeController.h"
#include "live/ui/frmEditStrobeChannels.h"
#include "live/ui/frmStrobe.h"
#include "platform/Prompter.h"
#include <exception>

// Members are built in the header's order, so the timer exists before the controller gets this
// object and can reach the timer through it.
StrobeWindows::StrobeWindows(Console &console, Main &main)
    : QObject(&console), m_console(console), m_main(main), m_timer(new HiTime(this, &console.clock())),
      m_controller(new StrobeController(console, *this, this)),
      m_minimums(console.hooks().install<StrobeMinimumHooks>(*this))
{
    setObjectName(QStringLiteral("strobeWindows"));
    m_timer->setObjectName(QStringLiteral("strobeChaseTimer"));
    connect(m_timer, &HiTime::Timer, this, [this] { m_controller->chase().tick(); });
    // The controller's settings are those the window would load: the space bar strobes with them
    // before the window was ever shown.
    m_controller->loadSettings();
}

// The windows are children of the main window, the controller is a child of this object. Deleting
// them here ends the strobe window while its controller still exists; if the main window has
// already destroyed them, the pointers are null and delete does nothing.
StrobeWindows::~StrobeWindows()
{
    delete m_window.data();
    delete m_settings.data();
}

frmStrobe &StrobeWindows::showStrobeWindow()
{
    frmStrobe &window = strobeWindowMade();
    window.show();
    return window;
}

bool StrobeWindows::mainWindowShown() const
{
    return m_main.isVisible();
}

void StrobeWindows::openFromMenu()
{
    // Opened by the operator it takes a place clear of the others; start-up shows it where the
    // fog and sound windows dock beside it.
    m_main.windowPlacement().addToolWindow(&strobeWindowMade());
    showStrobeWindow();
}

frmStrobe &StrobeWindows::strobeWindowMade()
{
    if (!m_window) {
        m_window = new frmStrobe(*m_controller, &m_main);
        m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::ThroughPages);
        connect(m_window, &frmStrobe::minimumsResetRequested, this,
                [this] { resetStrobeMinimums_Click(m_console, m_main); });
        // Loaded last, once its keys are registered and its reset request is connected.
        m_window->Form_Load();
    }
    return *m_window;
}

frmStrobe *StrobeWindows::strobeWindow() const
{
    return m_window;
}

frmEditStrobeChannels *StrobeWindows::settingsWindow() const
{
    return m_settings;
}

// Gives a fixture number, or 0 for a show without fixtures. With 12 fixtures and nothing picked, a
// first selected fixture of 4 gives 4, and one outside 1 to 12 gives 1.
int StrobeWindows::settingsFixture() const
{
    const FixtureSelection &selection = m_console.fixtureSelection();
    const int count = m_console.showModel().fixtureCount;
    if (selection.selectedFixture >= 1 && selection.selectedFixture <= count)
        return selection.selectedFixture;
    // Nothing picked since the show was loaded: the first selected fixture, else the first one.
    const int first = selection.returnFirstFixture();
    return first >= 1 && first <= count ? first : (count >= 1 ? 1 : 0);
}

void StrobeWindows::clkViewStrobeSettings_Click()
{
    try {
        // The window is made anew each time, for the fixture that counts now. Deleting the old one
        // also clears the pointer, so it stays null if the constructor throws.
        delete m_settings.data();
        m_settings = new frmEditStrobeChannels(m_console.showModel(), settingsFixture(), &m_main);
        if (const QWidget *layout = m_main.findChild<QWidget *>(QStringLiteral("fixture")))
            m_settings->move(layout->frameGeometry().topLeft());
        m_settings->show();
    } catch (const std::exception &e) {
        m_console.prompter().message(QStringLiteral(" Error in view Strobe Settings: ") + QString::fromLocal8Bit(e.what()));
    }
}

void StrobeWindows::setChaseEnabled(bool enabled)
{
    m_timer->setEnabled(enabled);
}

bool StrobeWindows::chaseEnabled() const
{
    return m_timer->enabled();
}

void StrobeWindows::setChaseInterval(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

void StrobeWindows::resetStrobeMinimums()
{
    m_controller->resetMinimums();
}
