#pragma once
// The main desk laid out once at its design size, then kept in proportion to the room the main
// window gives it by a control scaling object of its own (clsSizeFormControls): every control its
// rows hold is tagged "Size", the rows' layouts then stand aside, and the scaling alone places the
// controls as the desk's page is sized. The page is the desk's form: the window less its menu bar,
// whose height (and a window manager's title bar) does not shrink with the window, so the rows are
// scaled to the room they have rather than to the window's outer size.
//
// The desk is never scaled below its legibility floor, LegibilityFloor of its design size each way
// (a one-line caption of a desk button still shows whole there); below that its page keeps that
// size and scrolls.
#include <QObject>
#include <QSize>
#include <memory>

class QScrollArea;
class clsSizeFormControls;

class DeskDesign : public QObject
{
    Q_OBJECT
public:
    static constexpr double LegibilityFloor = 0.8;
    // The design width in twips: the main window's on the smallest screen the console is made for
    // (0.995 of 1366 pixels at 15 twips a pixel). A larger screen scales the desk up across as its
    // height does, so that a label whose font grows with the height keeps room for its text.
    static constexpr int DesignWidthTwips = 20385;

    // `body` is the main window's scroll area; its page holds the desk's rows.
    explicit DeskDesign(QScrollArea &body);
    ~DeskDesign() override;

    // Lays the page out at its rows' own height and the design width (wider where its captions on
    // one line ask more), tags its controls and the containers holding them, records their design
    // places and returns that design size in pixels. Run once, before the page is first shown.
    QSize layOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea &m_body;
    std::unique_ptr<clsSizeFormControls> m_sizer;
};
