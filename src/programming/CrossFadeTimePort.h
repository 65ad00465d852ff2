#pragma once
// The submaster page's crossfade time of a group, set from the numeric keypad. Answered by the
// submaster page; until it is built there is no group to give the time to.
class CrossFadeTimePort
{
public:
    virtual ~CrossFadeTimePort() = default;
    virtual void updateCrossFadeTime(int /*group*/, float /*seconds*/) {}
};
