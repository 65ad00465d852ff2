#pragma once
// The status line and the closing of every window, for the shared utilities: the status text goes to
// the playback manager's caption (to the main window's status bar in one-console mode, where the top
// bar would carry it); unloading closes every top-level window but the named one and the palette
// window, each running its own close handling.
#include "core/MiscUiHooks.h"

class Console;
class Main;

class AppUiHooks : public MiscUiHooks
{
public:
    AppUiHooks(Console &console, Main &main);

    void showStatusText(const QString &text) override;
    void unloadAllFormsExcept(const QString &formName) override;

private:
    Console &m_console;
    Main &m_main;
};
