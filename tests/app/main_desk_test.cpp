// The main desk's playback panel as the running program has it: the name of the current playback
// with the lock, blackout and blind buttons, GO and OFF with and without the lock, the automatic
// store, the dimmer and fade-time sliders, the scene list, clear-all, the grand blackout, and what
// the current playback shows on the desk.
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/HSlider.h"
#include "core/ui/PlaybackPanel.h"
#include "core/ui/ProgressSlider.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "engine/ui/frmPlayBackControl.h"
#include "programming/ui/GrandBlackout.h"
#include "programming/ui/MainDeskDisplay.h"
#include "programming/ui/MainDeskModes.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/MainDeskTransport.h"
#include "core/StepTimeTips.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackDimmer.h"
#include <QTableWidget>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace
{

class MainDeskTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        build();
        desk = main->findChild<MainDeskPanel *>();
        transport = console->find<MainDeskTransport>();
        modes = console->find<MainDeskModes>();
        blackout = console->find<GrandBlackout>();
        ASSERT_TRUE(desk && transport && modes && blackout);
    }

    // A shown playback of `steps` steps on channel `number`, each step named "Cue <step>" unless
    // `named` is false.
    Playback &playback(int number, int steps, bool named = true)
    {
        manager().commands().clkAddPlaybackControl(number, false, true, false);
        Playback &p = *manager().registry().findPlayback(number);
        if (steps > 0)
            p.loader().setMaxSequenceSteps(steps);
        for (int s = 1; s <= steps; ++s) {
            p.stepEdits().updateChaserValue(number, s, 10 * s, number);
            p.stepEdits().setMyFadeTimes(s, 0.05f, 0.05f, 0, 0, 0);
            if (named)
                p.stepEdits().setSceneNameForPlayback(s, QStringLiteral(" Cue %1 ").arg(s));
        }
        show().channelOwner[size_t(number)] = int16_t(number);
        p.myChannels[size_t(number)] = 1;
        return p;
    }

    void setCurrent(int number) { show().currentPlayback = int16_t(number); }
    QString timeBox(int i) const { return main->playbackPanel().txtfadeTime(i)->text(); }

    MainDeskPanel *desk = nullptr;
    MainDeskTransport *transport = nullptr;
    MainDeskModes *modes = nullptr;
    GrandBlackout *blackout = nullptr;
};

TEST_F(MainDeskTest, TheCurrentPlaybackIsNamedAndItsButtonsFollowIt)
{
    struct Case {
        int number;
        QString file, alias;
        QString name;
    };
    const Case cases[] = {
        {3, QStringLiteral("C:\\Shows\\Club\\Intro.ASQ"), {}, QStringLiteral("3 - Intro")},
        {3, QStringLiteral("Intro.ASQ"), QStringLiteral("Warm Wash"), QStringLiteral("Warm Wash")},
        {4, {}, {}, QStringLiteral("Programmer - 4")},
    };
    for (const Case &c : cases) {
        Playback &p = playback(c.number, 0);
        p.theSequenceFilename = c.file;
        p.iAmLivePlayback = !c.alias.isEmpty();
        p.livePlaybackName = c.alias;
        setCurrent(c.number);
        EXPECT_EQ(modes->returnSequenceNameForCurrentChaser(), c.name);
    }

    // Priority 10 latches the lock red; 7 leaves it as the previous playback left it; 5 releases it.
    ButtonPlus *lock = desk->cmdAllPlaybacks();
    Playback &p = *manager().registry().findPlayback(4);
    for (const auto &[priority, latched, colour] : {std::tuple{10, true, MainDeskPanel::Red},
                                                    std::tuple{7, true, MainDeskPanel::Red},
                                                    std::tuple{5, false, MainDeskPanel::DarkGrey}}) {
        p.playbackPriority = priority;
        modes->returnSequenceNameForCurrentChaser();
        EXPECT_EQ(lock->latched(), latched) << priority;
        EXPECT_EQ(lock->faceColor(), colour) << priority;
    }

    // Lights on and not blind: a white blackout button and a white "Blind Off:"; blind: red "Blind On:".
    EXPECT_FALSE(desk->cmdBlackOut()->latched());
    EXPECT_EQ(desk->cmdBlackOut()->faceColor(), MainDeskPanel::White);
    manager().commands().setBlind(4, true);
    modes->returnSequenceNameForCurrentChaser();
    EXPECT_EQ(desk->cmdBlind()->text(), QStringLiteral("Blind On:"));
    EXPECT_EQ(desk->cmdBlind()->faceColor(), MainDeskPanel::Red);

    // The playback manager's main-display refresh writes the name on the lock button.
    manager().commands().UpdateMainDisplay(4);
    EXPECT_EQ(lock->text(), QStringLiteral("Programmer - 4"));
}

