#pragma once
// The pixel fixtures of one matrix (marked "YesMatrix", in fixture order), each with its place and
// the absolute channels of its red, green and blue roles (0 where its type has no such role), and
// the channel one above its red channel where the colour mixer writes the colour it shows. Built
// when the matrix or the patch changes, so that writing frames and drawing the running step walk
// this list instead of every fixture.
//
// A matrix's pixel fixtures with their cells and colour channels, rebuilt when the matrix or the
// patch changes (`ShowModel` signals); the frame tick walks its view list.
#include "engine/MatrixViewPort.h"
#include <QString>
#include <cstdint>
#include <vector>

class ShowModel;

class MatrixPixels
{
public:
    struct Pixel {
        int32_t fixture = 0;
        int32_t column0 = 0, row0 = 0;
        int32_t red = 0, green = 0, blue = 0; // absolute channels; 0: no such role
    };

    // The list for that matrix as the show stands now (storage kept for the next rebuild).
    void rebuild(const ShowModel &show, const QString &matrixName);
    const QString &matrixName() const { return m_name; }
    const std::vector<Pixel> &pixels() const { return m_pixels; }
    // The same pixels as the frame tick reads them.
    const std::vector<MatrixViewPort::Pixel> &viewPixels() const { return m_view; }

    // The frame index of a pixel in a matrix w pixels wide.
    static int32_t pixelIndex(const Pixel &p, int32_t width) { return p.row0 * width + p.column0; }

private:
    QString m_name;
    std::vector<Pixel> m_pixels;
    std::vector<MatrixViewPort::Pixel> m_view;
};
