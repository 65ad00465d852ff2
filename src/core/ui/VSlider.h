#pragma once
// The console's vertical fader (see Fader for what it does).
#include "core/ui/Fader.h"

class VSlider : public Fader
{
    Q_OBJECT
public:
    explicit VSlider(QWidget *parent = nullptr);
    // A new element of a control array with this one's properties, hidden until the window shows it.
    VSlider *loadElement(QWidget *parent) const;
};
