#pragma once
// The status line and the closing of every window, for the shared utilities: the status text goes to
// the playback manager's caption (to the main window's status bar in one-console mode, where the top
// bar would carry it); unloading closes every top-level window but the named one and the palette
// window, each running its own close handling.
// Installs itself on the console's hooks for as long as it lives.
#include "core/HookRegistry.h"
#include "core/MiscUiHooks.h"

class Console;
class Main;

class AppUiHooks : public StatusTextHooks, public WindowUnloadHooks
{
public:
    AppUiHooks(Console &console, Main &main);

    void showStatusText(const QString &text) override;
    void unloadAllFormsExcept(const QString &formName) override;

private:
    Console &m_console;
    Main &m_main;
    HookRegistration m_statusText;
    HookRegistration m_windowUnload;
};
