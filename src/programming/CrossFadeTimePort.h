#pragma once
// The submaster page's crossfade time of a group, set from the numeric keypad. Answered by the
// submaster page.
#include <string_view>

class CrossFadeTimePort
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~CrossFadeTimePort() = default;
    virtual void updateCrossFadeTime(int /*group*/, float /*seconds*/) {}
};
