/*
 * Works out each pair's place from the one before it, so the loop has to run upwards from the
 * template at index 0. At the default width of 8550 a left edge beyond 8050 wraps: pairs 1 to 13
 * start at 155 to 7655, and pair 14 opens the second row at 130.
 */
#include "engine/DmxOutLayout.h"
#include <algorithm>

DmxOutLayout::DmxOutLayout(int windowWidth)
{
    m_places[0] = {TemplateLeft, TemplateTop, TemplateLeft, TemplateTop + 145};
    for (int i = 1; i <= Pairs; ++i) {
        const Place &before = m_places[i - 1];
        Place here;
        here.valueLeft = before.valueLeft + 625;
        here.valueTop = before.valueTop;
        if (here.valueLeft > windowWidth - 500) {
            here.valueLeft = 130;
            here.valueTop = before.valueTop + 400;
            ++m_rows;
            m_windowHeight = here.valueTop + 800;
        }
        here.channelLeft = here.valueLeft == 130 && here.valueTop != before.valueTop ? 125 : here.valueLeft - 50;
        here.channelTop = here.valueTop + 145;
        m_places[i] = here;
    }
}

int DmxOutLayout::scrollMaximum(int channelCount)
{
    return std::max(0, channelCount - Pairs);
}
