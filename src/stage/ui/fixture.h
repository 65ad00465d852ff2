#pragma once
// The fixture layout window " Fixture Layout": the icons of one layer on a scaled plan, the matrix
// layer picture, the rubber band and the background picture. Its state lives in FixtureLayout (and
// the selection in FixtureSelection), so closing the window loses nothing.
//
// The window paints every icon itself (FixtureIcon, no widget per icon) and repaints only the
// rectangles of icons whose look changed, at most at the DisplayThrottle rate; nothing is painted
// while it is hidden. The background picture is decoded beside the user-interface thread and painted
// once it is read.
#include "platform/BesideWork.h"
#include "stage/ui/FixtureIcon.h"
#include "stage/ui/IconPictureCache.h"
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <span>
#include <vector>

class Console;
class DisplayThrottle;
class FixtureGroupEditing;
class FixtureLayout;
class FixtureWindowSettings;
class LayerMatrixView;
class QAction;
class QMenu;
class QPainter;

class fixture : public QWidget
{
    Q_OBJECT
public:
    fixture(Console &console, FixtureLayout &layout, FixtureWindowSettings &settings, QWidget *parent = nullptr);
    ~fixture() override;

    FixtureLayout &layout() const { return m_layout; }
    // The icon of fixture i as the window paints it (nullptr outside 1 .. count).
    FixtureIcon *icon(int i) const;
    // The topmost shown icon under a point of the window; 0 for none.
    int iconAt(QPoint point) const;
    // Icons painted by the last paint events, in all (for the benchmark and the tests).
    long long iconsPainted() const { return m_iconsPainted; }
    // Repaints asked of the window system for changed icons, in all.
    long long repaintRequests() const { return m_repaintRequests; }
    LayerMatrixView *matrixView() const { return m_matrixView; }
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);

    // The window's own commands. It shows no menu bar: a right press on empty plan pops them up
    // (popupMenu()), and the main window's View menu carries the same actions.
    QMenu *popupMenu() const { return m_menu; }
    QMenu *matrixMenu() const { return m_matrixMenu; }
    void background_Click();
    void clearbackground_Click();
    void changeTextBackground_Click();
    void changeTextColor_Click();
    void setwindowontopmenu_Click();
    void CloseWindow_Click();
    void clkEditMatrix_Click();
    void ClkDeleteMatrix_Click();
    // Shows the window and starts the simulation (the main window's command).
    void showAndSimulate();
    // True once the window has been shown and given its first place.
    bool placedOnce() const { return m_placedOnce; }
    // The "Groups" commands of the window's menu (creating, editing and deleting groups).
    void setGroupCommands(FixtureGroupEditing *groups) { m_groups = groups; }
    QMenu *groupsMenu() const { return m_groupsMenu; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Console &m_console;
    FixtureLayout &m_layout;
    FixtureWindowSettings &m_settings;
    std::vector<FixtureIcon> m_icons; // by fixture; element 0 the hidden template's, never shown
    // Per icon, the part of its rectangle no later icon covers: only that part is ever painted, so
    // a crowded plan costs its window's pixels, not the sum of its icons' (worked out per placement).
    std::vector<QRegion> m_uncovered;
    // The part of the window no shown icon covers, for the window's size then.
    QRegion m_bare;
    QSize m_bareSize;
    // The icons with something uncovered, bottom to top, with their rectangles: a repaint looks at
    // these alone (worked out with m_uncovered).
    struct Paintable {
        int index;
        QRect rect;
        QRect box;    // the bounding rectangle of its uncovered part
        bool whole;   // nothing of it is covered
        bool oneRect; // what is uncovered is one rectangle (a clip rectangle is cheaper than a region)
    };
    std::vector<Paintable> m_paintable;
    std::vector<int32_t> m_paintableOf; // by icon: its place in m_paintable, -1 when nothing of it shows
    // Icons whose look changed since the last repaint request, each once, and by icon how: its live
    // look (colour, level, shape: repainted as far as it differs from what the window shows) or
    // something else it draws (a selection colour: repainted whole).
    enum : uint8_t { LookChanged = 1, WholeIcon = 2 };
    std::vector<int> m_dirty;
    std::vector<uint8_t> m_isDirty;
    // A rectangle of an icon to paint again, with the icon's place in m_paintable.
    struct ChangedBox {
        QRect rect;
        int32_t place;
    };
    // The boxes of one repaint request (sized with the icons: a request never allocates them).
    std::vector<ChangedBox> m_changedBoxes;
    // A repaint of at most this many rectangles is asked and drawn rectangle by rectangle.
    static constexpr size_t ManyRects = 16;
    // More are asked as their bounding box, of which only these parts are painted: the rest of the
    // box already shows what it should (the window paints every pixel it owns, so the window
    // system keeps them). That holds only while nothing else asked for a repaint before the next
    // showing: anything else (a new placement, the band, a child moved) makes the next painting
    // whole. Sized with the icons.
    enum class Asked : uint8_t { Nothing, PartsOnly, Other };
    Asked m_asked = Asked::Other;
    std::vector<ChangedBox> m_parts;
    QRect m_partsBounds;
    void askParts();
    void paintParts(QPainter &painter);
    // A repaint of something other than changed icons: the next painting is whole.
    template <typename Area> void repaintWhole(const Area &area);
    void repaintWhole() { repaintWhole(rect()); }
    // A repaint of at most this many rectangles (Qt's bands of the asked ones) is drawn rectangle by
    // rectangle, so that what each icon shows is known afterwards.
    static constexpr int PaintRects = 32;
    int m_namePressed = 0; // the icon whose name strip holds the press
    long long m_iconsPainted = 0;
    long long m_repaintRequests = 0;
    // While the frame clock runs the simulation, the changed icons are shown on its frames at the
    // display rate (no timer started on a frame); without frames the DisplayThrottle shows them.
    qint64 m_lastFrameMs = -1, m_lastShownMs = -1;
    bool framesComing() const;
    void showOnFrame();
    LayerMatrixView *m_matrixView;
    QMenu *m_matrixMenu;
    QMenu *m_menu;
    DisplayThrottle *m_repaints;
    IconPictureCache m_pictures;
    void picturesArrived();
    QAction *m_setwindowontopmenu = nullptr;
    QMenu *m_groupsMenu = nullptr;
    FixtureGroupEditing *m_groups = nullptr;
    QImage m_picture;
    bool m_placedOnce = false;

    void buildMenus();
    void buildGroupsMenu();
    void rebuildIcons();
    void iconChanged(int i, uint8_t how);
    void repaintChangedIcons();
    void askRepaint();
    void paintIcons(QPainter &painter, const QRect &bounds, std::span<const QRect> rects, const QRegion *many,
                    bool onWindow);
    // Presses on an icon's name strip and readout are the icon's own; true when the press was.
    bool iconPress(QMouseEvent *event);
    void syncPlacement();
    void setFixturePosition();
    void applyOnTop();
    void askAfterSimulationFailure(const QString &message);
    void Form_Load();
    void readStartupBackground();
    // Last, so that it stops and its thread ends before what it reads into goes.
    BesideWork m_backgroundReading;
};
