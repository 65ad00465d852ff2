// The keyboard commands and the console's other windows: keys typed into a question (modal or not)
// answer it and run no command, the fixture layout, which hands its keys on itself, runs each once,
// and the submaster page hands its keys to the button pages first.
#include "StartupRig.h"
#include "live/ui/SubmasterPageWindows.h"
#include "live/ui/frmPageSubmasters.h"
#include "pages/PagePorts.h"
#include "programming/ui/GrandBlackout.h"
#include <QDialog>
#include <QKeyEvent>

namespace
{

// Sends synthetic key events straight to chosen windows of a started console and reads the effect
// from console state: the strobe key held, the blackout state, or the playback running a look.
// Delivery is synchronous, so each expectation can follow its key at once, without running the
// event loop.
class WindowKeysTest : public StartupRig
{
protected:
    static void key(QWidget *target, Qt::Key k, QEvent::Type type)
    {
        QKeyEvent event(type, k, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    // A press with its release, for commands judged after the whole stroke; the strobe checks call
    // key() instead, because they look at the state between the two.
    static void stroke(QWidget *target, Qt::Key k)
    {
        key(target, k, QEvent::KeyPress);
        key(target, k, QEvent::KeyRelease);
    }
};

TEST_F(WindowKeysTest, AQuestionKeepsItsKeysAndTheLayoutHandsThemOnOnce)
{
    startWithShippedData();
    for (const bool modal : {true, false}) {
        QDialog question(main.get());
        question.setModal(modal);
        key(&question, Qt::Key_Space, QEvent::KeyPress);
        EXPECT_FALSE(main->strobeKeyDown()) << (modal ? "modal" : "not modal");
        key(&question, Qt::Key_Space, QEvent::KeyRelease);
    }
    // The same key sent to the main window does strobe, which shows that the question's silence
    // above was not just an unbound key.
    key(main.get(), Qt::Key_Space, QEvent::KeyPress);
    EXPECT_TRUE(main->strobeKeyDown());
    key(main.get(), Qt::Key_Space, QEvent::KeyRelease);
    EXPECT_FALSE(main->strobeKeyDown());

    auto *layout = main->findChild<QWidget *>(QStringLiteral("fixture"));
    ASSERT_NE(layout, nullptr);
    const GrandBlackout *blackout = console->find<GrandBlackout>();
    ASSERT_NE(blackout, nullptr);
    // Delete toggles, so the state is compared with its start: from false, one run gives true,
    // while two would give false again and fail the first check.
    const bool before = blackout->returnGrandBlackoutState();
    stroke(layout, Qt::Key_Delete);
    EXPECT_NE(blackout->returnGrandBlackoutState(), before) << "Delete in the layout blacks out once";
    stroke(layout, Qt::Key_Delete);
    EXPECT_EQ(blackout->returnGrandBlackoutState(), before);
}

TEST_F(WindowKeysTest, AKeyBoundToAButtonPressesItFromTheSubmasterPage)
{
    // A fatal assertion inside a helper only leaves the helper; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(prepareClubShow());
    ASSERT_NO_FATAL_FAILURE(writeBlankLook(clubPageFolder(), QStringLiteral("Look A")));
    writeAll(root + QStringLiteral("/Sequences/Club/keyboardShortcuts.ini"), "[k]\r\nPage 1=Look A\r\n");
    manualTime = fixedTime();
    start();
    startup->continueAfterPause();
    ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
    frmPageSubmasters &submasters = console->findChild<SubmasterPageWindows *>()->showPage();
    const PagePlaybackView &playbacks = console->hooks().get<PagePlaybackView>();
    const QString look = clubPageFolder() + QStringLiteral("Look A");
    // Zero means no playback runs the look, so a number above zero after the stroke must come from
    // the key.
    ASSERT_EQ(playbacks.runningPlayback(look), 0);
    stroke(&submasters, Qt::Key_K);
    EXPECT_GT(playbacks.runningPlayback(look), 0);
}

} // namespace
