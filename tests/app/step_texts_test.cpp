// A running chase changes its step several times a second. In the running console its step texts
// are made for the windows that show them only, at their display pace: the main desk shows the
// current playback's step at most once per display frame; a playback window off the screen (its
// sub-window minimised, the playback manager minimised or hidden) makes none and shows the newest
// at once when it comes back; and a step number as wide as the one before repaints its label
// without laying the desk or the playback window out again.
#include "StartupRig.h"
#include "core/DisplayThrottle.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "engine/ui/frmPlayBackControl.h"
#include "programming/ui/MainDeskPanel.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <functional>

namespace
{

// Counts the layout requests a widget receives: each one lays it out again.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

class StepTextsTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        manualTime = fixedTime();
        start();
        desk = main->findChild<MainDeskPanel *>();
        ASSERT_NE(desk, nullptr);
    }

    // A chase of blank steps of the least fade time, loaded into a playback of its own and running
    // on step 2: a step on every frame from there.
    Playback &runningChase(int steps)
    {
        const QString folder = root + QStringLiteral("/Sequences/");
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("Chase%1.ASQ").arg(steps);
        QString error;
        EXPECT_TRUE(SequenceFile::blank(steps, 1).write(file, &error)) << error.toStdString();
        int doc = 0;
        const int number = manager().commands().loadSequenceInDoc(doc, file, true, false, 100);
        Playback *p = manager().registry().findPlayback(number);
        EXPECT_NE(p, nullptr);
        for (int s = 1; s <= steps; ++s)
            p->stepEdits().setMyFadeTimes(s, 0.01f, 0.01f, 0, 0, 0); // no time at all would fade for a second
        p->tempo().setAutoTrigger(1, false);
        p->cmdGo_Click(); // a crossfade from the stage into step 1, then a step a frame
        for (int t = 0; t < 100 && p->currentStep < 2; ++t)
            frame();
        EXPECT_EQ(p->currentStep, 2);
        return *p;
    }

    static constexpr int DisplayFrame = DisplayThrottle::IntervalMs;

    // One frame, `ms` after the one before.
    void frame(int ms = DisplayFrame)
    {
        console->clock().advance(ms);
        manager().HiResTimer1_Timer();
    }

    frmPlayBackControl *windowOf(const Playback &p) const
    {
        for (frmPlayBackControl *window : main->findChildren<frmPlayBackControl *>())
            if (&window->playback() == &p)
                return window;
        return nullptr;
    }

    QLabel *windowStep(const Playback &p) const
    {
        frmPlayBackControl *window = windowOf(p);
        return window ? window->findChild<PlaybackRunPanel *>()->lblStepNumber() : nullptr;
    }

    // The layout requests waiting, and those they make (a label's own request reaches the widget
    // holding it first), are delivered.
    static void layOut()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    MainDeskPanel *desk = nullptr;
};

