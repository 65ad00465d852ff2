// The video output window on the recording control (offscreen): the monitor choice with fake
// screens, full screen on a chosen monitor, the black output without a base clip, thumbnails, and
// the media player windows' play-state rule.
#include "common/TestFiles.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/MonitorChooser.h"
#include "core/ui/clsMonitors.h"
#include "platform/Prompter.h"
#include "ThumbnailWait.h"
#include "visual/RecordingVideoControl.h"
#include "visual/ui/MediaPlayerWindow.h"
#include "visual/ui/VideoCompositor.h"
#include "visual/ui/frmMediaPlayer.h"
#include "visual/ui/frmMonitor.h"
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Builds a fake monitor from its top left corner and its size. Right and Bottom are one past the
// last pixel, so screen(2, 1024, 0, 1280, 1024) runs from 1024 to 2304 across and from 0 to 1024
// down. The work area is the whole screen. The edges are filled in before deriveSize() is called.
clsMonitor screen(int handle, int left, int top, int width, int height)
{
    clsMonitor m;
    m.handle = handle;
    m.Left = m.WorkLeft = left;
    m.Top = m.WorkTop = top;
    m.Right = m.WorkRight = left + width;
    m.Bottom = m.WorkBottom = top + height;
    m.deriveSize();
    return m;
}

// Chooses monitor `pick` with full screen as set, as an operator would.
struct PickingChooser : MonitorChooser {
    // The return value of chooseMonitor(): a monitor's number, or 0 for a cancel.
    int pick = 2;
    bool full = true;
    int chooseMonitor(clsMonitors &monitors, const QString &, const QString &, QWidget *) override
    {
        // The two answers travel different ways: full screen through the monitors object, the pick
        // as return value. The flag is written even when the pick is 0.
        monitors.fullScreen = full;
        return pick;
    }
};

class VideoWindowTest : public ::testing::Test
{
protected:
    // Order matters in this fixture: the console takes the folder's path and the prompter's
    // address, and the window takes the console and the control. Members are destroyed in reverse,
    // so the window goes before the things it was given.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    RecordingVideoControl control;
    std::vector<clsMonitor> screens{screen(1, 0, 0, 1024, 768), screen(2, 1024, 0, 1280, 1024)};
    // The lambda reads `screens` anew at each call, so a test plugs or unplugs a monitor simply by
    // changing the vector.
    frmMediaPlayer window{console, nullptr, &control, [this] { return screens; }};

    // The show's name ends up in the thumbnail folder: Club.ACF leads to
    // Palettes/Club/Misc3/VideoThumbnails in the tests below.
    void SetUp() override { console.showModel().showFilePath = QStringLiteral("Configurations/Club.ACF"); }
};

} // namespace

TEST(MonitorDialog, PictureSizeAndButtonsFollowTheDesktop)
{
    struct Case {
        std::vector<clsMonitor> monitors;
        QSize picture;
    };
    // The picture is a quarter of the desktop's width: 1500 gives 375. In the second case the
    // screens stand one above the other, so the desktop is still 1024 wide and gives 256, while
    // the picture gets higher.
    const Case cases[] = {
        {{screen(1, 0, 0, 1500, 900)}, {375, 120}},
        {{screen(1, 0, 0, 1024, 768), screen(2, 0, 768, 1024, 768)}, {256, 306}},
    };
    for (const Case &c : cases) {
        // The lambda holds a reference to the case, so the monitors object must not outlive this
        // round of the loop.
        clsMonitors monitors([&c] { return c.monitors; });
        frmMonitor dialog(monitors);
        dialog.ShowDialog(false);
        EXPECT_EQ(dialog.picDesktop()->size(), c.picture);
        dialog.close();
    }

    const std::vector<clsMonitor> three{screen(1, 0, 0, 1000, 800), screen(2, 1000, 0, 1000, 800),
                                        screen(3, 2000, 0, 1000, 800)};
    clsMonitors monitors([&three] { return three; });
    frmMonitor dialog(monitors);
    dialog.setPrompt(QStringLiteral("Choose a monitor"));
    dialog.ShowDialog(false);
    // An ASSERT, since the loop below indexes three buttons and would read past the end with
    // fewer.
    ASSERT_EQ(dialog.cmdMonitor().size(), 3u);
    const int picture = dialog.picDesktop()->width();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.cmdMonitor()[size_t(i)]->text(), QStringLiteral("Monitor %1").arg(i + 1));
        // Three equal screens side by side put the buttons at thirds of the picture: at a width of
        // 750 they start at 0, 250 and 500. One pixel is allowed for rounding.
        EXPECT_NEAR(dialog.cmdMonitor()[size_t(i)]->x(), i * picture / 3, 1);
    }
    EXPECT_FALSE(dialog.cmdAction(0)->isEnabled());
    dialog.chkFullScreen()->click();
    EXPECT_TRUE(monitors.fullScreen) << "the check box writes at once";
    // The handler is called directly because a disabled button ignores click(). This shows that
    // the handler itself also copes with having no pick.
    dialog.cmdAction_Click(0);
    EXPECT_EQ(dialog.DialogResult(), 0) << "OK before a pick is a cancel";
    EXPECT_TRUE(monitors.fullScreen);

    // A fresh dialog on the same monitors object. The button at index 1 belongs to monitor 2, and
    // that number, not the index, is the dialog's result.
    frmMonitor again(monitors);
    again.ShowDialog(false);
    again.cmdMonitor()[1]->click();
    EXPECT_TRUE(again.cmdAction(0)->isEnabled());
    again.cmdAction(0)->click();
    EXPECT_EQ(again.DialogResult(), 2);
}

