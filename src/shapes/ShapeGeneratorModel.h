#pragma once
// The shape generator's state and the services its generators, the shape files and the palette
// share: the shape centre and the per-fixture centres, the step range, the curve switch, sine and
// cosine in degrees, the channel totals of the current playback, the fill of the fixtures the
// playback already drives, and the path generator drawCircle.
//
// The generator window (ShapeGeneratorWin) shows this model and keeps no state of its own. Every
// generator writes into the playback that currentPlayback names at the moment of each write:
// the priority question (LiveEdits::mayTake) may hand a run on to the playback that owns a channel
// it meets.
//
// It answers the playbacks' ShapeGeneratorHooks (a crossfade from the present output keeps its step
// while the centre is dragged or the shape sized), the main desk's DeskShapePort (the step range
// after a play) and the pad's ShapeCenterHooks.
//
// The generator's state (step range, shape centre, per-fixture centres, `movingCenter`,
// `sizingShape`, `panUsesSine`, `editingText`), `Sine`/`Cosine` in degrees, the channel totals,
// `fillInOtherActiveFixturesOnCurrentPlayback`, the path generator `drawCircle`, and
// `setStepCount`, through which every generator sizes the current playback (a chase standing past
// the new end goes on from step 1). The generator window `ShapeGeneratorWin` shows it. Generating,
// shifting and transforming run once per command on the user-interface thread, and check their
// typed inputs before the first write; the frame tick only plays the steps. What the folder asks of
// the playbacks is their step API (`recieveChaserValueData`, `sendChaserValueFromPlayback`,
// `getChaserValueTotal`, `setMaxStepsValue`, `getMaxSteps`, `getChaserFlag`, `addUndo`,
// `returnXYCenter`, `SendMefadeTimeFromMain`, `largestStepCount`, `playLoadedSequence`).
#include "core/HookRegistry.h"
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Console;
class FixtureSelection;
class LiveEdits;
class PlaybackCommandRouter;
class PlaybackQueries;
class ShowModel;

class ShapeGeneratorModel : public QObject
{
    Q_OBJECT
public:
    // A playback without steps is generated over this many.
    static constexpr int DefaultSteps = 20;
    static constexpr int CentreLevel = 127;

    // queries, commands: the playbacks' faces, read and written by number (the step API above).
    ShapeGeneratorModel(Console &console, const PlaybackQueries &queries, PlaybackCommandRouter &commands,
                        QObject *parent = nullptr);
    ~ShapeGeneratorModel() override;

    ShowModel &show() const { return m_show; }
    const PlaybackQueries &queries() const { return m_queries; }
    PlaybackCommandRouter &commands() const { return m_commands; }
    FixtureSelection &selection() const { return m_selection; }

    // --- public variables ---------------------------------------------------------------------------
    int32_t stepStart = 1;
    int32_t stepEnd = 1;
    bool movingCenter = false; // the pad's cross is being dragged
    bool sizingShape = false;  // a shape size fader is held
    bool editingText = false;  // a box of the window has the keys
    bool panUsesSine = false;  // the pan curve (and the level curve of the chase FX): sine, else cosine
    int32_t selectedFixtureCount = 0;
    int32_t shapeCenterX = CentreLevel;
    int32_t shapeCenterY = CentreLevel;
    QString fxChannelName;

    // --- services -----------------------------------------------------------------------------------
    void setCenter(int x, int y);
    // Every selected fixture's movement centre in the current playback; the others get 0.
    void setCenterForAllSelected();
    // The captured centre of the fixture; nothing for a fixture outside the last capture (or before
    // the first), so that a caller can refuse before it writes anything.
    std::optional<int> getLocalX(int fixture) const;
    std::optional<int> getLocalY(int fixture) const;

    // In degrees: the argument is d * pi / 180 formed as Atn(1) * d / 45, so Sine(360) is the tiny
    // number that gives, not 0.
    static double Sine(double Degrees_Arg);
    static double Cosine(double Degrees_Arg);

    // theTotals[c] for every channel 1 .. channelCount: the sum of c's levels over the steps of the
    // current playback (element 0 unused).
    void getChannelTotals(std::vector<int32_t> &theTotals);

    // Writes one turn of the path pan = |cx - F(t * mult) * sizeX|, tilt = |cy - Sine(t * mult1) * sizeY|
    // (F: Sine when panUsesSine, else Cosine) for every selected fixture into the steps of the current
    // playback, each fixture around its own centre. changeCenter false starts from (127, 127).
    void drawCircle(int16_t sizeX, int16_t sizeY, int16_t mult, int16_t mult1, bool changeCenter);
    // The angle step for a playback of `steps` steps: 360 / steps to two decimals, then to a whole
    // number, both half to even; at least 1, so a long playback still gets one whole turn.
    static int angleStep(int steps);

    // For a fixture that is not selected: every channel the current playback owns and shows live
    // above 0 gets its live level in the steps after its last non-zero step, so the fixtures the
    // playback already drives keep their look in steps a generator added.
    void fillInOtherActiveFixturesOnCurrentPlayback(int fixture);

    // Gives the current playback `steps` steps. A chase standing on a step past the new end goes on
    // from step 1: left there it would stop, its step gone from the memory.
    void setStepCount(int steps);

    // Shows the step range (the window's two range boxes follow stepRangeShown).
    void updateMyStepRange();
    void setStepRange(int start, int end);

    bool shapeGeneratorBusy() const { return movingCenter || sizingShape; }

signals:
    void stepRangeShown(int stepStart, int stepEnd);

private:
    class Answers;
    void placeCentre(int fixture, bool changeCenter);
    int liveLevel(int channel) const;

    ShowModel &m_show;
    LiveEdits &m_edits; // the show's writer: its priority question
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
    FixtureSelection &m_selection;
    std::vector<int32_t> m_fixtureCenterX; // 1 .. fixtureCount of the last capture; empty before it
    std::vector<int32_t> m_fixtureCenterY;
    std::unique_ptr<Answers> m_answers;
};
