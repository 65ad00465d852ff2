#pragma once
// The live look of the layout's icons in plain arrays indexed by fixture (element 0 the hidden
// template): the level shown, the readout's grey and the colour swatch. The simulation writes them
// and the window paints from them directly; an icon object reads and writes its own element. A
// step over thousands of fixtures then touches a few kilobytes instead of one object per icon.
//
// During a simulation step it also gathers the fixtures whose look changed, each once, so that
// the layout tells its window once per step instead of a signal per icon.
#include <cstddef>
#include <cstdint>
#include <vector>

class IconLiveState
{
public:
    static constexpr int32_t UnlitBack = 0x808080; // the readout's grey before the first level

    // Makes room for element i (the only call that may allocate: the icons are being built) and
    // gives it the look of a new icon.
    void reset(int i);
    // Keeps elements 0 .. count - 1 (the icons that are left after a rebuild).
    void truncate(int count);
    int count() const { return int(m_level.size()); }

    int32_t colour(int i) const { return m_colour[size_t(i)]; }
    int32_t intensityBack(int i) const { return m_intensityBack[size_t(i)]; }
    int16_t level(int i) const { return m_level[size_t(i)]; }
    bool levelShown(int i) const { return m_flags[size_t(i)] & LevelShown; }
    bool matrixPixel(int i) const { return m_flags[size_t(i)] & MatrixPixel; }
    // Changes whenever anything else the icon draws changes (its parts, pictures or name): a
    // painter keeps what it worked out from the icon object for as long as this stays the same.
    uint32_t shapeStamp(int i) const { return m_shape[size_t(i)]; }
    void reshape(int i) { m_shape[size_t(i)] = ++m_lastStamp; }

    // Each is true when the look changed (a matrix pixel shows none of them).
    bool showColour(int i, int32_t colour)
    {
        if (m_colour[size_t(i)] == colour || matrixPixel(i))
            return false;
        m_colour[size_t(i)] = colour;
        return true;
    }
    bool showLevel(int i, int16_t level)
    {
        const uint8_t flags = m_flags[size_t(i)];
        if ((flags & MatrixPixel) || ((flags & LevelShown) && m_level[size_t(i)] == level))
            return false;
        m_flags[size_t(i)] = flags | LevelShown;
        m_level[size_t(i)] = level;
        m_intensityBack[size_t(i)] = grey(level);
        return true;
    }
    // The readout takes the grey of its level again (a click on it).
    void restoreIntensityBack(int i) { m_intensityBack[size_t(i)] = grey(m_level[size_t(i)]); }
    void setMatrixPixel(int i) { m_flags[size_t(i)] |= MatrixPixel; }

    // --- the changes of one simulation step -------------------------------------------------------
    void startStep() { m_collecting = true; }
    // True when the change was taken into the step's list (false outside a step: the icon signals).
    bool takeChange(int i)
    {
        if (!m_collecting)
            return false;
        if (!m_seen[size_t(i)]) {
            m_seen[size_t(i)] = 1;
            m_changed.push_back(i); // reserved for every element: never allocates
        }
        return true;
    }
    void endStep() { m_collecting = false; }
    // The fixtures changed in the step just ended, each once.
    const std::vector<int> &changed() const { return m_changed; }
    void forgetChanges();

    static int32_t grey(int level);

private:
    enum : uint8_t { LevelShown = 1, MatrixPixel = 2 };
    std::vector<int32_t> m_colour;
    std::vector<int32_t> m_intensityBack;
    std::vector<int16_t> m_level;
    std::vector<uint8_t> m_flags;
    std::vector<uint32_t> m_shape;
    uint32_t m_lastStamp = 0;
    std::vector<uint8_t> m_seen;
    std::vector<int> m_changed;
    bool m_collecting = false;
};
