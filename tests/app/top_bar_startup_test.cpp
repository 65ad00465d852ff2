// The top bar in the running program: it stands across the top of the screen after start-up in
// playback mode, its page commands act on the pages, its blackout mirrors the submaster page's,
// programming mode shows the editors below it, the wing's view keys select views, and the lock
// reaches its buttons.
#include "StartupRig.h"
#include "core/ui/WindowPlacement.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "core/UserModeLock.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/Options.h"
#include "core/ui/WindowHelpers.h"
#include "platform/DataRoot.h"
#include "platform/ThreadPriority.h"
#include <QDesktopServices>
#include <QUrl>
#include <QGuiApplication>
#include <QScreen>
#include "live/MIDIEngine.h"
#include "live/SubmasterPage.h"
#include "live/TopBarViews.h"
#include "live/ui/SubmasterPageWindows.h"
#include "live/ui/frmPageSubmasters.h"
#include "live/ui/frmTop.h"
#include "pages/ButtonGroups.h"
#include "pages/SequencePages.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "palette/ui/frmPalettes.h"
#include "patch/PatchHooks.h"
#include "platform/Twips.h"
#include "programming/ui/GrandBlackout.h"
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

class TopBarInProgram : public StartupRig
{
protected:
    void startWithWing()
    {
        midiDevices = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
        manualTime = QDateTime(QDate(2026, 1, 2), QTime(21, 30, 10));
        startWithShippedData();
        QCoreApplication::processEvents();
    }
    frmTop &bar() const { return *main->findChild<frmTop *>(); }
    QWidget &window(const char *name) const { return *main->findChild<QWidget *>(QLatin1String(name)); }
    // The primary screen in twips, and a measure in twips as whole pixels.
    static QSizeF screenTwips()
    {
        const QRect g = QGuiApplication::primaryScreen()->geometry();
        return {g.width() * 15.0, g.height() * 15.0};
    }
    static int px(double twips) { return int(std::lround(twips / 15)); }
    // The frame rectangle's left, top, width and height, each within a pixel of the one expected.
    static void expectNear(const QRect &frame, const QRect &expected, const char *what)
    {
        SCOPED_TRACE(what);
        EXPECT_NEAR(frame.left(), expected.left(), 1);
        EXPECT_NEAR(frame.top(), expected.top(), 1);
        EXPECT_NEAR(frame.width(), expected.width(), 1);
        EXPECT_NEAR(frame.height(), expected.height(), 1);
    }
    // The main window under the palette as start-up puts it: 0.12 of the screen high, 0.995 wide.
    QRect mainUnderThePalette() const
    {
        const QSizeF s = screenTwips();
        const double paletteBottom = (window("frmPalettes").frameGeometry().bottom() + 1) * 15.0;
        return {0, px(paletteBottom + 0.005 * s.height()), px(0.995 * s.width()), px(0.12 * s.height())};
    }
    // The button pages directly below the bar, 0.995 of the screen wide and `share` of it high (on a
    // screen too low for that, down to its foot).
    QRect pagesBelowTheBar(double share) const
    {
        const QSizeF s = screenTwips();
        const int room = QGuiApplication::primaryScreen()->geometry().bottom() - barBottom();
        return {0, barBottom() + 1, px(0.995 * s.width()), std::min(px(share * s.height()), room)};
    }
    void makeAGroup()
    {
        ButtonGroups &groups = console->find<SequencePages>()->groups();
        prompter.colours.push_back(QColor(0x00, 0xFF, 0x00));
        prompter.inputs.push_back(QStringLiteral("All"));
        bar().cmdCreateButtonGroup_Click();
        ASSERT_EQ(groups.groupCount, 1);
        groups.rects[1] = {0, 0, 1e6, 1e6, true};
        groups.saveButtonGroup(1, false, false);
    }
    frmSequenceShortcuts &pages() const { return *main->findChild<frmSequenceShortcuts *>(); }
    int barBottom() const { return bar().frameGeometry().bottom(); }
    void key(int note, int velocity)
    {
        midi->inject({0x90, uint8_t(note), uint8_t(velocity)});
        QCoreApplication::sendPostedEvents(console->find<MIDIEngine>());
    }
};

