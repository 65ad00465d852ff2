#include "core/ui/hookModule.h"

#include "platform/Prompter.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace {

struct HookState {
    bool hooked = false;
    QPointer<QWidget> window;
};

HookState &state()
{
    static HookState s;
    return s;
}

} // namespace

namespace hookModule {

bool isHooked()
{
    return state().hooked;
}

QWidget *hookedWindow()
{
    return state().window;
}

void setHookedWindow(QWidget *window)
{
    state().window = window;
}

void hookWindow(Prompter *prompter)
{
    if (state().hooked) {
        if (prompter)
            prompter->message(HookTwiceMessage);
        else
            qWarning().noquote() << HookTwiceMessage;
        return;
    }
    state().hooked = true;
}

void unhookWindow()
{
    state().hooked = false;
}

} // namespace hookModule