TEST_F(VideoWindowTest, FullScreenOnAChosenMonitorTakesItsRectangleWithoutFrame)
{
    PickingChooser chooser;
    // Declared after the chooser, so it is destroyed first, while the chooser it was given still
    // exists.
    HookRegistration registration = console.hooks().install<MonitorChooser>(chooser);
    window.clkVideoOptions_Click();
    EXPECT_TRUE(window.fullScreen);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.geometry(), QRect(1024, 0, 1280, 1024));

    chooser.full = false;
    chooser.pick = 1;
    // A size unlike either screen's, set while the window still fills monitor 2, so that the check
    // below can tell a kept size from a full screen one.
    window.resize(400, 300);
    window.clkVideoOptions_Click();
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Monitor 1 starts at 0 and is 1024 wide: a frame 400 wide would start at (1024 - 400) / 2 =
    // 312. The frame's width is used, not the client area's, as the frame is what gets centred.
    EXPECT_EQ(window.frameGeometry().left(), (1024 - window.frameGeometry().width()) / 2) << "centred, size kept";
    EXPECT_EQ(window.size(), QSize(400, 300));

    chooser.pick = 0;
    const QRect before = window.geometry();
    window.clkVideoOptions_Click();
    EXPECT_EQ(window.geometry(), before) << "a cancel changes nothing";
}

// A monitor unplugged after the window first loaded, or while the choice is open, is never where
// the output goes: it would leave the audience's picture off every screen.
TEST_F(VideoWindowTest, AMonitorThatIsGoneIsNeitherOfferedNorUsed)
{
    struct UnpluggingChooser : PickingChooser {
        std::function<void()> whileOpen;
        size_t offered = 0;
        int chooseMonitor(clsMonitors &monitors, const QString &prompt, const QString &caption, QWidget *owner) override
        {
            // Counted before whileOpen runs, so it holds what was on offer when the choice opened,
            // even if a screen goes away during it.
            offered = monitors.Monitors.size();
            if (whileOpen)
                whileOpen();
            return PickingChooser::chooseMonitor(monitors, prompt, caption, owner);
        }
    } chooser;
    chooser.full = true;
    HookRegistration registration = console.hooks().install<MonitorChooser>(chooser);
    QStringList reports;
    QObject::connect(&window, &frmMediaPlayer::report, [&reports](const QString &text) { reports << text; });
    // Loaded while both screens are there, so a list remembered from this moment would still hold
    // the second one.
    window.load();
    const QRect gone(1024, 0, 1280, 1024);

    screens.pop_back(); // unplugged since the window loaded
    // The chooser answers 2 although one screen is left, which makes the window deal with a number
    // that has no monitor behind it.
    chooser.pick = 2;
    window.clkVideoOptions_Click();
    EXPECT_EQ(chooser.offered, 1u) << "only the screens there now are offered";
    EXPECT_NE(window.geometry(), gone);

    screens.push_back(screen(2, 1024, 0, 1280, 1024));
    // Here the list is right when the choice opens and out of date when it returns, so the window
    // has to look at the screens again after the answer.
    chooser.whileOpen = [this] { screens.pop_back(); }; // unplugged while the dialog is open
    const QRect before = window.geometry();
    window.clkVideoOptions_Click();
    EXPECT_EQ(chooser.offered, 2u);
    EXPECT_EQ(window.geometry(), before) << "the output stays where it is";
    // The list is not emptied between the two choices, so one is the total for both.
    EXPECT_EQ(reports.filter(QStringLiteral("no longer connected")).size(), 1) << reports.join('\n').toStdString();
}

