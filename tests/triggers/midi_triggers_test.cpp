#include "triggers/ShortcutNames.h"
#include "triggers/ShortcutRig.h"
#include <gtest/gtest.h>

namespace {
const QString Page1 = QStringLiteral("Page 1");
const QString Strobe = QStringLiteral("Strobe");

struct Message {
    int note, channel, velocity;
    bool handled;
    const char *state; // Strobe's state once fades have ended
};

// Three button groups on Page 1 (the submaster targets check their group against the page).
void threeGroups(ShortcutRig &rig)
{
    for (int g = 1; g <= 3; ++g)
        rig.group(Page1, g, 5000 + 1500 * g, 100, 1400, 1400);
    rig.open(QStringLiteral("Page 2"));
    rig.open(Page1);
    ASSERT_EQ(rig.pages->groups().groupCount, 3);
}
} // namespace

TEST(WingShift, NamesChannelsByTheShiftKey)
{
    struct Case {
        int note, channel, velocity, normalised;
        bool held;
    };
    // Note 47 holds the shift while its velocity is above 0, on any channel; a note-off releases it
    // whatever velocity it carries.
    const Case cases[] = {
        {60, 5, 100, 1, false},  {60, 33, 100, 33, false}, {60, -15, 64, 1, false}, {47, 3, 127, 3, true},
        {7, 1, 127, 2, true},    {7, 5, 127, 5, true},     {47, -12, 64, 1, false}, {7, 1, 127, 1, false},
        {47, 1, 127, 2, true},   {47, 1, 0, 1, false},
    };
    WingShift shift;
    for (const Case &c : cases) {
        EXPECT_EQ(shift.normalise(c.note, c.channel, c.velocity), c.normalised) << c.note << "," << c.channel;
        EXPECT_EQ(shift.held, c.held) << c.note << "," << c.channel;
    }
}

TEST(WingShift, WingKeyNames)
{
    const std::pair<const char *, const char *> cases[] = {
        {"7,2", "A::24"}, {"58,33", "F::3"}, {"16,1", ""},   {"0,1", "A::1"},  {"15,2", "A::32"}, {"2,2", "A::19"},
        {"48,33", "F::1"}, {"83,33", "F::8"}, {"50,33", ""}, {"88,33", ""},    {"7,3", ""},        {"S", ""},
    };
    for (const auto &[midi, wing] : cases)
        EXPECT_EQ(ShortcutNames::wingKeyName(QString::fromLatin1(midi)), QString::fromLatin1(wing)) << midi;
}

TEST(MidiTriggers, APlainBindingActsAsABumpOnEveryChannel)
{
    ShortcutRig rig;
    rig.bindMidi(QStringLiteral("60,1"), Page1, Strobe);
    const Message messages[] = {
        {60, 1, 1, false, "off"},    // velocity 1 neither starts nor stops
        {60, 5, 100, true, "on"},    // any MIDI channel is looked up as channel 1
        {60, 1, 1, false, "on"},
        {60, 1, 100, false, "on"},   // already on
        {60, 1, 0, true, "off"},     // velocity 0 releases
        {60, 9, 90, true, "on"},
        {60, -15, 64, true, "off"},  // a real note-off releases whatever its velocity
        {60, 33, 100, false, "off"}, // a controller of the same number is another binding
        {61, 1, 100, false, "off"},
    };
    for (const Message &m : messages) {
        EXPECT_EQ(rig.note(m.note, m.channel, m.velocity), m.handled) << m.note << "," << m.channel << "," << m.velocity;
        EXPECT_EQ(rig.settled(Strobe), QString::fromLatin1(m.state)) << m.note << "," << m.channel << "," << m.velocity;
    }
    EXPECT_DOUBLE_EQ(rig.presses->theCurrentY, 600);
}

TEST(MidiTriggers, AControllerStartsItsButtonAndSetsItsDimmer)
{
    ShortcutRig rig;
    rig.bindMidi(QStringLiteral("58,33"), Page1, Strobe);
    IniFile::write(rig.midi(), QStringLiteral("58,33"), QStringLiteral("ProportionalStrobe"), QStringLiteral("1"));
    EXPECT_TRUE(rig.note(58, 33, 50));
    const int playback = rig.playbackOf(Page1, Strobe);
    ASSERT_GT(playback, 0);
    ASSERT_FALSE(rig.playbacks.dimmers.empty());
    EXPECT_EQ(rig.playbacks.dimmers.back().level, 39);
    EXPECT_EQ(rig.playbacks.dimmers.back().playback, playback);
    EXPECT_TRUE(rig.playbacks.dimmers.back().proportional);
    EXPECT_FALSE(rig.note(58, 33, 127));
    EXPECT_EQ(rig.playbacks.dimmers.back().level, 100);
    // A binding stored for another channel does not answer.
    IniFile::write(rig.midi(), QStringLiteral("58,33"), QStringLiteral("Channel"), QStringLiteral("1"));
    const size_t before = rig.playbacks.dimmers.size();
    EXPECT_FALSE(rig.note(58, 33, 0));
    EXPECT_EQ(rig.playbacks.dimmers.size(), before);
}

TEST(MidiTriggers, PagesOpenButAButtonOfThePageShownWins)
{
    ShortcutRig rig;
    IniFile::write(rig.midi(), QStringLiteral("61,1"), QStringLiteral("PageName"), QStringLiteral("Chase"));
    IniFile::write(rig.midi(), QStringLiteral("61,1"), QStringLiteral("Channel"), QStringLiteral("1"));
    IniFile::write(rig.midi(), QStringLiteral("61,1"), Page1, Strobe);
    EXPECT_TRUE(rig.note(61, 1, 100));
    EXPECT_EQ(rig.pages->currentPage, Page1);
    EXPECT_EQ(rig.tag(Strobe), QStringLiteral("on"));
    rig.open(QStringLiteral("Page 2"));
    EXPECT_TRUE(rig.note(61, 1, 100));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Chase"));
}

