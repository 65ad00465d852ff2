// Props' model files: a box written by the model library's exporter is read back centred with its
// largest side 1, damaged or foreign bytes are refused with a reason, and the scene model answers
// "Success!" or that reason. CALVERO_WRITE_3DS_CORPUS=1 writes the fuzz corpus's models.
#include "SourcePaths.h"
#include "ThreeDsModel.h"
#include "visual/ThreeDModelFile.h"
#include "visual/VisualiserSceneModel.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ThreeDModelFile, ABoxComesBackCentredWithItsLargestSideOne)
{
    // Half extents 2, 1 and 0.5 make a box of 4 by 2 by 1. Scaled by 1/4, its x runs from -0.5 to
    // 0.5.
    const QByteArray bytes = threeDsBox(2, 1, 0.5f);
    ASSERT_FALSE(bytes.isEmpty());
    QString error;
    const ThreeDMesh mesh = ThreeDModelFile::fromMemory(bytes, "3ds", error);
    ASSERT_FALSE(mesh.empty()) << error.toStdString();
    // Six sides of two triangles, three indices each: 36.
    EXPECT_EQ(mesh.indices.size(), 36u);
    float lo = 0, hi = 0;
    // Positions lie flat as x, y, z, so a step of 3 looks at x alone, the longest side here.
    for (size_t k = 0; k < mesh.positions.size(); k += 3) {
        lo = std::min(lo, mesh.positions[k]);
        hi = std::max(hi, mesh.positions[k]);
    }
    EXPECT_FLOAT_EQ(lo, -0.5f);
    EXPECT_FLOAT_EQ(hi, 0.5f);
}

TEST(ThreeDModelFile, BrokenBytesAreRefusedWithAReason)
{
    const QByteArray box = threeDsBox();
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not a model"), box.left(box.size() / 2),
                                    QByteArray(64, '\xff')}) {
        // Declared inside the loop, so a reason left by the previous bytes cannot satisfy the
        // check.
        QString error;
        EXPECT_TRUE(ThreeDModelFile::fromMemory(bytes, "3ds", error).empty());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ThreeDModelFile, TheSceneAnswersSuccessOrTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crate.3ds"));
    ASSERT_TRUE(writeThreeDsBox(path));
    VisualiserSceneModel scene;
    // addObject takes the id by reference, so it needs a variable and not a literal.
    int16_t id = 1;
    EXPECT_EQ(scene.addObject(1, 0, 2, 0, 0, 0, 33.3f, 33.3f, 33.3f, 1, 0, 0, path, QStringLiteral("crate 1"), id, true),
              QStringLiteral("Success!"));
    int16_t other = 2;
    const QString missing = scene.addObject(0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, dir.filePath(QStringLiteral("none.3ds")),
                                            QStringLiteral("none 2"), other, true);
    EXPECT_NE(missing, QStringLiteral("Success!"));
    EXPECT_FALSE(missing.isEmpty());
    // The refused model left no entry behind; only the crate is held.
    EXPECT_EQ(scene.objects().size(), 1u);
    EXPECT_TRUE(scene.removeObject(1));
    EXPECT_FALSE(scene.removeObject(1)) << "a missing id is passed over";
}

TEST(ThreeDModelFile, WritesTheFuzzCorpusWhenAsked)
{
    // Any value counts, even 0, because only the variable's presence is tested. The skip returns
    // from the test before a folder is made.
    if (!qEnvironmentVariableIsSet("CALVERO_WRITE_3DS_CORPUS"))
        GTEST_SKIP() << "set CALVERO_WRITE_3DS_CORPUS=1 to write tests/fuzz/corpus/3ds";
    const QString folder = QStringLiteral(CALVERO_FUZZ_DIR "/corpus/3ds");
    QDir().mkpath(folder);
    EXPECT_TRUE(writeThreeDsBox(folder + QStringLiteral("/cube.3ds")));
    // Half extents again: a plank of 8 by 0.4 by 2, long and thin beside the cube.
    EXPECT_TRUE(writeThreeDsBox(folder + QStringLiteral("/plank.3ds"), 4, 0.2f, 1));
}

} // namespace
