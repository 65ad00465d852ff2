/*
 * A Fader fixed to vertical that can copy itself for control arrays.
 */
#include "core/ui/VSlider.h"

VSlider::VSlider(QWidget *parent) : Fader(Qt::Vertical, parent) {}

VSlider *VSlider::loadElement(QWidget *parent) const
{
    auto *element = new VSlider(parent);
    element->takePropertiesOf(*this);
    return element;
}
