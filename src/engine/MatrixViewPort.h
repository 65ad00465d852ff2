#pragma once
// The LED matrix editor as the frame tick sees it: while it is shown, the tick paints each pixel
// fixture of the matrix it shows in the fixture's present colour. Until the matrix editor registers
// itself the editor counts as hidden and nothing is painted.
#include <QString>
#include <string_view>

class MatrixViewPort
{
public:
    static constexpr std::string_view answeredBy = "matrix/editor";
    virtual ~MatrixViewPort() = default;
    virtual bool isVisible() const { return false; }
    virtual QString myMatrixName() const { return {}; }
    // One cell (column and row from 0) in colour theColor (BGR number), labelled with theStep.
    virtual void drawMatrix(int /*theX*/, int /*theY*/, int /*theColor*/, int /*theStep*/) {}
};