TEST_F(MainDeskTest, GoAndOffWithAndWithoutTheLock)
{
    for (int n = 1; n <= 9; ++n)
        playback(n, 3);
    setCurrent(1);
    modes->cmdAllPlaybacks_Click(); // playback 1 goes to priority 10, the lock latches
    ASSERT_TRUE(desk->cmdAllPlaybacks()->latched());
    EXPECT_EQ(manager().queries().reportPlayBackPriority(1), 10);

    transport->BTON_MouseUp();
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(manager().queries().getChaserFlag(n)) << n;
        EXPECT_EQ(manager().queries().returnChaseType(n), 1) << n; // Auto Trigger
    }
    EXPECT_FALSE(manager().queries().getChaserFlag(9)); // the desk's eight only

    // OFF with the lock stops every running playback below priority 10.
    transport->BT_OFf_MouseDown(1, 0, 0, 0);
    transport->BT_OFf_MouseUp();
    EXPECT_TRUE(manager().queries().getChaserFlag(1));
    for (int n = 2; n <= 8; ++n)
        EXPECT_FALSE(manager().queries().getChaserFlag(n)) << n;

    // Without the lock, OFF leaves a current playback of priority 10 alone.
    desk->cmdAllPlaybacks()->setLatched(false);
    transport->BT_OFf_MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(manager().queries().getChaserFlag(1));
    // The button's press colour came back on release.
    transport->BT_OFf_MouseUp();
    EXPECT_EQ(desk->BT_OFf()->faceColor(), MainDeskPanel::DarkGrey);
}

TEST_F(MainDeskTest, OnePressColourServesEveryButton)
{
    ButtonPlus *a = desk->StepFoward(), *b = desk->bt_store();
    a->setFaceColor(MainDeskPanel::Red);
    QTest::mousePress(a, Qt::LeftButton);
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(a->faceColor(), MainDeskPanel::White);
    QTest::mouseRelease(a, Qt::LeftButton);
    EXPECT_EQ(a->faceColor(), MainDeskPanel::DarkGrey); // the colour B had
    QTest::mouseRelease(b, Qt::LeftButton);
}

// The desk's two record buttons and the Playback menu's two record entries: each name says whether
// it replaces the current scene or adds one, and the same name means the same on both.
TEST_F(MainDeskTest, RecordButtonsAndMenuEntriesSayWhetherTheyReplaceOrAdd)
{
    const auto menuEntry = [this](const char *name) {
        for (QAction *a : main->menuNamed(QStringLiteral("Playback"))->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return static_cast<QAction *>(nullptr);
    };
    const struct {
        ButtonPlus *button;
        const char *menu;
        const char *caption, *entry;
        int addedSteps;
    } cases[] = {
        {desk->bt_store(), "cmdRecord", "Rec Over", "Record Over Current Scene (Rec Over)", 0},
        {desk->cmdRecordAndAddScene(), "cmdStore", "Rec +", "Record And Add Scene (Rec +)", 1},
    };
    Playback &p = playback(1, 2);
    setCurrent(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button->text(), QLatin1String(c.caption));
        QAction *entry = menuEntry(c.menu);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), QLatin1String(c.entry));
        for (const auto &press : {std::function<void()>([&] { QTest::mouseClick(c.button, Qt::LeftButton); }),
                                 std::function<void()>([&] { entry->trigger(); })}) {
            const int before = p.stepCount;
            p.currentStep = before; // on the last step: adding grows the sequence
            press();
            EXPECT_EQ(p.stepCount, before + c.addedSteps);
        }
    }
    // No name of one stands for the other.
    EXPECT_FALSE(desk->bt_store()->text().contains(QStringLiteral("Store")));
}

