/*
 * Sends MIDI keys to a ControlWing and checks the page changes, playback steps and lamp messages
 * that result, as well as button placing and the offer to assign a key. WingRig installs a top bar
 * and a palette as hooks, and a port that writes down each lamp message in order. Tests press with
 * velocity 127 and release with 0 through key(), whose result tells whether the wing consumed the
 * key. Fader bindings are written to the show's shortcut file for the page that is open at that
 * moment.
 */
#include "core/ShowHooks.h"
#include "triggers/ControlWing.h"
#include "triggers/ControlWingPorts.h"
#include "triggers/MultiSequenceFile.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/TriggersRig.h"
#include <QDir>
#include <QFileInfo>
#include <array>
#include <gtest/gtest.h>

namespace {
// Keeps each message as three decimal numbers, so {144, 101, 127} becomes "144 101 127" and order
// and content can be compared as text.
struct RecordingPort : MidiOutPort {
    QStringList sent;
    void send(const std::array<uint8_t, 3> &m) override { sent << QStringLiteral("%1 %2 %3").arg(m[0]).arg(m[1]).arg(m[2]); }
};

struct TopBar : ShowTopBarHooks {
    bool programming = false;
    int playbackModeClicks = 0;
    bool programingMode() const override { return programming; }
    void cmdPlaybackMode_Click() override
    {
        // Ends the mode as the click is expected to, so that programingMode() answers false from
        // then on.
        programming = false;
        ++playbackModeClicks;
    }
};

struct Palette : WingPalettePort {
    bool taken = false;
    bool columnKeysTaken() const override { return taken; }
};

// Pages P1 .. P5, each with the button Strobe; P1 also Wash and Mix. The wing is connected.
struct WingRig : TriggersRig {
    RecordingPort port;
    TopBar topBar;
    Palette palette;
    // Declared after the hooks they register, so on destruction the registrations go first, while
    // topBar and palette still exist.
    HookRegistration topBarRegistration = hooks.install<ShowTopBarHooks>(topBar);
    HookRegistration paletteRegistration = hooks.install<WingPalettePort>(palette);
    ShortcutTriggers shortcuts{*pages, *presses, hooks};
    // Has to follow shortcuts, since it is built on that object's bindings.
    ControlWing wing{*pages, shortcuts.bindings(), *presses, playbacks, lamps, hooks};
    QStringList dialogs;

    WingRig()
    {
        for (int p = 1; p <= 5; ++p)
            file(page(p), QStringLiteral("Strobe.ASQ"));
        file(page(1), QStringLiteral("Wash.ASQ"));
        place(page(1), QStringLiteral("Strobe"), 100, 600);
        place(page(1), QStringLiteral("Wash"), 1300, 600);
        lamps.setPort(&port);
        lamps.setBrionneControlWing(true);
        // Notes the request as "name@page" instead of opening a dialog.
        QObject::connect(&wing, &ControlWing::openAssignDialog,
                         [this](const QString &name, const QString &pg, const QString &, const QString &) {
                             dialogs << name + QLatin1Char('@') + pg;
                         });
        open(page(1));
        // Drops the lamp messages of the setup, so that a test sees only what it causes itself.
        port.sent.clear();
    }
    static QString page(int k) { return QStringLiteral("P%1").arg(k); }
    // Takes the velocity before the channel, while recieveMidiForWing wants the channel first.
    bool key(int note, int velocity, int channel = 1) { return wing.recieveMidiForWing(note, channel, velocity); }
    void bindFader(int fader, const QString &button)
    {
        // Each column takes five notes and its fader has the first: fader 1 is 48, fader 3 is 48 +
        // 5 * 2 = 58, giving "58,33".
        const QString noteText = QStringLiteral("%1,33").arg(48 + 5 * (fader - 1));
        // The binding is stored both ways, note to button and button to note, under the open
        // page's name. Open the page before calling this.
        IniFile::write(showFolder() + QStringLiteral("/MIDIShortcuts.ini"), noteText, pages->currentPage, button);
        IniFile::write(showFolder() + QStringLiteral("/MIDIShortcuts.ini"), button, pages->currentPage, noteText);
    }
};

} // namespace

