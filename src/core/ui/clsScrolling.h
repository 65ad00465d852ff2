#pragma once
// Lets a window whose controls do not fit show them through one vertical and one horizontal scroll
// bar that the window carries itself: measures how far the controls reach, fits the bars to the
// window's size and moves the controls by the change of the bars' values. One object per scrolled
// window, kept for the window's life. The bars' values and ranges are in twips.
#include "core/ScrollGeometry.h"

#include <cstdint>

class QScrollBar;
class QWidget;
class hookModule;

class clsScrolling
{
public:
    // colourHook: the console's colour hook record (WindowHelpers); without one nothing is hooked.
    explicit clsScrolling(hookModule *colourHook = nullptr) : m_colourHook(colourHook) {}
    ~clsScrolling();
    clsScrolling(const clsScrolling &) = delete;
    clsScrolling &operator=(const clsScrolling &) = delete;

    // Measures the reach of myWin's visible controls (the bars count like any other control);
    // firstTime also asks for the colour hook on myWin. lessAmount is accepted and not used.
    void initializeMe(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll, bool firstTime, int lessAmount);
    // Fits both bars to the window's present size and the measured reach.
    void formResize(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll);
    // Moves labels, images, shapes, text boxes, attribute wheels and up-down controls (not those
    // tagged "nomove") by the change of both bars since the last move.
    void pScrollForm(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll);
    // The same for the controls tagged "Shortcut", whatever their kind.
    void pScrollFormSpecial(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll);
    void unhookTheMoFo();
    // The plain reach of every control, visible or not, plus the bars' thickness.
    void GetFullSize(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll);

    int16_t contentHeight() const { return m_extents.contentHeight; }
    int16_t contentWidth() const { return m_extents.contentWidth; }
    int lastVValue() const { return m_lastVValue; }
    int lastHValue() const { return m_lastHValue; }

    // The controls pScrollForm moves: QLabel, the text boxes, spin boxes, and widgets whose
    // "controlKind" property is "Image", "Shape" or "Wheel".
    static bool isMovableKind(const QWidget *control);

private:
    template <class Test> void moveControls(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll, Test test);

    ScrollGeometry::Extents m_extents;
    // Whole ints: a window may size its bars beyond 16 bits (a long palette panel), and the content
    // must follow them to the end.
    int m_lastVValue = 0;
    int m_lastHValue = 0;
    hookModule *m_colourHook = nullptr;
};
