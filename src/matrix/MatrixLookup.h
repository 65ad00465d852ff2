#pragma once
// Finding the fixtures of one pixel matrix in the show: the fixture at a cell and the matrix's
// extent. The addressing window counts only fixtures marked as matrix pixels ("YesMatrix");
// the layout window's matrix layer and the sound effect go by the matrix name alone, so the
// mark is asked for or not.
//
// The fixture at a cell of a matrix and the matrix's extent, with or without the "YesMatrix" mark
// (the stage's matrix layer asks it too).
#include <QString>
#include <cstdint>
#include <utility>

class ShowModel;

class MatrixLookup
{
public:
    enum class Mark { Required, Ignored };
    static inline const QString YesMatrix = QStringLiteral("YesMatrix");

    MatrixLookup(const ShowModel &show, QString matrixName, Mark mark);

    // Fixture f (1 .. fixtureCount) belongs to the matrix.
    bool contains(int f) const;
    // The lowest fixture of the matrix at column0 + 1, row0 + 1; 0 when there is none.
    int fixtureAtCell(int column0, int row0) const;
    // The largest column and row of the matrix's fixtures (0, 0 when it has none).
    std::pair<int32_t, int32_t> extent() const;
    int column(int f) const;
    int row(int f) const;

private:
    const ShowModel &m_show;
    QString m_name;
    Mark m_mark;
};
