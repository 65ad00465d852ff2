#pragma once
// The picture effect's frames: the source picture optionally zooms in, then rotates, grows or fades
// and scrolls over the main frames, then optionally zooms out, every frame sampled to W x H with
// QPainter::drawImage. In the main frames the picture fills a 3 x 3 grid of matrix-sized cells so
// that a scroll wraps round; the scroll is one movement over all phases.
#include "matrix/ClsMatrix.h"
#include <QImage>
#include <QString>
#include <memory>

struct PictureFrameSettings {
    bool zoomIn = false, zoomOut = false;
    QString zoomFrames = QStringLiteral("8"), mainFrames = QStringLiteral("10");
    int orientation = 4; // " Left", "Rigth", "Up", "Down", "none"
    bool upLeft = false, upRight = false, downLeft = false, downRight = false;
    int rotationStart = 0, rotationEnd = 0, sizeStart = 100, sizeEnd = 100, opacityStart = 100, opacityEnd = 100;
    int backColour = 0; // of every work canvas
};

// Told once per main frame, after the frame's picture is taken: the next frame's picture may change
// (the circle effect turns its colours).
class PictureFrameStep
{
public:
    virtual ~PictureFrameStep() = default;
    virtual void nextMainFrame() {}
};

// The frames of the picture for a W x H matrix. source is read again for every frame. A 16-bit
// overflow (3W, 3H) or a scroll over a run of one zoom frame (0 / 0) ends the run where it stands.
std::shared_ptr<ClsMatrix> generatePictureFrames(const QImage &source, int width, int height,
                                                 const PictureFrameSettings &settings, PictureFrameStep *step = nullptr);
