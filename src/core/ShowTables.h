#pragma once
// Every per-channel and per-fixture table of the show model, listed once with what is true of it:
// whether the show file stores it (and as which of the file's tables), whether a moved fixture takes
// it along to its new channels, and what a channel goes back to when it is left or released.
//
// Sizing the model, the patch's copy, clear and release of a channel, and both directions of the
// show-file mapping all walk this one list, so adding a table means adding one line to forEach().
// The tables themselves stay the plain arrays the tick reads.
//
// Only declared here: whoever walks the list includes ShowModel.h and ShowFileContents.h.
#include <QString>
#include <cstddef>
#include <type_traits>
#include <vector>

class ShowModel;
struct ShowFileContents;

namespace ShowTables
{

enum Role : unsigned {
    PerChannel = 1u << 0, // 1 .. channelCount, one element per channel
    PerFixture = 1u << 1, // 1 .. channelCount, one element per fixture: closes up when one is removed
    PerSlot = 1u << 2,    // sized with the channels, indexed by something else (a button, a view)
    Carried = 1u << 3,    // a moved fixture takes it along; the channel it leaves gets `cleared`
    Released = 1u << 4,   // a removed fixture's channel gets `cleared` (as do the carried ones)
};

// Marks a table the show file does not hold.
struct NotStored {
};

// V: the model's table, a std::vector or a LiveArray of its elements.
template <class V, class Stored> struct Table {
    using T = typename V::value_type;
    V ShowModel::*model;
    Stored stored; // std::vector<T> ShowFileContents::*, or NotStored
    unsigned roles;
    T cleared;

    static constexpr bool isStored = !std::is_same_v<Stored, NotStored>;
    bool has(unsigned role) const { return (roles & role) != 0; }
};

template <class V, class T = typename V::value_type> Table<V, std::vector<T> ShowFileContents::*>
table(V ShowModel::*model, std::vector<T> ShowFileContents::*stored, unsigned roles, T cleared = T())
{
    return {model, stored, roles, std::move(cleared)};
}

template <class V, class T = typename V::value_type> Table<V, NotStored> table(V ShowModel::*model, NotStored,
                                                                                unsigned roles, T cleared = T())
{
    return {model, NotStored{}, roles, std::move(cleared)};
}

// Calls visit(table) for every table: the one list. (M and F are the model and the file's contents;
// they are parameters only so that this header needs neither.)
template <class Visit, class M = ShowModel, class F = ShowFileContents> void forEach(Visit &&visit)
{
    constexpr NotStored no{};
    constexpr unsigned Ch = PerChannel, Fx = PerFixture;
    // --- per channel -----------------------------------------------------------------------------
    visit(table(&M::channelValues, no, Ch | Released));
    visit(table(&M::previousChannelValues, no, Ch));
    visit(table(&M::blindChannelValues, no, Ch));
    visit(table(&M::channelOwner, no, Ch | Released));
    visit(table(&M::channelEdited, no, Ch));
    visit(table(&M::channelSpotlight, no, Ch));
    visit(table(&M::channelBlackout, no, Ch));
    visit(table(&M::channelFixture, no, Ch | Released));
    visit(table(&M::channelFunction, &F::channelFunction, Ch | Carried, QStringLiteral("none")));
    visit(table(&M::channelFixtureName, &F::channelFixtureName, Ch | Carried));
    visit(table(&M::channelProfileName, &F::channelProfileName, Ch | Carried));
    visit(table(&M::channelMixedColour, no, Ch | Released));
    visit(table(&M::channelFades, &F::channelFades, Ch | Carried));
    visit(table(&M::channelFadeOut, no, Ch | Released));
    visit(table(&M::channelInvert, &F::channelInvert, Ch | Carried));
    visit(table(&M::channelSynced, &F::channelSynced, Ch | Released));
    visit(table(&M::channelSyncSource, &F::channelSyncSource, Ch | Released));
    visit(table(&M::channelSyncMaster, no, Ch));
    visit(table(&M::channelPilotAuto, &F::channelPilotAuto, Ch | Carried));
    visit(table(&M::channelPilotMin, &F::channelPilotMin, Ch | Carried));
    visit(table(&M::channelPilotMax, &F::channelPilotMax, Ch | Carried));
    visit(table(&M::channelPilotStep, &F::channelPilotStep, Ch));
    visit(table(&M::channelStrobeIntensity, &F::channelStrobeIntensity, Ch | Carried));
    visit(table(&M::channelStrobeRate, &F::channelStrobeRate, Ch | Carried));
    visit(table(&M::strobeRateHigh, &F::strobeRateHigh, Ch | Carried));
    visit(table(&M::strobeRateLow, &F::strobeRateLow, Ch | Carried));
    visit(table(&M::channelStrobing, no, Ch | Released));
    visit(table(&M::strobeSavedValues, no, Ch));
    visit(table(&M::strobeSavedPanTilt, no, Ch));
    visit(table(&M::channelLevelF, no, Ch));
    visit(table(&M::channelAux, no, Ch));
    visit(table(&M::sceneClipboard, no, Ch));
    visit(table(&M::simulationLastValues, no, Ch));
    // --- per fixture -----------------------------------------------------------------------------
    visit(table(&M::fixtureName, &F::fixtureName, Fx));
    visit(table(&M::fixtureProfileIndex, no, Fx));
    visit(table(&M::fixtureStartChannel, no, Fx));
    visit(table(&M::fixturePositionX, &F::fixturePositionX, Fx));
    visit(table(&M::fixturePositionY, &F::fixturePositionY, Fx));
    visit(table(&M::fixturePositionZ, &F::fixturePositionZ, Fx));
    visit(table(&M::fixtureRotationX, &F::fixtureRotationX, Fx));
    visit(table(&M::fixtureRotationY, &F::fixtureRotationY, Fx));
    visit(table(&M::fixtureRotationZ, &F::fixtureRotationZ, Fx));
    visit(table(&M::fixtureAreaPanMax, &F::fixtureAreaPanMax, Fx));
    visit(table(&M::fixtureAreaTiltMax, &F::fixtureAreaTiltMax, Fx));
    visit(table(&M::fixtureAreaPanMin, &F::fixtureAreaPanMin, Fx));
    visit(table(&M::fixtureAreaTiltMin, &F::fixtureAreaTiltMin, Fx));
    visit(table(&M::fixtureOriginalPan, no, Fx));
    visit(table(&M::fixtureOriginalTilt, no, Fx));
    visit(table(&M::fixtureMatrixFlag, &F::fixtureMatrixFlag, Fx));
    visit(table(&M::fixtureMatrixName, &F::fixtureMatrixName, Fx));
    visit(table(&M::fixtureMatrixColumn, &F::fixtureMatrixColumn, Fx));
    visit(table(&M::fixtureMatrixRow, &F::fixtureMatrixRow, Fx));
    visit(table(&M::fixturePanChannel, no, Fx));
    visit(table(&M::fixturePanFineChannel, no, Fx));
    visit(table(&M::fixtureTiltChannel, no, Fx));
    visit(table(&M::fixtureTiltFineChannel, no, Fx));
    visit(table(&M::fixtureDimmerChannel, no, Fx));
    visit(table(&M::fixtureFogChannel, no, Fx));
    visit(table(&M::fixtureFanChannel, no, Fx));
    visit(table(&M::fixtureShutterChannel, no, Fx));
    visit(table(&M::fixtureGoboRotationChannel, no, Fx));
    visit(table(&M::fixtureColourFromMixer, no, Fx));
    visit(table(&M::fixtureLayer, &F::fixtureLayer, Fx));
    visit(table(&M::fixtureIconMoving, no, Fx));
    // --- sized with the channels, indexed by a button or a view ----------------------------------
    visit(table(&M::sequenceShortcutFiles, &F::sequenceShortcutFiles, PerSlot));
    visit(table(&M::dmxPilotShortcutFiles, &F::dmxPilotShortcutFiles, PerSlot));
    visit(table(&M::layerNames, &F::layerNames, PerSlot));
}

// The tables with the role, each as visit(modelTable, tableRecord).
template <class Model, class Visit> void forEachWith(unsigned role, Model &show, Visit &&visit)
{
    forEach([&](const auto &t) {
        if (t.has(role))
            visit(show.*t.model, t);
    });
}

} // namespace ShowTables