TEST_F(MainDeskTest, AutoRecordStoresOnlyIntoAStoppedOrSingleStepPlayback)
{
    Playback &five = playback(1, 5);
    setCurrent(1);
    manager().commands().playLoadedSequence(1, false, false, false);
    show().sequenceChanged = false; // the steps written above are an edit of their own
    show().channelValues[1] = 222;
    transport->autoRecord();
    EXPECT_FALSE(show().sequenceChanged);
    EXPECT_EQ(desk->cmdSaveChanges()->text(), QStringLiteral("Save Sequence As Button"));

    Playback &one = playback(2, 1);
    setCurrent(2);
    manager().commands().playLoadedSequence(2, false, false, false);
    ASSERT_TRUE(manager().queries().getChaserFlag(2));
    show().channelValues[2] = 77;
    transport->autoRecord();
    EXPECT_TRUE(show().sequenceChanged);
    EXPECT_EQ(one.stepLevel(2, one.currentStep), 77);
    EXPECT_EQ(desk->cmdSaveChanges()->text(), QStringLiteral("Save Changes as Button"));
    EXPECT_NE(five.stepLevel(1, five.currentStep), 222);
}

TEST_F(MainDeskTest, StopchaseReportsOrFreesTheCurrentPlaybacksChannels)
{
    Playback &p = playback(1, 2);
    setCurrent(1);
    show().channelOwner[2] = 1;
    show().channelSpotlight[2] = 1; // held by solo mode
    show().channelEdited[1] = show().channelEdited[2] = 1;
    manager().commands().playLoadedSequence(1, false, false, false);
    transport->stopchase(2, false);
    EXPECT_EQ(desk->BT_OFf()->toolTip(), QStringLiteral("Sequence Paused"));

    transport->stopchase(1, false);
    EXPECT_EQ(show().channelEdited[1], 0);
    EXPECT_EQ(show().previousChannelValues[1], 1000);
    EXPECT_EQ(show().channelEdited[2], 1);
    EXPECT_TRUE(p.getTimerStatus()); // not stopped without fromChase
    transport->stopchase(1, true);
    EXPECT_FALSE(manager().queries().getChaserFlag(1));
    transport->stopchase(2, false);
    EXPECT_EQ(desk->BT_OFf()->toolTip(), QStringLiteral("Sequence Resumed"));
}

TEST_F(MainDeskTest, DimmerSliderLabelAndGreyFollowTheValue)
{
    playback(1, 1);
    setCurrent(1);
    for (const auto &[value, grey] : {std::pair{1, 2}, std::pair{3, 8}, std::pair{100, 250}, std::pair{0, 0}}) {
        desk->sldrDimmer()->scrollTo(value);
        EXPECT_EQ(desk->lblPlaybackDimmer()->text(), QStringLiteral("Playback Dimmer: %1%").arg(value));
        EXPECT_EQ(desk->sldrDimmer()->backColor(), grey | grey << 8 | grey << 16) << value;
        EXPECT_EQ(manager().queries().getDimmerValue(1), value);
    }
    // The playback showing its dimmer moves the slider and its label.
    manager().registry().findPlayback(1)->dimmer().changeDimmerValue(40);
    EXPECT_EQ(desk->sldrDimmer()->value(), 40);
    EXPECT_EQ(desk->lblPlaybackDimmer()->text(), QStringLiteral("Playback Dimmer: 40%"));
}

