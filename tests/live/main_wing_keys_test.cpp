/*
 * Plays notes of the control wing into MainWingKeys and checks what they do to the desk buttons,
 * the current playback, the fade slider and the wing's lamps. DeskRig joins a real console and
 * playback manager to recorders for the desk, the top bar and the MIDI output port. A velocity of
 * 0 is a release and a higher one a press. The result of key tells whether the note was taken,
 * which is separate from whether it did anything: several keys act and still answer false.
 */
#include "core/Console.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "engine/PlaybackManager.h"
#include "live/MainWingKeys.h"
#include "platform/Prompter.h"
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {
using Button = MainWingDesk::Button;

// The plain fields are the answers a test gives the keys, while calls keeps the actions in order.
// The button name and the slider position go into their own fields and add nothing to calls.
struct RecordingDesk : MainWingDesk {
    QStringList calls;
    bool properties = false, saveEnabled = true;
    int fade = 1000, pageButtons = 0;
    QString buttonName;

    // Buttons are logged by their enum number, so the tests build their expected text with this
    // same function.
    static QString name(Button b) { return QString::number(int(b)); }
    void mouseDown(Button b) override { calls << QStringLiteral("down ") + name(b); }
    void mouseUp(Button b) override { calls << QStringLiteral("up ") + name(b); }
    void click(Button b) override { calls << QStringLiteral("click ") + name(b); }
    void removescene_Click() override { calls << QStringLiteral("removescene"); }
    bool saveSequenceEnabled() const override { return saveEnabled; }
    void cmdUpdateCurrentSequence_Click() override { calls << QStringLiteral("update"); }
    bool propertiesShown() const override { return properties; }
    void setPropertiesButtonName(const QString &n) override { buttonName = n; }
    void saveProperties() override { calls << QStringLiteral("save properties"); }
    void SaveSeq_Click() override { calls << QStringLiteral("SaveSeq"); }
    int fadeTimeSlider() const override { return fade; }
    // The new position is what fadeTimeSlider returns next, so successive steps add up.
    void moveFadeTimeSlider(int value) override { fade = value; }
    void selectCurrentChaserActiveFixtures() override { calls << QStringLiteral("select fixtures"); }
    int currentPageButtonCount() const override { return pageButtons; }
};

struct RecordingTopBar : ShowTopBarHooks {
    bool programming = true;
    int switches = 0;
    bool programingMode() const override { return programming; }
    // Switches the mode on and never off, so a second click would show in the count alone.
    void cmdProgramingMode_Click() override
    {
        programming = true;
        ++switches;
    }
};

struct RecordingPort : MidiOutPort {
    QStringList sent;
    void send(const std::array<uint8_t, 3> &m) override { sent << QStringLiteral("%1 %2 %3").arg(m[0]).arg(m[1]).arg(m[2]); }
};

// The members are in the order they depend on each other: keys comes last because it is built from
// the desk, the manager and the console, with the top bar already installed in the hooks.
struct DeskRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    PlaybackManager manager{console.showModel(), prompter, console.hooks()};
    RecordingDesk desk;
    RecordingTopBar topBar;
    HookRegistration topBarRegistration = console.hooks().install<ShowTopBarHooks>(topBar);
    RecordingPort port;
    MainWingKeys keys{desk,
                      manager.queries(),
                      manager.commands(),
                      console.showModel(),
                      console.mainState(),
                      console.fixtureSelection(),
                      MidiLamps::of(console),
                      console.hooks()};

    DeskRig()
    {
        MidiLamps::of(console).setPort(&port);
        MidiLamps::of(console).setBrionneControlWing(true);
        // Three playbacks give the playback keys a first, a middle and a last one to stop at.
        // Playback 1 is the current one afterwards.
        for (int i = 0; i < 3; ++i)
            manager.commands().clkAddPlaybackControl(0, false, false, false);
    }
    // The port is destroyed before the console through which the lamps are reached, so the lamps
    // must let go of its address first.
    ~DeskRig() { MidiLamps::of(console).setPort(nullptr); }
    // The channel defaults to 1, the one the wing is heard on. Note the order: recieveMidiNote
    // takes the channel before the velocity.
    bool key(int note, int velocity, int channel = 1) { return keys.recieveMidiNote(note, channel, velocity); }
    int current() const { return console.showModel().currentPlayback; }
};
} // namespace

TEST(MainWingKeys, DeskButtonsTakeThePressAndLeaveTheRelease)
{
    DeskRig rig;
    const QString on = RecordingDesk::name(Button::BTON);
    EXPECT_TRUE(rig.key(34, 127));
    EXPECT_EQ(rig.desk.calls, QStringList({"down " + on})) << "the press only colours ON";
    EXPECT_FALSE(rig.key(34, 0));
    EXPECT_EQ(rig.desk.calls.last(), "up " + on) << "ON plays on the release";

    const struct {
        // Where clicked is false the key gives the button a down and an up but no click; ON,
        // tested above, behaves the same way.
        int note;
        Button button;
        bool clicked;
    } keys[] = {{35, Button::cmdPause, true},          {36, Button::BT_OFf, false},
                {37, Button::StepPrevious, true},      {38, Button::StepFoward, true},
                {42, Button::cmdRecordAndAddScene, true}, {43, Button::cmdCreateNew0, true},
                {44, Button::cmdCreateNew1, true},     {40, Button::cmdCreateNew2, true}};
    for (const auto &k : keys) {
        rig.desk.calls.clear();
        const QString b = RecordingDesk::name(k.button);
        EXPECT_TRUE(rig.key(k.note, 100)) << k.note;
        EXPECT_FALSE(rig.key(k.note, 0)) << k.note;
        // The list is compared after both the press and the release, so it fixes the order down,
        // click, up but not which of the two notes brought the click.
        QStringList expected{"down " + b};
        if (k.clicked)
            expected << "click " + b;
        expected << "up " + b;
        EXPECT_EQ(rig.desk.calls, expected) << k.note;
    }
    for (int velocity : {127, 0})
        EXPECT_FALSE(rig.key(46, velocity)) << "46 is never taken";
}

