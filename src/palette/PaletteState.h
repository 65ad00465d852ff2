#pragma once
// The control palette window's public variables and the window-level state that the panels of the
// window share (the tabs, the preset panel, the attribute wheels, the faders, the pan and tilt pad).
// The window owns the one instance; every panel reads and assigns the members directly.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class PaletteState
{
public:
    // --- public variables ---------------------------------------------------------------------------
    bool showDataList = false;      // the preset data list is shown
    int32_t refreshTimerActive = 0; // the fader the property picker is setting; the refresh skips it
    bool liveMode = false;
    int32_t localX = 0, localY = 0; // a point inside the control last under the pointer (twips)

    // --- window-level state -------------------------------------------------------------------------
    QString currentPaletteCategory;
    QString pressedPresetFile;
    int32_t pressedButtonIndex = 0;
    int32_t movingButtonIndex = 0;
    std::vector<QString> presetChannelName;
    std::array<QString, 12> wheelPropertyNames;
    std::array<QString, 12> wheelAlternativeNames;
    bool wheelsShowAlternative = false;
    int32_t wheelPressY = 0;
    int32_t wheelLastOffset = 0;
    int32_t shapeCenterX = 0, shapeCenterY = 0;
    int32_t stepAtPress = 0;
    bool panLocked = false, tiltLocked = false;
    bool wingFaderBank1 = false, wingFaderBank2 = false, wingFaderBank3 = false;
    bool wingShiftHeld = false; // the wing's shift key (note 47) is held
    bool movingUp = false, movingDown = false, movingLeft = false, movingRight = false;
    bool loadingShapeData = false;
};
