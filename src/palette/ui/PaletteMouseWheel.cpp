#include "palette/ui/PaletteMouseWheel.h"
#include "core/HookRegistry.h"
#include "core/ui/FormControls.h"
#include "palette/PaletteHooks.h"
#include "palette/PaletteState.h"
#include "palette/ui/PaletteFadersTab.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/Twips.h"
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>
#include <utility>

PaletteMouseWheel::PaletteMouseWheel(PaletteWindow &window, QWidget &page, QWidget &viewport,
                                     PaletteFadersTab &fadersTab, HookRegistry &hooks)
    : QObject(&window.widget()), m_window(window), m_page(page), m_viewport(viewport), m_fadersTab(fadersTab),
      m_hooks(hooks)
{
    setObjectName(QStringLiteral("PaletteMouseWheel"));
    viewport.installEventFilter(this);
    if (QAbstractSlider *level = window.presetPanel().vsldrAdjust())
        routeSlider(*level);
}

void PaletteMouseWheel::routeSlider(QAbstractSlider &slider)
{
    slider.setMouseTracking(true); // the pointer's moves without a button
    slider.installEventFilter(this);
}

void PaletteMouseWheel::notePointerOver(const QWidget &control)
{
    PaletteState &state = m_window.state();
    state.localX = int(Twips::fromPixels(control.x())) + 1;
    state.localY = int(Twips::fromPixels(control.y())) + 1;
}

bool PaletteMouseWheel::containsLocalPoint(const QWidget *control) const
{
    const double left = Twips::fromPixels(control->x()), top = Twips::fromPixels(control->y());
    const PaletteState &state = m_window.state();
    const double x = state.localX, y = state.localY;
    return left < x && x < left + Twips::fromPixels(control->width()) && top < y &&
           y < top + Twips::fromPixels(control->height());
}

void PaletteMouseWheel::routeNotch(int MouseKeys, int Rotation)
{
    bool usedUp = false;
    m_wheelTaken = false;
    for (QWidget *control : FormControls::controlsOf(&m_page)) {
        if (control->isHidden())
            continue;
        routeToControl(control, MouseKeys, Rotation, usedUp);
        if (usedUp) {
            m_wheelTaken = true;
            return;
        }
    }
    m_window.widget().setWindowTitle(QStringLiteral("Form Scroll ") +
                                     (Rotation < 0 ? QStringLiteral("Down") : QStringLiteral("Up")));
}

bool PaletteMouseWheel::routeToControl(QWidget *control, int MouseKeys, int Rotation, bool &usedUp)
{
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractItemView *>(control) ||
        qobject_cast<QAbstractSpinBox *>(control))
        return false;
    const QVariant wheelIndex = control->property("oneWheelIndex");
    if (wheelIndex.isValid()) {
        if (containsLocalPoint(control)) {
            m_wheelTaken = true;
            m_window.state().wheelLastOffset = Rotation;
            m_hooks.get<PaletteAttributeWheels>().oneWheel_MouseMove(wheelIndex.toInt(), 1, MouseKeys, 0, 0);
        }
        return true;
    }
    if (control->property("channelFader").toBool()) {
        m_fadersTab.faders().stepLastTouchedFader(Rotation);
        usedUp = true;
        return true;
    }
    auto *slider = qobject_cast<QAbstractSlider *>(control);
    if (!slider || !containsLocalPoint(control))
        return false;
    const QString name = slider->objectName();
    if (name != QLatin1String("sizeX") && name != QLatin1String("sizeY") &&
        name != QLatin1String("vsldrAdjust"))
        return false;
    slider->setValue(slider->value() + (Rotation > 0 ? 1 : -1));
    emit sliderNotched(name, Rotation);
    usedUp = true;
    return true;
}

// It watches the page's view and the sliders it routes.
bool PaletteMouseWheel::eventFilter(QObject *watched, QEvent *event)
{
    // A turn of the mouse wheel that a control took does not scroll the page as well.
    if (watched == &m_viewport)
        return event->type() == QEvent::Wheel && std::exchange(m_wheelTaken, false);
    switch (event->type()) {
    case QEvent::Enter: // also a slider shown under a pointer that has not moved
    case QEvent::MouseMove:
        notePointerOver(*static_cast<QWidget *>(watched));
        return false;
    case QEvent::Wheel:
        // The wheel hook saw the turn before the slider: the routing has stepped it, and its own
        // handling would step it three more, without what a drag of it does. A notch the routing
        // left goes on to the page, which scrolls.
        if (!std::exchange(m_wheelTaken, false))
            event->ignore();
        return true;
    default:
        return false;
    }
}
