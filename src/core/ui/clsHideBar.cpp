/*
 * Funnels four calls, their arguments ignored, into one log note; m_logged is shared, so once
 * ShowTaskbar has logged, StartButton on the same object stays silent.
 */
#include "core/ui/clsHideBar.h"

#include <QDebug>

void clsHideBar::noteUnavailable(const char *call)
{
    if (m_logged)
        return;
    m_logged = true;
    qInfo("clsHideBar::%s: the desktop's task bar cannot be reached here; it is left as it is", call);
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
