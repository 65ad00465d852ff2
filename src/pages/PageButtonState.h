#pragma once
// What one sequence button of the page shows, held in the model so that everything can be read
// without pixels: its name, state text, picture, place and face.
#include <QString>

// The state pictures: imgOff, imgOn 0 .. 5, imgAuto / imgMulti / imgTimeline 0 and 1.
struct ButtonPicture {
    enum Kind { Off, On, Auto, Multi, Timeline };
    Kind kind = Off;
    int element = 0;
    bool operator==(const ButtonPicture &o) const { return kind == o.kind && element == o.element; }
};

// One line of text on a face, at its place in twips and in its font size (points).
struct FaceText {
    QString text;
    double x = 0, y = 0;
    int size = 8;
    int colour = 0; // BGR
};

struct ButtonFace {
    FaceText nameLines[2];
    int nameLineCount = 0;
    bool fading = false;
    FaceText fadingText;
    FaceText keyText;
    bool timerMark = false;
    // The fade-out bar across the top, in percent of the width; -1 when none is drawn.
    int fadeBarPercent = -1;
};

struct PageButtonState {
    QString name;   // tool tip text: the file's base name
    QString tag;    // state text: "off", "on", "auto off" ...
    ButtonPicture picture;
    double left = 0, top = 0, width = 1125, height = 1125;
    bool visible = false;
    ButtonFace face;
    int faceVersion = 0; // counts redraws, so a window repaints only what changed
};

// A page button of the row: caption "name(key)", its name as tool tip, its colours.
struct PageTabState {
    QString name;
    QString caption;
    int themeColour = 0x808080;
    int backColour = 0x404040;
};
