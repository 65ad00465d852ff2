/*
 * Runs the search for USB DMX interfaces against a fake driver and checks which devices it opens,
 * which universe each interface then serves and which captions it announces. A search hands the
 * interfaces that open to the frame sender as its collection, announces a title and starts the
 * clock. Sender, show and state are shared with the search, so a test prepares devices and
 * channels, runs it and then reads those objects. Two tests put the arrival handler in front,
 * which waits between noticing a device and searching.
 */
#include "DmxTestSupport.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/DeviceArrivalHandler.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class EnumerationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.setInterval(50);
        enumeration.setClock(&clock);
        show.showFilePath = QStringLiteral("C:\\Shows\\Configurations\\Friday Club.ACF");
        QObject::connect(&enumeration, &InterfaceEnumeration::mainCaptionChanged,
                         [this](const QString &c) { captions << c; });
    }
    void TearDown() override
    {
        // Lets go of the interfaces while driver, show and state still stand, instead of leaving
        // it to the order of member destruction.
        sender.setDmxDongleCollection({});
        sender.currentDmxClass.reset();
    }

    std::vector<int> universes() const
    {
        std::vector<int> result;
        for (const auto &d : sender.dmxDongleCollection())
            result.push_back(d->myUniverseNumber);
        return result;
    }

    FakeDmxUsbDriver driver;
    ShowModel show;
    MainState state;
    FrameSender sender{show, state};
    InterfaceEnumeration enumeration{driver, sender, show, state};
    QTimer clock;
    QStringList captions;
};

TEST_F(EnumerationTest, InterfacesServeTheUniversesOfTheirUserMemory)
{
    driver.addDevice(deviceServing(2, "\x01\x02"));
    driver.addDevice(deviceServing(1, "\x03"));
    // A device with nothing set in it still becomes an interface and falls back to universe 1, the
    // last entry of {2, 1, 1}.
    FakeDmxUsbDriver::Device erased;
    driver.addDevice(erased);
    // 1024 channels make two universes, so the interface set to universe 2 may keep it; copyLength
    // comes to 2048, twice the channels.
    show.redimForMoreUniverses(1024);
    enumeration.clkCarrowDmxDongle_Click();

    ASSERT_EQ(sender.dmxDongleCollection().size(), 3u);
    EXPECT_EQ(universes(), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(sender.dmxDongleCollection()[0]->mySerialNumber, QStringLiteral("12"));
    EXPECT_TRUE(state.DMXDongle);
    EXPECT_EQ(state.copyLength, 2048);
    const QString title =
        QStringLiteral("CalveroDMX Nightclub and Lounge Controller USB TO DMX Activated 4.19 || Show Name: Friday Club");
    // One caption for each device tried, counted from 1, and the title last, so the title is what
    // remains.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Activating USB to DMX Interface:1"),
                                     QStringLiteral("Activating USB to DMX Interface:2"),
                                     QStringLiteral("Activating USB to DMX Interface:3"), title}));
    EXPECT_TRUE(clock.isActive());

    // In a show of one universe, the universe-2 interface serves universe 1.
    show.redimForMoreUniverses(512);
    enumeration.clkCarrowDmxDongle_Click();
    EXPECT_EQ(universes(), (std::vector<int>{1, 1, 1}));
}

TEST_F(EnumerationTest, NoInterfaceKeepsTheStateAndSaysSo)
{
    // An empty search leaves the flag and copyLength alone; the caption is where the missing
    // output shows.
    state.DMXDongle = true; // from an earlier run
    state.copyLength = 0;
    enumeration.clkCarrowDmxDongle_Click();
    EXPECT_TRUE(sender.dmxDongleCollection().empty());
    EXPECT_TRUE(state.DMXDongle);
    EXPECT_EQ(state.copyLength, 0);
    EXPECT_EQ(captions, QStringList{QStringLiteral(
                            "CalveroDMX Nightclub and Lounge Controller No DMX Output 4.19 || Show Name: Friday Club")});
    EXPECT_TRUE(clock.isActive());
}

