#pragma once
// What the attribute controls ask of later subsystems. Answered by the movement shapes; until then
// the property picker's effect-creator entry opens nothing.
#include <QString>
#include <string_view>

class EffectCreatorHooks
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~EffectCreatorHooks() = default;
    // Opens the shape generator (modeless) with the channel function chosen.
    virtual void openEffectCreator(const QString & /*channelName*/) {}
};
