// Button groups on a page: the records in pageSetting.ini, creation, deletion with renumbering,
// the faders in Dimmer and Speed mode, stepping through a group and the group GO.
#include "PagesRig.h"
#include "platform/BgrColour.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QString Page = QStringLiteral("Page 1");

// Writes page records straight into pageSetting.ini. Records meant for loading must be written
// before open(), which is when the model reads them.
struct GroupRig : PagesRig {
    QString settings() const { return pageFolder(Page) + QStringLiteral("/pageSetting.ini"); }
    QString read(const QString &section, const QString &key) const { return IniFile::read(settings(), section, key); }
    void write(const QString &section, const QString &key, const QString &value)
    {
        // A group can be written before any button file exists, so the page folder is made here. A
        // failed ASSERT leaves this helper alone; the calling test runs on.
        QDir().mkpath(pageFolder(Page));
        ASSERT_TRUE(IniFile::write(settings(), section, key, value));
    }
    void group(int k, double left, double top, double width, double height)
    {
        // Group k is the section named by its number. QString::number keeps six significant
        // digits, so 13000 is written in full, while a value of a million would turn into exponent
        // form.
        write(QString::number(k), QStringLiteral("left"), QString::number(left));
        write(QString::number(k), QStringLiteral("top"), QString::number(top));
        write(QString::number(k), QStringLiteral("width"), QString::number(width));
        write(QString::number(k), QStringLiteral("height"), QString::number(height));
    }
    // A sequence button at a stored place (Left, Top).
    void button(const QString &name, double left, double top)
    {
        touch(Page, name + QStringLiteral(".ASQ"));
        // The names are crossed in the file: x holds the top and y holds the left.
        write(name, QStringLiteral("x"), QString::number(top));
        write(name, QStringLiteral("y"), QString::number(left));
    }
    ButtonGroups &groups() { return pages->groups(); }
    int index(const QString &name) const { return pages->returnButtonIndexByName(name); }
};

// Buttons placed edge to edge, 1125 twips wide, in one group.
struct RowRig : GroupRig {
    // Names the buttons b1, b2 and so on in the order of the given left edges. Each gets its group
    // number written as well as lying inside the group's rectangle.
    RowRig(std::initializer_list<double> lefts)
    {
        group(1, 500, 500, 8000, 3000);
        int n = 0;
        for (double left : lefts) {
            button(QStringLiteral("b%1").arg(++n), left, 1000);
            write(QStringLiteral("b%1").arg(n), QStringLiteral("group"), QStringLiteral("1"));
        }
        open(Page);
    }
};
} // namespace

TEST(ButtonGroups, LoadingStopsAtTheFirstMissingNumber)
{
    GroupRig rig;
    rig.group(1, 500, 500, 3000, 2000);
    rig.group(2, 4000, 500, 3000, 2000);
    // Number 3 is skipped on purpose: the record of group 4 is in the file, but loading ends after
    // group 2. With no mode or level stored, a group starts as Dimmer at 100.
    rig.group(4, 8000, 500, 3000, 2000);
    rig.touch(Page, QStringLiteral("a.ASQ"));
    rig.open(Page);
    EXPECT_EQ(rig.groups().groupCount, 2);
    EXPECT_TRUE(rig.groups().rects[2].visible);
    EXPECT_FALSE(rig.groups().rects[4].visible);
    EXPECT_EQ(rig.groups().groupState[1].mode, QStringLiteral("Dimmer"));
    EXPECT_EQ(rig.groups().groupState[1].fader, 100);
}

