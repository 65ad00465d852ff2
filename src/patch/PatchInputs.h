#pragma once
// Everything one patch run reads, taken from the patch window and the profile editor when the
// operator presses "Load / Patch Fixtures" (or the editor asks for an update of a show profile).
#include <QString>
#include <vector>

class ClsFixture;

struct PatchOptions {
    bool fadePanTilt = false;  // "Fade  Pan and Tilt"
    bool fadeColour = false;   // "Fade  CMY and RGB Channels"
    bool fadeDimmer = false;   // "Fade  Dimmer Channels"
    bool inversePan = false;   // "Inverse Pan"
    bool inverseTilt = false;  // "Inverse Tilt"
    bool pilotAll = false;     // "Apply ZID-iziva to all channels"
};

struct PatchInputs {
    static inline const QString MatrixNamePlaceholder = QStringLiteral("Enter Matrix Name Here");

    struct Row {
        QString label;    // "Channel 1:" ...
        QString function; // the channel's function name as the editor's grid holds it
    };

    QString startText = QStringLiteral("1"); // start box within the universe
    QString countText = QStringLiteral("1"); // number of fixtures, as typed
    int universe = 1;                        // list position + 1
    QString widthText = QStringLiteral("1"); // matrix width
    bool matrix = false;
    QString matrixName = MatrixNamePlaceholder;
    QString view;                            // the view chosen on the view button
    PatchOptions options;

    // From the profile editor.
    QString channelsText; // channel count field
    QString typeName;     // fixture name field, as typed
    std::vector<Row> rows;
    const ClsFixture *profile = nullptr; // the type being edited: ranges, icon, beam, ranges, kind
};
