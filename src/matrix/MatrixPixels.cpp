#include "matrix/MatrixPixels.h"
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "matrix/MatrixLookup.h"

namespace
{
// A role the type lacks gives no channel: start + 0 - 1 would be the fixture before it.
int32_t roleChannel(int32_t start, int32_t role)
{
    return role > 0 ? start + role - 1 : 0;
}
} // namespace

void MatrixPixels::rebuild(const ShowModel &show, const QString &matrixName)
{
    m_name = matrixName;
    m_pixels.clear();
    m_view.clear();
    if (matrixName.isEmpty())
        return;
    const MatrixLookup lookup(show, matrixName, MatrixLookup::Mark::Required);
    for (int f = 1; f <= show.fixtureCount; ++f) {
        if (!lookup.contains(f))
            continue;
        Pixel p;
        p.fixture = f;
        p.column0 = lookup.column(f) - 1;
        p.row0 = lookup.row(f) - 1;
        const int type = size_t(f) < show.fixtureProfileIndex.size() ? show.fixtureProfileIndex[size_t(f)] : -1;
        const ClsFixture *profile = type >= 0 && size_t(type) < show.fixtureProfiles.size()
                                        ? show.fixtureProfiles[size_t(type)].get()
                                        : nullptr;
        const int32_t start = size_t(f) < show.fixtureStartChannel.size() ? show.fixtureStartChannel[size_t(f)] : 0;
        if (profile && start > 0) {
            p.red = roleChannel(start, profile->redChannel);
            p.green = roleChannel(start, profile->greenChannel);
            p.blue = roleChannel(start, profile->blueChannel);
        }
        m_pixels.push_back(p);
        // The mixer's colour sits one above the red channel; without a red role there is none.
        const int32_t text = p.red > 0 ? p.red + 1 : 0;
        m_view.push_back({p.column0, p.row0, text < int32_t(show.channelMixedColour.size()) ? text : 0});
    }
}
