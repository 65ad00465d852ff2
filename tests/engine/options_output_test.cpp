// The preferences window on the DMX output with interfaces on the fake USB driver.
#include "DmxTestSupport.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/ui/Main.h"
#include "core/ui/Options.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "engine/ui/DmxOutputSettings.h"
#include "engine/ui/EngineInstall.h"
#include "engine/ui/frmDmxTiming.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The driver pointer is only borrowed: SetUp hands ownership to the DmxOutput, and the tests keep
// the pointer to plug devices and read their memory. A test plugs first, then calls open.
class OptionsOutput : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    Main main{console};
    FakeDmxUsbDriver *driver = new FakeDmxUsbDriver;
    DmxOutput *output = nullptr;
    Options *window = nullptr;

    void SetUp() override
    {
        installEngine(console, main);
        output = new DmxOutput(console, std::unique_ptr<DmxUsbDriver>(driver), std::make_unique<FakeDatagramSocket>(),
                               &console);
        new DmxOutputSettings(console, *output, main);
    }
    void TearDown() override { delete window; }

    void plug(int universe, const QByteArray &serialAnswer)
    {
        driver->addDevice(deviceServing(universe, serialAnswer));
    }
    Options &open()
    {
        // The search runs before the window is built, so interfaces must be plugged before open; a
        // later one needs another search.
        output->clkCarrowDmxDongle_Click();
        window = new Options(console, &main);
        return *window;
    }
    // The first four bytes of the user memory hold the universe as digits padded with zeros: 12 is
    // stored as 0012.
    QByteArray universeText(int device) const { return driver->deviceAt(device).userArea.left(4); }
};

TEST_F(OptionsOutput, ApplyWritesIntoTheInterfaceShownEvenAfterTheListWasDroppedDown)
{
    plug(1, "\x01\x02");
    plug(2, "\x03\x04");
    driver->deviceAt(1).userArea = userAreaFor(2);
    open().showSection(Options::Hardware);
    EXPECT_EQ(window->txtSerialNumber->text(), QStringLiteral("12"));
    EXPECT_EQ(window->txtUniverse->text(), QStringLiteral("1"));
    // Menu entries count from 0, so entry 1 is the second interface, whose serial bytes 3 and 4
    // read as 34.
    window->cmdHardwareList->menu()->actions().at(1)->trigger();
    EXPECT_EQ(window->txtSerialNumber->text(), QStringLiteral("34"));
    EXPECT_EQ(window->cmdHardwareList->text(), QStringLiteral("34"));
    // Dropping the list down again refills it; the shown interface stays the chosen one.
    emit window->cmdHardwareList->menu()->aboutToShow();
    // Still two entries: the refill replaces the old ones and does not add to them.
    EXPECT_EQ(window->cmdHardwareList->menu()->actions().size(), 2);

    // Choosing another interface is no change to apply; a new universe is. Apply then writes 0012
    // to device 1, the one shown, and leaves 0001 on device 0.
    EXPECT_FALSE(window->applyPending());
    window->UdUniverse->triggerAction(QAbstractSlider::SliderSingleStepAdd); // steps from the shown 2
    EXPECT_EQ(window->txtUniverse->text(), QStringLiteral("3"));
    window->UdUniverse->setValue(12);
    EXPECT_EQ(window->txtUniverse->text(), QStringLiteral("12"));
    EXPECT_TRUE(window->applyPending());
    window->cmdApply->click();
    EXPECT_EQ(universeText(1), QByteArray("0012"));
    EXPECT_EQ(universeText(0), QByteArray("0001"));
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
    EXPECT_FALSE(window->applyPending());
    // The search read it back, and the applied interface is shown again.
    EXPECT_EQ(window->selectedInterfaceIndex, 2);
    EXPECT_EQ(window->txtUniverse->text(), QStringLiteral("12"));
    EXPECT_EQ(output->sender().dmxDongleCollection().at(1)->myUniverseNumber, 12);
}

TEST_F(OptionsOutput, UniverseKeptInRuzIniWhenTheEepromCannotBeUsed)
{
    FakeDmxUsbDriver::Device device = deviceServing(1, "\x05\x06");
    // With the EEPROM failing, the universe goes to ruz.ini under the serial number: bytes 5 and 6
    // make the key 56, and the value starts with the same four-digit form, 0003. The user gets no
    // message.
    device.eepromFails = true;
    driver->addDevice(device);
    open().showSection(Options::Hardware);
    window->txtUniverse->setText(QStringLiteral("3"));
    window->cmdApply->click();
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(IniFile::read(console.dataRoot().ruzIni(), QStringLiteral("USB DMX Universes"), QStringLiteral("56"), {})
                    .startsWith(QStringLiteral("0003")));
    EXPECT_EQ(window->txtUniverse->text(), QStringLiteral("3"));
}

TEST_F(OptionsOutput, WithoutAnInterfaceApplyAndTimingAreRefused)
{
    open().showSection(Options::DmxRefresh);
    window->UdUniverse->setValue(5);
    window->cmdApply->click();
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral(" Error in DMX Universe Apply: ")));
    // Longer than the bare prefix, so a reason follows it; the change stays pending after the
    // refusal.
    EXPECT_GT(prompter.lastMessage().size(), QStringLiteral(" Error in DMX Universe Apply: ").size());
    EXPECT_TRUE(window->applyPending());
    window->cmdSetDMXTiming[1]->click();
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral(" No Hardware Detected:")));
    EXPECT_EQ(main.findChild<frmDmxTiming *>(), nullptr);
}

TEST_F(OptionsOutput, TimingDialogOpensOnTheShownInterfaceAndLetsGoBeforeASearch)
{
    plug(1, "\x01\x02");
    plug(2, "\x03\x04");
    open().showSection(Options::Hardware);
    window->chooseInterface(2);
    window->cmdSetDMXTiming[0]->click();
    // A QPointer turns null by itself when the dialog is deleted, which lets the test look at it
    // after the new search.
    QPointer<frmDmxTiming> dialog = main.findChild<frmDmxTiming *>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->myActivePort, 2);
    EXPECT_EQ(dialog->myInterfaceCls, output->sender().dmxDongleCollection().at(1));
    // The dialog holds one of the collection's own interfaces, and a search sets up the collection
    // anew, so the dialog has to be gone.
    window->cmdReDetectHardware->click();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(output->sender().dmxDongleCollection().size(), 2u);
}

TEST_F(OptionsOutput, ArtNetBoxFollowsRuzIniAndSwitchesTheOutput)
{
    // Written after SetUp has built the output, so the setting must be read no earlier than open.
    IniFile::write(console.dataRoot().ruzIni(), QStringLiteral("ArtNet"), QStringLiteral("Enabled"), QStringLiteral("True"));
    open().showSection(Options::Hardware);
    auto *box = window->findChild<QCheckBox *>(QStringLiteral("chkEnableArtNet"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(console.mainState().artNetEnabled);
    // The click switches the output's state and is stored at once, with no Apply.
    box->click();
    EXPECT_FALSE(console.mainState().artNetEnabled);
    EXPECT_EQ(IniFile::read(console.dataRoot().ruzIni(), QStringLiteral("ArtNet"), QStringLiteral("Enabled"), {}),
              QStringLiteral("False"));
}

} // namespace