TEST_F(MainDeskTest, FadeTimeSliderTicksTheOverrideOnlyWhileThePlaybackRuns)
{
    playback(1, 2);
    setCurrent(1);
    QCheckBox *override = desk->chkUseFadetime();
    modes->sldrFadetime_MouseDown();
    EXPECT_FALSE(override->isChecked());
    EXPECT_TRUE(console->mainState().mouseDownOnFade);
    modes->sldrFadetime_MouseUp();
    EXPECT_FALSE(console->mainState().mouseDownOnFade);

    manager().commands().playLoadedSequence(1, false, false, false);
    modes->sldrFadetime_MouseDown();
    EXPECT_TRUE(override->isChecked());
    EXPECT_FALSE(manager().queries().getSequencefadetimeStatus(1)); // the playback follows the slider
    modes->sldrFadetime_MouseUp();

    modes->setFadeTimeSlider(2500);
    EXPECT_EQ(manager().registry().findPlayback(1)->fadeTimeSliderValue, 2500);
    EXPECT_FALSE(console->mainState().mouseDownOnFade);

    // Update unticks the override: the playback goes back to its stored times.
    transport->cmdUpdateCurrentSequence_Click();
    EXPECT_FALSE(override->isChecked());
    EXPECT_TRUE(manager().queries().getSequencefadetimeStatus(1));
}

TEST_F(MainDeskTest, SceneListOffersTheStepsAndAChoiceCrossfadesToIt)
{
    Playback &p = playback(1, 12);
    p.stepEdits().setSceneNameForPlayback(7, QString());
    setCurrent(1);
    ButtonPlus *list = desk->cmdSceneList();
    modes->cmdSceneList_Dropdown();
    ASSERT_EQ(list->itemCount(), 12);
    EXPECT_EQ(list->item(0).caption, QStringLiteral("Cue 1 1"));
    EXPECT_EQ(list->item(6).caption, QStringLiteral(" 7"));
    EXPECT_EQ(list->item(11).caption, QStringLiteral("Cue 12 12"));

    list->pickItem(4);
    EXPECT_EQ(p.triggerOption, 1); // Play Trigger: it stays on the step until GO
    for (int tick = 0; tick < 200 && p.currentStep != 5; ++tick)
        p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(p.currentStep, 5);

    // An empty playback offers nothing.
    playback(2, 0);
    setCurrent(2);
    modes->cmdSceneList_Dropdown();
    EXPECT_EQ(list->itemCount(), 0);
}

TEST_F(MainDeskTest, ClearAllKeepsLockedPlaybacks)
{
    playback(1, 2);
    playback(2, 2);
    Playback &locked = playback(3, 2);
    setCurrent(3);
    modes->cmdAllPlaybacks_Click();
    main->playbackPanel().txtSequenceDetails()->setText(QStringLiteral("Cue 1"));

    modes->cmdCreateNew_Click(2);
    EXPECT_EQ(manager().queries().getMaxSteps(1), 0);
    EXPECT_FALSE(manager().registry().findPlayback(1)->isVisible());
    EXPECT_FALSE(manager().registry().findPlayback(2)->isVisible());
    EXPECT_EQ(locked.stepCount, 2);
    EXPECT_TRUE(locked.isVisible());
    EXPECT_EQ(show().currentPlayback, 3); // the first visible one
    EXPECT_EQ(desk->cmdAllPlaybacks()->text(), QStringLiteral("Empty Playback"));
    EXPECT_FALSE(desk->cmdAllPlaybacks()->latched());
    EXPECT_TRUE(main->playbackPanel().txtSequenceDetails()->text().isEmpty());
}