TEST_F(VideoWindowTest, WithoutABaseClipTheOutputIsBlackAndNothingIsTold)
{
    window.load();
    // The recording control notes a call as its name followed by its arguments. value(0) gives an
    // empty entry when nothing was recorded, so the test then fails instead of reading past the
    // end.
    EXPECT_EQ(control.calls.value(0), "OpenFile \"\" 0 0 0");
    EXPECT_TRUE(prompter.shown.empty());

    // Built without the recording control, this window has a real compositor whose picture can be
    // examined.
    frmMediaPlayer real(console);
    real.resize(200, 150);
    real.load();
    ASSERT_NE(real.compositor(), nullptr);
    EXPECT_TRUE(real.compositor()->baseIsBlack());
    const QImage out = real.compositor()->GetOutputBitmap();
    EXPECT_EQ(out.size(), real.compositor()->size());
    EXPECT_EQ(out.pixelColor(out.width() / 2, out.height() / 2), QColor(Qt::black));
    // Both windows share the console and so the prompter: neither may have shown a message.
    EXPECT_TRUE(prompter.shown.empty());
    real.unload();
}

TEST_F(VideoWindowTest, ClearAllEmptiesTheLayersAndLeavesTheBaseClip)
{
    // load() picks this file up as the base clip, so it must exist first. Its content is no video,
    // which is enough for a control that decodes nothing.
    writeAll(dir.filePath("1.wmv"), "base clip");
    window.load();
    EXPECT_TRUE(control.calls.contains("Start"));
    window.setFileName("a.avi", "SeqA", 0, {});
    // Forgets the calls of load() and setFileName(), so the comparison below sees those of
    // clearall() alone.
    control.calls.clear();
    window.clearall();
    // The whole list is compared: exactly one call, which empties layer 100 by giving it an empty
    // path.
    EXPECT_EQ(control.calls, QStringList{"SetVideoOverlay 100 \"\" 0 0 0 0 0 0 0"});
    EXPECT_FALSE(control.calls.join(' ').contains("OpenFile"));
}

TEST_F(VideoWindowTest, ThumbnailsAreWrittenInsideTheirFolderAndTheWaitIsBounded)
{
    control.output = QImage(320, 240, QImage::Format_RGB32);
    control.output.fill(Qt::green);
    // Half of 1.0 plus one second is 1.5, beyond the clip's end, so the wait can end through the
    // time limit but not through the position.
    control.duration = 1.0; // never passes half its length plus a second
    window.setPreviewTimeLimitMsForTest(200);
    const QString folder = dir.filePath("Palettes/Club/Misc3/VideoThumbnails");
    // Two of the names carry folders, one of them climbing upwards. Each thumbnail must still land
    // directly in the one folder, so the folders in a name have to be dropped.
    for (const QString name : {"clip.avi", "../../evil.avi", "sub/dir/clip2.avi"}) {
        const QString written = thumbnailWaitedFor(window, [&] { window.returnPreview(name); });
        ASSERT_FALSE(written.isEmpty()) << name.toStdString();
        EXPECT_EQ(QFileInfo(written).absolutePath(), QFileInfo(folder).absoluteFilePath());
    }
    const QImage thumbnail(QDir(folder).filePath("clip.bmp"));
    EXPECT_EQ(thumbnail.size(), QSize(49, 46));
    // The middle of a 49 by 46 picture: 49 / 2 is 24 and 46 / 2 is 23.
    EXPECT_EQ(thumbnail.pixelColor(24, 23), QColor(Qt::green));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Palettes/evil.bmp")));
    EXPECT_TRUE(window.isVisible()) << "the window shows again";

    // The clip never passes its mark: the wait for it ends at the limit, the thumbnail taken then.
    bool ended = false;
    EXPECT_FALSE(thumbnailWaitedFor(window, [&] { window.makeThumbnail(dir.filePath("clip.avi")); }, &ended).isEmpty());
    EXPECT_TRUE(ended);

    // From here the fake control reports a failed open. `ended` is set back first, as it is still
    // true from the clip before and would hide a missing end signal.
    control.openResult = 1;
    ended = false;
    EXPECT_TRUE(thumbnailWaitedFor(window, [&] { window.makeThumbnail(dir.filePath("broken.avi")); }, &ended).isEmpty())
        << "a clip that cannot open";
    EXPECT_TRUE(ended) << "and its end is told";
}

