// Answers written in one subsystem for another, as the running program has them installed (no answer
// is installed by the test): the palette's faders record through the main desk, the desk's CLEAR ALL
// releases the buttons, the desk refreshes the palette, the playbacks darken the wing's GO lamps, and
// a page switch relights the column lamps of the running groups. The demo show, the wing connected.
#include "SourcePaths.h"
#include "StartupRig.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/Wheel.h"
#include "core/FixtureSelection.h"
#include "core/ui/ButtonPlus.h"
#include "engine/Playback.h"
#include "pages/SequencePages.h"
#include "palette/PaletteLayout.h"
#include "palette/ui/frmPalettes.h"
#include "platform/DataRoot.h"
#include "programming/ui/MainDeskModes.h"
#include "programming/ui/MainDeskPanel.h"
#include "stage/FixtureLayout.h"

namespace
{

const QString Wing = QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0");

class InstalledAnswers : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(QStringLiteral(CALVERO_SOURCE_DATA_DIR), &error)) << error.toStdString();
        midiDevices = {Wing};
    }
    void startDemo()
    {
        start();
        ASSERT_EQ(show().showName, QStringLiteral("Demo"));
        ASSERT_TRUE(midi);
        desk = main->findChild<MainDeskPanel *>();
        palette = main->findChild<frmPalettes *>();
        pages = console->find<SequencePages>();
        ASSERT_TRUE(desk && palette && pages);
    }
    // A click on the page's button as the operator's hand gives it (the toggle zone).
    void click(int button)
    {
        pages->ports().triggers().cmdSequence_MouseDown(button, 1, 0, 75, 75);
        pages->ports().triggers().cmdSequence_MouseUp(button, 1, 0, 75, 75);
    }
    // Two pages of the demo's sequences; "Sweep" on Page 2 stands in its group 1.
    void writeTwoPages()
    {
        const QString sequences = root + QStringLiteral("/Sequences/Demo/");
        writeAll(sequences + QStringLiteral("Page 1/Stage.ASQ"), readAll(sequences + QStringLiteral("Full Stage.ASQ")));
        writeAll(sequences + QStringLiteral("Page 2/Sweep.ASQ"), readAll(sequences + QStringLiteral("Spot Sweep.ASQ")));
        writeAll(sequences + QStringLiteral("Page 2/pageSetting.ini"),
                 "[1]\r\nleft=500\r\ntop=500\r\nwidth=4000\r\nheight=2000\r\n"
                 "[Sweep]\r\nx=1000\r\ny=1000\r\ngroup=1\r\n");
    }
    void showPage(const QString &name)
    {
        for (int i = 1; i <= pages->pageCount(); ++i)
            if (pages->pageButtons()[size_t(i)].name == name)
                pages->cmdPages_Click(i);
        ASSERT_EQ(pages->currentPage, name);
    }
    int runningPlayback(int button) const { return pages->getButtonPlayback(pages->button(button).name); }
    // The Faders tab for Par 1 (fixture 1, channels 1 to 3).
    ChannelFaderPanel &fadersOfPar1()
    {
        console->fixtureSelection().setSelected(1, true);
        palette->show();
        palette->cmdUser_Click();
        auto *panel = palette->findChild<ChannelFaderPanel *>();
        EXPECT_TRUE(panel && panel->faderCount() >= 3);
        return *panel;
    }
    // The messages sent to the wing of these statuses, for the notes of the column and GO lamps.
    QStringList columnLamps() const
    {
        QStringList out;
        for (const QString &text : midi->sentTexts()) {
            const QStringList bytes = text.split(QLatin1Char(' '));
            const int status = bytes.value(0).toInt(), note = bytes.value(1).toInt();
            if ((status == 129 || status == 145) && note >= 52 && note <= 87 && (note - 52) % 5 == 0)
                out << text;
        }
        return out;
    }

    MainDeskPanel *desk = nullptr;
    frmPalettes *palette = nullptr;
    SequencePages *pages = nullptr;
};

QStringList columnLampsOff()
{
    QStringList out;
    for (int note = 52; note <= 87; note += 5)
        out << QStringLiteral("129 %1 0").arg(note);
    return out;
}

} // namespace

