/*
 * Guards the hooked flag: a repeated call warns and returns until unhookWindow has cleared it.
 */
#include "core/ui/hookModule.h"

#include "platform/Prompter.h"

#include <QDebug>

void hookModule::hookWindow(Prompter *prompter)
{
    if (m_hooked) {
        if (prompter)
            prompter->message(HookTwiceMessage);
        else
            qWarning().noquote() << HookTwiceMessage;
        return;
    }
    m_hooked = true;
}
