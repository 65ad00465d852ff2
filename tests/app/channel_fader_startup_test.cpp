// The Faders tab in the running program, on the demo show: a fader moved while the add-preset
// dialog is open ticks its channel there, and a press on a fader's channel caption opens the
// channel properties window of that fader's channel.
#include "PalettePresetsRig.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/Wheel.h"
#include "palette/ui/PaletteTabBar.h"
#include "patch/ui/PROPTYPE.h"
#include "palette/ui/PalettePanelMenus.h"
#include "platform/Twips.h"
#include "presets/ui/frmAddPreset.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace palette_startup;

namespace
{
class ChannelFaderInProgram : public PalettePresets
{
protected:
    ChannelFaderPanel &faders() const { return *palette().findChild<ChannelFaderPanel *>(); }
    // The faders of Par 1 and Par 2 (red, green, blue), on the Faders tab.
    Wheel &parFader(const char *name)
    {
        selectPars();
        palette().show();
        emit palette().tabBar().tab(frmPalettes::cmdUser)->Click();
        for (int i = 1; i <= faders().faderCount(); ++i)
            if (faders().fader(i)->state().channelName.trimmed() == QLatin1String(name))
                return *faders().fader(i);
        ADD_FAILURE() << "no fader " << name;
        return *faders().fader(1);
    }
    static QStringList ticked(const frmAddPreset &dialog)
    {
        QStringList names;
        for (size_t i = 1; i < dialog.chkPreset.size(); ++i)
            if (dialog.chkPreset[i]->isChecked())
                names << dialog.chkPreset[i]->text().trimmed();
        return names;
    }
};

TEST_F(ChannelFaderInProgram, AFaderMovedWhileTheAddPresetDialogIsOpenTicksItsChannel)
{
    selectPars();
    palette().show();
    palette().cmdColor_Click();
    palette().panelMenus().action(QStringLiteral("clkAddPreset"))->trigger();
    auto *dialog = main->findChild<frmAddPreset *>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    ASSERT_TRUE(palette().isTabActive(frmPalettes::cmdUser)) << "the faders set the look";
    ASSERT_FALSE(ticked(*dialog).contains(QStringLiteral("green")));

    Wheel &green = parFader("green");
    green.frmFader_MouseDown(100);
    for (int i = 0; i < 5; ++i)
        green.tmrScroll_Timer();
    green.frmFader_MouseUp();
    ASSERT_EQ(show().channelValues[2], 5);
    EXPECT_TRUE(ticked(*dialog).contains(QStringLiteral("green")));
    EXPECT_FALSE(ticked(*dialog).contains(QStringLiteral("blue"))) << "only the channel moved";

    // Closed, the dialog is left alone: the next opening starts from its tab's boxes.
    dialog->close();
    Wheel &blue = parFader("blue");
    blue.frmFader_MouseDown(100);
    blue.tmrScroll_Timer();
    blue.frmFader_MouseUp();
    EXPECT_FALSE(ticked(*dialog).contains(QStringLiteral("blue")));
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
}

TEST_F(ChannelFaderInProgram, TheChannelCaptionOpensThatChannelsProperties)
{
    Wheel &blue = parFader("blue");
    const int channel = blue.state().myChannelNumber;
    ASSERT_EQ(channel, 3) << "Par 1's blue";
    auto *properties = main->findChild<PROPTYPE *>();
    ASSERT_NE(properties, nullptr);
    ASSERT_FALSE(properties->isVisible());
    // The caption at the top of the fader (it shows the name of the range the level lies in).
    auto *caption = qobject_cast<QLabel *>(blue.childAt(blue.width() / 2, Twips::toPixels(300)));
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->text(), blue.channelCaption());
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(properties->isVisible());
    EXPECT_EQ(properties->windowTitle(), QString::number(channel));
    EXPECT_EQ(properties->Text5->text(), QString::number(channel));
}
} // namespace

// The shipped profiles name a dimmer's whole-travel range by the levels it takes: the fader box
// reads the range its value runs over (0 to 255), shown as text.
TEST_F(ChannelFaderInProgram, AWholeTravelFaderNamesTheLevelsItTakes)
{
    FixtureSelection &selection = console->fixtureSelection();
    selection.clearSelection();
    selection.setSelected(7, true); // the demo's dimmer
    palette().show();
    emit palette().tabBar().tab(frmPalettes::cmdUser)->Click();
    Wheel *dimmer = nullptr;
    for (int i = 1; i <= faders().faderCount(); ++i)
        if (faders().fader(i)->state().channelName.trimmed() == QLatin1String("dimmer"))
            dimmer = faders().fader(i);
    ASSERT_NE(dimmer, nullptr);
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        if (full)
            dimmer->LBL255_Click();
        else
            dimmer->LBL0_MouseDown(1);
        EXPECT_EQ(dimmer->valueCaption(), full ? QStringLiteral("255") : QStringLiteral("0"));
        EXPECT_EQ(dimmer->channelCaption(), QStringLiteral("0 to 255"));
        EXPECT_TRUE(dimmer->channelLabelShown());
    }
}