TEST(ButtonGroups, DeletingMovesLaterGroupsDownWithTheirFaderKeysAndRegroupsButtons)
{
    GroupRig rig;
    // Each group's values carry its number, so the file shows which record moved where. Group 5
    // starts at 1000 + 4 * 3000 = 13000 and so contains the button placed at 13100.
    for (int k = 1; k <= 5; ++k) {
        rig.group(k, 1000 + (k - 1) * 3000, 500, 2500, 2000);
        rig.write(QString::number(k), QStringLiteral("name"), QStringLiteral("G%1").arg(k));
        rig.write(QString::number(k), QStringLiteral("SubMaster"), QString::number(10 * k));
    }
    // Group 5 alone has a Mode. When group 4 moves down to 3 no Mode may appear there, and group
    // 5's Speed must arrive in section 4.
    rig.write(QStringLiteral("5"), QStringLiteral("Mode"), QStringLiteral("Speed"));
    rig.button(QStringLiteral("inFive"), 13100, 600);
    rig.open(Page);
    // deleteGroup() takes its target from menuGroup, so this has to be set first.
    rig.groups().menuGroup = 3;
    rig.groups().deleteGroup();
    EXPECT_EQ(rig.read(QStringLiteral("3"), QStringLiteral("name")), QStringLiteral("G4"));
    EXPECT_EQ(rig.read(QStringLiteral("3"), QStringLiteral("SubMaster")), QStringLiteral("40"));
    EXPECT_EQ(rig.read(QStringLiteral("3"), QStringLiteral("Mode")), QString());
    EXPECT_EQ(rig.read(QStringLiteral("4"), QStringLiteral("left")), QStringLiteral("13000"));
    EXPECT_EQ(rig.read(QStringLiteral("4"), QStringLiteral("SubMaster")), QStringLiteral("50"));
    EXPECT_EQ(rig.read(QStringLiteral("4"), QStringLiteral("Mode")), QStringLiteral("Speed"));
    IniFile ini(rig.settings());
    // Loaded as a whole to ask for the section itself, since reading an absent key gives an empty
    // string, just as an emptied one would.
    ASSERT_TRUE(ini.load());
    EXPECT_FALSE(ini.containsSection(QStringLiteral("5")));
    EXPECT_EQ(rig.groups().groupCount, 4);
    EXPECT_EQ(rig.read(QStringLiteral("inFive"), QStringLiteral("group")), QStringLiteral("4"));
}

TEST(ButtonGroups, ANewGroupWithCancelledColourAndAcceptedNameKeepsBoth)
{
    GroupRig rig;
    rig.touch(Page, QStringLiteral("a.ASQ"));
    rig.open(Page);
    // An empty optional plays a cancelled colour dialog. The group is still made, keeps the
    // default colour and gets no color key in the file.
    rig.prompter.colours.push_back(std::nullopt);
    rig.groups().addButtonGroup();
    EXPECT_EQ(rig.groups().groupCount, 1);
    IniFile ini(rig.settings());
    ASSERT_TRUE(ini.load());
    EXPECT_FALSE(ini.contains(QStringLiteral("1"), QStringLiteral("color")));
    EXPECT_EQ(rig.groups().groupState[1].colour, ButtonGroups::DefaultColour);
    // The input box proposed the label's caption and OK took it.
    ASSERT_FALSE(rig.prompter.shown.empty());
    EXPECT_EQ(rig.prompter.shown.back().text, QStringLiteral("Please Enter Button Group Name"));
    ASSERT_GE(rig.prompter.shown.size(), 2u);
    // The colour is asked before the name, so it is the last but one prompt. The size check above
    // keeps this index inside the list.
    EXPECT_EQ(rig.prompter.shown.end()[-2].kind, QStringLiteral("colour"));
    EXPECT_EQ(rig.prompter.shown.end()[-2].text, QStringLiteral("Please Select Color For Group"));
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("name")), QStringLiteral("Button Group Master"));
    EXPECT_FALSE(rig.groups().groupCreateMode);

    // Choosing a colour later through the menu stores it as a decimal number: 0x0000FF becomes
    // 255.
    rig.prompter.colours.push_back(BgrColour::toColor(0x0000FF));
    rig.groups().menuGroup = 1;
    rig.groups().clkEditGroupColor_Click();
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("color")), QStringLiteral("255"));
}

