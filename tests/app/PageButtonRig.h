#pragma once
// The running console on what ships (the demo show and its button pages), past its start-up pause
// and the page's first hold tick: buttons are pressed as the operator presses them, and the clock
// runs by hand, 50 ms a frame.
#include "StartupRig.h"
#include "core/ui/Main.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "engine/ui/frmPlayBackControl.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "programming/ui/MainDeskDisplay.h"
#include <stdexcept>

class PageButtonRig : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        manualTime = fixedTime();
        startWithShippedData();
        startup->continueAfterPause();
        QCoreApplication::processEvents();
        pages().ports().triggers().buttonTimer_Timer(); // the page's first hold tick: its restore
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }

    // The window of the playback with that number.
    frmPlayBackControl &windowOf(int number) const
    {
        for (frmPlayBackControl *window : main->findChildren<frmPlayBackControl *>())
            if (window->playback().myPlaybackNumber == number)
                return *window;
        throw std::runtime_error("no window for the playback");
    }

    // A click on the page button: the first starts its playback, the next releases it.
    void press(const QString &name)
    {
        const int index = pages().returnButtonIndexByName(name);
        ASSERT_GE(index, 1) << name.toStdString();
        pages().ports().triggers().cmdSequence_MouseUp(index, 1, 0, 500, 300);
    }

    // n frames of the clock, 50 ms apart, and every pending showing of the progress displays.
    void frames(int n)
    {
        for (int t = 0; t < n; ++t) {
            console->clock().advance(50);
            manager().HiResTimer1_Timer();
        }
        for (PlaybackRunPanel *panel : main->findChildren<PlaybackRunPanel *>())
            panel->progressDisplay().flush();
        console->find<MainDeskDisplay>()->progressDisplay().flush();
    }
};
