#pragma once
// The two scroll bars of the palette window's panel (VScroll1, HScroll1): fitted to the panel's own
// content between the tab rows and the wheel row (not to every control, as the shared fit would:
// the tab rows and the bottom row reach the window's edges), and the panel's content moved by their
// change (clsScrolling, hooked while the window is loaded). What the panel prints on itself does not
// scroll: it is printed again where the buttons are.
//
// A child of the palette window; the bars are the window's controls (they stand on its page).
#include "palette/PaletteLayout.h"
#include <QObject>
#include <memory>

class PaletteWindow;
class QScrollBar;
class QWidget;
class clsScrolling;
class hookModule;

class PaletteScrollBars : public QObject
{
    Q_OBJECT
public:
    // `page` is the page the window's controls stand on.
    PaletteScrollBars(PaletteWindow &window, QWidget &page);
    ~PaletteScrollBars() override;

    QScrollBar *VScroll1() const { return m_vScroll; }
    QScrollBar *HScroll1() const { return m_hScroll; }
    // While the window is loaded the bars move the panel's content (the console's colour hook).
    void hookScrolling(hookModule &colourHook);
    void unhookScrolling();
    // Shows, places and ranges the two bars for the panel's present content (nothing before the
    // window is loaded).
    void fitScrollBars();
    void raiseBars();

private:
    void fitBar(QScrollBar *bar, const PaletteLayout::ScrollBar &fit);
    PaletteLayout::ScrollInput scrollInput() const;
    void VScroll1_Change();
    void HScroll1_Change();

    PaletteWindow &m_window;
    QWidget &m_page;
    QScrollBar *m_vScroll = nullptr;
    QScrollBar *m_hScroll = nullptr;
    std::unique_ptr<clsScrolling> m_scrolling;
};
