// Presets on the palette window of the running program: a press goes out in the next frame behind an
// undo point, presets on the step shown are framed green, the level slider applies a preset at any
// level of its range, a patch rebuilds the tab shown and a renamed tab outlasts a restart.
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ui/ButtonPlus.h"
#include "engine/ArtNetOutput.h"
#include "engine/Playback.h"
#include "pages/SequencePages.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/frmPalettes.h"
#include "patch/ui/NewWhat.h"
#include "presets/PlaybackPresets.h"
#include "presets/PresetFile.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace
{

class PalettePresets : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(QStringLiteral(CALVERO_SOURCE_DATA_DIR), &error)) << error.toStdString();
        IniFile ini(ruzIni());
        ASSERT_TRUE(ini.load());
        ini.setValue(QStringLiteral("ArtNet"), QStringLiteral("Enabled"), QStringLiteral("True"));
        ini.setValue(QStringLiteral("ArtNet"), QStringLiteral("Destination"), QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(ini.save());
        start();
        QCoreApplication::processEvents();
        console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // Art-Net starts
        ASSERT_EQ(show().showName, QStringLiteral("Demo"));
        ASSERT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    }
    frmPalettes &palette() const { return *main->findChild<frmPalettes *>(); }
    PalettePresetPanel &panel() const { return palette().presetPanel(); }
    PlaybackPresets &presets() const { return *console->find<PlaybackPresets>(); }
    QString paletteFile(const QString &relative) const { return root + QStringLiteral("/Palettes/Demo/") + relative; }
    int sentLevel(int channel) const
    {
        auto &socket = dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
        const QByteArray &packet = socket.sent.back().datagram;
        return packet.size() >= 18 + channel ? uint8_t(packet[17 + channel]) : -1;
    }
    // A named range of the demo's RGB pars (fixtures 1 to 4, three channels from 1, 4, 7 and 10).
    void addParRange(int channel, const QString &name, int from, int too)
    {
        ClsFixture &par = *show().fixtureProfiles[size_t(show().fixtureProfileIndex[1])];
        int range = 1;
        while (!par.properties(range, channel + 1).trimmed().isEmpty())
            ++range;
        par.setProperties(range, channel + 1, name);
        par.setFrom(range, channel + 1, int16_t(from));
        par.setToo(range, channel + 1, int16_t(too));
    }
    // A preset of Par 1 and Par 2 on their channel `channel` (1 red, 3 blue) named after a range.
    void writeParPreset(const QString &category, const QString &name, int channel, const char *channelName,
                        const QString &visual = QStringLiteral("Open"))
    {
        PresetFileContents contents;
        contents.header.presetName = name;
        contents.header.fixtureList = QStringLiteral("1,2,");
        contents.header.visualDescription = visual;
        for (int f : {1, 2})
            contents.events.push_back({show().fixtureName[size_t(f)], f, 0,
                                       show().fixtureStartChannel[size_t(f)] + channel - 1, name,
                                       QLatin1String(channelName)});
        ASSERT_TRUE(QDir().mkpath(paletteFile(category)));
        ASSERT_TRUE(PresetFile::write(paletteFile(category + QLatin1Char('/') + name + PresetFile::Extension), contents));
    }
    void selectPars()
    {
        FixtureSelection &selection = console->fixtureSelection();
        selection.clearSelection();
        selection.setSelected(1, true);
        selection.setSelected(2, true);
    }
    int shown(const QString &name) const
    {
        for (int i = 1; i < panel().count(); ++i)
            if (panel().presetName(i) == name && !panel().shapeHighLight(i)->isHidden())
                return i;
        return 0;
    }
    QString undoCaption() const { return palette().releaseToInitButton()->text(); }
};

