#include "automation/ui/SoundTriggerWindows.h"

#include "automation/ScheduleRun.h"
#include "automation/SoundTrigger.h"
#include "automation/ui/BeatDetect.h"
#include "automation/ui/SchedulerWindows.h"
#include "automation/ui/TapButtonMirror.h"
#include "core/Console.h"
#include "core/Edition.h"
#include "core/ui/FormPosition.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackCommands.h"
#include "platform/DataRoot.h"
#include "platform/WindowPositionStore.h"
#include "platform/Twips.h"
#include "triggers/AutoPilot.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

SoundTriggerWindows::SoundTriggerWindows(Console &console, Main &main, SchedulerWindows &scheduler,
                                         std::unique_ptr<AudioCapture> capture)
    : QObject(&console),
      m_console(console),
      m_main(main),
      m_scheduler(scheduler),
      m_playbacks(PlaybackCommands::of(console)),
      m_autoPilot(console.find<AutoPilot>()),
      m_sound(new SoundTrigger(console.clock(), console.hooks(), m_playbacks, std::move(capture), *this, &console)),
      m_window(new BeatDetect(*m_sound, console.prompter(), console.dataRoot().ruzIni(), &console.windowPositions(), &main))
{
    setObjectName(QStringLiteral("soundTriggerWindows"));
    m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::ThroughPages);
    m_window->Form_Load();
    new TapButtonMirror(m_sound->detector(), console.mainState(), main, this);
    m_bpm = console.hooks().install<BeatDetectorHooks>(*this);
    m_tap = console.hooks().install<TapTempoCommand>(*this);
    m_port = console.hooks().install<SoundTriggerPort>(*this);
    m_startup = console.hooks().install<StartupSoundWindowHooks>(*this);
}

SoundTriggerWindows::~SoundTriggerWindows() = default;

void SoundTriggerWindows::setFadeTime(int bpm)
{
    if (m_playbacks)
        m_playbacks->setFadeTime(bpm);
}

void SoundTriggerWindows::beat()
{
    m_scheduler.run().callTheTrigger(0, 1);
    if (m_autoPilot)
        m_autoPilot->recieveBeat();
}

int SoundTriggerWindows::beatBpm()
{
    return static_cast<int>(std::nearbyint(m_sound->getBpm()));
}

void SoundTriggerWindows::cmdBPM_Click()
{
    m_window->cmdBPM_Click();
}

bool SoundTriggerWindows::isVisible() const
{
    return m_window->isVisible();
}

void SoundTriggerWindows::place(int leftPx)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    const int width = std::max(200, area.width() / 4 - 100 / 15);
    const int height = std::max(150, static_cast<int>(area.height() * 0.21));
    // It docks at the strobe window's top; without one it keeps to the bottom right corner, clear of
    // the palette's and the pages' buttons.
    const QWidget *strobe = m_main.findChild<QWidget *>(QStringLiteral("frmStrobe"));
    const bool docked = strobe && strobe->isVisible();
    const int top = docked ? strobe->y() : area.bottom() + 1 - height;
    const int centred = area.left() + (area.width() - width) / 2;
    const int left = docked ? centred : area.right() + 1 - width;
    // The size and place are the frame's, title bar and borders included: its lower edge stays on
    // the screen from the moment it opens, not only once the placement has pulled it back up.
    m_main.windowPlacement().putFrame(m_window, QRect(left, std::min(top, area.bottom() + 1 - height), width, height));
    // Where the operator last left it, when that was kept (a first start has nothing kept, and the
    // store's fallback corner would cover the palette); the pages' button still gives its left.
    WindowPositionStore &kept = m_console.windowPositions();
    if (!kept.value(QStringLiteral("Startup"), m_window->objectName()).isEmpty())
        saveOrRestoreFormPosition(m_window, QStringLiteral("GET"), QString(), &kept);
    if (leftPx >= 0)
        m_window->move(leftPx, m_window->y());
}

void SoundTriggerWindows::show(int leftTwips)
{
    place(static_cast<int>(leftTwips / 15));
    m_window->show();
    m_window->raise();
}

void SoundTriggerWindows::hide()
{
    m_window->hide();
}

// The main edition shows it docked at the strobe window's top. Without a strobe window on the screen
// there is no free place for it at start-up (it would cover the working windows' buttons): it stays
// loaded and hidden until the pages' "Trigger Settings" shows it.
void SoundTriggerWindows::showSoundWindow()
{
    if (editionOf(m_console.mainState()) != Edition::Calvero)
        return;
    const QWidget *strobe = m_main.findChild<QWidget *>(QStringLiteral("frmStrobe"));
    if (!strobe || !strobe->isVisible())
        return;
    place(-1);
    m_window->show();
}
