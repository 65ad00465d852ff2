// The matrix addressing window in the running program: a new matrix patched through the patch
// window opens it on that matrix, the layout window's "Edit Matrix" opens it on the layer shown,
// and a renumbering shows at once in the layout's picture of the matrix.
#include "MatrixStartupRig.h"
#include "core/ClsFixture.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/ui/frmMatrixAddressing.h"
#include "matrix/ui/MatrixAddressingPicture.h"
#include <QRadioButton>
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include <QLabel>
#include <QTest>

namespace
{
class MatrixAddressingStartup : public MatrixStartupRig
{
protected:
    FixtureLayout &layout() const { return *console->find<FixtureLayout>(); }
    frmMatrixAddressing *addressing() const { return main->findChild<frmMatrixAddressing *>(); }

    // The colour the layout's matrix picture shows in cell (column0, row0), -1 when it has none.
    int cellColour(int column0, int row0) const
    {
        const auto &cells = layout().pctMatrix.cells;
        const auto found = cells.find({column0, row0});
        return found == cells.end() ? -1 : found->second.colour;
    }
};
} // namespace

TEST_F(MatrixAddressingStartup, PatchingANewMatrixShowsItsAddressingOnTop)
{
    patchWallKeepingAddressing();
    frmMatrixAddressing *window = addressing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->lblMatrixName->text(), QStringLiteral("Wall"));
    EXPECT_EQ(window->model().firstMatrixFixture, 9);
    EXPECT_EQ(window->model().lastMatrixFixture, 17);
    EXPECT_EQ(window->model().matrixWidth, 3);
    EXPECT_EQ(window->model().matrixHeight, 3);
}

// Shrunk as far as it goes (the window placement shrinks it to make room on a small screen), the
// window still shows its controls and the whole picture of the matrix, which follows its size.
// The patch window, kept on top when it opens for a patch, owns the questions and the message of
// a patch ("This Fixture type is already Patched…" for the demo's pars, "Would you like to Auto
// Create Fixture Groups…", "… loaded"): they stand in front of it, not behind it over the window
// clicked or active last.
TEST_F(MatrixAddressingStartup, ThePatchWindowOwnsThePromptsOfAPatch)
{
    patchWall();
    QStringList owners, texts;
    for (const ScriptedPrompter::Shown &s : prompter.shown)
        if (s.kind == QLatin1String("message")) {
            owners << s.owner;
            texts << s.text;
        }
    ASSERT_EQ(texts.size(), 3) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("This Fixture type is already Patched.")));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Would you like to Auto Create Fixture Groups")));
    EXPECT_TRUE(texts[2].endsWith(QStringLiteral("loaded")));
    EXPECT_EQ(owners, QStringList(3, QStringLiteral("NewWhat")));
}

TEST_F(MatrixAddressingStartup, ItsSmallestSizeShowsTheControlsAndTheMatrix)
{
    patchWallKeepingAddressing();
    frmMatrixAddressing *window = addressing();
    ASSERT_NE(window, nullptr);
    window->resize(1, 1);
    QCoreApplication::processEvents();
    std::printf("smallest %dx%d, picture %d,%d %dx%d\n", window->width(), window->height(), window->PicMatrix->x(),
                window->PicMatrix->y(), window->PicMatrix->width(), window->PicMatrix->height());
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             window->cmdLeftRight, window->cmdTopToBottom, window->optHorizontalVerticle[0],
             window->optHorizontalVerticle[1], window->lblMatrixName, window->PicMatrix}) {
        EXPECT_TRUE(window->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
    EXPECT_GE(window->PicMatrix->height(), 100);
}

TEST_F(MatrixAddressingStartup, ARenumberingShowsAtOnceInTheLayoutsPictureOfTheMatrix)
{
    patchWallKeepingAddressing();
    layout().changeFixtureLayer(QStringLiteral("Wall"));
    ASSERT_TRUE(layout().isCurrentLayerMatrix());
    // Fixture 9 alone is lit red by the colour mixer.
    const int red = show().fixtureStartChannel[9] + layout().profileOf(9)->redChannel;
    show().channelMixedColour[size_t(red)] = 255;
    layout().simulation().tick();
    ASSERT_EQ(cellColour(0, 0), 255);

    addressing()->cmdLeftRight->pickItem(1); // "Right To Left"
    EXPECT_EQ(show().fixtureMatrixColumn[9], 3);
    EXPECT_EQ(cellColour(2, 0), 255);
    EXPECT_EQ(cellColour(0, 0), 0);
    EXPECT_EQ(show().fixturePositionY[9], 540);
    EXPECT_EQ(show().fixturePositionX[9], 0);
}

TEST_F(MatrixAddressingStartup, TheLayoutsEditMatrixOpensItOnTheLayerShown)
{
    patchWallKeepingAddressing();
    addressing()->close();
    layout().changeFixtureLayer(QStringLiteral("Wall"));
    auto *window = main->findChild<fixture *>();
    ASSERT_NE(window, nullptr);
    QAction *edit = nullptr;
    for (QAction *a : window->matrixMenu()->actions())
        if (a->objectName() == QStringLiteral("clkEditMatrix"))
            edit = a;
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    ASSERT_TRUE(addressing()->isVisible());
    EXPECT_TRUE(addressing()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(addressing()->lblMatrixName->text(), QStringLiteral("Wall"));
    EXPECT_EQ(addressing()->model().currentMatrixName, QStringLiteral("Wall"));
}
