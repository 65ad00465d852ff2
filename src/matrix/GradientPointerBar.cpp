#include "matrix/GradientPointerBar.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "matrix/MatrixEditor.h"
#include "platform/BgrColour.h"
#include <QPainter>
#include <algorithm>

namespace
{
constexpr QRgb Magenta = 0xFFFF00FF;
} // namespace

int GradientPointerBar::dragPointer(int index, int barTwips)
{
    auto &pointers = m_editor.gradientPointers;
    if (index < 1 || size_t(index) >= pointers.size())
        return centreTwips(-1);
    float &place = pointers[size_t(index)].place;
    const bool spare = size_t(index) == pointers.size() - 1;
    int centre = barTwips;
    if (barTwips > BarStart && barTwips < BarEnd) {
        place = float(barTwips - BarStart) / TwipsPerPlace;
        if (spare)
            m_editor.NewPointer(0, -1, false);
    } else if (barTwips < BarStart) {
        centre = BarStart;
        place = 0;
    } else if (barTwips > BarEnd) {
        centre = BarEnd;
        place = 100;
    }
    emit m_editor.pointersChanged();
    return centre;
}

void GradientPointerBar::deletePointer(int index)
{
    auto &pointers = m_editor.gradientPointers;
    if (index < 1 || size_t(index) >= pointers.size() - 1)
        return; // the spare has no menu, and nothing lies outside the bar
    pointers.erase(pointers.begin() + index);
    m_editor.intSelPointer = int16_t(pointers.size() - 1);
    emit m_editor.pointersChanged();
    m_editor.PaintExamples();
}

bool GradientPointerBar::selectPointer(int index)
{
    if (index < 1 || size_t(index) >= m_editor.gradientPointers.size() || index == m_editor.intSelPointer)
        return false;
    m_editor.intSelPointer = int16_t(index);
    emit m_editor.pointersChanged();
    return true;
}

int GradientPointerBar::centreTwips(float place)
{
    if (place < 0)
        return PointerWidth * TwipsPerPixel / 2; // the spare waits left of the bar
    return int(roundHalfEven(BarStart + place * TwipsPerPlace));
}

int GradientPointerBar::partsFromText(const QString &typed)
{
    const double n = NumberText::leadingNumber(typed);
    return int(std::clamp(n, 2.0, double(MaxTicks))) - 1;
}

std::vector<int> GradientPointerBar::tickPositions(int parts)
{
    parts = std::clamp(parts, 1, MaxTicks - 1);
    std::vector<int> ticks;
    for (int k = 0; k <= parts; ++k)
        ticks.push_back(int(roundHalfEven(BarStart + double(BarEnd - BarStart) / parts * k)));
    return ticks;
}

GradientStops GradientPointerBar::stopsOf(const MatrixEditor &editor)
{
    // Entry 0 of the editor's array is no stop: the drawer's elements start with stop 1 (its
    // lowerBound), the spare last.
    GradientStops stops;
    for (size_t i = 1; i < editor.gradientPointers.size(); ++i)
        stops.elements.push_back({editor.gradientPointers[i].colour, editor.gradientPointers[i].place});
    return stops;
}

QImage GradientPointerBar::pointerImage(int colour, bool selected)
{
    // The two looks: a frame (white when selected, grey when not) round the body, and a tip whose
    // magenta pixels take the stop's colour while its outline stays.
    QImage image(PointerWidth, PointerHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(selected ? Qt::white : QColor(128, 128, 128));
        p.drawRect(1, 1, 9, 15);
        if (selected)
            p.drawRect(0, 0, 11, 17);
    }
    for (int y = 16; y <= 18; ++y)
        for (int x = 3 + (y - 16); x <= 7 - (y - 16); ++x)
            image.setPixel(x, y, Magenta);
    image.setPixel(3, 16, selected ? 0xFFFFFFFF : 0xFF808080); // the tip's corners keep their outline
    image.setPixel(7, 16, selected ? 0xFFFFFFFF : 0xFF808080);

    const QRgb body = BgrColour::toColor(colour).rgba();
    for (int y = 2; y <= 15; ++y)
        for (int x = 2; x <= 9; ++x)
            image.setPixel(x, y, body);
    for (int y = 16; y <= 18; ++y)
        for (int x = 3; x <= 7; ++x)
            if (image.pixel(x, y) == Magenta)
                image.setPixel(x, y, body);
    return image;
}