TEST_F(EnumerationTest, ADeviceThatWillNotOpenEndsTheSearch)
{
    // Three devices, the middle one refusing each open: the search tries it MaxOpenAttempts times
    // and then stops, so the third is not opened and one interface is kept.
    driver.addDevice(deviceServing(1));
    FakeDmxUsbDriver::Device stuck = deviceServing(1);
    stuck.stickyOpenResult = DmxUsbDriver::DeviceNotOpened;
    driver.addDevice(stuck);
    driver.addDevice(deviceServing(1));
    enumeration.clkCarrowDmxDongle_Click();
    EXPECT_EQ(sender.dmxDongleCollection().size(), 1u);
    EXPECT_EQ(driver.deviceAt(1).opens, InterfaceEnumeration::MaxOpenAttempts);
    EXPECT_EQ(driver.deviceAt(2).opens, 0);
    EXPECT_TRUE(clock.isActive());

    // A passing refusal is tried again at the same index with the same object.
    FakeDmxUsbDriver::Device hesitant = deviceServing(1);
    // A single refusal is queued, so a later try succeeds and the search goes on to the third
    // device.
    hesitant.openResults = {DmxUsbDriver::DeviceNotOpened};
    driver.deviceAt(1) = hesitant;
    enumeration.clkCarrowDmxDongle_Click();
    EXPECT_EQ(sender.dmxDongleCollection().size(), 3u);
}

TEST(EnumerationTitle, EachEditionHasItsTexts)
{
    // Each row sets at most one edition flag; with none set the title falls back to the TavishDMX
    // texts.
    struct Case {
        bool brionne, morvell, calvero;
        const char *activated, *none;
    } cases[] = {
        {false, false, true, "CalveroDMX Nightclub and Lounge Controller USB TO DMX Activated ",
         "CalveroDMX Nightclub and Lounge Controller No DMX Output "},
        {true, false, false, "Brionne Stage Lighting Controller USB TO DMX Activated ",
         "Brionne Stage Lighting Controller No DMX Output "},
        {false, true, false, "Morvell Stage Lighting Controller USB TO DMX Activated ",
         "MORVELL Stage Lighting Controller No DMX Output "},
        {false, false, false, "TavishDMX USB TO DMX Activated ", "TavishDMX Software No DMX Output "},
    };
    for (const Case &c : cases) {
        MainState state;
        state.brionneGo = c.brionne;
        state.MorvellGO = c.morvell;
        state.calveroGo = c.calvero;
        const QString tail = QStringLiteral("4.19 || Show Name: Demo");
        EXPECT_EQ(InterfaceEnumeration::statusTitle(state, true, QStringLiteral("/a/Demo.ACF")),
                  QString::fromLatin1(c.activated) + tail);
        EXPECT_EQ(InterfaceEnumeration::statusTitle(state, false, QStringLiteral("/a/Demo.ACF")),
                  QString::fromLatin1(c.none) + tail);
    }
}

TEST_F(EnumerationTest, AnArrivalPausesTheClockUntilTheSearchRan)
{
    DeviceArrivalHandler arrivals(sender, enumeration);
    arrivals.setClock(&clock);
    clock.start();
    // Plays the interface in use when the device arrives; the handler must drop it before the
    // search.
    sender.currentDmxClass = std::make_shared<clsCarrowDongle>(driver);
    driver.addDevice(deviceServing(1));

    arrivals.deviceArrived();
    EXPECT_FALSE(clock.isActive());
    EXPECT_TRUE(arrivals.waiting());
    EXPECT_EQ(sender.currentDmxClass, nullptr);
    EXPECT_TRUE(sender.dmxDongleCollection().empty());

    arrivals.settled(); // the 4 seconds are over
    EXPECT_FALSE(arrivals.waiting());
    EXPECT_EQ(sender.dmxDongleCollection().size(), 1u);
    EXPECT_TRUE(clock.isActive());
}

TEST_F(EnumerationTest, PollingNoticesANewDevice)
{
    DeviceArrivalHandler arrivals(sender, enumeration);
    driver.addDevice();
    // The device already there when polling starts is the baseline: one device at the first poll
    // is no news, two at the next are an arrival.
    arrivals.startPolling(driver);
    EXPECT_FALSE(arrivals.waiting());
    arrivals.pollDevices();
    EXPECT_FALSE(arrivals.waiting());
    driver.addDevice();
    arrivals.pollDevices();
    EXPECT_TRUE(arrivals.waiting());
}

} // namespace