TEST(ControlWing, PageKeysActOnReleaseAndLightTheirLamp)
{
    WingRig rig;
    EXPECT_FALSE(rig.key(101, 127));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("P1")) << "the press does nothing";
    // Cleared between press and release, so that the messages below belong to the page switch
    // alone.
    rig.port.sent.clear();
    EXPECT_FALSE(rig.key(101, 0)) << "page keys are not consumed";
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("P4"));
    // The switch darkens the column lamps before the page's build (which darkens the assignable keys
    // and lights the columns of its running groups) and ends with the page lamps.
    QStringList columns;
    // One lamp for each of the eight columns, from note 52 to 52 + 5 * 7 = 87; 129 is a note-off
    // on MIDI channel 2.
    for (int k = 0; k < 8; ++k)
        columns << QStringLiteral("129 %1 0").arg(52 + 5 * k);
    // Page key 98 belongs to P1, so 101 is P4. The other page lamps go dark first and the lit one
    // comes last, as a note-on (144).
    const QStringList pageLamps = {"128 98 0", "128 99 0", "128 100 0", "128 102 0", "128 103 0", "144 101 127"};
    // Makes sure that the slices and the at() below stay within the list; the extra one is the
    // first message of the page's build.
    ASSERT_GE(rig.port.sent.size(), columns.size() + pageLamps.size() + 1);
    EXPECT_EQ(rig.port.sent.mid(0, columns.size()), columns);
    EXPECT_EQ(rig.port.sent.at(columns.size()), QStringLiteral("129 0 0"));
    EXPECT_EQ(rig.port.sent.mid(rig.port.sent.size() - pageLamps.size()), pageLamps);

    rig.open(WingRig::page(1));
    rig.key(97, 0);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("P5")) << "previous from the first page is the last";
    rig.key(104, 0);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("P1")) << "next from the last page is the first";
    // Key 103 would be page six, but the show has five pages, so the page must stay as it is.
    rig.key(103, 0);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("P1")) << "there is no sixth page";
    rig.key(98, 0, 2);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("P1")) << "only channel 1";

    rig.topBar.programming = true;
    rig.key(99, 0);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("P2"));
    EXPECT_EQ(rig.topBar.playbackModeClicks, 1) << "a page key leaves programming mode";
}

TEST(ControlWing, ARunningButtonLightsItsGroupsColumn)
{
    WingRig rig;
    // Four groups side by side, starting at 0, 3000, 6000 and 9000, so Wash at 9100 falls into the
    // fourth.
    for (int g = 1; g <= 4; ++g)
        rig.group(WingRig::page(1), g, (g - 1) * 3000, 2000, 2800, 2000);
    rig.place(WingRig::page(1), QStringLiteral("Wash"), 9100, 2100, 4);
    rig.open(WingRig::page(1));
    rig.port.sent.clear();
    rig.click(QStringLiteral("Wash"), 0, 700);
    // Column 4 has its lamp at 52 + 5 * 3 = 67, and 145 is a note-on on MIDI channel 2.
    EXPECT_TRUE(rig.port.sent.contains(QStringLiteral("145 67 127"))) << rig.port.sent.join(QLatin1Char('|')).toStdString();
}

TEST(ControlWing, ColumnKeysWorkTheButtonBoundToTheirFader)
{
    WingRig rig;
    // Fader 3 has note 58, so this column's keys are 59 (GO), 60 and 61 (fade time) and 62
    // (pause).
    rig.bindFader(3, QStringLiteral("Strobe"));
    rig.click(QStringLiteral("Strobe"), 0, 700);
    const int pb = rig.playbackOf(WingRig::page(1), QStringLiteral("Strobe"));
    ASSERT_GT(pb, 0);
    rig.playbacks.steps.clear();

    // A tap (press and release) of a fade-time key is one step.
    EXPECT_TRUE(rig.key(60, 127));
    EXPECT_TRUE(rig.key(60, 0));
    EXPECT_TRUE(rig.key(61, 127));
    EXPECT_TRUE(rig.key(61, 0));
    // Pause and GO act on the press only.
    EXPECT_TRUE(rig.key(62, 127));
    EXPECT_FALSE(rig.key(62, 0));
    EXPECT_TRUE(rig.key(59, 127));
    EXPECT_FALSE(rig.key(59, 0));
    const QString n = QString::number(pb);
    EXPECT_EQ(rig.playbacks.steps, std::vector<QString>({"fade up " + n, "fade down " + n, "wing go " + n}));
    EXPECT_EQ(rig.playbacks.pauses, std::vector<int>({pb}));

    // A column without a bound button takes its keys and does nothing; its first key is a fader's.
    rig.playbacks.steps.clear();
    // Note 54 is the GO key of column 2, which has no binding. Note 58 is fader 3 itself, and 88
    // lies one past 87, the last key of the eighth column.
    EXPECT_TRUE(rig.key(54, 127));
    EXPECT_FALSE(rig.key(58, 127));
    EXPECT_FALSE(rig.key(88, 127));
    EXPECT_TRUE(rig.playbacks.steps.empty());

    // In programming mode the palette's pan/tilt and user tabs take the column keys.
    rig.topBar.programming = true;
    rig.palette.taken = true;
    // The same key was consumed above; now it must be left to the palette and must not step the
    // playback.
    EXPECT_FALSE(rig.key(59, 127));
    EXPECT_TRUE(rig.playbacks.steps.empty());
}

