/*
 * Fills a snapshot in one call, taking matrix, stride and texts together so they describe the same
 * moment.
 */
#include "engine/clsUndoElements.h"

void clsUndoElements::setChaser(int maxSteps, const std::vector<int32_t> &theChaserVals, int levelStride,
                                const std::vector<QString> &theSceneString)
{
    theMaxSteps = maxSteps;
    m_levels = theChaserVals;
    m_levelStride = levelStride;
    m_sceneStrings = theSceneString;
}
