#pragma once
// The page the sequence-button window shows, as its button groups (ButtonGroups) and the mouse on
// the page area (PageMouse) see it: what the window keeps of the page and its buttons, and what
// they ask of the pages model that owns them. SequencePages derives from it and answers it, so the
// parts never include their owner.
#include "pages/PageButtonState.h"
#include "pages/ShortcutCollection.h"
#include <QRectF>
#include <QString>
#include <span>
#include <vector>

class PagePorts;
class PageStore;
class Prompter;

// What the page's window tells of the windows over the page.
class PageCovers
{
public:
    // The parts of the page that windows kept on top lie over, in twips on the page.
    virtual std::vector<QRectF> pageUnderOtherWindows() const = 0;

protected:
    ~PageCovers() = default;
};

class ShownPage
{
public:
    static constexpr int ButtonSlots = 300;

    // --- window state ------------------------------------------------------------------------------
    QString currentPage;
    int currentPageIndex = 0;
    int currentPageButtonCount = 0;
    QString selectedButtonName;
    int selectedButtonIndex = 0;
    bool restoringStartup = false;
    ShortcutCollection shortcutCollection;
    // The window's outer width in twips (the grid's columns follow it) and whether it is shown.
    double windowWidth = 15360;
    double windowHeight = 11250;
    // The top of what the window keeps along its bottom (the tap and DMX tools, the New Button Area),
    // in twips on the page: group faders and names stay above it. 0 until the window says.
    double groupFloor = 0;
    bool windowVisible = false;
    // Where the window shows its "New Button Area" label, in twips on the page (empty: not shown).
    QRectF newButtonArea;
    // The part of the page the window shows, in twips on the page: below its page tabs, above what
    // it keeps along its bottom, left of its scroll bar (empty: not known).
    QRectF visiblePage;
    // The window's word on what lies over the page (the fixture list heading its column over the
    // pages' right quarter), asked as a new button lands; none while no window shows the page.
    const PageCovers *covers = nullptr;

    // --- what the parts ask of the pages -----------------------------------------------------------
    virtual PagePorts &ports() = 0;
    virtual Prompter &prompter() const = 0;
    virtual PageStore &store() = 0;
    // cmdSequence 0 .. 300; 0 is the template and release-all button, out of sight.
    virtual const PageButtonState &button(int index) const = 0;
    virtual std::span<const PageButtonState> buttons() const = 0;
    // Puts a button at a place in twips (a drag on the page); the window hears of it.
    virtual void placeButtonAt(int index, double left, double top) = 0;
    virtual int getButtonPlayback(const QString &name) const = 0;

protected:
    ~ShownPage() = default;
};
