#pragma once
// The program-wide state that the windows share and that is not part of the show: the user mode and
// its password, the colour mixer of the selected fixture, output flags, the visualiser's objects and a
// few flags passed between windows. Every window reads and assigns these members directly; the
// Console owns the one instance for the whole run.
//
// The objects of later subsystems that sit beside these (the opened USB-to-DMX interfaces and the one
// being addressed, the preset engine, the preset events being edited) are owned by those subsystems
// and registered on the Console.
#include "core/LoadedPlaybackList.h"
#include "core/clsThreeDObject.h"
#include "core/clsWallTextures.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class MainState
{
public:
    // The user modes of the lock.
    static inline const QString ModeProgrammerUser = QStringLiteral("Programmer/User");
    static inline const QString ModeUserOnly = QStringLiteral("User Only");
    static inline const QString ModePlaybackOnly = QStringLiteral("Playback Only");
    static inline const QString DefaultPassWord = QStringLiteral("lanterns");

    QString passWord = DefaultPassWord;
    QString userMode = ModeProgrammerUser;

    // Colour mixer of the selected fixture: levels 0 .. 255 and the absolute channels they write
    // (0 = none).
    int16_t cyancolor = 0, magentacolor = 0, yellowcolor = 0;
    int16_t redcolor = 0, greencolor = 0, bluecolor = 0;
    int16_t cyanindex = 0, magentaindex = 0, yellowindex = 0;
    int16_t redindex = 0, blueindex = 0, greenindex = 0;
    // first + 256 * second + 65536 * third (red, green, blue; cyan, magenta, yellow)
    int32_t colormixRGB = 0;
    int32_t colormixCMY = 0;

    int16_t currentfixture = 1;
    bool playBackManagerVisible = false;

    // The visualiser's room, saved with the show; clearing a show empties both.
    std::vector<clsThreeDObject> objectList;
    clsWallTextures myClsWallImages;

    bool DMXDongle = false;    // at least one USB-to-DMX interface is open
    int32_t copyLength = 0;    // bytes per universe copied into an interface frame (2048 once open)

    // Edition selector: exactly one is true, and it is the main edition.
    bool brionneGo = false;
    bool calveroGo = true;
    bool MorvellGO = false;

    bool oneConsole = false;

    // Captions of the visible playback windows in window order, keyed by playback number; valid
    // right after Main::updateLoadedPlaybackCollection.
    LoadedPlaybackList loadedPlaybacks;

    // The main window's scene-name box has the keyboard: its keys fire no keyboard command.
    bool sequenceDetailsEditing = false;
    // The name window's mode: the sequence-rename word, or the name of the fixture being renamed.
    QString dialogMode;
    // The index of the shortcut chosen last; a fixture rename keeps the fixture's start channel here.
    int32_t selectedShortcut = 0;

    bool mouseDownOnFade = false;
    QString matrixToDelete;
    bool artNetEnabled = false;
    bool shiftButton = false;
    bool wingFadeTimeAdjust = false;

    // The last whole number chosen in the preferences' timing box; 100 after a settings failure.
    int32_t hardwareTiming = 0;

    // Reads the start values kept in ruz.ini: the password and user mode ([Status] "theThing",
    // "currentMode") and one-console mode ([InterfaceType] "oneConsole"). A missing file or key
    // gives the default; a one-console value that is not a flag reads as off.
    void loadFromIni(const QString &ruzIniPath);
    // Empties the visualiser's objects and wall textures (a show is cleared).
    void dropShowObjects();

    // The palette window's control-wing handling asks this.
    bool mainHasPanTiltWheels() const { return wingFadeTimeAdjust; }

    // "Calvero Nightclub And Lounge Control"
    static QString programTitle();
    // "Version 4.1.9"
    static QString versionText();
    // The main window's caption: the edition's title and the version.
    QString windowTitle() const;

    // A ruz.ini flag: "True" / "False" in any case, or a number (0 is false); nothing for anything else.
    static std::optional<bool> flagValue(const QString &text);
    // The same with def for a text that is no flag.
    static bool parseFlag(const QString &text, bool def) { return flagValue(text).value_or(def); }
};
