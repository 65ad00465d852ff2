// The keyboard commands and their router: keys of any registered window, with modifiers, key
// repeat and the scene box, reach the strobe, tempo, blackout, fog, master pause and CLEAR ALL.
#include "MainWindowRig.h"
#include "core/VirtualKeys.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/PlaybackPanel.h"
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Stroke {
    bool press;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool autoRepeat = false;
};

void send(QWidget *target, const Stroke &s)
{
    QKeyEvent event(s.press ? QEvent::KeyPress : QEvent::KeyRelease, s.key, s.modifiers, QString(), s.autoRepeat);
    QApplication::sendEvent(target, &event);
}

Stroke down(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier, bool repeat = false)
{
    return {true, key, m, repeat};
}
Stroke up(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier, bool repeat = false)
{
    return {false, key, m, repeat};
}

TEST(MainKeys, QtKeysBecomeVirtualKeyCodesAndMasks)
{
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Space, {}), 32);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_End, {}), 35);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Insert, {}), 45);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Delete, {}), 46);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Pause, {}), 19);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Escape, {}), 27);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Q, {}), 81);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_7, {}), 55);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_7, Qt::KeypadModifier), 103);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Exclam, Qt::ShiftModifier), 49); // Shift+1
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_F5, {}), 116);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_unknown, {}), 0);
    EXPECT_EQ(VirtualKeys::shiftMask(Qt::ShiftModifier), 1);
    EXPECT_EQ(VirtualKeys::shiftMask(Qt::ControlModifier | Qt::AltModifier), 6);
    EXPECT_EQ(VirtualKeys::shiftMask(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier), 7);
}

