#pragma once
// One undo snapshot of a playback's step memory: the level matrix with its bounds and the step
// command texts, and the step count when it was taken. Scene names, times, wait-for-GO flags and
// links are not part of it. Everything goes in and comes out as a copy, so a snapshot never shares
// an array with the playback.
#include <QString>
#include <cstdint>
#include <vector>

class clsUndoElements
{
public:
    int myChaser = 0; // kept for the snapshot's owner; the playback does not use it
    int theMaxSteps = 0;

    // levels: step by step, each step a block of levelStride levels (channel 0 unused).
    void setChaser(int maxSteps, const std::vector<int32_t> &theChaserVals, int levelStride,
                   const std::vector<QString> &theSceneString);
    std::vector<int32_t> getChaser() const { return m_levels; }
    int levelStride() const { return m_levelStride; }
    std::vector<QString> getSceneString() const { return m_sceneStrings; }

private:
    std::vector<int32_t> m_levels;
    int m_levelStride = 0;
    std::vector<QString> m_sceneStrings;
};
