#pragma once
// The step bookkeeping of the preset events being edited (Main.eventCollection): when steps are
// recorded, inserted, deleted or pasted, the events placed on them move or go with their step.
#include "programming/clsEvent.h"
#include <QString>

class PresetEventSteps
{
public:
    // Every event placed on theStep moves to toStep, whatever its kind; events already on toStep
    // stay there.
    static void changeMyStepNumber(EventCollection &events, int theStep, int toStep);
    // Removes the events placed on theStep: all of them with overRide, else only those of the
    // palette category now shown (shownCategory; blanks around either name do not count).
    // Events on other steps are never touched.
    static void removeEventIfInCurrentStep(EventCollection &events, int theStep, bool overRide,
                                           const QString &shownCategory = {});
};
