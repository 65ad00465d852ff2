#pragma once
// The rows of the fixture list window (row r is fixture r + 1), as the list selection reads and
// writes them. Answered by the stage subsystem, which owns the list; until then there are no rows.
#include <QString>
#include <string_view>

class FixtureListRows
{
public:
    static constexpr std::string_view answeredBy = "stage";
    virtual ~FixtureListRows() = default;
    virtual int rowCount() const { return 0; }
    virtual QString rowText(int /*row*/) const { return {}; }
    virtual bool isRowSelected(int /*row*/) const { return false; }
    virtual void setRowSelected(int /*row*/, bool /*selected*/) {}
};
