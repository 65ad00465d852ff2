// The shape generator's tools in the running program: "Advanced FX Tool" opens the window, the
// property picker's effect creator opens it on its channel function, a selection on the layout
// refreshes its channel list and preview, and a two-value chase, a level wave from the shape dialog
// and a rotation reach the demo show's steps.
#include "StartupRig.h"
#include "attributes/AttributeHooks.h"
#include "attributes/WheelState.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/Wheel.h"
#include "attributes/ui/frmProperties.h"
#include "core/FixtureSelection.h"
#include "engine/Playback.h"
#include "palette/ui/frmPalettes.h"
#include "patch/FixtureListRows.h"
#include "shapes/ShapeDialogModel.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ui/GeneratorPadBox.h"
#include "shapes/ui/ShapeGeneratorWin.h"
#include "shapes/ui/myDialog.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace
{

class ShapeToolsInProgram : public StartupRig
{
protected:
    ShapeGeneratorModel &generator() const { return *console->find<ShapeGeneratorModel>(); }
    ShapeGeneratorWin *window() const { return main->findChild<ShapeGeneratorWin *>(); }
    std::vector<int> movingHeads() const
    {
        std::vector<int> heads;
        for (int f = 1; f <= show().fixtureCount; ++f)
            if (show().fixturePanChannel[size_t(f)] > 0 && show().fixtureTiltChannel[size_t(f)] > 0)
                heads.push_back(f);
        return heads;
    }
    // Selected on the layout and in the fixture list, as a press on the list selects.
    void select(const std::vector<int> &fixtures)
    {
        FixtureSelection &selection = console->fixtureSelection();
        auto &rows = console->hooks().get<FixtureListRows>();
        for (int f = 1; f <= show().fixtureCount; ++f) {
            const bool on = std::find(fixtures.begin(), fixtures.end(), f) != fixtures.end();
            selection.setSelected(f, on);
            rows.setRowSelected(f - 1, on);
        }
    }
};

TEST_F(ShapeToolsInProgram, TheMenuThePickerAndTheLayoutReachTheWindow)
{
    startWithShippedData();
    ShapeGeneratorWin *win = window();
    ASSERT_NE(win, nullptr);
    auto *entry = main->findChild<QAction *>(QStringLiteral("shapegenmenu"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Advanced FX Tool"));
    EXPECT_TRUE(win->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_GT(win->Combo1->count(), 0);

    // The picker's "FX - CREATOR" entry of a head's pan fader opens it on "pan".
    win->closeWin_Click();
    const std::vector<int> heads = movingHeads();
    ASSERT_FALSE(heads.empty());
    select({heads.front()});
    emit console->fixtureSelection().paletteRefreshRequested();
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    palette->show();
    palette->cmdUser_Click();
    auto *faders = main->findChild<ChannelFaderPanel *>();
    ASSERT_NE(faders, nullptr);
    int panFader = 0;
    for (int i = 1; i <= faders->faderCount() && panFader == 0; ++i)
        if (faders->fader(i) && faders->fader(i)->state().channelName == QLatin1String("pan"))
            panFader = i;
    ASSERT_GT(panFader, 0);
    faders->Wheel1_propertyClicked(panFader);
    frmProperties *picker = faders->picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->entryTag(picker->entryCount()), frmProperties::EffectCreator);
    picker->imgProperty_Click(picker->entryCount());
    ASSERT_TRUE(win->isVisible());
    EXPECT_EQ(win->cmbChannelList->currentText(), QStringLiteral("pan"));
    EXPECT_EQ(generator().fxChannelName, QStringLiteral("pan"));

    // A selection ended on the layout refreshes the channel list and the path of its first fixture.
    manager().commands().setMaxStepsValue(show().currentPlayback, 5);
    select({heads.front()});
    auto *layout = console->fixtureSelection().layoutWindow();
    ASSERT_NE(layout, nullptr);
    layout->Form_MouseUp(1, 0, 100000, 100000);
    EXPECT_GT(win->cmbChannelList->count(), 0);
    EXPECT_EQ(win->Frame2->path().size(), size_t(manager().queries().getMaxSteps(show().currentPlayback)));
    EXPECT_EQ(generator().selectedFixtureCount, console->fixtureSelection().returnSelectCount());
}

TEST_F(ShapeToolsInProgram, AChaseAWaveAndARotationReachTheSteps)
{
    startWithShippedData();
    const std::vector<int> heads = movingHeads();
    ASSERT_GE(heads.size(), 2u);
    show().currentPlayback = 1;
    manager().commands().setMaxStepsValue(1, 2);
    select(heads);
    main->findChild<QAction *>(QStringLiteral("shapegenmenu"))->trigger();
    ShapeGeneratorWin *win = window();

    // The two-value chase on the pan channel: typed levels, one step per head, shifted across them.
    win->setFX(QStringLiteral("pan"));
    win->sldrLowValue->setValue(30);
    win->sldrHighValue->setValue(220);
    win->cmdCreateChase->click();
    const int n = int(heads.size());
    ASSERT_EQ(manager().queries().getMaxSteps(1), std::max(n, 2));
    EXPECT_TRUE(manager().queries().getChaserFlag(1));
    const int pan1 = show().fixturePanChannel[size_t(heads[0])];
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(pan1, n, 1), 30); // turned by one step
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(pan1, 1, 1), n >= 2 ? 220 : 30);

    // A level wave from the dialog on the heads' dimmers.
    win->Combo1->setCurrentText(QStringLiteral("dimmer"));
    win->clkFXMenu->actions().at(1)->trigger(); // "Sine Wave"
    auto *properties = main->findChild<myDialog *>();
    ASSERT_TRUE(properties && properties->isVisible());
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("FX Properties"));
    console->find<ShapeDialogModel>()->txtSteps = QStringLiteral("12");
    properties->OKButton->click();
    EXPECT_EQ(manager().queries().getMaxSteps(1), 12);
    int dimmer = show().fixtureStartChannel[size_t(heads[0])];
    while (dimmer <= show().channelCount && show().channelFixture[size_t(dimmer)] == heads[0] &&
           show().channelFunction[size_t(dimmer)] != QLatin1String("dimmer"))
        ++dimmer;
    ASSERT_EQ(show().channelFunction[size_t(dimmer)], QStringLiteral("dimmer"));
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(dimmer, 4, 1), 128); // 1 + 127 at 90 degrees
    EXPECT_FALSE(properties->isVisible());

    // Rotating keeps the playback running and its step count.
    win->RotateTXT->setText(QStringLiteral("90"));
    win->Command1->click();
    EXPECT_TRUE(manager().queries().getChaserFlag(1));
    EXPECT_EQ(manager().queries().getMaxSteps(1), 12);
    EXPECT_EQ(countShown(QStringLiteral("message")), 1) << prompter.lastMessage().toStdString(); // the chase's hint
}

} // namespace
