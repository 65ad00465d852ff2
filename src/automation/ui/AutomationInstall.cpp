/*
 * Builds the scheduler's and the sound trigger's windows on the console, with Qt's media reader
 * and sound input where the caller passes none.
 */
#include "automation/ui/AutomationInstall.h"
#include "automation/ui/SchedulerWindows.h"
#include "automation/ui/SoundTriggerWindows.h"
#include "platform/QtAudioCapture.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "platform/MediaDurationReader.h"

void installAutomation(Console &console, Main &main, std::unique_ptr<MediaDurationReader> media,
                       std::unique_ptr<AudioCapture> capture)
{
    if (!media)
        media = std::make_unique<QtMediaDurationReader>();
    auto *windows = new SchedulerWindows(console, main, std::move(media));
    // The command keeps the bare pointer, so it may run only while the windows object lives.
    main.setMenuCommand(QStringLiteral("schedulerclick"), [windows] { windows->schedulerclick(); });
    if (!capture)
        capture = std::make_unique<QtAudioCapture>();
    new SoundTriggerWindows(console, main, *windows, std::move(capture));
}
