#pragma once
// The scrolling-text effect: the message is printed once into a panel of 2W + text width by 3H
// pixels (the text at x W, y H + offset), without font smoothing so that one panel pixel is one LED
// pixel, and a W x H window is moved over it one pixel a frame: sideways across the middle rows, or
// up and down over the middle columns. A swing runs a sideways scroll back again.
#include "matrix/ClsMatrix.h"
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

struct TextFrameSettings {
    enum class Direction { Left, Right, Up, Down };
    QString text;              // already converted to the case chosen
    QFont font;
    int textColour = 0xFFFFFF; // the console's colour numbers
    int backColour = 0;
    int offset = 0;            // pixels down from the middle rows
    Direction direction = Direction::Left;
    bool swing = false;
};

// The message in the case chosen: 1 upper, 2 lower, 3 title casing; anything else as typed.
QString convertTextCase(const QString &text, int conversion);

// The panel with the text printed; nothing when a size passes 32767 (W x H, 3H, 2W or H + offset).
std::optional<QImage> renderTextPanel(int width, int height, const TextFrameSettings &settings);
// How many frames cutTextFrames cuts from the panel (0 when it cuts none).
int64_t textFrameCount(const QImage &panel, int width, int height, TextFrameSettings::Direction direction, bool swing);
// The frames cut from a panel for a W x H matrix, appended to a new animation of that size.
std::shared_ptr<ClsMatrix> cutTextFrames(const QImage &panel, int width, int height,
                                         TextFrameSettings::Direction direction, bool swing);
// Both: the animation of the text effect (no frames when the panel cannot be made).
std::shared_ptr<ClsMatrix> renderTextFrames(int width, int height, const TextFrameSettings &settings);
