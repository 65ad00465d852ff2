#pragma once
// The shape rig with the colour chase editor as the program installs it, and colour fixture types
// whose roles are derived as the patch derives them.
#include "ShapeRig.h"
#include "shapes/ColourChaseBuilder.h"
#include "shapes/RgbEditorModel.h"
#include "shapes/RgbProfileCommands.h"

class ColourChaseRig : public ShapeRig
{
protected:
    ColourChaseBuilder *builder = nullptr;
    RgbEditorModel *editor = nullptr;
    RgbProfileCommands *profiles = nullptr;

    void SetUp() override
    {
        ShapeRig::SetUp();
        builder = console->find<ColourChaseBuilder>();
        editor = console->find<RgbEditorModel>();
        profiles = console->find<RgbProfileCommands>();
        ASSERT_TRUE(builder && editor && profiles);
    }

    // A type with these functions, its roles derived.
    int addColourType(const QStringList &functions)
    {
        const int slot = addType(functions);
        show().fixtureProfiles[size_t(slot)]->findColorGoboDimmerChannels();
        return slot;
    }
    // The channel of the fixture with that function (0: none).
    int channelOf(int fixture, const QString &function) const
    {
        const int start = show().fixtureStartChannel[size_t(fixture)];
        for (int c = start; c < start + 32 && c <= show().channelCount; ++c)
            if (show().channelFixture[size_t(c)] == fixture && show().channelFunction[size_t(c)] == function)
                return c;
        return 0;
    }
    std::vector<int> levels(int channel, int count, int n = 1) const
    {
        std::vector<int> out;
        for (int s = 1; s <= count; ++s)
            out.push_back(at(channel, s, n));
        return out;
    }
    static int32_t colour(int r, int g, int b) { return r + 256 * g + 65536 * b; }
};
