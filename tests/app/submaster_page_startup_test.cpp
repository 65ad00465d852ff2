// The submaster page in the running program: the button pages fill its columns, the keypad gives a
// group its crossfade time, the columns play the group's buttons, the page's grand master is the one
// on stage, its blackout lights the wing's lamp, and the wing's keys and faders reach the columns.
#include "StartupRig.h"
#include "core/LiveKeyCommands.h"
#include "core/MidiLamps.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "live/MIDIEngine.h"
#include "live/MidiChainPorts.h"
#include "live/SubmasterPage.h"
#include "live/ui/SubmasterPageWindows.h"
#include "live/ui/frmPageSubmasters.h"
#include "live/ui/frmTop.h"
#include "pages/ButtonGroups.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "programming/CrossFadeTimePort.h"
#include "programming/ui/GrandBlackout.h"
#include "programming/ui/MainDeskPanel.h"
#include "core/ui/HSlider.h"
#include "triggers/SubmasterTargets.h"
#include "platform/Twips.h"
#include "programming/ui/frmKeyPad.h"
#include "triggers/ShortcutAssignment.h"
#include "triggers/ui/ShortcutCommands.h"
#include "triggers/ui/frmAssignKeyboardShortcut.h"
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>

namespace {

class SubmasterPageInProgram : public StartupRig
{
protected:
    void startWithWing()
    {
        midiDevices = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
        startWithShippedData();
        QCoreApplication::processEvents();
    }
    SubmasterPageWindows &windows() const { return *console->findChild<SubmasterPageWindows *>(); }
    SubmasterPage &page() const { return windows().page(); }
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    ButtonGroups &groups() const { return pages().groups(); }
    GroupSurfacePort &surfaces() const { return console->hooks().get<GroupSurfacePort>(); }

