// The control palette in the running program: start-up shows it first and puts the main window just
// below it; on the demo show its faders set patched fixtures live, a recorded scene keeps the level
// and the frame sender carries it when the scene plays back.
#include "SourcePaths.h"
#include "StartupRig.h"
#include "ColourChaseBuild.h"
#include "core/ShowHooks.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/Wheel.h"
#include "core/FixtureSelection.h"
#include "core/ui/ButtonPlus.h"
#include "engine/ArtNetOutput.h"
#include "pages/SequencePages.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/frmPalettes.h"
#include "platform/DataRoot.h"
#include "platform/Twips.h"
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QWindow>
#include <utility>
#include <vector>
#include <QMenu>
#include <QScreen>
#include <QPushButton>

namespace
{

class PaletteInProgram : public StartupRig
{
protected:
    frmPalettes &palette() const { return *main->findChild<frmPalettes *>(); }
    ChannelFaderPanel &faders() const { return *palette().findChild<ChannelFaderPanel *>(); }
    FakeDatagramSocket &socket() const
    {
        return dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
    }
    // The level of an output channel of universe 1 in the newest Art-Net frame.
    int sentLevel(int channel) const
    {
        const QByteArray &packet = socket().sent.back().datagram;
        return packet.size() >= 18 + channel ? uint8_t(packet[17 + channel]) : -1;
    }
};

// Counts the windows of some widgets put on the screen (their native windows shown).
class ScreenShows : public QObject
{
public:
    explicit ScreenShows(std::vector<QWidget *> widgets) : m_widgets(std::move(widgets)) {}
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QWindow *>(watched))
            for (QWidget *w : m_widgets)
                if (w->windowHandle() == watched)
                    ++count;
        return false;
    }

private:
    std::vector<QWidget *> m_widgets;
};