TEST(MidiTriggers, SubmasterFadersFollowTheValue)
{
    ShortcutRig rig;
    threeGroups(rig);
    rig.bindMidi(QStringLiteral("20,33"), Page1, QStringLiteral("Sub,3"));
    rig.bindMidi(QStringLiteral("21,33"), Page1, QStringLiteral("GrandMMAASSTTEERR,0"));
    for (int v : {95, 31, 0, 127, 63})
        EXPECT_TRUE(rig.note(20, 33, v));
    for (int v : {0, 127, 63})
        EXPECT_TRUE(rig.note(21, 33, v));
    EXPECT_EQ(rig.submaster.calls, (QStringList{"sub 3 75", "sub 3 24", "sub 3 0", "sub 3 100", "sub 3 49", "gm 0",
                                                "gm 100", "gm 49"}));
}

TEST(MidiTriggers, RisingTargetsActOncePerRiseAndEachNoteKeepsItsOwnLevel)
{
    ShortcutRig rig;
    threeGroups(rig);
    rig.bindMidi(QStringLiteral("30,33"), Page1, QStringLiteral("BlackOOUUTT,0"));
    rig.bindMidi(QStringLiteral("31,33"), Page1, QStringLiteral("GO,2"));
    rig.bindMidi(QStringLiteral("32,33"), Page1, QStringLiteral("Fwd,1"));
    rig.bindMidi(QStringLiteral("33,33"), Page1, QStringLiteral("BumpP,3"));
    // A fader pushed up, step by step, toggles the blackout once; GO (moved meanwhile) fires once.
    for (int v = 0; v <= 127; v += 2) {
        rig.note(30, 33, v);
        rig.note(31, 33, v);
    }
    EXPECT_EQ(rig.submaster.calls, (QStringList{"blackout", "go 2"}));
    // Down to the bottom and up again: once more.
    rig.submaster.calls.clear();
    for (int v : {60, 0, 20, 100})
        rig.note(30, 33, v);
    EXPECT_EQ(rig.submaster.calls, QStringList{"blackout"});
    // Fwd steps each time the value rises more than 3 above where it last stepped.
    rig.submaster.calls.clear();
    for (int v : {2, 4, 6, 8, 9, 13, 5, 1, 6})
        rig.note(32, 33, v);
    EXPECT_EQ(rig.submaster.calls, (QStringList{"fwd 1", "fwd 1", "fwd 1", "fwd 1"}));
    // BumpP sets the group fader on the rise only.
    rig.submaster.calls.clear();
    EXPECT_TRUE(rig.note(33, 33, 127));
    EXPECT_FALSE(rig.note(33, 33, 0));
    EXPECT_EQ(rig.submaster.calls, QStringList{"sub 3 100"});
}

TEST(MidiTriggers, AGroupThePageDoesNotHaveIsIgnoredQuietly)
{
    ShortcutRig rig;
    threeGroups(rig);
    for (const char *target : {"GO,12", "Sub,4", "Fwd,0", "BumpP,x"}) {
        rig.bindMidi(QStringLiteral("40,1"), Page1, QString::fromLatin1(target));
        EXPECT_FALSE(rig.note(40, 1, 127)) << target;
    }
    EXPECT_TRUE(rig.submaster.calls.isEmpty());
    EXPECT_TRUE(rig.prompter.shown.empty());
}

TEST(MidiTriggers, TheWingsKeysAndFaderKeys)
{
    ShortcutRig rig;
    rig.lamps.setBrionneControlWing(true);
    // Assignable key A::24 is note 7 with the shift held, stored as 7,2; it latches.
    rig.bindMidi(QStringLiteral("7,2"), Page1, Strobe);
    EXPECT_FALSE(rig.note(7, 1, 127)); // no shift: 7,1 is not bound
    EXPECT_FALSE(rig.note(47, 1, 127));
    EXPECT_TRUE(rig.shortcuts.midi().wingShiftHeld());
    EXPECT_TRUE(rig.note(7, 1, 127));
    EXPECT_FALSE(rig.note(7, 1, 0)); // a latching key ignores its release
    EXPECT_EQ(rig.settled(Strobe), QStringLiteral("on"));
    EXPECT_TRUE(rig.note(7, 1, 127));
    EXPECT_EQ(rig.settled(Strobe), QStringLiteral("off"));
    EXPECT_TRUE(rig.playbacks.dimmers.empty()); // the wing's keys leave the dimmer alone
    rig.note(47, 1, 0);

    // A bump-flagged key toggles on the press and again on the release.
    rig.bindMidi(QStringLiteral("3,1"), Page1, QStringLiteral("Wash"));
    IniFile::write(rig.midi(), QStringLiteral("3,1"), QStringLiteral("TriggerWash"), QStringLiteral("0"));
    rig.note(3, 1, 127);
    EXPECT_EQ(rig.settled(QStringLiteral("Wash")), QStringLiteral("on"));
    rig.note(3, 1, 0);
    EXPECT_EQ(rig.settled(QStringLiteral("Wash")), QStringLiteral("off"));

    // A fader key (note 58 on channel 1) acts as fader F::3 pushed to the top.
    rig.bindMidi(QStringLiteral("58,33"), Page1, Strobe);
    EXPECT_TRUE(rig.note(58, 1, 5));
    EXPECT_EQ(rig.playbacks.dimmers.back().level, 100);
}
