#pragma once
// The playbacks' sound-to-matrix effects (SoundToMatrixPort): one clsSoundToMatrix per playback
// number, made the first time the playback starts one and kept while the console runs.
// Each follows the patch as the show model tells of changes, so that no spectrum looks for pixels.
// Starting an effect asks for the sound capture (captureWanted), which the sound window starts.
#include "core/HookRegistry.h"
#include "engine/SoundToMatrixPort.h"
#include "matrix/clsSoundToMatrix.h"
#include <QObject>
#include <map>
#include <memory>

class BeatDetector;
class ConsoleClock;
class ShowModel;

class SoundToMatrixEffects : public QObject, public SoundToMatrixPort
{
    Q_OBJECT
public:
    SoundToMatrixEffects(ShowModel &show, const BeatDetector &sensitivity, ConsoleClock &clock, HookRegistry &hooks,
                         QObject *parent = nullptr);

    void startAudioMatrix(int playback, const QString &matrixName, int frontColor, int backColor, int mode) override;
    void stopActiveSoundToMatrix(int playback) override;
    bool returnAudioToMatrixStatus(int playback) const override;
    void recieveAudioData(int playback, AudioSpectrumView theData) override;
    void clearSoundToMatrix(int playback) override;

    // Every playback window was closed: the effects go with them, leaving the levels as they are.
    void playbacksClosed() { m_effects.clear(); }
    // The playback's effect, nullptr before its first use.
    clsSoundToMatrix *effectOf(int playback) const;

signals:
    void captureWanted();

private:
    clsSoundToMatrix &soundToMatrix(int playback);
    void patchChanged();

    ShowModel &m_show;
    const BeatDetector &m_sensitivity;
    ConsoleClock &m_clock;
    std::map<int, std::unique_ptr<clsSoundToMatrix>> m_effects;
    HookRegistration m_port;
};
