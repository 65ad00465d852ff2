#pragma once
// One frame of an LED-matrix animation: a named list of pixel colours by zero-based pixel index
// (the console's colour number, red in the low byte). The list grows when a higher index is written
// and reads 0 above the last index written; a frame may be shared by several matrices, so emptying
// it through one of them empties it for all.
#include <QString>
#include <cstdint>
#include <vector>

class ClsColours
{
public:
    // The highest index written so far plus one (0 when empty).
    int32_t Count() const { return int32_t(m_colours.size()); }
    // Drops every colour; the name stays.
    void Clean() { m_colours.clear(); }
    // Grows the list (new slots 0) up to index when needed. An index below 0 throws std::out_of_range
    // and changes nothing.
    void SetColor(int32_t index, int32_t colour);
    // 0 above the last index; an index below 0 throws std::out_of_range.
    int32_t GetColor(int32_t index) const;

    const QString &Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

private:
    QString m_name;
    std::vector<int32_t> m_colours;
};
