#pragma once
// A video control that shows nothing and writes down every call it gets, one line each, in the
// order made ("SetRate 150 2"), for the tests of the video output and of everything that drives it.
#include "visual/IVideoControl.h"
#include <QStringList>

class RecordingVideoControl : public IVideoControl
{
public:
    QStringList calls;
    int width = 640;
    int height = 480;
    int openResult = 0; // what OpenFile answers
    double duration = 0;
    double position = 0;
    QImage output;      // what GetOutputBitmap hands back (else a black picture of the output's size)

    int OpenFile(const QString &fileName, double startTime, double endTime, int audio) override;
    void Start() override;
    int VideoWidth() const override { return width; }
    int VideoHeight() const override { return height; }
    void SetVideoOverlay(int index, const QString &videoFile, int x, int y, int w, int h, int transparentColor,
                         int alpha, int loop) override;
    void SetBitmapOverlay(int index, const QImage &picture, int x, int y, int transparentColor, int alpha, int scrollX,
                          int scrollY) override;
    void MoveOverlay(int index, int newX, int newY, int newW, int newH, int scrollX, int scrollY, int alpha,
                     int transparentColor) override;
    void SetOverlayAlpha(int index, int alpha) override;
    void SetOverlayVolume(int index, int volume) override;
    void VideoProcAmp(int index, int setting, int value) override;
    void SetRate(int index, double rate) override;
    double Duration() const override { return duration; }
    double Position() const override { return position; }
    void setPosition(double seconds) override;
    QImage GetOutputBitmap() override;
    // The fake has no layers over its clip: the clip's frame is its output.
    QImage GetClipBitmap() override { return GetOutputBitmap(); }

private:
    void add(const QString &name, std::initializer_list<QString> args);
};
