#pragma once
// The locate highlight (Main.highLightFixture): lights one fixture so the operator can find it in
// the rig (shutter open, dimmer full, colour and gobo wheels open, pan and tilt centred) and puts
// back the levels it had when another fixture is located or locate mode ends.
//
// The whole frame is copied at each locate; a restore writes back only the located fixture's
// channels and clears their channelEdited marks, which kept the playbacks off them meanwhile.
#include <cstdint>
#include <vector>

class ClsFixture;
class LiveEdits;
class ShowModel;

class LocateHighlight
{
public:
    explicit LocateHighlight(ShowModel &show);

    std::vector<int32_t> locateSavedValues; // 1 .. channelCount
    int32_t locatedFixture = 0;             // 0: nothing to put back

    // releaseOnly: only put back the fixture located last (it stays remembered, so a second
    // release restores it again from the same copy).
    void highLightFixture(int32_t f, bool releaseOnly);
    // A show load, a new show or a removal: the remembered fixture may be another one now.
    void forget() { locatedFixture = 0; }

private:
    const ClsFixture *profileOf(int32_t f) const;
    void restoreLocated();
    void light(int32_t channel, int32_t value);
    void lightShutterAndDimmer(int32_t f, const ClsFixture *type);
    void lightWheels(int32_t start, const ClsFixture &type);

    ShowModel &m_show;
    LiveEdits &m_edits; // the show's writer: the highlight holds its channels against the playbacks
};
