/*
 * Reports the top bar's lower edge and dual view state, with no edge while the bar is gone or
 * unloaded.
 */
#include "live/ui/TopBarPagesPlace.h"
#include "live/ui/frmTop.h"

TopBarPagesPlace::TopBarPagesPlace(frmTop &bar) : m_bar(&bar) {}

std::optional<double> TopBarPagesPlace::topBarBottom() const
{
    if (!m_bar || !m_bar->isLoaded())
        return std::nullopt;
    return m_bar->bottomTwips();
}

bool TopBarPagesPlace::dualMode() const
{
    return m_bar && m_bar->dualViewMode();
}
