#include "programming/ProgrammingShowHooks.h"
#include "programming/MainEventCollection.h"

void ProgrammingShowHooks::dropEventCollection()
{
    m_events.dropEventCollection();
}
