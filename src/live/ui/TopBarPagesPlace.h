#pragma once
// The button pages' place as the top bar arranges it: in playback mode below the main window, which
// stands just below the bar, and ending above the submaster page; in dual view the bar places the
// window itself.
#include "pages/ui/PagesWindowPlace.h"
#include <QPointer>

class Main;
class frmTop;

class TopBarPagesPlace : public PagesWindowPlace
{
public:
    TopBarPagesPlace(frmTop &bar, Main &main);
    std::optional<QSizeF> screenTwips() const override;
    std::optional<double> topBarBottom() const override;
    bool dualMode() const override;

private:
    QPointer<frmTop> m_bar;
    Main &m_main;
};
