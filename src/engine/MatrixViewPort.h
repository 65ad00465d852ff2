#pragma once
// The LED matrix editor as the frame tick sees it: while it is shown, the tick paints each pixel
// fixture of the matrix it shows in the colour the mixer shows for it. The editor keeps the list of
// those pixels (rebuilt when its matrix or the patch changes), so the tick walks only them. Until
// the matrix editor registers itself the editor counts as hidden and nothing is painted.
#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

class MatrixViewPort
{
public:
    static constexpr std::string_view answeredBy = "matrix";
    // One pixel: its cell (column and row from 0) and the channelMixedColour index holding the
    // colour the mixer shows for it (0: none, drawn black).
    struct Pixel {
        int32_t column0 = 0, row0 = 0;
        int32_t colourText = 0;
    };

    virtual ~MatrixViewPort() = default;
    virtual bool isVisible() const { return false; }
    virtual QString myMatrixName() const { return {}; }
    virtual std::span<const Pixel> viewPixels() const { return {}; }
    // One cell (column and row from 0) in colour theColor (BGR number), labelled with theStep.
    virtual void drawMatrix(int /*theX*/, int /*theY*/, int /*theColor*/, int /*theStep*/) {}
};
