#pragma once
// Keeps the controls of a resizable window tagged "Size" in proportion to the window: GetLocation
// records their design placement when the window loads, ResizeControls scales them on every resize
// and enlarges the fonts of tagged labels and text boxes as the window grows. One object per window.
#include "core/ControlScaling.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class clsSizeFormControls
{
public:
    double getXSize() const { return heightRatio; } // the vertical ratio, as the callers expect
    double getYSize() const { return widthRatio; }
    void ResizeControls(QWidget *theForm);
    // Some callers pass a number (the strobe window 0); it plays no part.
    int16_t SetFontSize(int = 0) const { return ControlScaling::fontSizeFor(heightRatio); }
    int16_t SetFontSizeNew(float theOriginalSize) const
    {
        return ControlScaling::fontSizeFor(theOriginalSize, heightRatio);
    }
    void GetLocation(QWidget *theForm);
    void CenterForm(QWidget *frm);
    void ResizeForm(QWidget *frm);
    void ResizeControlsToPercentage(QWidget *theForm, float percentage);

    const std::vector<controlPlacement> &placements() const { return m_placements; }
    int16_t designHeight() const { return m_designHeight; }
    int16_t designWidth() const { return m_designWidth; }

private:
    void place(QWidget *control, const controlPlacement &design, bool resizing);

    std::vector<controlPlacement> m_placements;
    std::vector<QPointer<QWidget>> m_controls; // the control of each placement, same index
    int16_t m_designHeight = 0;
    int16_t m_designWidth = 0;
    double heightRatio = 0;
    double widthRatio = 0;
};
