#pragma once
// The colour-step effect: the gradient bar's colours stepped through a matrix, either the whole
// matrix one colour per frame (step 1) or colour by colour along the pixel order (any other step).
// The colour number and the pixel counter run on from frame to frame, so each frame starts where
// the one before ended and the pattern moves. Every frame holds W x H + 1 pixels (one past the last
// pixel is written too) and there are W x H + 1 frames; the animation keeps width and height 0, the
// recording takes the pixel index from the editor's layout.
#include "matrix/ClsMatrix.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct ColourStepFrames {
    std::shared_ptr<ClsMatrix> animation; // never null; empty when the frames could not be made
    int32_t pixelCount = 0;               // W x H
};

// colours: the bar's stops in order, the spare last (it is never shown). step: the offset spinner;
// 0 or less works as 1. dotText: every so many pixels take the frame's last colour again, read as
// the text's leading number (nothing when it is not above 0; a spacing rounding to 0 works as 1).
// A matrix of more than 32767 pixels, or more colours than twice its pixels, gives no frames.
ColourStepFrames buildColourStepFrames(const std::vector<int32_t> &colours, int step, const QString &dotText,
                                       int width, int height);