// Keys pressed and released on the main window (no button assigned to them).
TEST(MainKeys, KeyTableOnTheMainWindow)
{
    struct Case {
        const char *name;
        std::vector<Stroke> strokes;
        QStringList expected;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const std::vector<Case> cases = {
        {"held Space strobes once and releases once",
         {down(Qt::Key_Space), down(Qt::Key_Space, {}, true), up(Qt::Key_Space, {}, true), down(Qt::Key_Space, {}, true),
          up(Qt::Key_Space)},
         {"strobe down", "strobe up"}},
        {"Shift+Space ignores the press but still releases", {down(Qt::Key_Space, shift), up(Qt::Key_Space, shift)}, {"strobe up"}},
        {"Shift+Esc clears all on the release, then reloads the page",
         {down(Qt::Key_Escape, shift), up(Qt::Key_Escape, shift)},
         {"desk button 2", "page reloaded"}},
        {"Esc alone does nothing", {down(Qt::Key_Escape), up(Qt::Key_Escape)}, {}},
        {"Ctrl+Shift+Esc does nothing", {down(Qt::Key_Escape, shift | ctrl), up(Qt::Key_Escape, shift | ctrl)}, {}},
        {"Delete twice toggles the blackout on and off",
         {down(Qt::Key_Delete), up(Qt::Key_Delete), down(Qt::Key_Delete), up(Qt::Key_Delete)},
         {"blackout on", "blackout off"}},
        {"held Delete toggles once", {down(Qt::Key_Delete), down(Qt::Key_Delete, {}, true), up(Qt::Key_Delete)}, {"blackout on"}},
        {"End taps the tempo", {down(Qt::Key_End), up(Qt::Key_End)}, {"tap tempo"}},
        {"held Insert gives fog until the release", {down(Qt::Key_Insert), up(Qt::Key_Insert)}, {"fog on", "fog off"}},
        {"Ctrl+Insert gives no fog, its release still stops it", {down(Qt::Key_Insert, ctrl), up(Qt::Key_Insert, ctrl)}, {"fog off"}},
        {"Pause pauses all playbacks", {down(Qt::Key_Pause), up(Qt::Key_Pause)}, {"master pause"}},
        {"any other key does nothing", {down(Qt::Key_A), up(Qt::Key_A)}, {}},
    };
    for (const Case &c : cases) {
        MainWindowRig rig;
        for (const Stroke &s : c.strokes)
            send(rig.main.get(), s);
        EXPECT_EQ(rig.log.entries, c.expected) << c.name;
        EXPECT_FALSE(rig.main->strobeKeyDown()) << c.name;
    }
}

// Typing a scene name fires nothing; once the box loses the keyboard the keys act again.
TEST(MainKeys, TheSceneBoxKeepsItsKeys)
{
    MainWindowRig rig;
    QLineEdit *box = rig.main->playbackPanel().txtSequenceDetails();
    rig.pages.assigned = {32};
    send(box, down(Qt::Key_Space));
    send(box, up(Qt::Key_Space));
    EXPECT_TRUE(rig.console->mainState().sequenceDetailsEditing);
    // Even a key that reaches the main window itself meanwhile.
    send(rig.main.get(), down(Qt::Key_Space));
    send(rig.main.get(), down(Qt::Key_Delete));
    EXPECT_TRUE(rig.log.entries.isEmpty()) << rig.log.entries.join(QLatin1Char('|')).toStdString();

    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
    EXPECT_FALSE(rig.console->mainState().sequenceDetailsEditing);
    send(rig.main.get(), down(Qt::Key_Space));
    send(rig.main.get(), up(Qt::Key_Space));
    EXPECT_EQ(rig.log.entries, (QStringList{"button down 32", "button up 32"}));
}

// A key assigned to a button presses the button where the pages see the key first, and is the
// built-in command where a window calls the commands directly. A playback window's release runs the
// release commands before the pages, and again when no button takes it.
TEST(MainKeys, RoutesDecideBetweenButtonAndCommand)
{
    MainWindowRig rig;
    rig.pages.assigned = {32};
    KeyRouter &router = rig.main->keyRouter();
    router.keyDown(32, 0, KeyRouter::Route::ThroughPages);
    router.keyUp(32, 0, KeyRouter::Route::ThroughPages);
    router.keyDown(32, 0, KeyRouter::Route::Direct);
    router.keyUp(32, 0, KeyRouter::Route::Direct);
    EXPECT_EQ(rig.log.entries, (QStringList{"button down 32", "button up 32", "strobe down", "strobe up"}));

    rig.log.entries.clear();
    router.keyUp(32, 0, KeyRouter::Route::PlaybackWindow);
    router.keyUp(45, 0, KeyRouter::Route::PlaybackWindow);
    EXPECT_EQ(rig.log.entries, (QStringList{"strobe up", "button up 32", "fog off", "fog off"}));
}

// A window registered with the router hands over its keys (and those of the controls inside it); a
// window not registered keeps them.
TEST(MainKeys, RegisteredWindowsForwardTheirKeys)
{
    MainWindowRig rig;
    QWidget scheduler, other;
    QWidget *inside = new QWidget(&scheduler);
    rig.main->keyRouter().registerWindow(&scheduler, KeyRouter::Route::Direct);
    send(&scheduler, down(Qt::Key_End));
    send(&other, down(Qt::Key_End));
    send(inside, down(Qt::Key_Pause)); // unfocused child: passed up to the window, counted once
    EXPECT_EQ(rig.log.entries, (QStringList{"tap tempo", "master pause"}));
}

// A window opened over a registered one (a question, modal or not) keeps its keys, so the Space
// that answers it does not strobe; registered itself, it hands them on.
TEST(MainKeys, AWindowOfItsOwnKeepsItsKeys)
{
    MainWindowRig rig;
    const struct {
        bool modal, registered;
        QStringList log;
    } cases[] = {{true, false, {}}, {false, false, {}}, {false, true, {"strobe down", "strobe up"}}};
    for (const auto &c : cases) {
        rig.log.entries.clear();
        QDialog box(rig.main.get());
        box.setModal(c.modal);
        if (c.registered)
            rig.main->keyRouter().registerWindow(&box, KeyRouter::Route::ThroughPages);
        send(&box, down(Qt::Key_Space));
        send(&box, up(Qt::Key_Space));
        EXPECT_EQ(rig.log.entries, c.log) << c.modal << c.registered;
    }
}

// A command that fails ends quietly, and the release still ends the strobe.
TEST(MainKeys, AFailingCommandEndsQuietly)
{
    struct Failing : LiveKeyCommands {
        void strobeButtonDown() override { throw std::runtime_error("no strobe window"); }
    } failing;
    MainWindowRig rig;
    rig.liveRegistration.reset();
    HookRegistration registration = rig.console->hooks().install<LiveKeyCommands>(failing);
    send(rig.main.get(), down(Qt::Key_Space));
    EXPECT_FALSE(rig.main->strobeKeyDown());
    EXPECT_TRUE(rig.prompter.shown.empty());
}

// Without the later subsystems the keys do nothing, and a registration ends with its owner.
TEST(MainKeys, DefaultsDoNothingAndRegistrationsEndWithTheirOwner)
{
    MainWindowRig rig;
    rig.tempoRegistration.reset();
    {
        RecordingTempo other(rig.log);
        HookRegistration shortLived = rig.console->hooks().install<TapTempoCommand>(other);
    }
    send(rig.main.get(), down(Qt::Key_End));
    EXPECT_TRUE(rig.log.entries.isEmpty());
}

} // namespace