TEST_F(StepTextsTest, AWindowOffTheScreenMakesNoStepTextAndShowsTheNewestWhenItComesBack)
{
    struct Away {
        const char *how;
        std::function<void(QWidget &sub, QWidget &manager)> leave, back;
    };
    const Away aways[] = {
        {"its sub-window minimised", [](QWidget &sub, QWidget &) { sub.showMinimized(); },
         [](QWidget &sub, QWidget &) { sub.showNormal(); }},
        {"the manager minimised", [](QWidget &, QWidget &manager) { manager.showMinimized(); },
         [](QWidget &, QWidget &manager) { manager.showNormal(); }},
        {"the manager hidden", [](QWidget &, QWidget &manager) { manager.hide(); },
         [](QWidget &, QWidget &manager) { manager.show(); }},
    };
    Playback &p = runningChase(40);
    frmPlayBackControl *window = windowOf(p);
    ASSERT_NE(window, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    QWidget &managerWindow = *window->window();
    QLabel *label = windowStep(p);
    for (const Away &away : aways) {
        SCOPED_TRACE(away.how);
        show().currentPlayback = int16_t(p.myPlaybackNumber + 1); // no playback: not on the desk
        frame();
        ASSERT_TRUE(window->onScreen());
        EXPECT_EQ(label->text(), p.stepNumberText()) << "on the screen it follows the chase";

        away.leave(*sub, managerWindow);
        ASSERT_FALSE(window->onScreen());
        const QString left = label->text(), deskShows = desk->stepNumber()->text();
        const int stepLeft = p.currentStep;
        for (int t = 0; t < 5; ++t) {
            frame();
            EXPECT_EQ(label->text(), left);
        }
        ASSERT_EQ(p.currentStep, stepLeft + 5) << "the chase ran on";
        EXPECT_EQ(desk->stepNumber()->text(), deskShows) << "the desk shows the current playback only";

        away.back(*sub, managerWindow); // (made the current playback again by coming back)
        ASSERT_TRUE(window->onScreen());
        EXPECT_EQ(label->text(), p.stepNumberText()) << "the newest step at once, before the next frame";
    }
}

TEST_F(StepTextsTest, TheDeskShowsTheCurrentPlaybacksStepAtMostOncePerDisplayFrame)
{
    Playback &p = runningChase(40);
    show().currentPlayback = int16_t(p.myPlaybackNumber);
    frame();
    QLabel *label = desk->stepNumber();
    ASSERT_EQ(label->text(), p.stepNumberText());
    // Four frames a display frame, a step on each.
    QString shown = label->text();
    int changes = 0;
    const int firstStep = p.currentStep;
    for (int t = 0; t < 12; ++t) {
        frame(DisplayFrame / 4);
        if (label->text() != shown) {
            shown = label->text();
            ++changes;
        }
    }
    ASSERT_EQ(p.currentStep, firstStep + 12);
    EXPECT_GE(changes, 2) << "the desk follows the chase";
    EXPECT_LE(changes, 4) << "12 steps in three display frames";
    frame();
    EXPECT_EQ(label->text(), p.stepNumberText()) << "the next display frame shows the newest step";
    EXPECT_EQ(main->playbackPanel().txtSequenceDetails()->text(),
              QStringLiteral("Scene ") + QString::number(p.currentStep));
}

TEST_F(StepTextsTest, AStepNumberAsWideAsTheOneBeforeLaysNeitherTheDeskNorTheWindowOut)
{
    Playback &p = runningChase(12);
    show().currentPlayback = int16_t(p.myPlaybackNumber);
    frame();
    QLabel *inWindow = windowStep(p);
    ASSERT_NE(inWindow, nullptr);
    ASSERT_TRUE(windowOf(p)->onScreen());
    QLabel *onDesk = desk->stepNumber();
    for (QLabel *label : {onDesk, inWindow}) {
        const QFontMetrics metrics(label->font());
        ASSERT_EQ(metrics.horizontalAdvance(QStringLiteral("2:12")), metrics.horizontalAdvance(QStringLiteral("9:12")))
            << "the font's digits are of one width";
    }
    while (p.currentStep != 1)
        frame();
    layOut();
    LayoutRequests deskLayout, windowLayout;
    desk->installEventFilter(&deskLayout);
    windowOf(p)->findChild<PlaybackRunPanel *>()->installEventFilter(&windowLayout);

    for (int step = 2; step <= 9; ++step) {
        frame();
        layOut();
        ASSERT_EQ(onDesk->text(), QStringLiteral("%1:12").arg(step));
        ASSERT_EQ(inWindow->text(), QStringLiteral("%1:12").arg(step));
    }
    EXPECT_EQ(deskLayout.count, 0);
    EXPECT_EQ(windowLayout.count, 0);

    frame(); // "10:12" is wider: the window makes room for it; the desk, scaled as one, has it
    layOut();
    ASSERT_EQ(onDesk->text(), QStringLiteral("10:12"));
    EXPECT_EQ(deskLayout.count, 0);
    EXPECT_GE(onDesk->width(), QFontMetrics(onDesk->font()).horizontalAdvance(onDesk->text())) << "cut on the desk";
    EXPECT_GE(windowLayout.count, 1);
}

} // namespace
