#pragma once
// The mouse wheel over the palette window (the wheel hook hands each notch to frmPalettes::mouseWheel,
// which passes it on here): a notch over an attribute wheel turns that wheel, one over the Faders
// tab steps the fader last touched, and one over a shape size slider or the preset level slider
// moves that slider a step (sliderNotched tells the shape panel). Any other notch scrolls the page;
// one that a control took does not scroll it as well. The routing finds the control by the place the
// pointer last noted (PaletteState::localX, localY): the sliders it steps note theirs here.
//
// A child of the palette window.
#include <QObject>
#include <QString>

class HookRegistry;
class PaletteFadersTab;
class PaletteWindow;
class QAbstractSlider;
class QWidget;

class PaletteMouseWheel : public QObject
{
    Q_OBJECT
public:
    // `page` is the page the window's controls stand on, `viewport` the scroll area's view of it.
    PaletteMouseWheel(PaletteWindow &window, QWidget &page, QWidget &viewport, PaletteFadersTab &fadersTab,
                      HookRegistry &hooks);

    // A notch handed over by the window: keys, signed rotation (120 per notch).
    void routeNotch(int MouseKeys, int Rotation);

    // A slider that the routing steps (the shape size sliders, the level slider): the pointer coming
    // over it notes its place for the next notch, and its own wheel handling stays out (the routing
    // has stepped it already; a notch the routing left goes on to the page).
    void routeSlider(QAbstractSlider &slider);

signals:
    // A notch of the mouse wheel over a shape size slider or the level slider (name as the control's).
    void sliderNotched(const QString &name, int rotation);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool routeToControl(QWidget *control, int MouseKeys, int Rotation, bool &usedUp);
    bool containsLocalPoint(const QWidget *control) const;
    void notePointerOver(const QWidget &control);

    PaletteWindow &m_window;
    QWidget &m_page;
    QWidget &m_viewport;
    PaletteFadersTab &m_fadersTab;
    HookRegistry &m_hooks;
    bool m_wheelTaken = false; // the last wheel turn went to a control: the page does not scroll with it
};
