#pragma once
// The console's horizontal fader (see Fader for what it does).
#include "core/ui/Fader.h"

class HSlider : public Fader
{
    Q_OBJECT
public:
    explicit HSlider(QWidget *parent = nullptr);
    // A new element of a control array with this one's properties, hidden until the window shows it.
    HSlider *loadElement(QWidget *parent) const;
};
