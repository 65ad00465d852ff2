/*
 * Starts the console on the demo show and gives tests the means to put a palette preset on disk,
 * select its fixtures, find its button and read the level that results. Ranges go into the fixture
 * profile in memory and presets into files under the data root, so the two meet only through the
 * range name they share. Levels are read from the last datagram recorded by the fake socket, so a
 * frame must have been sent before one is asked for.
 */
#pragma once
// The running program on its shipped demo show with Art-Net on the fake socket, and presets of the
// demo's RGB pars written into its palette folders.
#include "StartupRig.h"
#include "common/PopupCloser.h"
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

namespace palette_startup
{

class PalettePresets : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        // A fatal assertion leaves only the function it stands in; the wrapper makes a failed
        // start end SetUp too.
        ASSERT_NO_FATAL_FAILURE(startDemoWithArtNet());
        ASSERT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    }
    frmPalettes &palette() const { return *main->findChild<frmPalettes *>(); }
    PalettePresetPanel &panel() const { return palette().presetPanel(); }
    PlaybackPresets &presets() const { return *console->find<PlaybackPresets>(); }
    QString paletteFile(const QString &relative) const { return root + QStringLiteral("/Palettes/Demo/") + relative; }
    // Channels count from 1 and the levels follow 18 header bytes, so channel 1 is byte 18 and
    // needs a packet of at least 19 bytes. A shorter packet gives -1, which no real level can be.
    int sentLevel(int channel) const
    {
        auto &socket = dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
        const QByteArray &packet = socket.sent.back().datagram;
        return packet.size() >= 18 + channel ? uint8_t(packet[17 + channel]) : -1;
    }
    // A named range of the demo's RGB pars (fixtures 1 to 4, three channels from 1, 4, 7 and 10).
    void addParRange(int channel, const QString &name, int from, int too)
    {
        // The range goes into the profile fixture 1 uses, so every fixture with the same profile
        // index gets it.
        ClsFixture &par = *show().fixtureProfiles[size_t(show().fixtureProfileIndex[1])];
        int range = 1;
        // The first slot with a blank name is taken, which keeps the ranges already there.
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
        // isHidden tells whether the button itself was hidden, even while its window is not on
        // screen.
        for (int i = 1; i < panel().count(); ++i)
            if (panel().presetName(i) == name && !panel().shapeHighLight(i)->isHidden())
                return i;
        return 0;
    }
    QString undoCaption() const { return palette().releaseToInitButton()->text(); }
};
} // namespace palette_startup
