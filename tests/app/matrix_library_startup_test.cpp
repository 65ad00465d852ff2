// The matrix editor's libraries in the running program: shown through Advanced › RGB and Matrix ›
// "Calvero Matrix ", the editor lists the pictures of the data root's images/MatrixImages (naming
// the one it refuses), a picture clicked becomes the frame written into the current playback's step
// for the matrix picked, and a GIF of the GIF library clicked becomes one step per frame.
#include "MatrixStartupRig.h"
#include "common/GifBuilder.h"
#include "matrix/AnimatedGif.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixEffects.h"
#include "matrix/ui/MatrixEffectControls.h"
#include "matrix/ui/MatrixLibraryList.h"
#include "matrix/ui/MatrixLibraryPanel.h"
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QTemporaryDir>

namespace
{
class MatrixLibraryStartup : public MatrixStartupRig
{
protected:
    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = root + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static void click(MatrixLibraryList &list, int row)
    {
        const QRect place = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
    }
    // Listing, checking and decoding run beside: the loop runs until they are done.
    static void settled(const MatrixLibraryPanel &libraries)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !libraries.readingLibrary() && !libraries.decoding(); }, 20000));
    }
    // The red, green and blue of a fixture in a step of the current playback.
    std::array<int, 3> levels(int fixture, int step)
    {
        const int start = show().fixtureStartChannel[size_t(fixture)], pb = show().currentPlayback;
        return {manager().commands().sendChaserValueFromPlayback(start, step, pb), manager().commands().sendChaserValueFromPlayback(start + 1, step, pb),
                manager().commands().sendChaserValueFromPlayback(start + 2, step, pb)};
    }
};
} // namespace

TEST_F(MatrixLibraryStartup, ALibraryPictureAndAGifBecomeTheStepsOfTheMatrix)
{
    patchWall();
    QDir().mkpath(root + QStringLiteral("/images/MatrixImages"));
    // A 3 x 3 picture, blue in the middle and red around it, and one too large to take.
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    picture.save(root + QStringLiteral("/images/MatrixImages/spot.png"));
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) & 255, (x * y) & 255, (x ^ y) & 255));
    noise.save(root + QStringLiteral("/images/MatrixImages/large.png"));
    ASSERT_GT(QFileInfo(root + QStringLiteral("/images/MatrixImages/large.png")).size(), 49999);
    write(QStringLiteral("images/MatrixGIFs/four.gif"),
          gifbuilder::make(3, 3, {gifbuilder::solid(3, 3, 0), gifbuilder::solid(3, 3, 1), gifbuilder::solid(3, 3, 2),
                                  gifbuilder::solid(3, 3, 3)}));

    frmCalveroMatrix &window = *editor();
    MatrixLibraryPanel &libraries = *window.libraries;
    EXPECT_EQ(libraries.ListView1->count(), 0); // nothing read while hidden
    main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
    settled(libraries);
    ASSERT_EQ(libraries.ListView1->count(), 1);
    EXPECT_EQ(libraries.ListView1->item(0)->text(), QStringLiteral("spot.png"));
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("large.png") + MatrixLibrary::TooLarge));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/images/MatrixImages/large.png")));
    EXPECT_FALSE(libraries.clkDeleteFileAction->isEnabled());

    window.fillMatrixList();
    window.cmboMatrixList->pickItem(0);
    click(*libraries.ListView1, 0);
    settled(libraries);
    EXPECT_TRUE(libraries.clkDeleteFileAction->isEnabled());
    EXPECT_EQ(libraries.picFrom().size(), QSize(3, 3));
    // The picture effect zooms, turns and scrolls the picture picked.
    EXPECT_EQ(window.findChild<MatrixEffectControls *>()->effects().pictureSource.size(), QSize(3, 3));
    EXPECT_EQ(manager().queries().getMaxSteps(show().currentPlayback), 1);
    EXPECT_EQ(levels(9, 1), (std::array<int, 3>{255, 0, 0}));  // column 1, row 1
    EXPECT_EQ(levels(13, 1), (std::array<int, 3>{0, 0, 255})); // column 2, row 2

    // Dropped on the list, only the first file joins; "Delete File" removes the one selected.
    QTemporaryDir outside;
    const QString a = outside.filePath(QStringLiteral("a.png")), b = outside.filePath(QStringLiteral("b.png"));
    picture.save(a);
    picture.save(b);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(libraries.ListView1->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(libraries.ListView1->viewport(), &drop);
    settled(libraries);
    ASSERT_EQ(libraries.ListView1->count(), 2) << prompter.lastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/images/MatrixImages/b.png")));
    click(*libraries.ListView1, 0);
    settled(libraries);
    ASSERT_EQ(libraries.ListView1->currentItem()->text(), QStringLiteral("a.png"));
    libraries.clkDeleteFileAction->trigger();
    settled(libraries);
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/images/MatrixImages/a.png")));
    ASSERT_EQ(libraries.ListView1->count(), 1);
    EXPECT_FALSE(libraries.clkDeleteFileAction->isEnabled());

    // The GIF mode button: the GIF list is loaded and the picture list emptied; the four frames become
    // four steps.
    auto *gifMode = window.findChild<ButtonPlus *>(QStringLiteral("cmdGif"));
    ASSERT_NE(gifMode, nullptr);
    gifMode->click();
    EXPECT_EQ(libraries.ListView1->count(), 0);
    settled(libraries);
    ASSERT_EQ(libraries.gifListView->count(), 1);
    click(*libraries.gifListView, 0);
    settled(libraries);
    EXPECT_EQ(libraries.animatedGif().frameCountText(), QStringLiteral("4"));
    EXPECT_EQ(manager().queries().getMaxSteps(show().currentPlayback), 4);
    const std::array<int, 3> expected[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    for (int step = 1; step <= 4; ++step)
        EXPECT_EQ(levels(17, step), expected[step - 1]) << step;

    // A GIF gone from the folder: the message, and the frames stay.
    QFile::remove(root + QStringLiteral("/images/MatrixGIFs/four.gif"));
    click(*libraries.gifListView, 0);
    settled(libraries);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, AnimatedGif::NotFound);
    EXPECT_EQ(prompter.shown.back().title, AnimatedGif::ErrorTitle);
    EXPECT_EQ(libraries.animatedGif().frames().size(), 4u);
}