TEST_F(MainDeskTest, TheChooserListsAfreshAndCarriesPlaybackNumbers)
{
    Playback &a = playback(2, 1), &b = playback(5, 1);
    a.setCaption(QStringLiteral("Same"));
    b.setCaption(QStringLiteral("Same"));
    playback(7, 1).setCaption(QStringLiteral("Gone"));
    manager().commands().hidePlayback(7);
    QMenu *chooser = main->playbackPanel().cmdOveride()->menu();
    main->playbackPanel().addPlaybackChoice(QStringLiteral("Stale"), 7);
    emit chooser->aboutToShow();
    QStringList texts;
    for (QAction *entry : chooser->actions())
        texts << entry->text();
    EXPECT_FALSE(texts.contains(QStringLiteral("Stale")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Gone")));

    // Two windows of one caption: the entry still names its own playback.
    main->playbackPanel().addPlaybackChoice(QStringLiteral("Same "), 5);
    chooser->actions().back()->trigger();
    EXPECT_EQ(show().currentPlayback, 5);
}

TEST_F(MainDeskTest, ModeButtonsActOnTheCurrentPlaybackOnly)
{
    playback(1, 2);
    setCurrent(1);
    // Blind and tap tempo answer the left button only; the tempo's release greys it anyway.
    modes->cmdBlind_MouseDown(2);
    EXPECT_FALSE(manager().queries().returnIfPlaybackIsBlind(1));
    modes->cmdBlind_MouseDown(1);
    EXPECT_TRUE(manager().queries().returnIfPlaybackIsBlind(1));
    EXPECT_EQ(desk->cmdBlind()->text(), QStringLiteral("Blind On:"));
    desk->cmdBPM()->setFaceColor(MainDeskPanel::White);
    modes->cmdBPM_MouseDown(2);
    EXPECT_EQ(desk->cmdBPM()->faceColor(), MainDeskPanel::White);
    modes->cmdBPM_MouseUp();
    EXPECT_EQ(desk->cmdBPM()->faceColor(), MainDeskPanel::DarkGrey);

    // Auto GO turns the current step to wait for GO and back.
    manager().commands().setCurrentStep(1, 1);
    ASSERT_EQ(desk->cmdAutoFollow()->faceColor(), MainDeskPanel::Red);
    modes->cmdAutoFollow_MouseUp();
    EXPECT_TRUE(manager().registry().findPlayback(1)->stepWaitForGo[1]);
    EXPECT_EQ(desk->cmdAutoFollow()->faceColor(), MainDeskPanel::Black);
    modes->cmdAutoFollow_MouseUp();
    EXPECT_FALSE(manager().registry().findPlayback(1)->stepWaitForGo[1]);

    // Save Multi wants two playback windows.
    modes->cmdSaveMulti_Click();
    EXPECT_EQ(prompter.lastMessage(), MainDeskModes::SaveMultiRefused);
}

TEST_F(MainDeskTest, GrandBlackoutIsTheLabelsLook)
{
    QLabel *label = desk->lblBlackout();
    MainDeskHooks &hooks = console->hooks().get<MainDeskHooks>();
    EXPECT_FALSE(hooks.grandBlackoutState());
    blackout->lblBlackout_MouseMove();
    EXPECT_EQ(blackout->textColour(), GrandBlackout::Blue);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(blackout->returnGrandBlackoutState());
    EXPECT_TRUE(hooks.grandBlackoutState()); // what a playback loading now asks
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(blackout->textColour(), GrandBlackout::Orange);
    blackout->lblBlackout_Click();
    EXPECT_FALSE(hooks.grandBlackoutState());
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(blackout->textColour(), GrandBlackout::White);
}

TEST_F(MainDeskTest, TheCurrentPlaybackShowsItsStepOnTheDesk)
{
    Playback &p = playback(1, 12);
    p.stepEdits().setMyFadeTimes(3, 2.5f, 0.33f, 0, 1, 4);
    p.stepNextStep[3] = 7;
    p.stepWaitForGo[3] = 1;
    p.stepCommandText[3] = QStringLiteral("4,2");
    p.stepEdits().setSceneNameForPlayback(4, QStringLiteral("   "));
    p.bpmLabelText = QStringLiteral("120");
    setCurrent(1);
    manager().commands().setCurrentStep(1, 3);
    EXPECT_EQ(desk->stepNumber()->text(), QStringLiteral("3:12"));
    EXPECT_EQ((QStringList{timeBox(0), timeBox(1), timeBox(2), timeBox(3), timeBox(4), timeBox(5)}),
              (QStringList{"2.5", "0.33", "1", "0", "4", "7"}));
    EXPECT_EQ(desk->cmdAutoFollow()->faceColor(), MainDeskPanel::Black);
    EXPECT_EQ(desk->cmdShowProperties()->text(), QStringLiteral("Goto Step"));
    EXPECT_EQ(desk->cmdBPM()->text(), QStringLiteral("120 BPM"));
    manager().commands().setCurrentStep(1, 4);
    EXPECT_EQ(main->playbackPanel().txtSequenceDetails()->text(), QStringLiteral("Scene 4"));
    EXPECT_EQ(desk->cmdShowProperties()->text(), QStringLiteral("Command"));

    // Another playback's step is not the desk's.
    playback(2, 3);
    setCurrent(1);
    manager().commands().setCurrentStep(2, 2);
    EXPECT_EQ(desk->stepNumber()->text(), QStringLiteral("4:12"));

    // Playback 9 and above: the step label follows, the time boxes stay.
    Playback &ninth = playback(9, 3);
    ninth.stepEdits().setMyFadeTimes(2, 8, 8, 8, 8, 8);
    setCurrent(9);
    manager().commands().setCurrentStep(9, 2);
    EXPECT_EQ(desk->stepNumber()->text(), QStringLiteral("2:3"));
    EXPECT_EQ(timeBox(0), QStringLiteral("0.05")); // still playback 1's step 4
}

// A running fade moves the playback window's progress slider and the desk's bar alike; the bar
// redraws only when its share moved by a pixel, and the window's slider is still worked by hand:
// pressing its handle pauses the run and dragging it crosses the fade over.
TEST_F(MainDeskTest, TheProgressOfAFadeShowsOnTheWindowAndTheDeskAndTheSliderIsDragged)
{
    Playback &p = playback(1, 2);
    for (int s = 1; s <= 2; ++s)
        p.stepEdits().setMyFadeTimes(s, 20, 20, 0, 0, 0);
    setCurrent(1);
    PlaybackRunPanel *panel = nullptr;
    for (frmPlayBackControl *window : main->findChildren<frmPlayBackControl *>())
        if (window->playback().myPlaybackNumber == 1)
            panel = window->findChild<PlaybackRunPanel *>();
    ASSERT_NE(panel, nullptr);
    auto *slider = qobject_cast<ProgressSlider *>(panel->pbFadeIn());
    ProgressSlider *bar = desk->pBar(1); // the desk's fade-in bar
    ASSERT_NE(slider, nullptr);
    MainDeskDisplay *display = console->find<MainDeskDisplay>();
    ASSERT_NE(display, nullptr);
    bar->setFixedWidth(100);
    transport->BTON_MouseUp();
    ASSERT_TRUE(p.timerStatus);
    // The clock stands still: each showing is the fallback's (flush), the window's first.
    const auto tick = [&](int n) {
        for (int i = 0; i < n; ++i)
            p.tmrPlayBackEvent_Timer();
        panel->progressDisplay().request();
        panel->progressDisplay().flush();
        display->progressDisplay().flush();
    };
    tick(40);
    ASSERT_GT(slider->maximum(), 100);
    EXPECT_GT(slider->value(), 0);
    EXPECT_EQ(bar->value(), slider->value());
    EXPECT_EQ(bar->maximum(), slider->maximum() + 1);
    // A new value that moves the bar by less than a pixel leaves it as drawn.
    const int drawn = bar->drawnPosition();
    tick(1);
    EXPECT_EQ(bar->value(), slider->value());
    EXPECT_EQ(bar->drawnPosition(), drawn);

    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Vertical;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    const QPoint handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    EXPECT_FALSE(p.timerStatus); // the press paused the run
    const QPoint further = handle + QPoint(0, slider->height() / 3);
    QMouseEvent drag(QEvent::MouseMove, QPointF(further), QPointF(slider->mapToGlobal(further)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &drag);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, further);
    display->progressDisplay().flush();
    EXPECT_GT(slider->value(), option.sliderValue);
    EXPECT_EQ(p.fadeInProgress, slider->value());
    EXPECT_EQ(bar->value(), slider->value());
}

TEST_F(MainDeskTest, APriorityTenPlaybackLocksTheDeskOnce)
{
    Playback &a = playback(1, 2), &b = playback(2, 2), &c = playback(3, 2);
    a.playbackPriority = b.playbackPriority = 10;
    c.playbackPriority = 5;
    setCurrent(1);
    manager().commands().UpdateMainDisplay(1);
    for (QWidget *button : desk->playbackButtons())
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_EQ(desk->playbackButtons().size(), 13u);
    EXPECT_FALSE(desk->lockedText()->isHidden());
    // The desk is a low strip: the big text shows whole on it, not cut at its foot.
    main->show();
    QCoreApplication::processEvents();
    ASSERT_GT(desk->height(), 0);
    EXPECT_TRUE(desk->rect().contains(desk->lockedText()->geometry()))
        << desk->lockedText()->geometry().bottom() << " below " << desk->height();

    // From one locked playback to the next: still locked, drawn once.
    int shows = 0;
    struct Counter : QObject {
        int &n;
        explicit Counter(int &count) : n(count) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::ShowToParent;
            return false;
        }
    } counter(shows);
    desk->lockedText()->installEventFilter(&counter);
    setCurrent(2);
    manager().commands().UpdateMainDisplay(2);
    EXPECT_FALSE(desk->BT_OFf()->isEnabled());
    EXPECT_EQ(shows, 0);

    setCurrent(3);
    manager().commands().UpdateMainDisplay(3);
    for (QWidget *button : desk->playbackButtons())
        EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(desk->lockedText()->isHidden());
}

TEST_F(MainDeskTest, StepLabelShrinksPastNineHundredNinetyNine)
{
    MainDeskHooks &hooks = console->hooks().get<MainDeskHooks>();
    hooks.setMainStepText(QStringLiteral("999:1200"));
    EXPECT_EQ(desk->stepNumber()->font().pointSize(), 10);
    hooks.setMainStepText(QStringLiteral("1000:1200"));
    EXPECT_EQ(desk->stepNumber()->font().pointSize(), 8);
}

// Squeezed to its least width (programming mode on a 1366-pixel screen leaves the desk little more),
// every caption still shows whole: it wraps at its spaces, and no word is wider than its button.
// "Command", the caption of a step without a command of its own, showed as "omman".
TEST_F(MainDeskTest, EveryCaptionFitsItsButtonAtTheDesksLeastWidth)
{
    console->hooks().get<MainDeskHooks>().setMainCommandCaption(QStringLiteral("Command"));
    desk->resize(desk->minimumSizeHint().width(), desk->height());
    ASSERT_TRUE(desk->layout());
    desk->layout()->activate();
    for (const ButtonPlus *b : desk->findChildren<ButtonPlus *>()) {
        if (!b->isVisibleTo(desk))
            continue;
        const QFontMetrics metrics(b->font());
        for (const QString &word : b->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word), b->width() - 4)
                << qPrintable(b->objectName()) << " cuts \"" << qPrintable(word) << "\"";
    }
}

