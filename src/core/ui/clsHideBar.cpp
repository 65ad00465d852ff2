#include "core/ui/clsHideBar.h"

#include <QDebug>

namespace {
bool wasLogged = false;
}

void clsHideBar::noteUnavailable(const char *call)
{
    if (wasLogged)
        return;
    wasLogged = true;
    qInfo("clsHideBar::%s: the desktop's task bar cannot be reached here; it is left as it is", call);
}

bool clsHideBar::logged()
{
    return wasLogged;
}

void clsHideBar::ShowStartBar(bool)
{
    noteUnavailable("ShowStartBar");
}

void clsHideBar::EnableStartBar(bool)
{
    noteUnavailable("EnableStartBar");
}

void clsHideBar::StartButton(bool)
{
    noteUnavailable("StartButton");
}

void clsHideBar::ShowTaskbar(int)
{
    noteUnavailable("ShowTaskbar");
}
