#pragma once
// What the shared utilities ask of the program's windows, answered by the program (app) on the
// console's hooks. Until then both do nothing.
#include <QString>
#include <string_view>

// The status line: the top bar in one-console mode, else the playback manager's caption.
class StatusTextHooks
{
public:
    static constexpr std::string_view answeredBy = "app";
    virtual ~StatusTextHooks() = default;
    virtual void showStatusText(const QString & /*text*/) {}
};

// Unloading every window at the end (or before a new start).
class WindowUnloadHooks
{
public:
    static constexpr std::string_view answeredBy = "app";
    virtual ~WindowUnloadHooks() = default;
    // Closes every window whose name is neither formName nor "frmPalettes", running their own
    // unload handling.
    virtual void unloadAllFormsExcept(const QString & /*formName*/) {}
};
