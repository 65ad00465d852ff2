#pragma once
// What the attribute controls ask of later subsystems, both answered by the movement shapes: the
// property picker's effect-creator entry (until then it opens nothing) and the shape centre that the
// pan and tilt pad's cross moves (until then the cross moves nothing but itself).
#include <QString>
#include <string_view>

class EffectCreatorHooks
{
public:
    // The shape generator's window answers it.
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~EffectCreatorHooks() = default;
    // Opens the shape generator (modeless) with the channel function chosen.
    virtual void openEffectCreator(const QString & /*channelName*/) {}
};

// The shape generator's centre, as the pad's cross sets it: the shapes drawn while a playback runs
// are placed around it instead of around each fixture's own movement while the cross is dragged.
class ShapeCenterHooks
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~ShapeCenterHooks() = default;
    // The centre as a pan level and a tilt level.
    virtual void setCenter(int /*x*/, int /*y*/) {}
    // True from the press on the cross to its release.
    virtual void setMovingCenter(bool /*moving*/) {}
    virtual bool movingCenter() const { return false; }
};

// The video output's preset layer, which the Media tab's wheels adjust (values 0 to 255, as the
// wheels show them). Until the video output is there the wheels still write the step's notes.
class MediaWheelPort
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~MediaWheelPort() = default;
    virtual void setBrightness(int /*value*/) {}
    virtual void setContrast(int /*value*/) {}
    virtual void setHue(int /*value*/) {}
    virtual void setSaturation(int /*value*/) {}
    virtual void setRate(double /*value*/) {}
    virtual void moveLayer(int /*left*/, int /*top*/, int /*width*/, int /*height*/, int /*alpha*/) {}
    virtual void clearall() {}
};