TEST(ButtonGroups, TheEleventhGroupIsRefusedAndEndsCreation)
{
    GroupRig rig;
    for (int k = 1; k <= 10; ++k)
        rig.group(k, 500 + k * 100, 500, 1000, 1000);
    rig.open(Page);
    QFile file(rig.settings());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is kept as bytes, so that a refused group which touched any record would show
    // up in the comparison at the end.
    const QByteArray before = file.readAll();
    file.close();
    rig.groups().addButtonGroup();
    EXPECT_EQ(rig.prompter.lastMessage(), QStringLiteral("Button Group Limit For this page Reached"));
    EXPECT_FALSE(rig.groups().groupCreateMode);
    // By the page mouse: the press is refused and the release asks nothing.
    rig.groups().setGroupCreate(false);
    const size_t shown = rig.prompter.shown.size();
    rig.pages->mouse().Form_MouseDown(1, 0, 9000, 6000);
    rig.pages->mouse().Form_MouseUp(1, 0, 9000, 6000);
    // Exactly one more prompt: the refusal on the press. A release that still took itself for the
    // end of a drag would add questions about colour and name.
    EXPECT_EQ(rig.prompter.shown.size(), shown + 1);
    EXPECT_FALSE(rig.groups().groupCreateMode);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(ButtonGroups, FaderModesReachOnlyTheShownPagesRunningButtonsOfTheGroup)
{
    GroupRig rig;
    // The group spans 500 to 4500 across, so a at 1000 lies inside and b at 6000 outside.
    rig.group(1, 500, 500, 4000, 3000);
    rig.button(QStringLiteral("a"), 1000, 1000);
    rig.button(QStringLiteral("b"), 6000, 1000); // no group
    rig.write(QStringLiteral("1"), QStringLiteral("SubMaster"), QStringLiteral("70"));
    rig.write(QStringLiteral("1"), QStringLiteral("SubSpeed"), QStringLiteral("30"));
    rig.run(Page, QStringLiteral("a"), 7);
    rig.run(Page, QStringLiteral("b"), 8);
    rig.open(Page);
    // A running button of another page with the same group number.
    auto other = std::make_shared<clsSequence>();
    other->myPage = QStringLiteral("Other"), other->theName = QStringLiteral("x"), other->myPlayback = 9;
    other->myButtonGroup = QStringLiteral("1");
    rig.pages->shortcutCollection.add(other);
    ButtonGroups &g = rig.groups();
    EXPECT_EQ(g.groupState[1].fader, 70);

    // Switching the mode loads the other stored level, 30 instead of 70, and saves the mode. It
    // must not send anything to the running playbacks.
    g.cmdFaderMode_Click(1);
    EXPECT_EQ(g.groupState[1].mode, QStringLiteral("Speed"));
    EXPECT_EQ(g.groupState[1].fader, 30);
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("Mode")), QStringLiteral("Speed"));
    EXPECT_TRUE(rig.playbacks.calls.isEmpty());

    // The first three times fit (10000 - level * level) / 2: 4800 for 20, 3200 for 60, and 99.5
    // rounded to 100 for 99. Level 100 would give 0 by that sum, but 11 is expected.
    for (auto [level, fade] : {std::pair{20, 4800}, {60, 3200}, {99, 100}, {100, 11}}) {
        rig.playbacks.calls.clear();
        g.sldrDimmer_Scroll(1, level);
        // Playback 7 alone is called. Playback 8 has no group, and 9 carries the same group number
        // but belongs to another page.
        EXPECT_EQ(rig.playbacks.calls, (QStringList{QStringLiteral("useSequenceFadetime 7 0"),
                                                   QStringLiteral("fadeTimeSlider 7 %1").arg(fade)}));
    }
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("SubSpeed")), QStringLiteral("100"));
    // A press in Speed mode starts with the group's SubMaster.
    EXPECT_EQ(g.getGroupSubMasterLevel(*rig.pages->shortcutCollection.find(Page, QStringLiteral("a"))), 70);

    g.cmdFaderMode_Click(1);
    rig.playbacks.calls.clear();
    // Back in Dimmer mode the level goes out as a single dimmer call and is saved as SubMaster,
    // while the stored speed belongs to the other mode.
    g.adjustCurrentPageGroup(QStringLiteral("1"), 40);
    EXPECT_EQ(rig.playbacks.calls, QStringList{QStringLiteral("dimmer 40 7 0")});
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("SubMaster")), QStringLiteral("40"));
}

TEST(ButtonGroups, NextWalksARowAndReturnsToTheFirstOnlyAfterAStep)
{
    // Each left edge is the previous one plus 1125, so the three buttons touch and form one row.
    RowRig rig({1000, 2125, 3250});
    ButtonGroups &g = rig.groups();
    EXPECT_EQ(g.highlighted(1), rig.index(QStringLiteral("b1")));
    EXPECT_EQ(g.highlightNextButtonInGroup(1), QStringLiteral("b2"));
    EXPECT_EQ(g.highlightNextButtonInGroup(1), QStringLiteral("b3"));
    // Nothing lies to the right of b3. Steps have been made by now, so the walk starts again at
    // b1, whereas the single button below gets an empty name and keeps its highlight.
    EXPECT_EQ(g.highlightNextButtonInGroup(1), QStringLiteral("b1"));
    EXPECT_EQ(g.highlighted(1), rig.index(QStringLiteral("b1")));

    RowRig single({1000});
    EXPECT_EQ(single.groups().highlightNextButtonInGroup(1), QString());
    EXPECT_EQ(single.groups().highlighted(1), single.index(QStringLiteral("b1")));
    EXPECT_EQ(single.groups().highlightPreviousButtonInGroup(1), QString());
}

