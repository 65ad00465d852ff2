// A fixture's place in its matrix and on the layout plan: changed through the show model's setters,
// told once by fixturePlaceChanged, refused outside the fixtures and silent when nothing changes.
#include "core/ShowModel.h"
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(FixturePlaceChanges, EachPlaceChangeIsToldOnce)
{
    ShowModel show;
    ASSERT_EQ(show.addFixture(QStringLiteral("Pixel"), 1, 1), 1);
    QSignalSpy places(&show, &ShowModel::fixturePlaceChanged);

    EXPECT_TRUE(show.setFixtureMatrixPlace(1, 3, 2));
    EXPECT_FALSE(show.setFixtureMatrixPlace(1, 3, 2));
    EXPECT_TRUE(show.setFixturePlanPosition(1, 270, 540));
    EXPECT_FALSE(show.setFixturePlanPosition(1, 270, 540));
    for (int outside : {0, 2, -1}) {
        EXPECT_FALSE(show.setFixtureMatrixPlace(outside, 1, 1));
        EXPECT_FALSE(show.setFixturePlanPosition(outside, 1, 1));
    }

    EXPECT_EQ(places.count(), 2);
    EXPECT_EQ(show.fixtureMatrixColumn[1], 3);
    EXPECT_EQ(show.fixtureMatrixRow[1], 2);
    EXPECT_EQ(show.fixturePositionX[1], 270);
    EXPECT_EQ(show.fixturePositionY[1], 540);
}
