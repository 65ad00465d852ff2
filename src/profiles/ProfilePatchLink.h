#pragma once
// What the profile editor asks of the patch window (NewWhat), which is built after this subsystem.
// The patch subsystem installs its own link on the console's hooks; until then the
// default below answers, and the editor's loads simply end with the profile in the editor.
//
// The patch window reads the profile it patches from the editor itself at confirmation time: the
// name (txtFields 1), the channel count (txtFields 0), the grid's function names and, from
// currentProfile, the icon path, beam angle, pan and tilt range, fixture type and ranges.
#include <string_view>

class ProfilePatchLink
{
public:
    static constexpr std::string_view answeredBy = "patch";
    enum class Opening {
        TopMost,  // loaded, shown without blocking the editor and made top-most
        PatchMode // loaded, myState = 0 ("Load Fixture"), enabled and made visible
    };

    virtual ~ProfilePatchLink() = default;
    virtual void openPatchWindow(Opening how) { (void)how; }
    // The patch window is unloaded when it is open.
    virtual void unloadPatchWindow() {}
    // The update of a show profile: the patch window loaded (not shown), its fixture count set to
    // "0" and its confirmation run, which writes the editor's profile over the show's type of the
    // same name after asking.
    virtual void updateShowProfile() {}
    // The fixture window redraws every icon from its profile's icon path.
    virtual void refreshFixtureIcons() {}
};
