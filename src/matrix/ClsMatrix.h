#pragma once
// One LED-matrix animation: its width and height and a zero-based list of frames. A frame is held
// by reference, not copied: the same ClsColours may sit in several matrices and in the editor at
// once, and emptying it anywhere is seen everywhere. Setting the width or the height always drops
// every frame, even to the same value, so callers size a matrix first and add frames after.
//
// `ClsColours` (one frame: pixel colours by index, growing when written past the end, 0 above it)
// and `ClsMatrix` (one animation: width, height, frames shared by `std::shared_ptr`, so emptying a
// frame anywhere empties it everywhere; a new width or height drops every frame).
#include "matrix/ClsColours.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class ClsMatrix
{
public:
    using Frame = std::shared_ptr<ClsColours>;

    int32_t matrixEnd() const { return m_matrixEnd; }
    void setMatrixEnd(int32_t value) { m_matrixEnd = value; }
    int32_t matrixStart() const { return m_matrixStart; }
    void setMatrixStart(int32_t value) { m_matrixStart = value; }
    const QString &matrixName() const { return m_matrixName; }
    void setMatrixName(const QString &name) { m_matrixName = name; }

    // Removes the last frame. With two or more frames the removed one is emptied first; the only
    // frame of a matrix is dropped as it is, its colours kept.
    void DelLast();

    int16_t Width() const { return m_width; }
    void setWidth(int16_t width);
    int16_t Height() const { return m_height; }
    void setHeight(int16_t height);

    int32_t Count() const { return int32_t(m_frames.size()); }
    // Empties every frame held (shared ones too) and drops them all.
    void Clean();
    // Slot index refers to frame itself; the list grows (new slots empty) up to index when needed.
    // An index below 0 throws std::out_of_range and changes nothing.
    void SetFrame(int32_t index, Frame frame);
    // The frame in that slot; none below 0, above the last slot or for a slot never set.
    Frame GetFrame(int32_t index) const;

    // Kept for the interface the editor was written against: it answers 0 whatever it is given.
    template <class T> int16_t findMatrixDimension(const T & /*ignored*/) const { return 0; }

private:
    int16_t m_width = 0;
    int16_t m_height = 0;
    std::vector<Frame> m_frames;
    QString m_matrixName;
    int32_t m_matrixStart = 0;
    int32_t m_matrixEnd = 0;
};
