#pragma once
// The palette's panel of effect files, shared by the M FX tab (movement shapes, Shapes/*.ASH) and the
// RGB FX tab (colour chase profiles, RGB/*.ACP): one button per file of the folder, named by the
// file's base name and pictured by its thumbnail below images/, in rows right of the create-new
// button.
//
// The palette's panel of effect files, one button per `Shapes/*.ASH` or `RGB/*.ACP` with its
// thumbnail, shared by both tabs.
#include <QString>

class frmPalettes;

namespace EffectFilePanel {

struct Texts {
    QString folder;        // the folder listed
    QString pattern;       // "*.ASH": matched with letter case aside
    QString prefix;        // the caption's and tooltip's folder below images/: "\Shapes\"
    QString createCaption; // the create-new button's caption
    QString createTooltip;
};

// Builds the panel; the buttons built so far stay when a step fails (it throws with the reason).
// Returns the number of file buttons.
int build(frmPalettes &window, const Texts &texts);

} // namespace EffectFilePanel
