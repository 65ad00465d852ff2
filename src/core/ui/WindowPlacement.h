#pragma once
// Keeps the console's windows where an operator can reach them: every window that is shown gets its
// title bar on the screen and fits the screen's free area, and none covers the main window's strip
// (its title and menu bar) at the top. A place the operator chose is kept as far as it meets those
// rules; one stored on a larger screen, or by a window manager that framed it differently, is pulled
// back in.
//
// Window frames are not known before a window manager has framed a window: the rules run when the
// window is shown, with the frame of a window already framed as the guess, and once more right after
// the window manager has had its turn. Until a shown window has settled (a few seconds), the frame
// rectangle it was given is asked for again whenever the window manager puts the frame elsewhere.
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <array>
#include <memory>
#include <vector>

class PressedWindow;
class QWidget;

class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    // main: the strip no other window may cover.
    explicit WindowPlacement(QWidget &main, QObject *parent = nullptr);
    ~WindowPlacement() override;

    // The frame rectangle a window of that frame rectangle gets, on a screen whose free area is
    // `available`, with the main window's frame rectangle `mainFrame` (empty: no strip to keep free).
    // margins: the frame around the window's contents.
    static QRect placed(const QRect &frame, const QRect &available, const QRect &mainFrame, const QSize &minimum,
                        const QMargins &margins);
    // A small window put where the operator's gesture asks (a keypad at the pointer), at its size,
    // moved as little as it takes to be whole inside `available` (its top left kept on the screen
    // when it is larger).
    static QRect wholeOnScreen(const QRect &frame, const QRect &available)
    {
        return placed(frame, available, QRect(), frame.size(), QMargins());
    }
    // The frame rectangle of `window` with its frame's corner at `corner`, made whole on the free
    // area of the screen there as wholeOnScreen does: its frame the window manager's (guessed from
    // the main window's while it has not framed the window), not its contents'.
    QRect wholeOnScreenAt(const QWidget *window, const QPoint &corner) const;

    // A window that, like the main window, spans the screen's width below it and places itself
    // there (the button pages): the other windows keep below it too.
    void addStrip(QWidget *window);
    // A strip the mode puts over the main window (the button pages in playback mode, which cover it
    // until programming mode brings it back): it stands where it puts itself, not below the main
    // window.
    void setOverMain(QWidget *strip, bool over);
    // Maximises a window behind the others (the playback manager): it fills the free area below the
    // top bar, itself (a window manager's maximising would lay it over the bar, which a click on it
    // would then bury). A maximised window (this way or the window manager's) is no other window to
    // the rules: the others may lie over it, and it keeps its place.
    void maximise(QWidget *window);
    static bool isMaximised(const QWidget *window);
    // A window that start-up docks above the main window (the control palette, which the main window
    // is placed under): it keeps its place as long as its title stays on the screen, and a window
    // opening over the others is not moved for it.
    void addDockedAbove(QWidget *window);
    // The bar across the top of the screen (the top bar): it keeps its place, and while it is shown
    // every other window's free area begins below it.
    void setTopBar(QWidget *bar);
    // A window that places itself in the right quarter at the main window's height (the fixture
    // list, kept on top over the strips there): the column it heads, down to the bottom of the
    // screen, is the place of a window opened there (placeInColumn).
    void setColumnHead(QWidget *window);

    // The size the window has now is its contents' (a size kept from an earlier run): until a window
    // manager has framed it, the frame it gets is added to it rather than taken from it. Sizes given
    // otherwise before the frame is known are taken for frame sizes (the frame guessed as none).
    static void markContentsSize(QWidget *window);
    // A window with no kept place (stood at `stopgap` meanwhile): when it is next shown still standing
    // there, it gets a place of its own (placeWithoutKeptPlace). One placed elsewhere by then keeps it.
    static void markNoKeptPlace(QWidget *window, const QPoint &stopgap);
    // The place of a window shown with no kept place, tool windows too: where the free area has room
    // for it clear of every window shown (shrunk towards its least size if need be), nearest the
    // window that raised it. Where there is none, centred across the free area and, down it, in the
    // room below the strips where it fits there, else below the main window, else below the windows
    // docked above it (the palette), else there shrunk as far as it can be; never over the top bar,
    // and over the palette only when even its least size has no room below.
    void placeWithoutKeptPlace(QWidget *window);
    // The frame rectangle of a window of frame size `size` (at least `least`) inside `area` that
    // covers none of `others`, as large as it can be up to `size`, its centre nearest `near`; empty
    // when even `least` has no such place.
    static QRect clearPlace(const QSize &size, const QSize &least, const QRect &area, const std::vector<QRect> &others,
                            const QPoint &near);

    // A child of a window that is one of its tools, like its title and menu bars (the button pages'
    // tab row and bottom tools, a playback window in the manager): a window placed over its window
    // keeps it free (placeOverOthers, placeToolWindow); the tools of a maximised window count as
    // windows of their own.
    void addTools(QWidget *tools);
    // A child of a strip that the operator plays from (a button of the button pages): a tool window
    // with no free room keeps clear of it where it can (placeToolWindow).
    static void markButton(QWidget *button);

    // A tool window the operator opens beside the others (the strobe and fog controllers from the View
    // menu, the grand master, the playback submaster panel, the colour chase editor, the sequence
    // wizard): each time
    // it is shown it gets its place from placeToolWindow, and the strips do not push it below them.
    // keepFree: the windows it sends the operator to (the wizard's palette and fixture layout), which
    // it never covers where the screen leaves it a place.
    void addToolWindow(QWidget *window, const std::vector<QWidget *> &keepFree = {});
    // The place of a tool window being shown: where it stands while that covers no other window
    // shown; else where the free area has room for it clear of every window (shrunk to no less than
    // half its size), nearest where it stood; else, below the main window, over the others where it
    // covers no title, menus or tools of theirs, no window kept on top and no other tool window, and
    // where it can no button of the pages: at its size where it can, over as few windows and as
    // little of them as it can, nearest where it stood.
    void placeToolWindow(QWidget *window);
    // The place of a window shown again over the others (the fixture layout from the View menu in
    // playback mode, where the main window and the button pages fill the screen): it stays where it
    // stands while it covers no other window's title, menus or tools; else it takes room clear of
    // every window shown and of the strips where that holds it whole; else, below the main window,
    // the place that covers none of their titles, menus and tools, at its size where it can, as few
    // windows and as little of them as it can, nearest where it stood (shrunk to no less than half
    // its size only where the tools leave no whole place); never exactly over another window. stood: where it stood before it was shown, when
    // showing it moved it (empty: where it stands); its size and the place it is kept near.
    void placeOverOthers(QWidget *window, const QRect &stood = {});
    // The frame rectangle of a window of frame size `size` (at least `least`) inside `area` that
    // covers none of `tools` nor exactly one of `others`, as tall as the tools let it: whole where it
    // can be; of those the one over the fewest of `others`, then with the least share of it over
    // them, then its centre nearest `near` across, then the tallest, then nearest down. Empty when
    // even `least` has no such place.
    static QRect leastCovering(const QSize &size, const QSize &least, const QRect &area, const std::vector<QRect> &others,
                               const std::vector<QRect> &tools, const QPoint &near);
    // The frame rectangle placeOverOthers gives a window of frame size `size` (at least `least`):
    // free room in `available` clear of `others` and of the strips' band `strips` where that holds it
    // whole; else leastCovering in `belowMain`. Empty when neither has a place.
    static QRect overOthers(const QSize &size, const QSize &least, const QRect &available, const QRect &belowMain,
                            const QRect &strips, const std::vector<QRect> &others, const std::vector<QRect> &tools,
                            const QPoint &near);
    // The frame a window has as its own: the one it stood at before placeOverOthers moved it, while
    // it still stands where it was put (within the pixel or two a window manager's framing nudges it) (a mode's arrangement docks the layout at its own left, not at
    // the place it was given over the button pages); else where it stands.
    QRect ownFrame(const QWidget *window) const;

    // Applies the rules to a top-level window now; opening: it is being shown over the others.
    void keepReachable(QWidget *window, bool opening = false);
    void keepAllReachable();
    // The first start's arrangement below the main window: `left` on the left half of the free area,
    // `right` on the right half, both down to its bottom.
    void tileBelowMain(QWidget *left, QWidget *right);
    // The first start's place of a window beside the strips: below the column's head and the main
    // window, across the column, down to the bottom of the free area. False when there is no column
    // (its head is not shown); the window is then left alone.
    bool placeInColumn(QWidget *window);
    // Gives a window the frame rectangle `frame`: its contents come out of it less the frame the window
    // manager puts around them (guessed from the main window's until the window is framed).
    void putFrame(QWidget *window, const QRect &frame) const;
    // True when the strips (as they stand beside the column) lie over part of the window.
    bool coveredByStrips(const QWidget *window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isPlacedWindow(const QWidget *w) const;
    void settleFramed(QWidget *window);
    void settleLater(QWidget *window, int ms, bool last);
    void reframed(QWidget *window);
    void recheckAll();
    void endSettling(QWidget *window);
    QRect aboveMainsMenus(const QRect &wanted, const QRect &mainFrame, const QRect &available) const;
    QRect clearOfOthers(const QWidget *window, QRect target, const QRect &available, const QSize &minimum) const;
    std::vector<QRect> othersShown(const QWidget *window) const;
    std::vector<QRect> toolsShown(const QWidget *window) const;
    std::vector<QRect> buttonsShown() const;
    bool isToolWindow(const QWidget *window) const;
    QRect areaBelowMain(const QWidget *window, const QRect &available, int leastHeight) const;
    // The tops a window opening over the others is tried at, lowest first: below every strip, below
    // the main window, below the windows docked above (the palette).
    std::array<int, 3> topsBelowOthers(const QWidget *window, const QRect &available) const;
    static QRect ownFrame(const QWidget *window, const QRect &stands);
    QMargins frameGuess(const QWidget *window) const;
    bool frameKnown(const QWidget *window) const;
    void noteContentsSize(QWidget *window) const;
    void takeContentsSize(QWidget *window) const;
    QRect availableFor(const QWidget *window) const;
    QRect availableAt(const QWidget *window, const QPoint &point) const;
    QRect mainStrip() const;
    QRect stripsAbove(const QWidget *window) const;
    bool isStrip(const QWidget *window) const;
    bool isDockedAbove(const QWidget *window) const;
    bool isOverMain(const QWidget *window) const;
    QRect column(const QRect &available) const;

    QWidget &m_main;
    bool m_recheckQueued = false;
    std::vector<QPointer<QWidget>> m_strips;
    std::vector<QPointer<QWidget>> m_dockedAbove;
    std::vector<QPointer<QWidget>> m_overMain;
    std::vector<QPointer<QWidget>> m_tools;
    struct ToolWindow {
        QPointer<QWidget> window;
        std::vector<QPointer<QWidget>> keepFree;
    };
    std::vector<ToolWindow> m_toolWindows;
    QPointer<QWidget> m_columnHead;
    QPointer<QWidget> m_topBar;
    std::unique_ptr<PressedWindow> m_pressed; // the window a no-kept-place window was raised from
};
