/*
 * Keeps a matrix's list of frames, where dropping frames can also empty the shared objects that
 * others still hold.
 */
#include "matrix/ClsMatrix.h"
#include <stdexcept>

void ClsMatrix::DelLast()
{
    if (m_frames.size() >= 2 && m_frames.back())
        m_frames.back()->Clean();
    if (!m_frames.empty())
        m_frames.pop_back();
}

void ClsMatrix::setWidth(int16_t width)
{
    m_width = width;
    Clean();
}

void ClsMatrix::setHeight(int16_t height)
{
    m_height = height;
    Clean();
}

void ClsMatrix::Clean()
{
    for (Frame &frame : m_frames) {
        // Slots that SetFrame added while growing the list may still be null.
        if (frame)
            frame->Clean();
    }
    m_frames.clear();
}

void ClsMatrix::SetFrame(int32_t index, Frame frame)
{
    if (index < 0)
        throw std::out_of_range("Subscript out of range");
    // Writing index 3 to an empty list makes four slots, the first three null.
    if (index >= Count())
        m_frames.resize(size_t(index) + 1);
    m_frames[size_t(index)] = std::move(frame);
}

ClsMatrix::Frame ClsMatrix::GetFrame(int32_t index) const
{
    return index >= 0 && index < Count() ? m_frames[size_t(index)] : nullptr;
}
