#pragma once
// The video control behind the video output window: a base clip under numbered overlay layers,
// each a looping video or a picture with its own opacity, volume, picture adjustments, play rate,
// place and size; the output's size, a picture of the output, and the open clip's position. The
// window drives it with exactly these calls; the compositor answers them on the screen and a
// recording fake answers them in tests.
//
// Places: an overlay's (x, y) is the offset of its centre from the output's centre, so (0, 0, W, H)
// fills the output. Volume is a percentage, 100 being full (more counts as full). There is no
// colour keying: TransparentColor is taken and ignored.
#include <QImage>
#include <QString>

class IVideoControl
{
public:
    enum ProcAmp { Brightness = 0, Contrast = 1, Hue = 2, Saturation = 3 };

    virtual ~IVideoControl() = default;

    // Opens the base clip (an empty name closes it); 0 when it is open, another number when not.
    virtual int OpenFile(const QString &fileName, double startTime, double endTime, int audio) = 0;
    virtual void Start() = 0;
    virtual int VideoWidth() const = 0;
    virtual int VideoHeight() const = 0;
    // An empty file removes the overlay.
    virtual void SetVideoOverlay(int index, const QString &videoFile, int x, int y, int w, int h,
                                 int transparentColor, int alpha, int loop) = 0;
    virtual void SetBitmapOverlay(int index, const QImage &picture, int x, int y, int transparentColor, int alpha,
                                  int scrollX, int scrollY) = 0;
    virtual void MoveOverlay(int index, int newX, int newY, int newW, int newH, int scrollX, int scrollY, int alpha,
                             int transparentColor) = 0;
    virtual void SetOverlayAlpha(int index, int alpha) = 0;
    virtual void SetOverlayVolume(int index, int volume) = 0;
    virtual void VideoProcAmp(int index, int setting, int value) = 0;
    virtual void SetRate(int index, double rate) = 0;
    // The base clip's length and play position in seconds.
    virtual double Duration() const = 0;
    virtual double Position() const = 0;
    virtual void setPosition(double seconds) = 0;
    virtual QImage GetOutputBitmap() = 0;
    // The base clip's newest frame alone, without the layers over it; null before a frame came.
    virtual QImage GetClipBitmap() = 0;
};