// A GIF beyond the limits of what may be decoded is refused with a message naming it and them; a
// large GIF is decoded beside the frame clock (the click returns first), its frames kept at the
// matrix's size, and they become the steps when they are ready.
TEST_F(MatrixLibraryStartup, AGifBeyondTheLimitsIsRefusedAndALargeOneDecodesBesideTheClock)
{
    patchWall();
    std::vector<gifbuilder::Frame> frames;
    for (int f = 0; f < 6; ++f)
        frames.push_back(gifbuilder::solid(1024, 1024, uint8_t(f % 3)));
    write(QStringLiteral("images/MatrixGIFs/large.gif"), gifbuilder::make(1024, 1024, frames));
    write(QStringLiteral("images/MatrixGIFs/later.gif"), gifbuilder::make(3, 3, {gifbuilder::solid(3, 3, 0)}));

    frmCalveroMatrix &window = *editor();
    MatrixLibraryPanel &libraries = *window.libraries;
    main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
    window.fillMatrixList();
    window.cmboMatrixList->pickItem(0);
    window.findChild<ButtonPlus *>(QStringLiteral("cmdGif"))->click();
    settled(libraries);
    ASSERT_EQ(libraries.gifListView->count(), 2);
    ASSERT_EQ(libraries.gifListView->item(1)->text(), QStringLiteral("later.gif"));

    // Made hostile after it was listed: 1,690 bytes that declare a 4096 x 4096 screen, 540 times.
    write(QStringLiteral("images/MatrixGIFs/later.gif"), gifbuilder::markersOnScreen(4096, 4096, 1690));
    click(*libraries.gifListView, 1);
    settled(libraries);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_TRUE(prompter.shown.back().text.startsWith(QStringLiteral(" FILE: ") + root +
                                                      QStringLiteral("/images/MatrixGIFs/later.gif  This GIF is too large: ")))
        << prompter.shown.back().text.toStdString();
    EXPECT_TRUE(prompter.shown.back().text.contains(QStringLiteral("8,388,608 pixels in all frames")));
    EXPECT_TRUE(libraries.animatedGif().frames().empty());

    click(*libraries.gifListView, 0);
    EXPECT_TRUE(libraries.decoding());
    EXPECT_TRUE(libraries.animatedGif().frames().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return libraries.animatedGif().frames().size() == 6; }, 20000));
    settled(libraries);
    EXPECT_FALSE(libraries.decoding());
    EXPECT_EQ(libraries.animatedGif().frames()[0].size(), QSize(3, 3));
    EXPECT_EQ(manager().queries().getMaxSteps(show().currentPlayback), 6);
    const std::array<int, 3> expected[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int step = 1; step <= 6; ++step)
        EXPECT_EQ(levels(17, step), expected[(step - 1) % 3]) << step;
}