TEST_F(PalettePresets, APressedPresetGoesOutInTheNextFrameBehindAnUndoPoint)
{
    addParRange(3, QStringLiteral("Deep Blue"), 180, 199);
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Deep Blue"), 3, "blue");
    Playback &p = *manager().findPlayback(1);
    p.setMaxSequenceSteps(1);
    p.currentStep = 1;
    show().currentPlayback = 1;
    selectPars();
    palette().show();
    palette().cmdColor_Click();
    const int deepBlue = shown(QStringLiteral("Deep Blue"));
    ASSERT_NE(deepBlue, 0);
    PresetFrame &frame = *panel().shapeHighLight(deepBlue);

    panel().imgProperty_MouseDown(deepBlue, 1, 0);
    EXPECT_EQ(frame.borderColor(), 0xFFFFFF);
    EXPECT_EQ(show().channelValues[3], 180) << "the range's start on Par 1's blue";
    EXPECT_EQ(show().channelValues[6], 180);
    EXPECT_EQ(show().channelOwner[3], 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:1"));
    panel().imgProperty_MouseUp(deepBlue, 1, 0);
    EXPECT_EQ(frame.borderColor(), 0x0080FF);
    manager().HiResTimer1_Timer();
    EXPECT_EQ(sentLevel(3), 180);
    EXPECT_EQ(sentLevel(6), 180);
    panel().imgProperty_MouseDown(deepBlue, 1, 0);
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:2"));
    panel().imgProperty_MouseUp(deepBlue, 1, 0);

    // A middle press on the picture does nothing at all.
    show().channelValues[3] = 0;
    panel().Image1_MouseDown(deepBlue, 4, 0);
    EXPECT_EQ(show().channelValues[3], 0);
    EXPECT_EQ(frame.borderColor(), 0x0080FF);
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:2"));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(PalettePresets, TheLevelSliderStartsAtThePressedPresetsChannelAndAppliesEveryMove)
{
    addParRange(3, QStringLiteral("Deep Blue"), 180, 199);
    addParRange(1, QStringLiteral("Hot Red"), 100, 150);
    addParRange(1, QStringLiteral("Flat Red"), 77, 77);
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Deep Blue"), 3, "blue");
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Flat Red"), 1, "red");
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Hot Red"), 1, "red");
    selectPars();
    palette().show();
    palette().cmdColor_Click();
    show().channelValues[3] = 190; // Par 1's blue, the first button's channel
    show().channelValues[1] = 120; // Par 1's red
    const int hotRed = shown(QStringLiteral("Hot Red"));
    ASSERT_NE(hotRed, 0);
    ASSERT_NE(shown(QStringLiteral("Deep Blue")), 0);

    panel().imgProperty_MouseDown(hotRed, 2, 0);
    QSlider &slider = *panel().vsldrAdjust();
    EXPECT_FALSE(slider.isHidden());
    EXPECT_EQ(slider.minimum(), 100);
    EXPECT_EQ(slider.maximum(), 150);
    EXPECT_EQ(slider.value(), 120) << "seeded from the pressed preset's own channel";
    EXPECT_EQ(panel().lblPercentage()->text(), QStringLiteral("40%"));
    EXPECT_EQ(panel().lblPropertyName()->text(), QStringLiteral("Hot Red"));
    EXPECT_EQ(show().channelValues[1], 120) << "a right press applies nothing";

    slider.setValue(135);
    EXPECT_EQ(show().channelValues[1], 135);
    EXPECT_EQ(show().channelValues[4], 135) << "Par 2's red too";
    EXPECT_EQ(panel().lblPercentage()->text(), QStringLiteral("70%"));
    panel().vsldrAdjust_MouseUp();
    EXPECT_TRUE(slider.isHidden());
    EXPECT_TRUE(panel().lblPercentage()->isHidden());

    // A range of one value: the slider still shows, over every level.
    panel().imgProperty_MouseDown(shown(QStringLiteral("Flat Red")), 2, 0);
    EXPECT_FALSE(slider.isHidden());
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 255);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(PalettePresets, PresetsOnTheStepShownAreFramedGreen)
{
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Deep Blue"), 3, "blue");
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Other"), 1, "red");
    writeParPreset(QStringLiteral("Shutter"), QStringLiteral("Deep Blue"), 3, "blue");
    Playback &p = *manager().findPlayback(1);
    p.setMaxSequenceSteps(5);
    show().currentPlayback = 1;
    clsEvent placed;
    placed.eventType = QStringLiteral("Color");
    placed.eventName = QStringLiteral("Deep Blue");
    placed.setEventFixtureNumbers(QStringLiteral("1,2,"));
    placed.eventStepNumber = 3;
    presets().presetsOf(1).myEventCollection = std::make_shared<EventCollection>(EventCollection{placed});
    selectPars();
    palette().show();
    palette().cmdColor_Click();
    PresetFrame &deepBlue = *panel().shapeHighLight(shown(QStringLiteral("Deep Blue")));
    PresetFrame &other = *panel().shapeHighLight(shown(QStringLiteral("Other")));

    p.setCurrentStep(2);
    EXPECT_EQ(deepBlue.borderColor(), 0x0080FF);
    EXPECT_EQ(deepBlue.borderWidth(), 3);
    p.setCurrentStep(3);
    EXPECT_EQ(deepBlue.borderColor(), 0x00FF00);
    EXPECT_EQ(deepBlue.borderWidth(), 4);
    EXPECT_EQ(other.borderColor(), 0x0080FF);

    // The wing's yellow mark stays unless the preset is active.
    other.setBorderColor(0x00FFFF);
    deepBlue.setBorderColor(0x00FFFF);
    p.setCurrentStep(3);
    EXPECT_EQ(other.borderColor(), 0x00FFFF);
    EXPECT_EQ(deepBlue.borderColor(), 0x00FF00);

    // In playback mode the palette is hidden and nothing changes.
    palette().hide();
    p.setCurrentStep(2);
    EXPECT_EQ(deepBlue.borderColor(), 0x00FF00);
    palette().show();

    // Nor on the Shutter tab.
    palette().openTab(frmPalettes::cmdShutter);
    PresetFrame &shutter = *panel().shapeHighLight(shown(QStringLiteral("Deep Blue")));
    p.setCurrentStep(3);
    EXPECT_EQ(shutter.borderColor(), 0x0080FF);
}

TEST_F(PalettePresets, APatchRebuildsTheTabShown)
{
    console->fixtureSelection().clearSelection();
    console->fixtureSelection().setSelected(1, true);
    palette().show();
    palette().openTab(frmPalettes::cmdGobo);
    EXPECT_EQ(shown(QStringLiteral("255")), 0);
    prompter.files.push_back(root + QStringLiteral("/Fixtures/Stagecraft/Scanner 6ch.FIX"));
    QAction *load = nullptr;
    for (QAction *a : main->menuNamed(QStringLiteral("Patch"))->actions())
        if (a->text() == QLatin1String("Load / Patch New Fixture"))
            load = a;
    ASSERT_NE(load, nullptr);
    load->trigger();
    auto *window = main->findChild<NewWhat *>();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->newOKbutton, Qt::LeftButton);
    ASSERT_EQ(show().fixtureCount, 9);
    // The palettes generated from the new type: Par 1 mixes the scanner's colour numbers.
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdColor));
    EXPECT_NE(shown(QStringLiteral("255")), 0);
}

TEST_F(PalettePresets, ARenamedTabOutlastsARestart)
{
    palette().cmdMisc1_MouseDown(1);
    prompter.inputs.push_back(QStringLiteral("Heads"));
    palette().clkRenameTab_Click();
    EXPECT_EQ(IniFile::read(paletteFile(QStringLiteral("presets.ini")), QStringLiteral("Presets"), QStringLiteral("cmdMisc1")),
              QStringLiteral("Heads"));

    uiHooks.reset();
    main.reset();
    console.reset();
    start();
    EXPECT_EQ(palette().tab(frmPalettes::cmdMisc1)->text(), QStringLiteral("Heads"));
    EXPECT_EQ(palette().tab(frmPalettes::cmdMisc2)->text(), QStringLiteral("Matrix"));
}

} // namespace
