/*
 * Builds a small show in memory for the matrix addressing tests. Fixtures go straight into the
 * show's arrays, indexed by fixture number from 1, and the selection and the addressing rules both
 * work on that same show. Prompts go to a scripted prompter, and placements are counted by a stub
 * window that SetUp attaches to the selection and TearDown detaches. Tests fill the show first,
 * then read grid places and plan positions back as pairs.
 */
#pragma once
// A show with one pixel matrix behind some other fixtures, the console's selection with a layout
// window that counts how often it was told to place the fixtures again, and the addressing rules.
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "matrix/MatrixAddressing.h"
#include "platform/Prompter.h"
#include <gtest/gtest.h>

class CountingLayoutWindow : public FixtureSelection::LayoutWindow
{
public:
    int placements = 0;
    void Form_MouseDown(int, int, double, double) override {}
    void Form_MouseUp(int, int, double, double) override {}
    bool isIconVisible(int) const override { return true; }
    void fixture_layout(int) override {}
    void setFixturePosition() override { ++placements; }
    void changeFixtureLayer(const QString &) override {}
    QString currentFixtureLayer() const override { return {}; }
    bool isCurrentLayerMatrix() const override { return false; }
    void refreshIcons() override {}
    void setSimulationEnabled(bool) override {}
};

class MatrixRig : public ::testing::Test
{
protected:
    ScriptedPrompter prompter;
    ShowModel show;
    FixtureSelection selection{show};
    CountingLayoutWindow layout;
    // Takes references to the three members, so it has to stay declared after them.
    MatrixAddressing addressing{show, selection, prompter};

    void SetUp() override { selection.setLayoutWindow(&layout); }
    // Members are destroyed in reverse order, so the layout goes before the selection; detaching
    // it here leaves the selection no pointer to a dead window.
    void TearDown() override { selection.setLayoutWindow(nullptr); }

    int addFixture(int32_t x = 0, int32_t y = 0)
    {
        const int f = ++show.fixtureCount;
        show.fixtureName[size_t(f)] = QStringLiteral("Fixture %1").arg(f);
        show.fixturePositionX[size_t(f)] = x;
        show.fixturePositionY[size_t(f)] = y;
        // Three channels per fixture without gaps: fixture 1 starts at 1, fixture 2 at 4.
        show.fixtureStartChannel[size_t(f)] = int16_t(3 * f - 2);
        return f;
    }
    int addPixel(const QString &matrix, int column, int row)
    {
        // The count is read before addFixture raises it, so pixels get differing plan heights:
        // with an empty show the first lies at 500, the next at 501.
        const int f = addFixture(-1000, 500 + f0());
        show.fixtureMatrixFlag[size_t(f)] = QStringLiteral("YesMatrix");
        show.fixtureMatrixName[size_t(f)] = matrix;
        show.fixtureLayer[size_t(f)] = matrix;
        show.fixtureMatrixColumn[size_t(f)] = column;
        show.fixtureMatrixRow[size_t(f)] = row;
        return f;
    }
    // Fixtures 1 .. first - 1 of other kinds, then a width x height matrix filled row by row.
    void addMatrix(const QString &name, int first, int width, int height)
    {
        while (show.fixtureCount < first - 1)
            addFixture();
        // Columns and rows count from 1: at width 4, n = 5 gives column 2, row 2.
        for (int n = 0; n < width * height; ++n)
            addPixel(name, n % width + 1, n / width + 1);
    }
    std::pair<int, int> placeOf(int f) const
    {
        return {show.fixtureMatrixColumn[size_t(f)], show.fixtureMatrixRow[size_t(f)]};
    }
    std::pair<int, int> planOf(int f) const { return {show.fixturePositionX[size_t(f)], show.fixturePositionY[size_t(f)]}; }

private:
    int f0() const { return show.fixtureCount; }
};
