#pragma once
// Main.listselect: copies the fixture list's row selection onto the layout icons (row r is fixture
// r + 1). Only a selection made with the mouse counts: keyboard moves in the list change the rows
// alone. The lowest-numbered selected fixture ends as the current one, and in locate mode as the
// one left lit.
class FixtureSelection;
class HookRegistry;
class LocateHighlight;
class ShowModel;

class ListSelection
{
public:
    ListSelection(ShowModel &show, FixtureSelection &selection, HookRegistry &hooks, LocateHighlight &locate)
        : m_show(show), m_selection(selection), m_hooks(hooks), m_locate(locate)
    {
    }

    // overrideFixture: a row (fixture − 1) to select as well, or negative for none.
    void listselect(bool listmouse, int overrideFixture);

private:
    void copyRow(int b);

    ShowModel &m_show;
    FixtureSelection &m_selection;
    HookRegistry &m_hooks;
    LocateHighlight &m_locate;
};
