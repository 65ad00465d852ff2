#pragma once
// The main window's fixture-finding operations, kept by the patch for the whole run (a child of the
// console): the list selection (Main.listselect), the locate highlight (Main.highLightFixture) and
// the pointer's visibility (Main.HideMouse / Main.ShowMouse). A show load, a new show or a removal
// forgets the located fixture, whose number may then name another fixture.
#include "patch/ListSelection.h"
#include "patch/LocateHighlight.h"
#include "patch/PointerVisibility.h"
#include <QObject>

class Console;

class FixtureLocator : public QObject
{
    Q_OBJECT
public:
    explicit FixtureLocator(Console &console);

    static FixtureLocator *of(Console &console);

    LocateHighlight &locate() { return m_locate; }
    ListSelection &list() { return m_list; }
    PointerVisibility &pointer() { return m_pointer; }

    void listselect(bool listmouse, int overrideFixture) { m_list.listselect(listmouse, overrideFixture); }
    void highLightFixture(int fixture, bool releaseOnly) { m_locate.highLightFixture(fixture, releaseOnly); }

private:
    LocateHighlight m_locate;
    ListSelection m_list;
    PointerVisibility m_pointer;
};
