#pragma once
// What the shared utilities ask of windows that belong to later subsystems: the status line (top
// bar in one-console mode, else the playback manager's caption) and unloading every window at the
// end. Registered with miscGlobalFunctions::setUiHooks at start-up; until then both do nothing.
#include <QString>

class MiscUiHooks
{
public:
    virtual ~MiscUiHooks() = default;
    virtual void showStatusText(const QString &text) = 0;
    // Closes every window whose name is neither formName nor "frmPalettes", running their own
    // unload handling.
    virtual void unloadAllFormsExcept(const QString &formName) = 0;
};
