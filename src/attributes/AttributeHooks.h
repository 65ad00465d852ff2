#pragma once
// What the attribute controls ask of later subsystems. Answered by the movement shapes; until then
// the property picker's effect-creator entry opens nothing.
#include <QString>

class EffectCreatorHooks
{
public:
    virtual ~EffectCreatorHooks() = default;
    // Opens the shape generator (modeless) with the channel function chosen.
    virtual void openEffectCreator(const QString & /*channelName*/) {}
};