    // One group over every button of the demo page, made through the top bar's "Group Buttons".
    void groupEveryButton()
    {
        prompter.colours.push_back(QColor(0x00, 0xFF, 0x00));
        prompter.inputs.push_back(QStringLiteral("All"));
        frmTop *bar = main->findChild<frmTop *>();
        ASSERT_NE(bar, nullptr);
        bar->cmdCreateButtonGroup_Click();
        ASSERT_EQ(groups().groupCount, 1);
        groups().rects[1] = {0, 0, 1e6, 1e6, true};
        groups().saveButtonGroup(1, false, false);
        groups().HighlightFirstButtonGroup(1, 0);
        ASSERT_EQ(page().pageSubmasterCount, 1);
        ASSERT_FALSE(page().column(1)->next.isEmpty());
    }
    int playbackOf(const QString &sequence) const { return pages().getButtonPlayback(sequence); }
    void key(int note, int velocity)
    {
        midi->inject({0x90, uint8_t(note), uint8_t(velocity)});
        QCoreApplication::sendPostedEvents(console->find<MIDIEngine>());
    }
    void controller(int number, int value)
    {
        midi->inject({0xB0, uint8_t(number), uint8_t(value)});
        QCoreApplication::sendPostedEvents(console->find<MIDIEngine>());
    }
};

TEST_F(SubmasterPageInProgram, ColumnsAreLaidOutAndTakeTheirCrossfadeTimeFromTheKeypad)
{
    startWithWing();
    EXPECT_EQ(&surfaces(), static_cast<GroupSurfacePort *>(&windows()));
    QAction *view = main->findChild<QAction *>(QStringLiteral("clkViewGroupSubmaster"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    frmPageSubmasters *window = windows().pageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Group Submaster"));

    surfaces().clearPageSubmasters();
    for (int i = 1; i <= 4; ++i)
        surfaces().loadNewSubmaster(i, 0x0000FF * i, QStringLiteral("Group %1").arg(i));
    surfaces().loadNewSubmaster(11, 0, QStringLiteral("None")); // no eleventh column: ignored
    surfaces().showAllSubmasters();
    EXPECT_EQ(page().pageSubmasterCount, 4);
    int visible = 0;
    for (int i = 1; i <= SubmasterPage::MaxColumns; ++i)
        visible += page().column(i)->visible;
    EXPECT_EQ(visible, 4);
    for (int i = 2; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(page().column(i)->fader.left, page().column(i - 1)->crossFader.right() + 200) << i;
    EXPECT_DOUBLE_EQ(surfaces().returnFaderWidth(), 2475);
    EXPECT_EQ(page().column(2)->secondCaption, QStringLiteral("Xtime"));
    EXPECT_EQ(page().column(2)->tag, QStringLiteral("Group 2,0"));

    // The keypad's Enter gives the time to the column.
    console->hooks().get<CrossFadeTimePort>().updateCrossFadeTime(2, 1.25f);
    EXPECT_EQ(page().column(2)->secondCaption, QStringLiteral("01.25"));
    EXPECT_EQ(page().column(2)->tag, QStringLiteral("Group 2,1.25"));
    surfaces().unloadNewSubmaster(4);
    EXPECT_FALSE(page().column(4)->visible);

    // The grand master on stage is the page's; the pages window's own fader moves it too.
    page().sldrGrandMaster_Scroll(30);
    EXPECT_EQ(manager().hooks().grandMaster->grandMasterPosition(), 30);
    groups().sldrGrandMaster_Scroll(40);
    EXPECT_EQ(manager().hooks().grandMaster->grandMasterPosition(), 40);

    // The columns fit the page's height as the window is sized.
    window->resize(window->width(), 200);
    EXPECT_DOUBLE_EQ(page().column(1)->currentBox.bottom(), Twips::fromPixels(200) - 20);

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(windows().pageWindow(), window) << "closing only hides the page";
}

TEST_F(SubmasterPageInProgram, GoPlaysTheGroupAndTheBumpAndBlackoutWork)
{
    startWithWing();
    groupEveryButton();
    const QString first = page().column(1)->next;

    // GO with crossfade time 0 starts the highlighted button.
    page().cmdGo_MouseDown(1, 1);
    page().cmdGo_MouseUp(1);
    EXPECT_EQ(page().column(1)->current, first);
    const int firstPlayback = playbackOf(first);
    ASSERT_GT(firstPlayback, 0);

    // With time 4 the next GO steps on and fades the outgoing playback from its scene in 4 s.
    page().updateCrossFadeTime(1, 4);
    page().cmdGo_MouseDown(1, 1);
    const QString second = page().column(1)->current;
    EXPECT_NE(second, first);
    EXPECT_EQ(page().column(1)->outgoing, first);
    const Playback *outgoing = manager().registry().findPlayback(firstPlayback);
    ASSERT_NE(outgoing, nullptr);
    EXPECT_TRUE(outgoing->fadeFromCurrentScene);
    EXPECT_FLOAT_EQ(outgoing->fadeFromCurrentFadeUpTime, 4);
    EXPECT_FLOAT_EQ(outgoing->fadeFromCurrentFadeDownTime, 4);

    // Bump: 35 goes to 100 and back, and the pages window's group fader follows both.
    page().sldrGroupSubMaster_Scroll(1, 35);
    EXPECT_EQ(groups().groupState[1].fader, 35);
    page().txtCurrentSequence_MouseDown(1, 1);
    EXPECT_EQ(page().column(1)->level, 100);
    EXPECT_EQ(groups().groupState[1].fader, 100);
    page().txtCurrentSequence_MouseUp(1);
    EXPECT_EQ(page().column(1)->level, 35);
    EXPECT_EQ(groups().groupState[1].fader, 35);
    EXPECT_EQ(SubmasterPage::levelGrey(5), 12);
    EXPECT_EQ(SubmasterPage::levelGrey(7), 18);

    // Blackout twice: the grand blackout on and off, the wing's lamp 119 lit and put out.
    auto *blackout = console->find<GrandBlackout>();
    ASSERT_NE(blackout, nullptr);
    midi->sent.clear();
    page().cmdBlackOut_Click();
    EXPECT_TRUE(blackout->returnGrandBlackoutState());
    EXPECT_EQ(page().blackOutColour, 0);
    page().cmdBlackOut_Click();
    EXPECT_FALSE(blackout->returnGrandBlackoutState());
    EXPECT_EQ(page().blackOutColour, SubmasterPage::White);
    EXPECT_EQ(midi->sentTexts(), (QStringList{QStringLiteral("145 119 64"), QStringLiteral("129 119 0")}));

    // The keyboard's blackout is the same toggle.
    console->hooks().get<LiveKeyCommands>().cmdBlackOut_Click();
    EXPECT_TRUE(blackout->returnGrandBlackoutState());
    EXPECT_EQ(page().blackOutColour, 0);
}

// A button of a group pressed on the page starts its sequence at the group's submaster level, as
// the group's fader last left it.
TEST_F(SubmasterPageInProgram, AGroupsButtonStartsAtTheGroupsSubmasterLevel)
{
    startWithWing();
    groupEveryButton();
    page().sldrGroupSubMaster_Scroll(1, 35);
    const QString button = page().column(1)->next;
    const int index = pages().returnButtonIndexByName(button);
    ASSERT_GE(index, 1);
    pages().ports().triggers().cmdSequence_MouseUp(index, 1, 0, 500, 300);
    const int playback = playbackOf(button);
    ASSERT_GT(playback, 0);
    EXPECT_EQ(manager().queries().getDimmerValue(playback), 35);
}

TEST_F(SubmasterPageInProgram, TheWingsKeysAndFadersReachTheColumns)
{
    startWithWing();
    groupEveryButton();
    for (int g = 2; g <= 3; ++g)
        surfaces().loadNewSubmaster(g, 0, QStringLiteral("Empty %1").arg(g));
    surfaces().showAllSubmasters();
    ASSERT_EQ(page().pageSubmasterCount, 3);
    SubmasterMidiPort &port = console->hooks().get<SubmasterMidiPort>();

    // Note 58 (group fader key of group 3) bumps it; its release restores it.
    page().setGroupSubMaster(3, 20);
    key(58, 90);
    EXPECT_EQ(page().column(3)->level, 100);
    key(58, 0);
    EXPECT_EQ(page().column(3)->level, 20);

    // Note 51 (next of group 1) acts only on every third press; note 57 pauses column 2.
    const QString next = page().column(1)->next;
    EXPECT_FALSE(port.recieveMidiNote(51, 1, 127));
    EXPECT_FALSE(port.recieveMidiNote(51, 1, 127));
    EXPECT_EQ(page().column(1)->next, next);
    EXPECT_TRUE(port.recieveMidiNote(51, 1, 127));
    EXPECT_NE(page().column(1)->next, next);
    EXPECT_TRUE(port.recieveMidiNote(57, 1, 127));

    // Controller 2 with the crossfader untouched sets every playback's fade time, not handled.
    auto *panel = main->findChild<MainDeskPanel *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(port.recieveMidiNote(2, 33, 64));
    EXPECT_EQ(panel->sldrFadetime()->value(), 1290);
    EXPECT_FALSE(port.recieveMidiNote(2, 33, 100));
    EXPECT_EQ(panel->sldrFadetime()->value(), 247);
    // Note 120 with velocity 1 starts no crossfade.
    EXPECT_FALSE(port.recieveMidiNote(120, 1, 1));
    EXPECT_FALSE(page().wingCrossfadeTouched);

    // Keys of a group the page does not show (group 4 and up) are ignored, whatever their offset.
    EXPECT_FALSE(port.recieveMidiNote(63, 1, 127));
    EXPECT_FALSE(port.recieveMidiNote(67, 1, 127));
    // The wing's grand master.
    controller(1, 127);
    EXPECT_EQ(page().grandMaster, 100);
    controller(1, 64);
    EXPECT_EQ(page().grandMaster, 50);

    // The engine's GO 10 ms after note 49 presses GO of column 1, with or without the wing.
    MidiLamps::of(*console).setBrionneControlWing(false);
    EXPECT_FALSE(port.recieveMidiNote(48, 1, 127));
    port.recieveMidiGO(49, 1, 127);
    EXPECT_EQ(page().column(1)->current, page().column(1)->next);
    EXPECT_GT(playbackOf(page().column(1)->current), 0);
    // Notes 84, 89, 94 and 99 name columns 8 to 11, which this page does not have.
    const QString current = page().column(1)->current;
    for (int note : {84, 89, 94, 99})
        port.recieveMidiGO(note, 1, 127);
    EXPECT_EQ(page().column(1)->current, current);

    // A MIDI binding to a page control reaches the page.
    console->hooks().get<SubmasterTargets>().setGrandMaster(25);
    EXPECT_EQ(page().grandMaster, 25);
}

TEST_F(SubmasterPageInProgram, TheNameStripOpensTheKeypadAndARightPressTheAssignMenu)
{
    startWithWing();
    groupEveryButton();
    main->findChild<QAction *>(QStringLiteral("clkViewGroupSubmaster"))->trigger();
    frmPageSubmasters *window = windows().pageWindow();
    ASSERT_NE(window, nullptr);
    auto at = [](const SubmasterPage::Box &b) {
        return QPoint(Twips::toPixels(b.left + b.width / 2), Twips::toPixels(b.top + b.height / 2));
    };

    // A click on the name strip: the keypad, aimed at the column; 1.25 entered.
    QTest::mouseClick(window, Qt::LeftButton, {}, at(page().column(1)->name));
    auto *keyPad = main->findChild<frmKeyPad *>();
    ASSERT_NE(keyPad, nullptr);
    EXPECT_TRUE(keyPad->isVisible());
    for (Qt::Key k : {Qt::Key_1, Qt::Key_Period, Qt::Key_2, Qt::Key_5, Qt::Key_Enter})
        QTest::keyClick(keyPad, k, Qt::KeypadModifier);
    EXPECT_EQ(page().column(1)->secondCaption, QStringLiteral("01.25"));
    EXPECT_EQ(page().column(1)->tag, QStringLiteral("All,1.25"));

    // A right press on GO names it for the menu, whose entry opens the MIDI assignment dialog.
    QTest::mousePress(window, Qt::RightButton, {}, at(page().column(1)->go));
    QTest::mouseRelease(window, Qt::RightButton, {}, at(page().column(1)->go));
    EXPECT_EQ(page().assignTarget, QStringLiteral("GO,1"));
    window->clkMenu().hide();
    window->clkMenu().findChild<QAction *>(QStringLiteral("clkAssignMidiNote"))->trigger();
    frmAssignKeyboardShortcut *dialog = console->find<ShortcutCommands>()->assignDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->model().targetName(), QStringLiteral("GO,1"));
}

// The page's controls are painted, so the page answers the tool tip events itself: each control
// of its table with its tip, the group fader and the bare page with none.
TEST_F(SubmasterPageInProgram, EachControlShowsItsToolTip)
{
    startWithWing();
    groupEveryButton();
    main->findChild<QAction *>(QStringLiteral("clkViewGroupSubmaster"))->trigger();
    frmPageSubmasters *window = windows().pageWindow();
    ASSERT_NE(window, nullptr);
    const SubmasterPage::Column &c = *page().column(1);
    const struct {
        const char *control;
        SubmasterPage::Box box;
        QString tip;
    } cases[] = {
        {"sldrGrandMaster", page().grandMasterBox(), QStringLiteral("Grand Master")},
        {"cmdBlackOut", SubmasterPage::BlackOutBox, QStringLiteral("Blackout")},
        {"CmdPreviousSequence", c.previous, QStringLiteral("Previous Button in group")},
        {"cmdNextSequence", c.nextButton, QStringLiteral("Next Button in group")},
        {"cmdGo", c.go, QStringLiteral("Go button")},
        {"pctGroupName", c.name, QStringLiteral("Click here to Change crossfade Time")},
        {"txtSequence", c.sequence, QStringLiteral("Next Sequence Name")},
        {"crossFader", c.crossFader, QStringLiteral("Manual Crossfader")},
        {"txtCurrentSequence", c.currentBox,
         QStringLiteral("Current Sequence Name, Also Used as a Bump Button")},
        {"sldrGroupSubMaster", c.fader, QString()},
        {"the bare page", {page().column(1)->crossFader.right() + 2000, 100, 10, 10}, QString()},
    };
    // A tip hidden goes after a short delay.
    const auto hidden = [] {
        QToolTip::hideText();
        for (int i = 0; i < 200 && QToolTip::isVisible(); ++i)
            QTest::qWait(10);
        return !QToolTip::isVisible();
    };
    for (const auto &tip : cases) {
        SCOPED_TRACE(tip.control);
        ASSERT_TRUE(hidden());
        const QPoint at(Twips::toPixels(tip.box.left + tip.box.width / 2), Twips::toPixels(tip.box.top + tip.box.height / 2));
        QHelpEvent help(QEvent::ToolTip, at, window->mapToGlobal(at));
        QApplication::sendEvent(window, &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), tip.tip);
    }
    hidden();
}

} // namespace
