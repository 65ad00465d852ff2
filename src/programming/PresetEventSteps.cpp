/*
 * Edits the caller's event collection in place, in a single pass per call.
 */
#include "programming/PresetEventSteps.h"
#include <algorithm>

void PresetEventSteps::changeMyStepNumber(EventCollection &events, int theStep, int toStep)
{
    // Moved events can't be told from those already on toStep, so shifting steps up must start at
    // the highest: 3 to 4, then 4 to 5, would carry step 3's events on to 5.
    for (clsEvent &e : events)
        if (e.eventStepNumber == theStep)
            e.eventStepNumber = toStep;
}

void PresetEventSteps::removeEventIfInCurrentStep(EventCollection &events, int theStep, bool overRide,
                                                  const QString &shownCategory)
{
    const QString shown = shownCategory.trimmed();
    std::erase_if(events, [&](const clsEvent &e) {
        return e.eventStepNumber == theStep && (overRide || e.eventType.trimmed() == shown);
    });
}
