#include "palette/ui/PaletteMouseWheel.h"
#include "core/HookRegistry.h"
#include "core/ui/FormControls.h"
#include "palette/PaletteHooks.h"
#include "palette/PaletteState.h"
#include "palette/ui/PaletteFadersTab.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/Twips.h"
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <utility>

PaletteMouseWheel::PaletteMouseWheel(PaletteWindow &window, QWidget &page, QWidget &viewport,
                                     PaletteFadersTab &fadersTab, HookRegistry &hooks)
    : QObject(&window.widget()), m_window(window), m_page(page), m_viewport(viewport), m_fadersTab(fadersTab),
      m_hooks(hooks)
{
    setObjectName(QStringLiteral("PaletteMouseWheel"));
    viewport.installEventFilter(this);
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

// A turn of the mouse wheel that a control took does not scroll the page as well.
bool PaletteMouseWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == &m_viewport && std::exchange(m_wheelTaken, false))
        return true;
    return QObject::eventFilter(watched, event);
}
