#include "core/ui/modMouseWheel.h"

#include "core/ui/WheelHookFilter.h"
#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace {

// The descriptions and numbers of the two errors a hook can meet, as the console reports them.
const QString NoObject = QStringLiteral("Object variable or With block variable not set91");
const QString NoMethod = QStringLiteral("Object doesn't support this property or method438");

void report(Prompter *prompter, const QString &text)
{
    if (prompter)
        prompter->message(text);
    else
        qWarning().noquote() << text;
}

} // namespace

namespace modMouseWheel {

void WheelHook(WheelHookFilter &hooks, QWidget *hWnd, Prompter *prompter)
{
    const QString prefix = QStringLiteral("Error in WheelHook: ");
    if (!hWnd) {
        report(prompter, prefix + NoObject);
        return;
    }
    if (hWnd->metaObject()->indexOfMethod("mouseWheel(int,int,int,int)") < 0) {
        report(prompter, prefix + NoMethod);
        return;
    }
    hooks.hook(hWnd); // a second hook of the same window changes nothing
}

void WheelUnHook(WheelHookFilter &hooks, QWidget *hWnd, Prompter *prompter)
{
    if (!hWnd) {
        report(prompter, QStringLiteral("Error in WheelUnHook: ") + NoObject);
        return;
    }
    hooks.unhook(hWnd);
}

bool isHooked(const WheelHookFilter &hooks, const QWidget *hWnd)
{
    return hooks.isHooked(hWnd);
}

} // namespace modMouseWheel