TEST_F(MainDeskTest, SoloModeHoldsOrReleasesTheSelectedFixturesChannels)
{
    auto profile = std::make_shared<ClsFixture>();
    profile->ChannelsUsed = 3;
    if (show().fixtureProfiles.size() < 2)
        show().fixtureProfiles.resize(2);
    show().fixtureProfiles[1] = profile;
    FixtureSelection &selection = FixtureSelection::of(*console);
    selection.resizeIcons(1);
    selection.selectedFixture = 1;
    selection.selectedFixtureProfile = 1;
    selection.selectedFixtureStartChannel = 4;
    show().channelSpotlight[4] = show().channelSpotlight[5] = 1; // one channel still free
    QAction *entry = main->menuCommand(QStringLiteral("spotlightModeClick"));
    entry->trigger();
    EXPECT_TRUE(show().channelSpotlight[6] && show().channelEdited[6]);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(selection.soloMode(1));
    entry->trigger(); // all held: release them all
    EXPECT_FALSE(show().channelSpotlight[4] || show().channelSpotlight[5] || show().channelSpotlight[6]);
    EXPECT_FALSE(entry->isChecked());
}

} // namespace

// "Fade Scenes" shows what the current playback does: a new playback fades its scenes (and the box
// was never told so), one switched off does not, and the box follows the current playback.
TEST_F(MainDeskTest, FadeScenesShowsWhetherTheCurrentPlaybackFadesItsScenes)
{
    QCheckBox *fade = desk->chkFade();
    const auto newPlayback = [this] {
        QAction *add = main->findChild<QAction *>(QStringLiteral("mnuNewPlayback"));
        EXPECT_NE(add, nullptr);
        if (add)
            add->trigger();
        manager().HiResTimer1_Timer();
        QCoreApplication::processEvents();
        return int(show().currentPlayback);
    };
    const int first = newPlayback();
    ASSERT_TRUE(manager().queries().getUseMotionfade(first));
    EXPECT_TRUE(fade->isChecked());
    manager().commands().setUseMotionfade(first, false);
    EXPECT_FALSE(fade->isChecked());

    const int second = newPlayback();
    ASSERT_NE(second, first);
    EXPECT_TRUE(fade->isChecked()) << "a new playback crossfades";
    setCurrent(first);
    manager().HiResTimer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fade->isChecked());
    setCurrent(second);
    manager().HiResTimer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fade->isChecked());

    // The current playback's own "Motionfade" box, clicked: the desk follows.
    QCheckBox *own = nullptr;
    for (auto *window : main->findChildren<frmPlayBackControl *>())
        if (window->playback().myPlaybackNumber == second)
            own = window->findChild<QCheckBox *>(QStringLiteral("chkUseMotionfade"));
    ASSERT_NE(own, nullptr);
    own->click();
    EXPECT_FALSE(manager().queries().getUseMotionfade(second));
    EXPECT_FALSE(fade->isChecked());
}

