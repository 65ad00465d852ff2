#include "programming/ProgrammingShowHooks.h"
#include "programming/GroupMenuItems.h"
#include "programming/MainEventCollection.h"

void ProgrammingShowHooks::dropEventCollection()
{
    m_events.dropEventCollection();
}

void ProgrammingShowHooks::loadsyncmem()
{
    if (m_groups)
        m_groups->loadsyncmem();
}

void ProgrammingShowHooks::removeGroupMenuItems()
{
    if (m_groups)
        m_groups->removeGroupMenuItems();
}
