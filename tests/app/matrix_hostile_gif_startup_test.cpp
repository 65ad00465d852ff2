// Hostile GIFs in the matrix editor's GIF library while a show runs: a comment of 286 KB, 1 MB or
// 4 MB before the first frame, followed by 1,024 one-pixel frames (every frame's cut would repeat the
// comment). Listed from the editor with the frame clock on its own thread and a crossfade going out
// on Art-Net: each is refused within a second, the memory grows by less than 64 MB, and the frames
// keep changing all the while (the listing runs beside the user-interface thread). A library whose
// pictures take long to decode lists beside as well.
#include "StartupRig.h"
#include "common/CrossfadeShow.h"
#include "common/GifBuilder.h"
#include "common/PeakMemory.h"
#include "core/ui/ButtonPlus.h"
#include "engine/ArtNetOutput.h"
#include "matrix/MatrixLibrary.h"
#include "matrix/ui/MatrixLibraryList.h"
#include "matrix/ui/MatrixLibraryPanel.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

namespace
{

class HostileGifsRealClock : public StartupRig
{
protected:
    FakeDatagramSocket &socket() const
    {
        return dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
    }
    // Of the frames sent since `from`, how many differ from the one before in the crossfading
    // channels, and the longest run of frames equal to the one before.
    std::pair<double, int> changes(size_t from) const
    {
        const std::vector<FakeDatagramSocket::Sent> &sent = socket().sent;
        int changed = 0, total = 0, run = 0, longest = 0;
        for (size_t i = std::max<size_t>(from, 1); i < sent.size(); ++i) {
            const bool same = sent[i].datagram.mid(18, 8) == sent[i - 1].datagram.mid(18, 8);
            ++total;
            changed += !same;
            run = same ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return {total ? double(changed) / total : 0.0, longest};
    }
};

TEST_F(HostileGifsRealClock, EachIsRefusedWithinASecondWhileTheFramesGoOnChanging)
{
    startDemoWithArtNet();
    manager().HiResTimer1().setInterval(20);
    ASSERT_TRUE(manager().HiResTimer1().isActive());
    crossfade::patchFourChannelFixtures(show());
    crossfade::startCrossfade(manager(), show(), 1, 1, 8);
    auto &window = *main->findChild<frmCalveroMatrix *>();
    MatrixLibraryPanel &libraries = *window.libraries;
    main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
    const QString folder = MatrixLibrary(console->dataRoot(), MatrixLibrary::Kind::Gifs).folder();
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QFile::remove(folder + name);
    QTest::qWait(200); // the crossfade under way

    for (const qint64 comment : {286LL * 1024, 1024LL * 1024, 4LL * 1024 * 1024}) {
        const QString path = folder + QStringLiteral("header.gif");
        writeAll(path, gifbuilder::headerGif(comment, 1024));
        const size_t messages = prompter.shown.size();
        const size_t framesBefore = socket().sent.size();
        const qint64 before = peakMemory::reset();
        QElapsedTimer took;
        took.start();
        // Clicked as the operator does, so that the click is dispatched as the console dispatches it.
        QTest::mouseClick(window.findChild<ButtonPlus *>(QStringLiteral("cmdGif")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !libraries.readingLibrary(); }, 20000));
        const qint64 ms = took.elapsed(), grown = peakMemory::highWaterMark() - before;
        // A few frames more after the listing, so that the share is read over the listing's time.
        QTest::qWait(100);
        const auto [share, frozen] = changes(framesBefore);
        const size_t frames = socket().sent.size() - framesBefore;

        EXPECT_EQ(libraries.gifListView->count(), 0) << comment;
        ASSERT_EQ(prompter.shown.size(), messages + 1) << comment;
        EXPECT_TRUE(prompter.shown.back().text.startsWith(QStringLiteral(" FILE: ") + path +
                                                          QStringLiteral("  This GIF is too large: its 1024 frames make ")))
            << prompter.shown.back().text.toStdString();
        EXPECT_LT(ms, 1000) << comment;
        if (peakMemory::measured) {
            EXPECT_LT(grown, 64 * 1024 * 1024) << comment;
        }
        EXPECT_GE(frames, size_t((ms + 100) / 20 / 2)) << comment;
        EXPECT_GE(share, 0.9) << comment;
        EXPECT_LE(frozen, 2) << comment;
        std::printf("[ figures  ] a %lld-byte comment before 1,024 frames: refused in %lld ms, peak memory +%.1f MB; "
                    "%zu frames meanwhile, %.3f of them changed, longest run of equal frames %d\n",
                    qlonglong(comment), qlonglong(ms), grown / 1048576.0, frames, share, frozen);
        QFile::remove(path);
    }
}

// A library whose pictures take long to decode (twenty 2,048 x 2,048 pictures): showing it returns at
// once, the icons come in as they are decoded, and the frames keep changing all the while.
TEST_F(HostileGifsRealClock, ALibraryListsBesideTheUserInterfaceThread)
{
    startDemoWithArtNet();
    manager().HiResTimer1().setInterval(20);
    crossfade::patchFourChannelFixtures(show());
    crossfade::startCrossfade(manager(), show(), 1, 1, 8);
    QImage large(2048, 2048, QImage::Format_RGB32);
    large.fill(qRgb(0, 128, 255));
    const QString folder = MatrixLibrary(console->dataRoot(), MatrixLibrary::Kind::Pictures).folder();
    ASSERT_TRUE(large.save(folder + QStringLiteral("p00.png")));
    for (int i = 1; i < 20; ++i)
        QFile::copy(folder + QStringLiteral("p00.png"), folder + QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')));
    QTest::qWait(200);
    MatrixLibraryPanel &libraries = *main->findChild<frmCalveroMatrix *>()->libraries;
    const size_t framesBefore = socket().sent.size();
    QElapsedTimer took;
    took.start();
    main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
    const qint64 returned = took.elapsed();
    EXPECT_TRUE(libraries.readingLibrary());
    std::vector<int> counts{libraries.ListView1->count()};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (counts.back() != libraries.ListView1->count())
                counts.push_back(libraries.ListView1->count());
            return !libraries.readingLibrary();
        },
        60000));
    const qint64 ms = took.elapsed();
    QTest::qWait(100);
    const auto [share, frozen] = changes(framesBefore);
    EXPECT_EQ(libraries.ListView1->count(), 20) << prompter.lastMessage().toStdString();
    EXPECT_LT(returned, ms / 2);
    EXPECT_GE(counts.size(), 4u) << "the icons came in all at once";
    EXPECT_GE(share, 0.9);
    EXPECT_LE(frozen, 2);
    std::printf("[ figures  ] twenty 2,048 x 2,048 pictures listed in %lld ms (the menu returned after %lld ms, the "
                "list grew in %zu steps); %.3f of the frames changed meanwhile, longest run of equal frames %d\n",
                qlonglong(ms), qlonglong(returned), counts.size() - 1, share, frozen);
}

} // namespace