TEST_F(InstalledAnswers, AFaderDragOnAStoppedPlaybackIsRecordedByTheMainDesk)
{
    startDemo();
    ASSERT_FALSE(manager().queries().getChaserFlag(show().currentPlayback));
    ASSERT_EQ(desk->cmdSaveChanges()->text(), QStringLiteral("Save Sequence As Button"));
    show().sequenceChanged = false;
    Wheel &red = *fadersOfPar1().fader(1);
    red.frmFader_MouseDown(300);
    red.frmFader_MouseMove(true, 100, 250);
    red.frmFader_MouseUp();
    EXPECT_TRUE(show().sequenceChanged);
    EXPECT_EQ(desk->cmdSaveChanges()->text(), QStringLiteral("Save Changes as Button"));
}

// CLEAR ALL forgets every running button, those of the pages not shown too.
TEST_F(InstalledAnswers, ClearAllLeavesNoButtonCollection)
{
    writeTwoPages();
    startDemo();
    showPage(QStringLiteral("Page 1"));
    click(1);
    const int pb = runningPlayback(1);
    ASSERT_GT(pb, 0);
    showPage(QStringLiteral("Page 2"));
    ASSERT_EQ(pages->shortcutCollection.count(), 1);
    console->find<MainDeskModes>()->cmdCreateNew_Click(2);
    EXPECT_FALSE(manager().queries().getChaserFlag(pb));
    EXPECT_EQ(pages->shortcutCollection.count(), 0);
}

TEST_F(InstalledAnswers, TheDeskRefreshesThePalette)
{
    startDemo();
    // OFF shows the output as it is now on the faders, without waiting for a frame.
    ChannelFaderPanel &faders = fadersOfPar1();
    show().channelValues[1] = 200;
    ASSERT_NE(faders.fader(1)->myValue(), 200);
    emit desk->BT_OFf()->MouseDown(1, 0, 0, 0);
    emit desk->BT_OFf()->MouseUp(1, 0, 0, 0);
    EXPECT_EQ(faders.fader(1)->myValue(), 200);

    // Choosing playback 2 selects its fixtures, and the palette's release buttons show a selection.
    click(1);
    const int pb = runningPlayback(1);
    ASSERT_GT(pb, 0);
    console->fixtureSelection().clearSelection();
    console->find<MainDeskModes>()->cmdOveride_Choose(pb);
    ASSERT_GT(console->fixtureSelection().returnSelectCount(), 0);
    auto *release = static_cast<ButtonPlus *>(palette->button(PaletteLayout::Release));
    EXPECT_EQ(release->faceColor(), 0x400000);
}

TEST_F(InstalledAnswers, ClearingARunningPlaybackDarkensTheWingsGoLamps)
{
    startDemo();
    click(1);
    const int pb = runningPlayback(1);
    ASSERT_GT(pb, 0);
    midi->sent.clear();
    manager().registry().findPlayback(pb)->cmdClear_Click();
    EXPECT_EQ(columnLamps(), columnLampsOff());
}

// Page 2 holds "Sweep" in its group 1, whose column lamp is note 52.
TEST_F(InstalledAnswers, ASwitchToAPageWithARunningGroupedButtonRelightsItsColumnLamp)
{
    writeTwoPages();
    startDemo();
    showPage(QStringLiteral("Page 2"));
    click(1);
    ASSERT_GT(runningPlayback(1), 0);

    showPage(QStringLiteral("Page 1"));
    midi->sent.clear();
    showPage(QStringLiteral("Page 2"));
    EXPECT_EQ(columnLamps(), columnLampsOff() << QStringLiteral("145 52 127"));
    EXPECT_EQ(midi->sentTexts().constLast(), QStringLiteral("144 %1 127").arg(pages->currentPageIndex + 97));
}

// The layout lets go of the profile chosen for editing while the current playback runs.
TEST_F(InstalledAnswers, TheLayoutLetsGoOfTheChosenProfileWhileTheCurrentPlaybackRuns)
{
    startDemo();
    FixtureSelection &selection = console->fixtureSelection();
    auto *layout = console->find<FixtureLayout>();
    ASSERT_NE(layout, nullptr);
    selection.setCurrentFixture(1);
    ASSERT_GT(selection.selectedFixtureProfile, 0);
    layout->setFixturePosition();
    EXPECT_GT(selection.selectedFixtureProfile, 0) << "nothing runs";

    click(1);
    show().currentPlayback = int16_t(runningPlayback(1));
    ASSERT_TRUE(manager().queries().getChaserFlag(show().currentPlayback));
    layout->setFixturePosition();
    EXPECT_EQ(selection.selectedFixtureProfile, 0);
}
