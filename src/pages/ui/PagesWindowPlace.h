#pragma once
// What the pages window asks of the screen around it to size and place itself. The bodies here are
// its answers when nobody says more; the pages install gives the main window's answers, tests a
// fixed screen.
#include <QSizeF>
#include <optional>

class PagesWindowPlace
{
public:
    virtual ~PagesWindowPlace() = default;
    // The screen in twips; nothing: the window's own screen.
    virtual std::optional<QSizeF> screenTwips() const { return std::nullopt; }
    // The bottom edge of the top bar's place in twips from the top of the screen; nothing: unknown.
    virtual std::optional<double> topBarBottom() const { return std::nullopt; }
    // Dual view: the top bar places the window.
    virtual bool dualMode() const { return false; }
};