TEST_F(TopBarInProgram, StartsInPlaybackModeAndItsPageCommandsAct)
{
    startWithWing();
    ASSERT_NE(main->findChild<frmTop *>(), nullptr);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().y(), 0);
    EXPECT_FALSE(bar().programingMode());
    EXPECT_EQ(bar().cmdPlaybackMode->faceColor(), frmTop::ActiveModeColour);
    EXPECT_TRUE(bar().pageButtons[0]->isVisible());
    EXPECT_FALSE(bar().cmdLayers[0]->isVisible());
    // The bar answers the hooks the earlier subsystems ask.
    EXPECT_FALSE(console->hooks().get<ShowTopBarHooks>().programingMode());
    EXPECT_GT(console->hooks().get<PaletteTopBar>().topBarBottom(), 0);
    // The pages directly below the bar, over the main window; the clock shows the console's time.
    EXPECT_TRUE(pages().isVisible());
    EXPECT_EQ(pages().frameGeometry().top(), barBottom() + 1);
    EXPECT_TRUE(bar().lblDateTime->isVisible());
    EXPECT_EQ(bar().lblDateTime->text(), QStringLiteral("09:30 PM"));
    // MIDI was opened by the bar's load.
    EXPECT_TRUE(MidiLamps::of(*console).BrionneControlWing());

    // "Default Mode" steps the page's release mode and the bar shows the next one.
    SequencePages &model = *console->find<SequencePages>();
    const QString before = model.pageReleaseMode;
    bar().pageButtons[4]->click();
    EXPECT_NE(model.pageReleaseMode, before);
    EXPECT_EQ(bar().pageButtons[4]->text(), model.pageReleaseMode + QStringLiteral(" Mode"));
}

// The clock follows the console's time on the frame clock's slow check (every 26th frame), not on
// every frame.
TEST_F(TopBarInProgram, TheClockFollowsTheFrameClocksSlowCheck)
{
    startWithWing();
    ASSERT_EQ(bar().lblDateTime->text(), QStringLiteral("09:30 PM"));
    // The frames come from this test alone, counted from a slow check.
    manager().HiResTimer1().stop();
    int checks = 0;
    QObject counting;
    manager().queries().onTick(PlaybackQueries::Tick::ClockCheckDue, &counting, [&checks] { ++checks; });
    for (int frame = 0; frame <= PlaybackFrameDriver::ClockCheckTicks + 1 && checks == 0; ++frame)
        manager().HiResTimer1_Timer();
    ASSERT_EQ(checks, 1);
    console->clock().advance(2 * 60 * 1000);
    for (int frame = 1; frame <= PlaybackFrameDriver::ClockCheckTicks + 1; ++frame) {
        EXPECT_EQ(bar().lblDateTime->text(), QStringLiteral("09:30 PM")) << frame;
        manager().HiResTimer1_Timer();
    }
    EXPECT_EQ(bar().lblDateTime->text(), QStringLiteral("09:32 PM"));
}

// With [InterfaceType] oneConsole the bar is 0.14 of the screen high, and the windows keep below it.
TEST_F(TopBarInProgram, OneConsoleGivesTheBarItsShareOfTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(prepareShippedData({{QStringLiteral("InterfaceType"), QStringLiteral("oneConsole"), QStringLiteral("True")}}));
    start();
    QCoreApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_DOUBLE_EQ(bar().layout().height, screen.height() * 15 * 0.14);
    EXPECT_EQ(bar().height(), Twips::toPixels(screen.height() * 15 * 0.14));
    EXPECT_GT(main->frameGeometry().top(), barBottom());
    EXPECT_TRUE(bar().pageButtons[0]->isVisible());
}

TEST_F(TopBarInProgram, MenuButtonsCallWhatTheMainWindowsMenusCall)
{
    startWithWing();
    // Load warns first, then asks for the show file.
    prompter.shown.clear();
    prompter.files.push_back(std::nullopt);
    bar().cmdTop[3]->click();
    ASSERT_GE(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("This function is only meant for loading a show from THIS Computer. "
                                                     "Use backup to move the show to another computer."));
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Critical);
    EXPECT_EQ(prompter.shown.back().kind, QStringLiteral("open"));
    // Settings opens on a left press, always afresh; a right press does nothing.
    bar().cmdTop_MouseDown(8, 2);
    EXPECT_EQ(main->findChild<Options *>(), nullptr);
    bar().cmdTop_MouseDown(8, 1);
    QPointer<Options> first = main->findChild<Options *>();
    ASSERT_FALSE(first.isNull());
    bar().cmdTop_MouseDown(8, 1);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(main->findChild<Options *>(), nullptr);
    QStringList entries;
    for (QAction *a : bar().clkPatchMenu->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Load / Patch New Fixture", "Edit Fixture", "Create New Fixture Profile"}));
}

