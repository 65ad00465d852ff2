#pragma once
// One monitor of the desktop: its bounds and work area in desktop pixels (the primary monitor's
// top-left corner is 0, 0). A plain record; clsMonitors fills it.
#include <cstdint>

class clsMonitor
{
public:
    int32_t handle = 0; // a stable id of the screen; 0 for the one record made without screen data
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    int32_t Bottom = 0;
    int32_t WorkLeft = 0;
    int32_t WorkRight = 0;
    int32_t WorkTop = 0;
    int32_t WorkBottom = 0;
    int32_t Width = 0;  // Right - Left
    int32_t Height = 0; // Bottom - Top

    // Fills Width and Height from the bounds, as reading the monitor information does.
    void deriveSize()
    {
        Width = Right - Left;
        Height = Bottom - Top;
    }
};
