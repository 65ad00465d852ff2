// A matrix wall patched from a start where one of its fixtures would sit across a universe's end:
// the patch window keeps "Change Start Channel!" and says which fixture is in the way and which
// start fits; that start, typed, lets the wall be patched.
#include "MatrixStartupRig.h"
#include <QLabel>

namespace
{
class PatchStartChannelStartup : public MatrixStartupRig
{
};
} // namespace

TEST_F(PatchStartChannelStartup, AWallAcrossTheUniverseEndSaysWhichFixtureAndWhichStartFits)
{
    auto *patch = openPatchOnRgbPar();
    ASSERT_NE(patch, nullptr);
    PatchWindowModel &model = patch->model();
    model.setMatrixSize(QStringLiteral("16"), QStringLiteral("8"));
    model.setStartText(QStringLiteral("257"));
    // 128 pixels of three channels from 257: the 86th takes 512 to 514.
    const QString label = patch->lblChangeStartChannel->text();
    EXPECT_TRUE(patch->lblChangeStartChannel->isVisibleTo(patch));
    EXPECT_FALSE(model.patchEnabled);
    const QString said = QStringLiteral("Change Start Channel! Fixture 86 would take channels 512 to 514, across "
                                        "the end of universe 1. Start ");
    ASSERT_TRUE(label.startsWith(said)) << label.toStdString();
    const QString start = label.mid(said.size()).section(QLatin1Char(' '), 0, 0);
    ASSERT_TRUE(label.endsWith(QStringLiteral(" fits."))) << label.toStdString();
    model.setStartText(start);
    EXPECT_TRUE(model.patchEnabled) << "start " << start.toStdString() << " was said to fit";
    EXPECT_FALSE(patch->lblChangeStartChannel->isVisibleTo(patch));
}
