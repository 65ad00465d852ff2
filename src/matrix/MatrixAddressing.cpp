/*
 * Finds the fixtures that carry the current matrix name, gives them cells in a raster, and writes
 * those cells and the matching plan positions into the show. findMatrixDimension() sets the size
 * and the first and last fixture number that the other methods work from, so it has to run before
 * them; setMatrixName() and orderMatrix() call it themselves. A mouse drag is pressAt() followed
 * by releaseAt(), joined by the remembered fixture and cell. Cells count from 0 in picking and
 * from 1 in the show's tables.
 */
#include "matrix/MatrixAddressing.h"
#include "core/FixtureSelection.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "matrix/MatrixLookup.h"
#include "platform/Prompter.h"
#include <algorithm>
#include <map>
#include <stdexcept>

namespace
{
// A number as the console writes it into texts: a blank in front of a non-negative one.
QString numberText(int64_t n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

template <class T> int32_t at(const std::vector<T> &table, int f)
{
    // Fixture 0 and numbers beyond the table read as 0, so in cells() a fixture without an entry
    // gets column and row -1.
    return f >= 1 && size_t(f) < table.size() ? int32_t(table[size_t(f)]) : 0;
}
} // namespace

MatrixAddressing::MatrixAddressing(ShowModel &show, FixtureSelection &selection, Prompter &prompter)
    : m_show(show), m_selection(selection), m_prompter(prompter)
{
}

void MatrixAddressing::setMatrixName(const QString &theName)
{
    currentMatrixName = theName;
    findMatrixDimension();
}

bool MatrixAddressing::isMatrixPixel(int fixture) const
{
    // A lookup is built for each call; findMatrixDimension() keeps a single one for its whole loop
    // instead.
    return MatrixLookup(m_show, currentMatrixName, MatrixLookup::Mark::Required).contains(fixture);
}

bool MatrixAddressing::findMatrixDimension()
{
    const MatrixLookup matrix(m_show, currentMatrixName, MatrixLookup::Mark::Required);
    const auto [columns, rows] = matrix.extent();
    // Kept at 1 or more because rasterPlace() divides by both.
    matrixWidth = std::max(columns, 1);
    matrixHeight = std::max(rows, 1);
    int first = 0, last = 0;
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!matrix.contains(f))
            continue;
        last = f;
        if (first == 0)
            first = f;
    }
    // A name no fixture carries keeps the fixtures found before.
    if (last > 0) {
        firstMatrixFixture = first;
        lastMatrixFixture = last;
    }
    return matrixWidth >= 1 && matrixHeight > 0;
}

int MatrixAddressing::matrixFixtureAtCell(int column0, int row0) const
{
    return MatrixLookup(m_show, currentMatrixName, MatrixLookup::Mark::Required).fixtureAtCell(column0, row0);
}

QString MatrixAddressing::addressText(int32_t startChannel)
{
    // Taking 1 off first keeps a universe's last channel inside it: channel UniverseSize is still
    // universe 1, and UniverseSize + 1 becomes " 1: 2", channel 1 of universe 2.
    const int64_t universe = (int64_t(startChannel) - 1) / ShowModel::UniverseSize + 1;
    const int64_t channel = startChannel - ShowModel::UniverseSize * (universe - 1);
    return numberText(channel) + QLatin1Char(':') + numberText(universe);
}

std::vector<MatrixAddressing::Cell> MatrixAddressing::cells() const
{
    std::vector<Cell> out;
    for (int f = std::max(firstMatrixFixture, 1); f <= lastMatrixFixture; ++f) {
        if (!isMatrixPixel(f))
            continue;
        Cell cell;
        cell.fixture = f;
        cell.column0 = at(m_show.fixtureMatrixColumn, f) - 1;
        cell.row0 = at(m_show.fixtureMatrixRow, f) - 1;
        // Numbers count fixtures of other kinds too: with pixels 5, 6 and 8, fixture 8 is number
        // 4, the same n that orderMatrix() uses.
        cell.number = numberText(f - firstMatrixFixture + 1);
        cell.address = addressText(at(m_show.fixtureStartChannel, f));
        out.push_back(cell);
    }
    return out;
}

MatrixAddressing::Place MatrixAddressing::rasterPlace(int n, bool topToBottom, bool leftToRight,
                                                      Orientation orientation) const
{
    // The grid is as large as the run of fixture numbers needs: a fixture of another kind between
    // the pixels takes up a cell, and the pixels after it must still land inside.
    const int32_t W = matrixWidth, H = matrixHeight;
    const int32_t N = lastMatrixFixture - firstMatrixFixture + 1;
    Place p;
    if (orientation == Orientation::Horizontal) {
        // Rounded up: W = 4, H = 2 and N = 10 need 3 rows. Pixel 10 then has r = 2 and c = 2; from
        // the bottom up it lands in row 1, from the right in column 3.
        const int32_t rows = std::max(H, (N + W - 1) / W);
        const int32_t r = (n - 1) / W, c = (n - 1) % W + 1;
        p.column = leftToRight ? c : W - c + 1;
        p.row = topToBottom ? r + 1 : rows - r;
    } else {
        // The same with the axes exchanged: the run fills a column of H cells before moving to the
        // next.
        const int32_t columns = std::max(W, (N + H - 1) / H);
        const int32_t k = (n - 1) / H, d = (n - 1) % H + 1;
        p.column = leftToRight ? k + 1 : columns - k;
        p.row = topToBottom ? d : H - d + 1;
    }
    return p;
}