TEST_F(TopBarInProgram, BlackoutMirrorsTheSubmasterPageAndLightsTheWingsLamp)
{
    startWithWing();
    auto *blackout = console->find<GrandBlackout>();
    SubmasterPage &page = console->findChild<SubmasterPageWindows *>()->page();
    ASSERT_NE(blackout, nullptr);
    midi->sent.clear();
    bar().cmdBlackOut->click();
    EXPECT_TRUE(blackout->returnGrandBlackoutState());
    EXPECT_EQ(bar().cmdBlackOut->faceColor(), 0);
    EXPECT_EQ(bar().cmdBlackOut->text(), QStringLiteral("BLACKOUT"));
    EXPECT_EQ(page.blackOutColour, 0);
    bar().cmdBlackOut->click();
    EXPECT_FALSE(blackout->returnGrandBlackoutState());
    EXPECT_EQ(bar().cmdBlackOut->faceColor(), ButtonPlus::White);
    EXPECT_TRUE(bar().cmdBlackOut->text().isEmpty());
    EXPECT_EQ(page.blackOutColour, SubmasterPage::White);
    EXPECT_EQ(midi->sentTexts(), (QStringList{QStringLiteral("145 119 64"), QStringLiteral("129 119 0")}));
    // The page's own toggle shows on the bar.
    page.cmdBlackOut_Click();
    EXPECT_EQ(bar().cmdBlackOut->faceColor(), 0);
    page.cmdBlackOut_Click();
}

// The group button tells the end of a group's creation: it reads "Create Group" once the group made
// through it stands on the page.
TEST_F(TopBarInProgram, TheGroupButtonReadsCreateGroupOnceAGroupIsMade)
{
    startWithWing();
    ButtonPlus *group = bar().pageButtons[2];
    ASSERT_EQ(group->text(), QStringLiteral("Group Buttons"));
    prompter.colours.push_back(QColor(0x00, 0xFF, 0x00));
    prompter.inputs.push_back(QStringLiteral("All"));
    emit group->Click();
    ASSERT_EQ(console->find<SequencePages>()->groups().groupCount, 1);
    EXPECT_EQ(group->text(), QStringLiteral("Create Group"));
}

// The windows of a start, which ends in playback mode: the main window where start-up put it,
// under the palette, 0.12 of the screen high and 0.995 wide; the button pages directly below the
// bar over it, 0.995 of the screen wide and 0.625 high (0.84 when the operator expanded them); the
// playback manager maximised behind the others; the strobe, sound and fog windows shown.
TEST_F(TopBarInProgram, AStartPlacesTheWindowsOfPlaybackMode)
{
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "normal");
        TearDown();
        SetUp();
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(TestPaths::sourceData(), &error)) << error.toStdString();
        if (expanded)
            IniFile::write(ruzIni(), QStringLiteral("expandShortcutWindow"), QStringLiteral("value"), QStringLiteral("True"));
        startWithWing();
        EXPECT_FALSE(bar().programingMode());
        expectNear(main->frameGeometry(), mainUnderThePalette(), "main window");
        expectNear(pages().frameGeometry(), pagesBelowTheBar(expanded ? 0.84 : 0.625), "button pages");
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(WindowPlacement::isMaximised(&window("frmPlayBackManager")));
        EXPECT_TRUE(window("FixtureList").isVisible());
        for (const char *live : {"frmStrobe", "frmFogControl", "BeatDetect"})
            EXPECT_TRUE(window(live).isVisible()) << live;
    }
}

