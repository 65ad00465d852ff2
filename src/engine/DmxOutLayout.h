#pragma once
// Where the output monitor puts its 100 pairs of labels (a level above its channel number), in twips:
// left to right from the top, a new row whenever a pair would start beyond the window's width less 500.
#include <array>

class DmxOutLayout
{
public:
    static constexpr int Pairs = 100;
    static constexpr int WindowWidth = 8550;
    static constexpr int TemplateLeft = -470;
    static constexpr int TemplateTop = 105;

    struct Place {
        int valueLeft = 0, valueTop = 0;
        int channelLeft = 0, channelTop = 0;
    };

    // Lays out the pairs for a window of this width; pair 0 is the template, out of sight.
    explicit DmxOutLayout(int windowWidth = WindowWidth);

    const Place &place(int pair) const { return m_places[pair]; }
    // The window's height after the last row started (0 when everything fits the first row).
    int windowHeight() const { return m_windowHeight; }
    int scrollBarHeight() const { return m_windowHeight - 420; }
    int rows() const { return m_rows; }

    // The scroll range for a show of channelCount channels: 0 .. channelCount - 100.
    static int scrollMaximum(int channelCount);

private:
    std::array<Place, Pairs + 1> m_places{};
    int m_windowHeight = 0;
    int m_rows = 1;
};