void MatrixAddressing::orderMatrix(bool topToBottom, bool leftToRight, Orientation orientation)
{
    // The size is taken once, before any place is rewritten, so that every pixel is placed in the
    // same grid.
    if (!findMatrixDimension() || firstMatrixFixture < 1)
        return;
    for (int f = firstMatrixFixture; f <= lastMatrixFixture; ++f) {
        if (!isMatrixPixel(f))
            continue;
        const Place p = rasterPlace(f - firstMatrixFixture + 1, topToBottom, leftToRight, orientation);
        m_show.setFixtureMatrixPlace(f, p.column, p.row);
    }
    buildMatrixLayout();
}

void MatrixAddressing::buildMatrixLayout()
{
    try {
        if (firstMatrixFixture < 1)
            return;
        // The lowest pixel of the matrix in each cell.
        std::map<std::pair<int32_t, int32_t>, int> lowest;
        // Counting down lets a lower fixture number overwrite a higher one in the same cell.
        for (int f = lastMatrixFixture; f >= firstMatrixFixture; --f) {
            if (isMatrixPixel(f))
                lowest[{at(m_show.fixtureMatrixColumn, f), at(m_show.fixtureMatrixRow, f)}] = f;
        }
        const int32_t W = std::max(matrixWidth, 1);
        for (int n = 1; n <= lastMatrixFixture - firstMatrixFixture + 1; ++n) {
            const int32_t column = (n - 1) % W + 1, row = (n - 1) / W + 1;
            const auto found = lowest.find({column, row});
            if (found != lowest.end())
                m_show.setFixturePlanPosition(found->second, PlanGrid * (row - 1), PlanGrid * (column - 1));
        }
        placesChanged();
    } catch (const std::exception &error) {
        m_prompter.message(QStringLiteral("Error in buildMatrixLayout:") + QString::fromUtf8(error.what()));
    }
}

void MatrixAddressing::switchFixturePositions(int fixtureA, int fixtureB)
{
    try {
        // Checked here because at() would quietly read 0 for a bad number and the other fixture
        // would be moved there.
        if (fixtureA < 1 || fixtureB < 1 || fixtureA > m_show.fixtureCount || fixtureB > m_show.fixtureCount)
            throw std::out_of_range("Subscript out of range");
        // Fixture A's position is saved first, since the next line overwrites it.
        const int32_t ax = at(m_show.fixturePositionX, fixtureA), ay = at(m_show.fixturePositionY, fixtureA);
        m_show.setFixturePlanPosition(fixtureA, at(m_show.fixturePositionX, fixtureB), at(m_show.fixturePositionY, fixtureB));
        m_show.setFixturePlanPosition(fixtureB, ax, ay);
    } catch (const std::exception &error) {
        m_prompter.message(QStringLiteral("error in switching fixture positons:") + QString::fromUtf8(error.what()));
    }
}

bool MatrixAddressing::cellAt(double x, double y, double cellStepX, double cellStepY, int &column0, int &row0) const
{
    // The steps are rounded before the test, so a step of 0.4 counts as zero and throws. With a
    // step of 20, x = 45 falls in column 2.
    const auto stepX = int64_t(roundHalfEven(cellStepX)), stepY = int64_t(roundHalfEven(cellStepY));
    if (stepX == 0 || stepY == 0)
        throw std::domain_error("Division by zero");
    column0 = int(int64_t(roundHalfEven(x)) / stepX);
    row0 = int(int64_t(roundHalfEven(y)) / stepY);
    return true;
}

bool MatrixAddressing::pressAt(double x, double y, double cellStepX, double cellStepY)
{
    try {
        int column0 = 0, row0 = 0;
        cellAt(x, y, cellStepX, cellStepY, column0, row0);
        // A result of 0 or less means no pixel was pressed, and releaseAt() then does nothing. The
        // cell is kept as well, because the swap needs it later.
        dragFixture = matrixFixtureAtCell(column0, row0);
        dragColumn = column0;
        dragRow = row0;
        return true;
    } catch (const std::exception &error) {
        m_prompter.message(QStringLiteral("error assigning MAtrix:") + QString::fromUtf8(error.what()));
        return false;
    }
}

bool MatrixAddressing::releaseAt(double x, double y, double cellStepX, double cellStepY)
{
    int column0 = 0, row0 = 0;
    try {
        cellAt(x, y, cellStepX, cellStepY, column0, row0);
    } catch (const std::exception &) {
        return false; // the press told it already
    }
    const int target = matrixFixtureAtCell(column0, row0);
    // Without a pixel at either end nothing moves, and the remembered press stays until the next
    // pressAt() overwrites it.
    if (dragFixture <= 0 || dragFixture > m_show.fixtureCount || target <= 0)
        return false;
    // Released where it was pressed: a plain click, which ends the drag without marking the show
    // as changed.
    if (target == dragFixture) {
        dragFixture = dragColumn = dragRow = 0;
        return false;
    }
    // The dragged fixture takes the target's cell while the table still holds it. Its own old cell
    // is gone from the table after this, so the target gets it from dragColumn and dragRow, raised
    // by 1 to the table's counting.
    m_show.setFixtureMatrixPlace(dragFixture, at(m_show.fixtureMatrixColumn, target), at(m_show.fixtureMatrixRow, target));
    switchFixturePositions(dragFixture, target);
    m_show.setFixtureMatrixPlace(target, dragColumn + 1, dragRow + 1);
    dragFixture = dragColumn = dragRow = 0;
    placesChanged();
    return true;
}

void MatrixAddressing::placesChanged()
{
    m_show.setShowChanged(true);
    // The layout window may be absent; the show is marked as changed either way.
    if (FixtureSelection::LayoutWindow *layout = m_selection.layoutWindow())
        layout->setFixturePosition();
}