TEST(MainWingKeys, OnlyTheConnectedWingsChannelOneCounts)
{
    DeskRig rig;
    EXPECT_FALSE(rig.key(34, 127, 2));
    EXPECT_FALSE(rig.key(34, 127, 0));
    // The same note on channel 1 is taken while the wing is connected, so only the switched-off
    // wing can explain the refusal here.
    MidiLamps::of(rig.console).setBrionneControlWing(false);
    EXPECT_FALSE(rig.key(34, 127));
    EXPECT_TRUE(rig.desk.calls.isEmpty());
}

TEST(MainWingKeys, DeskKeysSwitchToProgrammingModeButSaveAndClearDoNot)
{
    DeskRig rig;
    rig.topBar.programming = false;
    rig.desk.saveEnabled = false;
    // These two come before key 20 because programming mode stays on once switched; after it they
    // could no longer show that they leave the mode alone.
    EXPECT_FALSE(rig.key(39, 127)) << "Save Sequence is disabled";
    EXPECT_FALSE(rig.key(40, 0));
    EXPECT_EQ(rig.topBar.switches, 0);
    EXPECT_FALSE(rig.key(20, 127)) << "no entry: switched, not taken";
    EXPECT_EQ(rig.topBar.switches, 1);
}

TEST(MainWingKeys, FadeAdjustModeWithItsLampAndSliderSteps)
{
    DeskRig rig;
    EXPECT_FALSE(rig.key(91, 127)) << "outside the mode the fade keys are not taken";
    // The mode changes on the release of 115, not on its press, and it is the release that counts
    // as taken.
    EXPECT_FALSE(rig.key(115, 127));
    EXPECT_TRUE(rig.key(115, 0));
    EXPECT_TRUE(rig.console.mainState().wingFadeTimeAdjust);
    EXPECT_TRUE(rig.key(91, 127));
    EXPECT_TRUE(rig.key(91, 0));
    // Each note of key 91 adds 10: 1000 becomes 1010 on the press and 1020 on the release. Key 92
    // takes 10 off again.
    EXPECT_EQ(rig.desk.fade, 1020) << "press and release each move the slider";
    EXPECT_TRUE(rig.key(92, 127));
    EXPECT_EQ(rig.desk.fade, 1010);
    EXPECT_TRUE(rig.key(115, 0));
    EXPECT_FALSE(rig.console.mainState().wingFadeTimeAdjust);
    // One lamp message for each change of mode and none for the slider steps. In MIDI 145 is 0x91,
    // a note on, and 129 is 0x81, a note off, both on the second channel; 115 is the key's own
    // note.
    EXPECT_EQ(rig.port.sent, QStringList({"145 115 64", "129 115 0"}));
}

TEST(MainWingKeys, PlaybackKeysStopAtTheFirstAndLastPlayback)
{
    DeskRig rig;
    ASSERT_EQ(rig.manager.registry().DocumentCount(), 3);
    // Playback 1 is already the first, so the key has nowhere to go: it is not taken and the
    // current playback stays.
    EXPECT_FALSE(rig.key(114, 127));
    EXPECT_EQ(rig.current(), 1);
    EXPECT_TRUE(rig.key(116, 127));
    EXPECT_FALSE(rig.key(116, 0));
    EXPECT_TRUE(rig.key(116, 127));
    EXPECT_EQ(rig.current(), 3);
    EXPECT_FALSE(rig.key(116, 127));
    EXPECT_EQ(rig.current(), 3);
    EXPECT_TRUE(rig.key(114, 127));
    EXPECT_EQ(rig.current(), 2);
    // Three moves were made, 1 to 2, 2 to 3 and 3 to 2, and each selects the fixtures once. The
    // refused presses at both ends and the release add none.
    EXPECT_EQ(rig.desk.calls.count(QStringLiteral("select fixtures")), 3);
}

TEST(MainWingKeys, SaveKeyNamesANewButtonOrUpdatesWithShift)
{
    DeskRig rig;
    EXPECT_TRUE(rig.key(39, 127));
    EXPECT_EQ(rig.desk.calls, QStringList({"SaveSeq"})) << "without the dialog Save Sequence opens it";

    rig.desk.calls.clear();
    rig.desk.properties = true;
    rig.desk.pageButtons = 2;
    EXPECT_TRUE(rig.key(39, 127));
    // The number is the page's button count plus one, so 2 buttons give 3. The name has two spaces
    // before it.
    EXPECT_EQ(rig.desk.buttonName, QStringLiteral("Sequence  3"));
    EXPECT_EQ(rig.desk.calls, QStringList({"save properties"}));
    EXPECT_FALSE(rig.key(39, 0));

    rig.desk.calls.clear();
    // Note 47 acts as shift from its press until its release and is itself not taken. The
    // properties dialog still counts as shown here, so the update also shows that shift goes
    // before saving the properties.
    EXPECT_FALSE(rig.key(47, 127));
    EXPECT_FALSE(rig.key(39, 127)) << "with shift the sequence is updated and the key not taken";
    EXPECT_EQ(rig.desk.calls, QStringList({"update"}));
    rig.desk.saveEnabled = false;
    // Shift is let go first, so the refusal that follows comes from the disabled save and holds
    // even with the dialog shown.
    rig.key(47, 0);
    EXPECT_FALSE(rig.key(39, 127));
}
