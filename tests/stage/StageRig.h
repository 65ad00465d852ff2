#pragma once
// A show with a few fixtures, the console-wide selection and the layout model, in a scratch folder.
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include "stage/FixtureLayout.h"
#include <QTemporaryDir>
#include <memory>

struct StageRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ShowModel show;
    MainState state;
    FixtureSelection selection{show};
    std::unique_ptr<FixtureLayout> layout;

    StageRig() { layout = std::make_unique<FixtureLayout>(show, selection, state, prompter, dir.path()); }

    // Adds a fixture at plan position (x down, y across); returns its number.
    int addFixture(int32_t x, int32_t y, const QString &layer = {})
    {
        const int f = ++show.fixtureCount;
        show.fixtureName[size_t(f)] = QStringLiteral("Fixture %1").arg(f);
        show.fixturePositionX[size_t(f)] = x;
        show.fixturePositionY[size_t(f)] = y;
        show.fixtureLayer[size_t(f)] = layer;
        return f;
    }

    void addMatrixPixel(const QString &matrix, int column, int row)
    {
        const int f = addFixture(0, 0, matrix);
        show.fixtureMatrixFlag[size_t(f)] = QStringLiteral("YesMatrix");
        show.fixtureMatrixName[size_t(f)] = matrix;
        show.fixtureMatrixColumn[size_t(f)] = column;
        show.fixtureMatrixRow[size_t(f)] = row;
    }

    // Puts a profile in slot `slot` and gives it to fixture f at start channel `start`.
    ClsFixture &giveProfile(int f, int slot, int start)
    {
        if (!show.fixtureProfiles[size_t(slot)])
            show.fixtureProfiles[size_t(slot)] = std::make_shared<ClsFixture>();
        show.fixtureProfileIndex[size_t(f)] = int16_t(slot);
        show.fixtureStartChannel[size_t(f)] = int16_t(start);
        return *show.fixtureProfiles[size_t(slot)];
    }

    // Builds the icons and places them in a window of the given outer size (twips).
    void place(double width, double height)
    {
        layout->setWindowSize(width, height);
        layout->fixture_layout(1);
    }

    FixtureIconModel &icon(int f) { return *layout->Flable(f); }
};