// A clip that plays without ever telling its length gets its first picture as thumbnail, where
// moving to its middle is impossible; nothing is put on the status line for it.
TEST_F(VideoWindowTest, AClipWithoutALengthGivesItsFirstPicture)
{
    control.output = QImage(320, 240, QImage::Format_RGB32);
    control.output.fill(Qt::blue);
    // Zero stands for a length that was never told, not for a clip without pictures: the control
    // still delivers the blue one.
    control.duration = 0;
    window.setPreviewTimeLimitMsForTest(200);
    QStringList reports;
    QObject::connect(&window, &frmMediaPlayer::report, [&reports](const QString &text) { reports << text; });
    const QString written = thumbnailWaitedFor(window, [&] { window.makeThumbnail(dir.filePath("clip2.avi")); });
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(QImage(written).pixelColor(24, 23), QColor(Qt::blue));
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
    // The calls are joined into one text, so a call with Position anywhere in its name or
    // arguments would fail this.
    EXPECT_FALSE(control.calls.join(' ').contains("Position")) << "no middle to move to";
}

TEST_F(VideoWindowTest, PlayersTellSoundFromVideoAndStopFromOutside)
{
    window.load();
    MediaPlayerWindow &one = window.mediaPlayer(1);
    EXPECT_EQ(one.objectName(), "frmMediaPlayer1");
    // Player 1 repeats its clip, 999 times over, while player 2 plays once.
    EXPECT_EQ(one.playCount(), 999);
    EXPECT_EQ(window.mediaPlayer(2).playCount(), 1);
    EXPECT_EQ(one.geometry(), window.geometry()) << "the players lie over the output";

    one.setURL(dir.filePath("x.wma"));
    // A title to start from, so that its clearing can be seen.
    window.setWindowTitle("old");
    // The state is handed in directly and nothing is really played. State 1 is not playing, which
    // is why the player stays hidden although the sound or video decision is already made.
    one.PlayStateChange(1);
    EXPECT_TRUE(window.currentVideo) << "a wma counts as video";
    EXPECT_EQ(window.windowTitle(), "");
    EXPECT_FALSE(one.isVisible()) << "only playing shows the window";

    // The sequence is kept as a full path with backslashes but asked for by its bare name: "Intro"
    // must match C:\Shows\Intro.ASQ, and "Other" must leave the player alone.
    window.fromSequence1 = QStringLiteral("C:\\Shows\\Intro.ASQ");
    window.checkIfINeedToStopVideo("Other");
    EXPECT_FALSE(one.URL().isEmpty());
    window.checkIfINeedToStopVideo("Intro");
    EXPECT_TRUE(one.URL().isEmpty());
    EXPECT_TRUE(window.fromSequence1.isEmpty());
}

TEST(VideoCompositorTest, LayersKeepTheirShareOfTheOutputWhenItChangesSize)
{
    VideoCompositor output;
    output.resize(200, 100);
    output.show();
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    output.SetBitmapOverlay(150, red, 0, 0, 0, 255, 0, 0);
    // The layer now covers the whole 200 by 100 output. After the change to 400 by 300 it must
    // cover all of that too: left at its old size, it would leave the pixel at (397, 297) black.
    output.MoveOverlay(150, 0, 0, 200, 100, 0, 0, 255, 0);
    output.resize(400, 300);
    const QImage out = output.GetOutputBitmap();
    EXPECT_EQ(out.size(), QSize(400, 300));
    EXPECT_EQ(out.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(397, 297), QColor(Qt::red));

    // The red starts at 255. Only a clear drop is asked for, not an exact value, so the brightness
    // formula may change without breaking this.
    output.VideoProcAmp(150, IVideoControl::Brightness, -255);
    EXPECT_LT(output.GetOutputBitmap().pixelColor(200, 150).red(), 200) << "brightness takes effect";
    output.SetOverlayAlpha(150, 0);
    EXPECT_EQ(output.GetOutputBitmap().pixelColor(200, 150), QColor(Qt::black));
}