TEST(ButtonGroups, AGapOfATenthEndsTheRowForNextButNotForPrevious)
{
    // A tenth of the width is 112.5, so a gap of 113 is just past it.
    RowRig rig({1000, 1000 + 1125 + 113});
    ButtonGroups &g = rig.groups();
    // Next finds nothing and, with no step made yet, keeps the highlight.
    EXPECT_EQ(g.highlightNextButtonInGroup(1), QString());
    // Next cannot cross the gap, so the highlight is put on b2 directly. Previous then reaches b1
    // across the same gap.
    g.HighlightFirstButtonGroup(1, rig.index(QStringLiteral("b2")));
    EXPECT_EQ(g.highlightPreviousButtonInGroup(1), QStringLiteral("b1"));
    // Previous on the first keeps the highlight and names the last stepped button.
    EXPECT_EQ(g.highlightPreviousButtonInGroup(1), QStringLiteral("b1"));
    EXPECT_EQ(g.highlighted(1), rig.index(QStringLiteral("b1")));
}

namespace {
// The press dispatch: a press of an off button starts its sequence on playback 9.
struct StartingTriggers : ButtonTriggerPort {
    GroupRig *rig = nullptr;
    QStringList presses;
    void cmdSequence_MouseUp(int index, int button, int shift, double x, double y) override
    {
        presses << QStringLiteral("%1 %2 %3 %4 %5").arg(index).arg(button).arg(shift).arg(x).arg(y);
        // The press puts the sequence on playback 9 at once, so GO can find it running straight
        // afterwards and hand its crossfade time to that playback.
        rig->run(Page, rig->pages->button(index).name, 9);
    }
};
} // namespace

TEST(ButtonGroups, GoPressesTheHighlightedButtonThenCrossfadesToItsNextStep)
{
    RowRig rig({1000, 2125});
    StartingTriggers triggers;
    triggers.rig = &rig;
    HookRegistration registration = rig.hooks.install<ButtonTriggerPort>(triggers);
    ButtonGroups &g = rig.groups();
    // The button is off, so GO presses it first and then passes the time of 2.5 to the playback
    // that the press started.
    g.pressGoFromSubmaster(1, 1, 2.5f);
    EXPECT_EQ(triggers.presses, QStringList{QStringLiteral("1 1 1 0 0")});
    EXPECT_EQ(rig.playbacks.calls, QStringList{QStringLiteral("currentCrossfade 9 2.5")});

    rig.pages->refreshPageOnly(); // the button now shows "on"
    rig.playbacks.calls.clear();
    // With three steps and step 2 next, the second GO fades to step 2 instead of pressing the
    // button again, then turns the override off.
    rig.playbacks.maxSteps[9] = 3;
    rig.playbacks.nextStep[9] = 2;
    g.pressGoFromSubmaster(1, 1, 0);
    EXPECT_EQ(rig.playbacks.calls, (QStringList{QStringLiteral("fadeFromCurrentOverride 9 2 0"),
                                                QStringLiteral("override 9 0")}));
    // A one-step sequence: nothing.
    rig.playbacks.calls.clear();
    rig.playbacks.maxSteps[9] = 1;
    g.pressGoFromSubmaster(1, 1, 1);
    EXPECT_TRUE(rig.playbacks.calls.isEmpty());
    registration.reset();
}

// A page switch darkens the wing's eight column lamps before the page is built, and the build lights
// the lamp of each group whose button runs (group 2: note 57), on MIDI channel 2 as the wing has them.
TEST(ButtonGroups, APageSwitchRelightsTheColumnLampsOfRunningGroups)
{
    GroupRig rig;
    rig.group(1, 500, 500, 3000, 2000);
    rig.group(2, 4000, 500, 3000, 2000);
    // Left 4500 lies in group 2, which spans 4000 to 7000, so the second column is the one to be
    // lit.
    rig.button(QStringLiteral("b"), 4500, 1000);
    rig.touch(QStringLiteral("Page 2"), QStringLiteral("other.ASQ"));
    rig.run(Page, QStringLiteral("b"), 1);
    rig.lamps.setBrionneControlWing(true);
    // Page 2 is shown first so that opening Page 1 is a real switch. Clearing the messages
    // afterwards leaves those of that switch alone.
    rig.open(QStringLiteral("Page 2"));
    rig.midi.sent.clear();
    rig.open(Page);

    std::vector<std::array<uint8_t, 3>> columns, expected;
    // Keeps note-offs (129) and note-ons (145) on channel 2 for notes 52, 57 and so on up to 87,
    // the eight columns. Lamps of single buttons on other notes are left out.
    for (const auto &m : rig.midi.sent)
        if ((m[0] == 129 || m[0] == 145) && m[1] >= 52 && m[1] <= 87 && (m[1] - 52) % 5 == 0)
            columns.push_back(m);
    for (int note = 52; note <= 87; note += 5)
        expected.push_back({129, uint8_t(note), 0});
    // The order is part of the check: the eight note-offs come first and the note-on for 57 last.
    // The other way round, the switch would put out the lamp it had just lit.
    expected.push_back({145, 57, 127});
    EXPECT_EQ(columns, expected);
}
