#include "live/ui/TopBarPagesPlace.h"
#include "core/ui/Main.h"
#include "live/ui/frmTop.h"
#include "platform/Twips.h"
#include <QGuiApplication>
#include <QScreen>

TopBarPagesPlace::TopBarPagesPlace(frmTop &bar, Main &main) : m_bar(&bar), m_main(main) {}

std::optional<QSizeF> TopBarPagesPlace::screenTwips() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !m_bar || m_bar->dualViewMode() || m_bar->pagesFloor() <= 0)
        return std::nullopt;
    // The pages end above the submaster page.
    return QSizeF(screen->geometry().width() * double(Twips::PerPixelAt96Dpi), m_bar->pagesFloor());
}

std::optional<double> TopBarPagesPlace::topBarBottom() const
{
    if (!m_bar || !m_bar->isLoaded())
        return std::nullopt;
    // Below the main window when it stands under the bar (playback mode), else below the bar.
    const double mainBottom = (m_main.frameGeometry().bottom() + 1) * double(Twips::PerPixelAt96Dpi);
    if (m_main.isVisible() && mainBottom > m_bar->bottomTwips() && !m_bar->programingMode())
        return mainBottom;
    return m_bar->bottomTwips();
}

bool TopBarPagesPlace::dualMode() const
{
    return m_bar && m_bar->dualViewMode();
}
