#pragma once
// The strobe window's faders, which the confirmation dialog's reset of the strobe minimums sets back
// to a minimum of 0. Answered by the live controls (the show's own two minimums are reset by the
// dialog in any case).
#include <string_view>

class StrobeMinimumHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~StrobeMinimumHooks() = default;
    virtual void resetStrobeMinimums() {}
};
