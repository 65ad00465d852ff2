/*
 * Fixes the shared fader to horizontal and clones it as hidden elements.
 */
#include "core/ui/HSlider.h"

HSlider::HSlider(QWidget *parent) : Fader(Qt::Horizontal, parent) {}

HSlider *HSlider::loadElement(QWidget *parent) const
{
    auto *element = new HSlider(parent);
    element->takePropertiesOf(*this);
    return element;
}
