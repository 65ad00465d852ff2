#pragma once
// The body of a window whose controls may not fit a small screen: the controls stand on a page inside
// a scroll area that fills the window (or is its central widget). The window asks for the page's
// whole size, and the window placement may still shrink it to the screen: the operator then scrolls
// to what lies beyond instead of losing it below the screen's edge.
#include <QScrollArea>

class QLayout;

class ScrollPage : public QScrollArea
{
    Q_OBJECT
public:
    // Fills `window` (which must have no layout yet; a main window gets it as its central widget);
    // the controls go on page().
    explicit ScrollPage(QWidget &window);

    QWidget *page() const { return widget(); }
    // A row that stays in sight under the scrolled page (a dialog's buttons).
    void addBelow(QLayout *row);
    // For a page whose controls stand at fixed places: the page is at least as large as they reach.
    void fitPageToControls();

    // The page's size with room for the bars, so that a window that fits shows no bar.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
