#pragma once
// A show with a few fixtures, the visualiser's remembered state, its scene build and levels tick,
// and the recording view, in a scratch data root that holds the beam and wall pictures.
#include "RecordingVisualizerControl.h"
#include "core/ClsFixture.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "visual/VisualiserLevels.h"
#include "visual/VisualiserScene.h"
#include "visual/VisualiserState.h"
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

struct VisualRig {
    static constexpr int32_t ScreenWidth = 28800;
    QTemporaryDir dir;
    QString root = dir.path();
    ShowModel show;
    MainState main;
    VisualiserState state;
    VisualiserScene scene{show, main, state, root};
    VisualiserLevels levels{show, state};
    RecordingVisualizerControl view;

    VisualRig()
    {
        writePicture(QStringLiteral("images/circle.bmp"));
        writePicture(QStringLiteral("3dObjects/Wall Textures/Generic.bmp"));
    }

    void writePicture(const QString &relative) const
    {
        const QString path = root + QLatin1Char('/') + relative;
        QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.save(path, "BMP");
    }

    // A fixture at plan position (x down, y across, z height) of a type in `slot`, patched at `start`.
    ClsFixture &addFixture(int slot, int start, int32_t x = 0, int32_t y = 0, int32_t z = 0)
    {
        const auto f = size_t(++show.fixtureCount);
        show.fixturePositionX[f] = x;
        show.fixturePositionY[f] = y;
        show.fixturePositionZ[f] = z;
        if (!show.fixtureProfiles[size_t(slot)])
            show.fixtureProfiles[size_t(slot)] = std::make_shared<ClsFixture>();
        show.fixtureProfileCount = std::max(show.fixtureProfileCount, int32_t(slot));
        show.fixtureProfileIndex[f] = int16_t(slot);
        show.fixtureStartChannel[f] = int16_t(start);
        return *show.fixtureProfiles[size_t(slot)];
    }

    // The window's load and the first tick after it, with the calls forgotten.
    void load()
    {
        scene.load(view, ScreenWidth);
        levels.prepare(root);
        view.calls.clear();
    }
    QStringList tick()
    {
        levels.HiResTimer1_Timer(view);
        return view.take();
    }
    void level(int channel, int value) { show.channelValues[size_t(channel)] = value; }
};