TEST(ControlWing, ReleaseAllReleasesEveryButtonGroupedMultisToo)
{
    WingRig rig;
    const QString p = WingRig::page(1);
    for (const char *n : {"A1.ASQ", "B1.ASQ"})
        rig.file(p, QString::fromLatin1(n));
    // The multis hold different sequences, so each has a playback of its own to give up.
    writeMulti(rig.pageFolder(p) + QStringLiteral("/MA.MUL"), {QStringLiteral("A1")}, p);
    writeMulti(rig.pageFolder(p) + QStringLiteral("/MB.MUL"), {QStringLiteral("B1")}, p);
    rig.group(p, 1, 0, 3000, 5000, 2000);
    // MA lies in group 1 and MB outside it: the wing's release has to reach both.
    rig.place(p, QStringLiteral("MA"), 100, 3100, 1);
    rig.place(p, QStringLiteral("MB"), 6100, 3100, 0);
    rig.open(p);
    rig.click(QStringLiteral("MA"), 0, 700);
    rig.click(QStringLiteral("MB"), 0, 700);
    rig.click(QStringLiteral("Strobe"), 0, 700);
    ASSERT_EQ(rig.tag(QStringLiteral("MA")), QStringLiteral("multi on"));

    // The two refusals are tried while the buttons run, so a tag that still says on proves that
    // nothing was released.
    rig.topBar.programming = true;
    EXPECT_FALSE(rig.key(46, 127)) << "not in programming mode";
    rig.topBar.programming = false;
    EXPECT_FALSE(rig.key(46, 0)) << "not on the release";
    EXPECT_EQ(rig.tag(QStringLiteral("MA")), QStringLiteral("multi on"));

    EXPECT_TRUE(rig.key(46, 127));
    EXPECT_EQ(rig.tag(QStringLiteral("MA")), QStringLiteral("multi off")) << "the grouped multi goes too";
    EXPECT_EQ(rig.tag(QStringLiteral("MB")), QStringLiteral("multi off"));
    EXPECT_EQ(rig.playbackOf(p, QStringLiteral("Strobe")), 0);
}

TEST(ControlWing, WingNamesOnlyWhileTheWingIsThere)
{
    WingRig rig;
    EXPECT_EQ(rig.wing.returnMidiWingString(QStringLiteral("48,33")), QStringLiteral("F::1"));
    EXPECT_EQ(rig.wing.returnMidiWingString(QStringLiteral("0,2")), QStringLiteral("A::17"));
    EXPECT_EQ(rig.wing.returnMidiWingString(QStringLiteral("60,1")), QString());
    // Asks for the same note again, so only the missing wing can explain the empty name.
    rig.lamps.setBrionneControlWing(false);
    EXPECT_EQ(rig.wing.returnMidiWingString(QStringLiteral("48,33")), QString());
}

TEST(ControlWing, AFaderBoundButtonGoesAboveItsFaderUnlessPlacedByHand)
{
    WingRig rig;
    const QString p = WingRig::page(1);
    const double h = rig.pages->windowHeight, w = rig.pages->windowWidth;
    // This corner position marks a button as not yet placed by hand, which is what allows the wing
    // to move it.
    rig.place(p, QStringLiteral("Wash"), w - ControlWing::NewButtonMargin, h - ControlWing::NewButtonMargin);
    rig.open(p);
    rig.bindFader(3, QStringLiteral("Wash"));
    rig.bindFader(4, QStringLiteral("Strobe"));

    rig.wing.autoAssignPosition(QStringLiteral("Wash"));
    const double width = rig.pages->button(0).width;
    // The stored x is the distance down the page and y the distance across, so x follows from the
    // window height. Strobe, placed at 100 across and 600 down, has 600 as its x for the same
    // reason.
    EXPECT_EQ(IniFile::read(rig.settings(p), QStringLiteral("Wash"), QStringLiteral("x")).toDouble(), h - 2400);
    // For fader 3, three button widths with gaps of 70, plus 5900: a width of 1000 would give 3210
    // + 5900 = 9110.
    EXPECT_EQ(IniFile::read(rig.settings(p), QStringLiteral("Wash"), QStringLiteral("y")).toDouble(),
              (width + 70) * 3 + 6000 - 100);

    rig.wing.autoAssignPosition(QStringLiteral("Strobe"));
    EXPECT_EQ(IniFile::read(rig.settings(p), QStringLiteral("Strobe"), QStringLiteral("x")), QStringLiteral("600"))
        << "a button the operator placed stays";
}

TEST(ControlWing, ANewButtonIsOfferedAWingKeyOnlyWhenItHasNone)
{
    WingRig rig;
    rig.wing.assignBrionneWing(QStringLiteral("Wash"));
    EXPECT_EQ(rig.dialogs, QStringList({"Wash@P1"}));
    // Strobe now has a fader on this page, so the next call must not ask for a key.
    rig.bindFader(2, QStringLiteral("Strobe"));
    rig.wing.assignBrionneWing(QStringLiteral("Strobe"));
    rig.lamps.setBrionneControlWing(false);
    rig.wing.assignBrionneWing(QStringLiteral("Wash"));
    // Still the one dialog from the first call: a bound button does not ask, nor does an unbound
    // one once the wing is gone.
    EXPECT_EQ(rig.dialogs.size(), 1);
}
