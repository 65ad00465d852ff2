#pragma once
// The submaster page's crossfade time of a group, set from the numeric keypad. Answered by the
// submaster page; until it is built there is no group to give the time to.
#include <string_view>

class CrossFadeTimePort
{
public:
    static constexpr std::string_view answeredBy = "live/submasters";
    virtual ~CrossFadeTimePort() = default;
    virtual void updateCrossFadeTime(int /*group*/, float /*seconds*/) {}
};
