/*
 * Serves each read from the device's current position, cut to the bytes the frame has left.
 */
#include "matrix/GifFrameDevice.h"

GifFrameDevice::GifFrameDevice(const GifCut::Frame &frame) : m_frame(frame)
{
    open(QIODevice::ReadOnly);
}

qint64 GifFrameDevice::readData(char *data, qint64 maxSize)
{
    const qint64 at = pos();
    if (at >= m_frame.size())
        return 0;
    return m_frame.copy(at, data, std::min(maxSize, m_frame.size() - at));
}