TEST_F(PaletteInProgram, StartUpShowsThePaletteFirstAndPlacesTheMainWindowBelowIt)
{
    writeEmptyShow(root, QStringLiteral("Lounge.ACF"));
    writeRuzIni("[StartupConfig]\r\nFile=Lounge.ACF\r\n");
    build();
    QWidget *layout = main->findChild<QWidget *>(QStringLiteral("fixture"));
    ASSERT_NE(layout, nullptr);
    ScreenShows shows({&palette(), layout});
    QCoreApplication::instance()->installEventFilter(&shows);
    startup->Form_Load();
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&shows);
    frmPalettes &window = palette();
    EXPECT_TRUE(window.loaded());
    // Start-up plays: the palette and the layout, which playback mode hides, are loaded but never put
    // on the screen on the way (shown and hidden at once, a window flashes there unpainted).
    // Programming mode shows the palette below the top bar, the main window below it.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shows.count, 0);
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    EXPECT_TRUE(window.isVisible());
    const QWidget *bar = main->findChild<QWidget *>(QStringLiteral("frmTop"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(window.x(), 0);
    EXPECT_EQ(window.y(), bar->frameGeometry().bottom() + 1) << "docked at the left below the top bar";
    EXPECT_NEAR(Twips::fromPixels(main->y()), Twips::fromPixels(window.y()) + window.heightTwips() + 100, 15);
    EXPECT_TRUE(window.isTabActive(frmPalettes::cmdColor));
    EXPECT_TRUE(layout->isVisible());
    for (const QWidget *w : {static_cast<const QWidget *>(&window), static_cast<const QWidget *>(layout)})
        EXPECT_TRUE(w->windowHandle() && w->windowHandle()->isVisible()) << "on the screen";

    // The View menu opens it again once hidden.
    window.hide();
    for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
        if (a->text() == QLatin1String("Control Palette"))
            a->trigger();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(PaletteInProgram, OnTheDemoShowAFaderMoveIsRecordedPlayedBackAndSent)
{
    ASSERT_NO_FATAL_FAILURE(startDemoWithArtNet());

    // Par 1 and Par 2 (red, green, blue from channels 1 and 4).
    FixtureSelection &selection = console->fixtureSelection();
    selection.setSelected(1, true);
    selection.setSelected(2, true);
    palette().show();
    emit palette().tabBar().tab(frmPalettes::cmdUser)->Click();
    ASSERT_EQ(faders().faderCount(), 3);
    Wheel &red = *faders().fader(1);
    ASSERT_EQ(red.state().channelName.trimmed(), QStringLiteral("red"));

    red.frmFader_MouseDown(100);
    for (int i = 0; i < 20; ++i)
        red.tmrScroll_Timer();
    red.frmFader_MouseUp();
    EXPECT_EQ(show().channelValues[1], 20);
    EXPECT_EQ(show().channelValues[4], 20) << "the same channel of the other selected par";
    manager().HiResTimer1_Timer();
    EXPECT_EQ(sentLevel(1), 20);

    // Record it as a scene of the current playback, darken the output, play the scene back.
    const int playback = show().currentPlayback;
    manager().commands().pressRecord(playback, false);
    show().channelValues[1] = show().channelValues[4] = 0;
    manager().commands().playLoadedSequence(playback, false, false, false);
    for (int tick = 0; tick < 400 && sentLevel(4) != 20; ++tick)
        manager().HiResTimer1_Timer();
    EXPECT_EQ(sentLevel(1), 20);
    EXPECT_EQ(sentLevel(4), 20);
    // The fader follows the output on the frame tick.
    EXPECT_EQ(red.myValue(), 20);
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
}

// A colour chase built for the selected pars runs on the current playback: the channel faders of the
// Faders tab show what goes out on their channels, frame by frame.
TEST_F(PaletteInProgram, WhileAColourChaseRunsTheFadersShowItsLevels)
{
    startWithShippedData();
    FixtureSelection &selection = console->fixtureSelection();
    selection.setSelected(1, true);
    palette().show();
    emit palette().tabBar().tab(frmPalettes::cmdUser)->Click();
    ASSERT_GE(faders().faderCount(), 3);

    ASSERT_NO_FATAL_FAILURE(buildColourChase(main.get(), prompter, {QColor(255, 0, 0), QColor(0, 0, 255)}));
    const int playback = show().currentPlayback;
    ASSERT_TRUE(manager().queries().getChaserFlag(playback));

    bool lit = false;
    for (int tick = 0; tick < 200; ++tick) {
        console->clock().advance(50);
        manager().HiResTimer1_Timer();
        for (int i = 1; i <= faders().faderCount(); ++i) {
            const Wheel &w = *faders().fader(i);
            const int channel = w.state().myChannelNumber;
            ASSERT_EQ(w.myValue(), show().channelValues[size_t(channel)])
                << "tick " << tick << ", fader " << i << " (" << w.state().channelName.trimmed().toStdString() << ")";
            lit = lit || show().channelValues[size_t(channel)] > 0;
        }
    }
    EXPECT_TRUE(lit) << "the chase lit the selected par";
}

TEST_F(PaletteInProgram, OnAFreshDataRootTheTabsSayNothingOfPaletteFoldersNeverMade)
{
    startWithShippedData();
    const QString palettes = root + QStringLiteral("/Palettes/Demo");
    ASSERT_FALSE(QDir(palettes).exists());
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    // The operator's first clicks: no "not found" box for folders the console makes itself.
    for (frmPalettes::Tab t : {frmPalettes::cmdMisc2, frmPalettes::cmdGobo, frmPalettes::cmdPosition}) {
        emit palette().tabBar().tab(t)->Click();
        EXPECT_TRUE(palette().isTabActive(t));
    }
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
    // The Color tab still offers the show its palettes, and accepted they are made.
    prompter.answers = {Prompter::Answer::Ok};
    emit palette().tabBar().tab(frmPalettes::cmdColor)->Click();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_TRUE(QDir(palettes + QStringLiteral("/Color")).exists());
    emit palette().tabBar().tab(frmPalettes::cmdMisc2)->Click();
    EXPECT_EQ(prompter.messages().size(), 1);
}

} // namespace