// The six time boxes and the step grid's time columns say what each time does: the change that
// leaves the step, a fade of 0 lasting a second, GO running the sequence as a loop.
TEST_F(MainDeskTest, TheTimeBoxesAndTheStepGridsTimeHeadersExplainTheTimes)
{
    const auto &tips = StepTimeTips::boxTips();
    for (int i = 0; i < PlaybackPanel::FadeTimeBoxes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(main->playbackPanel().txtfadeTime(i)->toolTip(), tips[size_t(i)]);
    }
    EXPECT_TRUE(tips[0].contains(QStringLiteral("leaves this step")) && tips[0].contains(QStringLiteral("one second")));
    EXPECT_TRUE(tips[5].contains(QStringLiteral("loop")));

    playback(2, 3);
    auto *window = main->findChild<frmPlayBackControl *>();
    ASSERT_NE(window, nullptr);
    auto *grid = window->findChild<QTableWidget *>(QStringLiteral("msfgSequenceDetail"));
    ASSERT_NE(grid, nullptr);
    const std::pair<const char *, int> columns[] = {{"Fade Up", 0},    {"Fade Down", 1},  {"Delay Up", 2},
                                                    {"Delay Down", 3}, {"Follow Time", 4}, {"Next Scene", 5}};
    for (const auto &[header, box] : columns) {
        SCOPED_TRACE(header);
        int column = -1;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c)->text() == QLatin1String(header))
                column = c;
        ASSERT_GE(column, 0);
        EXPECT_EQ(grid->horizontalHeaderItem(column)->toolTip(), tips[size_t(box)]);
    }
}
