/*
 * Checks what a button shows for its files, key bindings and running playback: the name lines and
 * key text with their positions, the picture element, and the lamp messages sent to the MIDI wing.
 * The tests write the button files and ini keys first and open page P, which builds the faces.
 * They then change the playback map or the wing setting and redraw, either the whole page or one
 * button. Positions are computed from a button width of 1125 and the fixed text measure of the
 * rig.
 */
#include "PagesRig.h"
#include <gtest/gtest.h>

namespace {
// The section is the button's name and the entry is the page, fixed to P, so tests using this must
// put their buttons on P.
void bindKey(PagesRig &rig, const char *file, const QString &name, const QString &key)
{
    IniFile::write(rig.showFolder() + QLatin1Char('/') + QLatin1String(file), name, QStringLiteral("P"), key);
}
} // namespace

TEST(ButtonFaces, NamesKeyTextsAndTimerMark)
{
    PagesRig rig;
    const QString longName = QStringLiteral("A Very Long Button");
    for (const QString &f : {QStringLiteral("Intro.v2.ASQ"), longName + QStringLiteral(".ASQ"), QStringLiteral("k.ASQ"),
                             QStringLiteral("m.ASQ")})
        rig.touch(QStringLiteral("P"), f);
    bindKey(rig, "keyboardShortcuts.ini", QStringLiteral("k"), QStringLiteral("K"));
    bindKey(rig, "MIDIShortcuts.ini", QStringLiteral("m"), QStringLiteral("70,1"));
    // Timers are stored the other way round from the key bindings: page and button together form
    // the section.
    IniFile::write(rig.showFolder() + QStringLiteral("/buttonTimers.ini"), QStringLiteral("P,k"), QStringLiteral("Active"),
                   QStringLiteral("True"));
    rig.open(QStringLiteral("P"));
    // This must hold before going on, because the checks below pick the buttons by index.
    ASSERT_EQ(rig.names(), (QStringList{longName, "Intro.v2", "k", "m"}));

    const ButtonFace &split = rig.pages->button(1).face;
    ASSERT_EQ(split.nameLineCount, 2);
    EXPECT_EQ(split.nameLines[0].text, QStringLiteral("A Very Lo")); // 18 characters: 9 and 9
    EXPECT_EQ(split.nameLines[1].text, QStringLiteral("ng Button"));
    // The button keeps its full name Intro.v2, but the face shows the part before the first dot.
    const ButtonFace &intro = rig.pages->button(2).face;
    ASSERT_EQ(intro.nameLineCount, 1);
    EXPECT_EQ(intro.nameLines[0].text, QStringLiteral("Intro"));
    // Centred by its width in the rig's font (90 twips a character), each line of a split name too.
    EXPECT_DOUBLE_EQ(intro.nameLines[0].x, (1125 - 5 * 90) / 2.0);
    // Nine characters take 810, which leaves 157.5 on each side. Intro takes 450 and starts at
    // 337.5.
    EXPECT_DOUBLE_EQ(split.nameLines[0].x, (1125 - 9 * 90) / 2.0);
    EXPECT_DOUBLE_EQ(intro.nameLines[0].y, 1125 / 2.7);

    const ButtonFace &single = rig.pages->button(3).face;
    EXPECT_EQ(single.keyText.text, QStringLiteral("K"));
    EXPECT_EQ(single.keyText.size, 10);
    // A single character starts 50 left of the middle, at 512.5. The longer MIDI text moves left
    // by 30 for each of its four characters and starts at 442.5.
    EXPECT_DOUBLE_EQ(single.keyText.x, 1125 / 2.0 - 50);
    EXPECT_DOUBLE_EQ(single.keyText.y, 775);
    EXPECT_TRUE(single.timerMark);
    const ButtonFace &midi = rig.pages->button(4).face;
    EXPECT_EQ(midi.keyText.text, QStringLiteral("70,1"));
    EXPECT_EQ(midi.keyText.size, 7);
    EXPECT_DOUBLE_EQ(midi.keyText.x, 1125 / 2.0 - 4 * 30);
    EXPECT_FALSE(midi.timerMark);
}

