#pragma once
// One frame of a GifCut as a device for Qt's GIF reader: read-only, random access, its bytes copied
// from where they lie in the file's buffer as the reader asks for them. The frame (and so the cut it
// came from) must outlive the device.
#include "matrix/GifCut.h"
#include <QIODevice>

class GifFrameDevice : public QIODevice
{
public:
    explicit GifFrameDevice(const GifCut::Frame &frame);
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_frame.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const GifCut::Frame &m_frame;
};
