#pragma once
// Main.HideMouse / Main.ShowMouse around drags that move the pointer themselves (the pan and tilt
// pad, moving sequence buttons). Hiding is one blank override cursor, not a count: however often
// either ran before, HideMouse ends hidden and ShowMouse ends shown.
class PointerVisibility
{
public:
    PointerVisibility() = default;
    PointerVisibility(const PointerVisibility &) = delete;
    PointerVisibility &operator=(const PointerVisibility &) = delete;
    ~PointerVisibility();

    void HideMouse();
    void ShowMouse();
    bool hidden() const { return m_hidden; }

private:
    bool m_hidden = false;
};