TEST(ButtonFaces, RunningLockedAudioButtonShowsElement3AndUnlockedElement2)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("a.ASQ"));
    // Priority 10 and chaseType 2 together give element 3. Lowering the priority to 5 gives
    // element 2, and taking chaseType back to 0 gives element 0, each after a refresh.
    FakePlaybacks::Run &run = rig.run(QStringLiteral("P"), QStringLiteral("a"), 5);
    run.priority = 10;
    run.chaseType = 2;
    rig.open(QStringLiteral("P"));
    EXPECT_EQ(rig.pages->button(1).picture, (ButtonPicture{ButtonPicture::On, 3}));
    rig.playbacks.runs.begin()->second.priority = 5;
    rig.pages->refreshPageOnly();
    EXPECT_EQ(rig.pages->button(1).picture, (ButtonPicture{ButtonPicture::On, 2}));
    rig.playbacks.runs.begin()->second.chaseType = 0;
    rig.pages->refreshPageOnly();
    EXPECT_EQ(rig.pages->button(1).picture, (ButtonPicture{ButtonPicture::On, 0}));
}

TEST(ButtonFaces, SceneListEditionsShowElements4And5)
{
    PagesRig rig;
    // Set before the page is opened, so the first drawing already uses it. The same priority of
    // 10, here with chaseType 0, then gives element 5.
    rig.state.brionneGo = true;
    rig.touch(QStringLiteral("P"), QStringLiteral("a.ASQ"));
    rig.run(QStringLiteral("P"), QStringLiteral("a"), 5).priority = 10;
    rig.open(QStringLiteral("P"));
    EXPECT_EQ(rig.pages->button(1).picture, (ButtonPicture{ButtonPicture::On, 5}));
}

TEST(ButtonFaces, WingLampsFollowTheButtonAndNothingIsSentWithTheWingAway)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("m.ASQ"));
    bindKey(rig, "MIDIShortcuts.ini", QStringLiteral("m"), QStringLiteral("70,1"));
    rig.pages->windowVisible = true;
    // The run is entered before the page opens, so the button is drawn as running and yet no
    // message may go out while the wing is off.
    rig.run(QStringLiteral("P"), QStringLiteral("m"), 1);
    rig.open(QStringLiteral("P"));
    EXPECT_TRUE(rig.midi.sent.empty());

    rig.lamps.setBrionneControlWing(true);
    rig.pages->refreshPageOnly();
    ASSERT_FALSE(rig.midi.sent.empty());
    // 145 is a MIDI note-on on channel 2 and 129 the matching note-off. The binding 70 lights note
    // 71, one above the key's own number.
    EXPECT_EQ(rig.midi.sent.back(), (std::array<uint8_t, 3>{145, 71, 64}));
    rig.stop(QStringLiteral("P"), QStringLiteral("m"));
    rig.pages->refreshPageOnly();
    EXPECT_EQ(rig.midi.sent.back(), (std::array<uint8_t, 3>{129, 71, 0}));
}

TEST(ButtonFaces, LampNotesOfAssignableKeys)
{
    // The lamp note is not always the key's number: 53 lights note 54, 5 lights note 5, and 20 has
    // no lamp. A binding that is not a MIDI key must send nothing.
    struct Case {
        QString assignment;
        int lamp; // -1: none
    };
    for (const Case &c : {Case{QStringLiteral("53,1"), 54}, Case{QStringLiteral("5,1"), 5}, Case{QStringLiteral("20,1"), -1},
                          Case{QStringLiteral("spaceBar"), -1}}) {
        PagesRig rig;
        rig.touch(QStringLiteral("P"), QStringLiteral("m.ASQ"));
        bindKey(rig, "MIDIShortcuts.ini", QStringLiteral("m"), c.assignment);
        rig.open(QStringLiteral("P"));
        rig.pages->windowVisible = true;
        rig.lamps.setBrionneControlWing(true);
        // Emptied after the setup, so that the list holds just what the single drawButtonFace call
        // sends.
        rig.midi.sent.clear();
        rig.pages->drawButtonFace(1, false);
        if (c.lamp < 0)
            EXPECT_TRUE(rig.midi.sent.empty()) << c.assignment.toStdString();
        else
            EXPECT_EQ(rig.midi.sent, (std::vector<std::array<uint8_t, 3>>{{129, uint8_t(c.lamp), 0}}))
                << c.assignment.toStdString();
    }
}
