/*
 * Works out plan positions for new fixtures from the icons on the layout and the positions already
 * in the show. Fixtures must be placed in ascending n, because most positions are taken from the
 * fixture before.
 */
#include "patch/PatchPlacement.h"
#include "core/ShowModel.h"
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int32_t PlainStep = 4000;   // twips between plain fixtures of a row
constexpr int32_t PlainRowStep = 900; // twips between rows of plain fixtures
constexpr int32_t MatrixStep = 270;   // twips between matrix cells
constexpr int32_t RowStart = 100;
constexpr int32_t WrapMargin = 13400;
} // namespace

// Two passes: the first finds the greatest top, the second the greatest left among icons at that
// top. Icons with a left of 0 or less are not candidates, so 0 can also come back when icons are
// visible.
int32_t PatchPlacement::findBottomRightIcon() const
{
    if (!m_layout)
        return 0;
    const int count = m_show.fixtureCount;
    double bottom = 0;
    for (int i = 1; i <= count; ++i) {
        const auto place = m_layout->iconPlace(i);
        if (place.loaded && place.visible && place.top > bottom)
            bottom = place.top;
    }
    const double row = std::trunc(bottom);
    double right = 0;
    int32_t found = 0;
    for (int i = 1; i <= count; ++i) {
        const auto place = m_layout->iconPlace(i);
        if (place.loaded && place.visible && place.top == row && place.left > right) {
            right = place.left;
            found = i;
        }
    }
    return found;
}

// Takes the largest distance of a stored position above zero and subtracts the topmost icon's top.
// With 1200 and -300 that gives 1500, which the caller negates to place the matrix at -1500.
int32_t PatchPlacement::findMatrixStartTop() const
{
    double top = 1000000;
    if (m_layout)
        for (int i = 1; i < m_layout->iconArrayCount(); ++i) {
            const auto place = m_layout->iconPlace(i);
            if (place.loaded && place.top < top)
                top = place.top;
        }
    int32_t above = 0;
    for (int f = 1; f <= m_show.fixtureCount && size_t(f) < m_show.fixturePositionX.size(); ++f) {
        const int32_t x = m_show.fixturePositionX[size_t(f)];
        if (x < 0 && std::abs(x) > above)
            above = std::abs(x);
    }
    return int32_t(above - top);
}

void PatchPlacement::placeNewFixture(int fc, int n, bool matrix, int width) const
{
    const int g = fc + n;
    if (g == 1)
        return; // the first fixture of the show keeps -1200, 100
    if (matrix)
        placeMatrix(g, n, width);
    else
        placePlain(g, fc, n);
}

void PatchPlacement::placePlain(int g, int fc, int n) const
{
    auto &x = m_show.fixturePositionX;
    auto &y = m_show.fixturePositionY;
    // Only the first fixture of the run uses p. There fc is at least 1, since fixture 1 of the
    // show has already returned, so the fallback is a real fixture.
    int p = findBottomRightIcon();
    if (p > fc || p < 1)
        p = fc;
    if (n == 1) {
        y[size_t(g)] = y[size_t(p)] + PlainStep;
        x[size_t(g)] = x[size_t(p)];
        return;
    }
    y[size_t(g)] = y[size_t(g - 1)] + PlainStep;
    x[size_t(g)] = x[size_t(g - 1)];
    const double windowWidth = m_layout ? m_layout->layoutWidth() : 0;
    // With a window width of 20000 the limit is 33400: after a fixture at 32100 the next would
    // land at 36100, so it goes to 100, one row further down.
    if (windowWidth + WrapMargin < y[size_t(g)]) {
        x[size_t(g)] = x[size_t(g - 1)] + PlainRowStep;
        y[size_t(g)] = RowStart;
    }
}

void PatchPlacement::placeMatrix(int g, int n, int width) const
{
    auto &x = m_show.fixturePositionX;
    auto &y = m_show.fixturePositionY;
    if (n == 1) {
        y[size_t(g)] = RowStart;
        x[size_t(g)] = -findMatrixStartTop();
    } else {
        const int p = findBottomRightIcon();
        const int from = (p > g - 1 || p <= 0) ? g - 1 : p;
        y[size_t(g)] = y[size_t(from)] + MatrixStep;
        x[size_t(g)] = x[size_t(from)];
    }
    // With width 4, fixtures 1, 5 and 9 start rows, and the position written above is replaced for
    // them. The remainder is why width must not be 0.
    if ((n - 1) % width != 0)
        return;
    // The first fixture of a matrix row.
    if (n == 1) {
        y[size_t(g)] = RowStart;
        x[size_t(g)] = -findMatrixStartTop();
    } else {
        x[size_t(g)] = x[size_t(g - 1)] + MatrixStep;
        y[size_t(g)] = RowStart;
    }
}
