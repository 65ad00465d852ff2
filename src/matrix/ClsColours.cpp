/*
 * Writes and reads one frame's colours, testing for a negative index first, since the cast to
 * size_t would turn it into a huge one.
 */
#include "matrix/ClsColours.h"
#include <stdexcept>

void ClsColours::SetColor(int32_t index, int32_t colour)
{
    if (index < 0)
        throw std::out_of_range("Subscript out of range");
    if (index >= Count())
        m_colours.resize(size_t(index) + 1, 0);
    m_colours[size_t(index)] = colour;
}

int32_t ClsColours::GetColor(int32_t index) const
{
    if (index < 0)
        throw std::out_of_range("Subscript out of range");
    return index < Count() ? m_colours[size_t(index)] : 0;
}
