#pragma once
// Where an icon's change of look goes before it becomes its changed() signal: the layout takes the
// changes of a simulation step into one list (a signal per icon per step cost a tenth of the
// console at 2,048 fixtures) and tells its window once; outside a step it takes none.
class IconChangeSink
{
public:
    virtual ~IconChangeSink() = default;
    // True when the change of the icon standing for this fixture was taken (no signal then).
    virtual bool takeIconChange(int fixture) = 0;
};
