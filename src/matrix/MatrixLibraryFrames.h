#pragma once
// Library pictures into matrix frames: each picture is squeezed onto a W x H canvas cleared to the
// background colour, and pixel (x, y) of the canvas becomes pixel x + y * W of the frame.
#include "matrix/ClsMatrix.h"
#include <QImage>
#include <memory>
#include <vector>

class MatrixEditor;

namespace MatrixLibraryFrames
{
// One frame of width x height from the picture on the background colour (the console's number).
ClsMatrix::Frame frameOf(const QImage &picture, int width, int height, int background);
// convertGifFrames: every GIF frame, the first included, into a new textAnimation (sized like
// matrixLayout) and a new pictureAnimation, both holding the same frame objects.
void convertGifFrames(MatrixEditor &editor, const std::vector<QImage> &frames, int background);
// A library picture's frame (frameOf, made where the picture was read) as the picture effect's one
// frame: a new pictureAnimation.
void pictureFrame(MatrixEditor &editor, const ClsMatrix::Frame &frame);
} // namespace MatrixLibraryFrames
