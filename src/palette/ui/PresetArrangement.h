#pragma once
// Where the operator puts the preset buttons of a category: "Move Preset Position" picks a button
// up, it follows the pointer over the palette in steps of a 72-twip grid, and a left click drops it
// and stores its place in the category's presetPageSetting.ini; "Reset Preset Button Positions"
// deletes that file. The window's own presses land here too: a right click opens the main window's
// "Groups" menu, a left click in the lowest fifth of the window the fixture-list menu. The page the
// window's controls stand on takes the moves and presses over it that its controls leave unused.
//
// A child of the palette window. Coordinates are twips of the window's client area.
//
// moving a button on the grid, `presetPageSetting.ini`, reset, the empty window's clicks: the
// fixture-list menu and the main window's "Groups" menu
#include <QObject>
#include <QString>

class PaletteWindow;
class QMouseEvent;
class QPoint;
class QWidget;

class PresetArrangement : public QObject
{
    Q_OBJECT
public:
    static constexpr double GridInches = 0.05;
    static inline const QString ResetQuestion =
        QStringLiteral("Are you sure you want to Reset the Preset Button Positions. This action will reset all "
                       "button positions.");

    // `page` is the page the window's controls stand on.
    PresetArrangement(PaletteWindow &window, QWidget &page);

    void clkMovePresetPosition_Click();
    void clkResetPresetPositions_Click();
    void Form_MouseMove(int Button, int Shift, double x, double y);
    void Form_MouseDown(int Button, int Shift, double x, double y);
    // Item k of the fixture-list menu: fixture k selected alone.
    void clkFixture_Click(int index);
    // The positions file of the category shown; empty without a show.
    QString positionsFile() const;
    // A move or press on the bare page (a point on the page); false: a press that is not the page's.
    void pageMouseMove(QMouseEvent *event, const QPoint &at);
    bool pageMousePress(QMouseEvent *event, const QPoint &at);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildFixtureListMenu();
    void drop();

    PaletteWindow &m_window;
    QWidget &m_page;
};
