#pragma once
// The pan and tilt pad's model: one dot per selected fixture whose type has a pan channel, placed at
// its live coarse pan and tilt, and what a point on the pad writes into the selected moving heads.
//
// The dots are made when the selection or the tab changes (load); the frame clock then only moves
// them (refresh), which reads the output frame and allocates nothing.
#include <QString>
#include <optional>
#include <vector>

class FixtureSelection;
class LiveEdits;
class PaletteState;
class PlaybackQueries;
class ShowModel;

class PadPositions
{
public:
    // The dot pictures: the grey ball, the green one of a fixture whose pan channel the spotlight
    // holds, the magenta one of a pan channel changed by hand.
    enum Picture { Normal, Solo, Edited };

    struct Dot {
        int fixture = 0;
        int pan = 0, tilt = 0; // absolute channels; tilt 0 for a type without one
        double left = 0, top = 0;
        Picture picture = Normal;
    };

    PadPositions(ShowModel &show, const FixtureSelection &selection, const PlaybackQueries *manager,
                 PaletteState &state);

    // The dots made again for the selected fixtures with a pan channel, in fixture order.
    void load();
    const std::vector<Dot> &dots() const { return m_dots; }
    // Every dot (or, while one is dragged, only the dragged fixture's) placed for a pad of width w
    // and height h (twips) at its live levels; true when a dot moved or changed its picture.
    bool refresh(double w, double h, int draggedFixture);
    // The first dot whose 250-twip box from its corner holds the point; -1 when none does.
    int dotAt(double x, double y) const;

    // What a pad point writes: pan from x and tilt from y into every selected fixture whose type has
    // both (only the dragged one when draggedFixture is not 0), coarse and fine, each coarse channel
    // only where the current playback may write it and its axis is not locked; the labels of the axes
    // that were in travel (nothing for an axis left alone).
    struct Labels {
        std::optional<QString> pan, tilt;
    };
    Labels writePadPosition(double x, double y, double w, double h, int draggedFixture);

private:
    bool isChannel(int c) const;
    void writeAxis(int coarse, int fine, float v, bool running);

    ShowModel &m_show;
    const FixtureSelection &m_selection;
    const PlaybackQueries *m_manager;
    PaletteState &m_state;
    LiveEdits &m_edits;
    std::vector<Dot> m_dots;
};