// A page with a group: the submaster page below the button pages, 0.995 of the screen wide and 0.21
// high, V x 0.005 below their normal height; the pages keep their height.
TEST_F(TopBarInProgram, PlaybackModePlacesTheSubmasterPageBelowThePages)
{
    startWithWing();
    makeAGroup();
    SubmasterPageWindows &windows = *console->findChild<SubmasterPageWindows *>();
    ASSERT_EQ(windows.page().pageSubmasterCount, 1);
    bar().cmdProgramingMode_Click();
    bar().cmdPlaybackMode_Click();
    QCoreApplication::processEvents();
    frmPageSubmasters *page = windows.pageWindow();
    ASSERT_TRUE(page && page->isVisible());
    const QSizeF s = screenTwips();
    expectNear(pages().frameGeometry(), pagesBelowTheBar(0.625), "button pages");
    expectNear(page->frameGeometry(),
               QRect(0, px((barBottom() + 1) * 15.0 + 0.63 * s.height()), px(0.995 * s.width()), px(0.21 * s.height())),
               "submaster page");
    // The main window where programming mode put it, under the pages.
    EXPECT_NEAR(main->frameGeometry().top(), px((barBottom() + 1) * 15.0 + 0.5 * s.height() + 100), 1);
}

// Programming mode: the palette and the layout below the bar, half the screen high, the main window
// 100 twips below them, the fixture list hidden, the manager still maximised; the same each time.
// Back in playback mode the pages stand below the bar again and the main window stays.
TEST_F(TopBarInProgram, ProgrammingModeShowsTheEditorsBelowTheBarTheSameEveryTime)
{
    startWithWing();
    bar().cmdProgramingMode->click();
    QCoreApplication::processEvents();
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(bar().programingMode());
    EXPECT_TRUE(palette->isVisible());
    const QSizeF s = screenTwips();
    EXPECT_EQ(palette->frameGeometry().top(), barBottom() + 1);
    EXPECT_NEAR(palette->frameGeometry().height(), px(0.5 * s.height()), 1);
    EXPECT_NEAR(window("fixture").frameGeometry().height(), px(0.5 * s.height()), 1);
    EXPECT_NEAR(main->frameGeometry().top(), px((barBottom() + 1) * 15.0 + 0.5 * s.height() + 100), 1);
    EXPECT_FALSE(pages().isVisible());
    EXPECT_FALSE(window("FixtureList").isVisible());
    EXPECT_TRUE(WindowPlacement::isMaximised(&window("frmPlayBackManager")));
    EXPECT_FALSE(bar().pageButtons[0]->isVisible());
    EXPECT_TRUE(bar().cmdLayers[0]->isVisible());
    EXPECT_FALSE(bar().lblDateTime->isVisible());
    const QRect paletteAt = palette->frameGeometry(), mainAt = main->frameGeometry();
    bar().cmdProgramingMode_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(palette->frameGeometry(), paletteAt);
    EXPECT_EQ(main->frameGeometry(), mainAt);

    // Back to playback: the pages below the bar, the main window where it was, the editors hidden.
    bar().cmdPlaybackMode->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(palette->isVisible());
    EXPECT_TRUE(pages().isVisible());
    expectNear(pages().frameGeometry(), pagesBelowTheBar(0.625), "button pages");
    EXPECT_EQ(main->frameGeometry(), mainAt);
}

TEST_F(TopBarInProgram, TheWingsViewKeysSelectViewsAndThePatchRefreshesTheShownOne)
{
    startWithWing();
    TopBarViews &views = bar().views();
    for (int i = 0; i < 4; ++i)
        views.clkAddLayer_Click();
    midi->sent.clear();
    key(109, 100);
    EXPECT_TRUE(bar().programingMode());
    key(109, 0);
    EXPECT_EQ(views.currentView, 3);
    EXPECT_EQ(bar().cmdLayers[3]->faceColor(), TopBarViews::SelectedColour);
    const QStringList lamps = midi->sentTexts();
    for (const char *expected : {"128 106 0", "128 107 0", "128 108 0", "128 110 0", "128 111 0", "144 109 127"})
        EXPECT_TRUE(lamps.contains(QLatin1String(expected))) << expected;
    // After a patch the bar shows the marked view again.
    bar().views().currentView = 0;
    console->hooks().get<PatchLaterHooks>().refreshCurrentLayer();
    EXPECT_EQ(views.currentView, 3);
}

TEST_F(TopBarInProgram, TheLockReachesTheBarsButtons)
{
    startWithWing();
    UserModeLock &lock = UserModeLock::of(*console);
    lock.disableSaveMenu(false);
    for (ButtonPlus *b : {bar().cmdTop[2], bar().cmdTop[3], bar().cmdTop[4], bar().cmdTop[5], bar().cmdTop[7],
                          bar().pageButtons[2], bar().pageButtons[3], bar().pageButtons[4], bar().pageButtons[5]})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    lock.disableSaveMenu(true);
    EXPECT_TRUE(bar().cmdTop[2]->isEnabled());
    lock.setProgrammingModeEnabled(false);
    EXPECT_FALSE(bar().cmdProgramingMode->isEnabled());
}

