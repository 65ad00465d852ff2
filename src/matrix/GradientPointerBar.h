#pragma once
// The rules of the gradient bar: every stop of the editor's gradient is a pointer on a bar that runs
// from 360 to 4360 twips, one place (0 .. 100) every 40 twips. Dragging a pointer moves its stop
// (beyond either end it stays at the end); dragging the spare onto the bar makes it a stop and a new
// black spare appears; "Delete" removes a stop. The ticks under the bar only guide the eye.
//
// The gradient bar's rules (a drag at 40 twips a place from 360 to 4360, the spare that becomes a
// stop, "Delete", the typed tick count kept to 2 .. 26, the pointer picture whose magenta tip takes
// the stop's colour).
#include "matrix/ModGradient.h"
#include <QImage>
#include <QString>
#include <vector>

class MatrixEditor;

class GradientPointerBar
{
public:
    static constexpr int BarStart = 360, BarEnd = 4360, TwipsPerPlace = 40, TwipsPerPixel = 15;
    // A pressed pointer moves as if grabbed this many pixels right of its left edge.
    static constexpr int GrabPixels = 5;
    static constexpr int PointerWidth = 12, PointerHeight = 19; // pixels
    static constexpr int MaxTicks = 26;

    explicit GradientPointerBar(MatrixEditor &editor) : m_editor(editor) {}

    // Pointer index dragged to barTwips on the bar (from the frame's left edge); answers the twips its
    // picture is centred on. The spare dragged into the bar becomes a stop and a new spare is made.
    int dragPointer(int index, int barTwips);
    // The stop leaves the gradient (the spare never does); the selection goes to the spare.
    void deletePointer(int index);
    // A press selects the stop; true when the selection changed.
    bool selectPointer(int index);
    // Where a pointer's picture is centred, in twips; the spare stands left of the bar.
    static int centreTwips(float place);

    // The tick count typed: N shows N ticks, read as 2 .. 26 (fewer would divide by zero, more than
    // there are ticks). Answers the number of parts the ticks divide the bar into.
    static int partsFromText(const QString &typed);
    // The x of each tick, in twips, for the bar divided into that many parts (1 .. 25).
    static std::vector<int> tickPositions(int parts);

    // The editor's stops as the gradient drawer takes them.
    static GradientStops stopsOf(const MatrixEditor &editor);
    // The pointer's picture: the body in the colour and every magenta pixel of the tip recoloured.
    static QImage pointerImage(int colour, bool selected);

private:
    MatrixEditor &m_editor;
};
