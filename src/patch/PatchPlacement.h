#pragma once
// Where the layout icons of newly patched fixtures go on the plan: beside the rightmost icon of the
// lowest row, 4000 twips apart and wrapping at the window's width, or for a pixel matrix in a tight
// grid of 270-twip cells above everything else. Plan coordinates: fixturePositionX runs down the
// plan, fixturePositionY across it.
#include "core/FixtureSelection.h"
#include <cstdint>

class ShowModel;

class PatchPlacement
{
public:
    // layout may be null (no layout window): no icon is visible then.
    PatchPlacement(ShowModel &show, const FixtureSelection::LayoutWindow *layout) : m_show(show), m_layout(layout) {}

    // The icon rightmost in the lowest row of the visible icons 1 .. fixtureCount; 0 for none.
    int32_t findBottomRightIcon() const;
    // The offset for the vertical coordinate of a new matrix's first fixture.
    int32_t findMatrixStartTop() const;

    // Places new fixture fc + n of a run (its defaults -1200, 100 already written). width: the
    // matrix width W (at least 1) when matrix is set.
    void placeNewFixture(int fc, int n, bool matrix, int width) const;

private:
    void placePlain(int g, int fc, int n) const;
    void placeMatrix(int g, int n, int width) const;

    ShowModel &m_show;
    const FixtureSelection::LayoutWindow *m_layout;
};
