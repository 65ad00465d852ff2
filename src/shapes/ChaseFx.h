#pragma once
// The chase effects the shape generator writes over the steps of the current playback:
//  - createFX, the level wave: one channel function of every selected fixture ("RGB" or "CMY": all
//    six colour functions) follows a sine or cosine between a low and a high level over the steps;
//  - cmdCreateChase, the two-value chase: one channel function of the fixtures selected in the
//    fixture list takes value 1, value 2, then 0 up to one step per fixture, repeated, and the step
//    shift then runs the pattern across the fixtures, and the playback plays.
// Both warn once when the playback is not running (an effect is best laid over a finished sequence)
// and go on. Levels are held to 0 .. 255 where they are written. The chase reads the shift's two
// boxes before it writes anything.
//
// Combo1 is the generator window's FX channel, kept here so that the level waves of the shape
// dialog find it whether the window is open or not.
//
// The chase effects: the level wave `createFX` and the two-value chase `cmdCreateChase`; keeps the
// window's FX channel `Combo1` for the dialog.
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class ChannelChaseLists;
class Console;
class LiveEdits;
class PlaybackCommandRouter;
class PlaybackQueries;
class Prompter;
class ShapeGeneratorModel;
class ShowModel;
class StepFillIn;
class StepShift;

class ChaseFx : public QObject
{
    Q_OBJECT
public:
    static inline const QString BestResults = QStringLiteral(
        "For best results create sequence first(movement, rgb chase, etc...), then apply chase-fx last.");

    ChaseFx(Console &console, ShapeGeneratorModel &generator, StepShift &shift, QObject *parent = nullptr);
    ~ChaseFx() override;

    QString Combo1; // "RGB", "CMY" or a channel function

    ChannelChaseLists &lists() const { return *m_lists; }

    // The levels of the wave over n steps (n of 0 taken as 20): low + |F(t * mult) * (high - low)|,
    // t stepping by 360 / n degrees from 0 to at most 360, at most n of them. Not held to 0 .. 255.
    static std::vector<int> levels(int n, int high, int low, int mult, bool sine);

    // sizeX the high level, sizeY the low level; mult1 takes no part in the curve.
    void createFX(int16_t sizeX, int16_t sizeY, int16_t mult, int16_t mult1, const QString &channelName);
    // True when a selected fixture has a channel the wave on `channelName` would write.
    bool waveReachesSelection(const QString &channelName) const;

    // A chase value: a range name looked up per fixture while its list is enabled, else a typed level.
    struct ChaseValue {
        QString text;
        bool enabled = true;
    };
    // False when nothing was written (a shift box held no number; the operator was told).
    bool cmdCreateChase(const QString &function, const ChaseValue &value1, const ChaseValue &value2,
                        const QString &shiftTxt, const QString &offsetTxt);

private:
    bool warnUnlessRunning();
    void writeLevel(int channel, int step, int level);
    bool isWaveChannel(const QString &function, const QString &name) const;
    int chaseValue(int fixture, const ChaseValue &value, const QString &function) const;
    int fxChannel(int fixture, const QString &function) const;

    ShowModel &m_show;
    LiveEdits &m_edits; // the show's writer: its priority question
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
    Prompter &m_prompter;
    ShapeGeneratorModel &m_generator;
    StepShift &m_shift;
    std::unique_ptr<ChannelChaseLists> m_lists;
    std::unique_ptr<StepFillIn> m_fill;
};
