#pragma once
// The playbacks' sound-to-matrix effects: a step command of a mode 9 .. 16 starts the effect of the
// playback that runs it on a named matrix, every sound spectrum then reaches each playback whose
// effect runs, and the matrix editor or a cleared sequence stops it. One effect per playback number,
// kept by the matrix folder; until it answers no playback has one: nothing starts, spectra go nowhere.
#include "engine/SoundFrame.h"
#include <QString>
#include <string_view>

class SoundToMatrixPort
{
public:
    static constexpr std::string_view answeredBy = "matrix";
    virtual ~SoundToMatrixPort() = default;

    virtual void startAudioMatrix(int /*playback*/, const QString & /*matrixName*/, int /*frontColor*/,
                                  int /*backColor*/, int /*mode*/)
    {
    }
    virtual void stopActiveSoundToMatrix(int /*playback*/) {}
    // The playback's effect runs.
    virtual bool returnAudioToMatrixStatus(int /*playback*/) const { return false; }
    // One spectrum, read in place while the call lasts.
    virtual void recieveAudioData(int /*playback*/, AudioSpectrumView /*theData*/) {}
    // The playback's sequence was cleared: its effect stops and forgets its matrix.
    virtual void clearSoundToMatrix(int /*playback*/) {}
};
