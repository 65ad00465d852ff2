#pragma once
// The sequence-button pages' key handling, which sees a key before the built-in keyboard commands:
// a key assigned to a button of the current page presses (or releases) that button, one assigned to
// a page opens it. Answered by the button pages; until then no key is assigned to anything.
#include <string_view>

class PageKeyHandling
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~PageKeyHandling() = default;
    // True when a button or a page took the key (the built-in commands are then not run).
    virtual bool Form_KeyDown(int /*keyCode*/, int /*shift*/) { return false; }
    virtual bool Form_KeyUp(int /*keyCode*/, int /*shift*/) { return false; }
    // Presses the current page's button again, which reloads the page.
    virtual void pressActivePageButton() {}
};