// Two monitors side by side, as big as the test screen, or one.
clsMonitors::Source desk(int count)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return [screen, count] {
        std::vector<clsMonitor> monitors;
        for (int i = 0; i < count; ++i) {
            clsMonitor m;
            m.handle = i + 1;
            m.Left = m.WorkLeft = i * screen.width();
            m.Right = m.WorkRight = m.Left + screen.width();
            m.Bottom = m.WorkBottom = screen.height();
            m.Width = screen.width();
            m.Height = screen.height();
            monitors.push_back(m);
        }
        return monitors;
    };
}

TEST_F(TopBarInProgram, DualViewStartsInProgrammingModeAndStaysThere)
{
    ASSERT_NO_FATAL_FAILURE(prepareShippedData({{QStringLiteral("DualView"), QStringLiteral("Enabled"), QStringLiteral("True")}}));
    build();
    clsMonitors &monitors = WindowHelpers::of(*console).monitors();
    monitors.setSource(desk(2));
    startup->Form_Load();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar().getDualMode());
    EXPECT_TRUE(bar().programingMode());
    EXPECT_TRUE(bar().dualViewMode());
    EXPECT_FALSE(bar().cmdPlaybackMode->isEnabled());
    EXPECT_TRUE(pages().isVisible());
    // The page commands fill 0.9 of the bar from its top, 400 twips right of the programming button.
    const auto places = bar().layout().pageButtons(true);
    EXPECT_TRUE(bar().pageButtons[0]->isVisible());
    EXPECT_EQ(bar().pageButtons[0]->geometry().top(), 0);
    EXPECT_EQ(bar().pageButtons[0]->x(), Twips::toPixels(places[0].left));
    EXPECT_NEAR(Twips::fromPixels(bar().pageButtons[0]->x()),
                Twips::fromPixels(bar().cmdProgramingMode->geometry().right() + 1) + 400, 30);

    // Playback mode in dual view stays in programming mode with the clock hidden.
    bar().cmdPlaybackMode_Click();
    EXPECT_TRUE(bar().programingMode());
    EXPECT_FALSE(bar().lblDateTime->isVisible());

    // One monitor with dual view on, or two with it off: no dual view.
    monitors.setSource(desk(1));
    EXPECT_FALSE(bar().getDualMode());
    monitors.setSource(desk(2));
    ASSERT_TRUE(IniFile::write(ruzIni(), QStringLiteral("DualView"), QStringLiteral("Enabled"), QStringLiteral("False")));
    EXPECT_FALSE(bar().getDualMode());
    monitors.setSource({});
}

} // namespace

namespace
{
// Answers the desktop's opener in place of a browser: the priority the asking thread had then.
class OpenerWatch : public QObject
{
    Q_OBJECT
public:
    int niceWhenAsked = 99;
    QList<QUrl> asked;
public slots:
    void open(const QUrl &url)
    {
        niceWhenAsked = ThreadPriority::callingThreadNice();
        asked.append(url);
    }
};
} // namespace

// The Help menu's web page and help file open in the desktop's programs, which begin at an ordinary
// program's priority, not at the raised one the user-interface thread runs at.
TEST_F(TopBarInProgram, TheHelpMenuOpensItsPagesAtAnOrdinaryPriority)
{
    startWithWing();
    const int raised = ThreadPriority::callingThreadNice();
    if (raised == 0)
        GTEST_SKIP() << "the system did not raise the user-interface thread: nothing to give back";
    OpenerWatch watch;
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &watch, "open");
    for (const char *entry : {"Help", "Product Website (Requires Internet Connection)"}) {
        SCOPED_TRACE(entry);
        QAction *action = nullptr;
        for (QAction *a : bar().clkHelp->actions())
            if (a->text() == QLatin1String(entry))
                action = a;
        ASSERT_NE(action, nullptr);
        watch.niceWhenAsked = 99;
        action->trigger();
        EXPECT_EQ(watch.niceWhenAsked, 0);
        EXPECT_EQ(ThreadPriority::callingThreadNice(), raised) << "the thread keeps its own priority";
    }
    EXPECT_EQ(watch.asked.size(), 2);
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

#include "top_bar_startup_test.moc"
