#pragma once
// The button pages' place as the top bar arranges it: directly below the bar, over the main window
// in playback mode; in dual view the bar places the window itself.
#include "pages/ui/PagesWindowPlace.h"
#include <QPointer>

class frmTop;

class TopBarPagesPlace : public PagesWindowPlace
{
public:
    explicit TopBarPagesPlace(frmTop &bar);
    std::optional<double> topBarBottom() const override;
    bool dualMode() const override;

private:
    QPointer<frmTop> m_bar;
};
