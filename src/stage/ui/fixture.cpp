#include "stage/ui/fixture.h"
#include "platform/EngineLock.h"
#include "core/Console.h"
#include "core/DisplayThrottle.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "core/ui/FormPosition.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "platform/FrameBeat.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "stage/FixtureGroupEditing.h"
#include "stage/FixtureLayout.h"
#include "stage/FixtureWindowSettings.h"
#include "stage/ui/FixtureIcon.h"
#include "stage/ui/LayerMatrixView.h"
#include <QAction>
#include <QBackingStore>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <array>

namespace {
double twips(double pixels)
{
    return pixels * Twips::PerPixelAt96Dpi;
}
} // namespace

fixture::fixture(Console &console, FixtureLayout &layout, FixtureWindowSettings &settings, QWidget *parent)
    : QWidget(parent, Qt::Window), m_console(console), m_layout(layout), m_settings(settings),
      m_matrixView(new LayerMatrixView(layout, this)), m_matrixMenu(new QMenu(QStringLiteral("Matrix"), this)),
      m_menu(new QMenu(QStringLiteral("Menu"), this)),
      m_repaints(new DisplayThrottle([this] { repaintChangedIcons(); }, console.clock(), this)),
      m_pictures(this, [this] { picturesArrived(); })
{
    setObjectName(QStringLiteral("fixture"));
    setWindowTitle(QStringLiteral(" Fixture Layout"));
    setFocusPolicy(Qt::StrongFocus);
    // The window fills its background itself, where no icon lies (m_bare): a fill of the whole
    // repainted box under the icons was a good part of each showing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, QColor(0, 192, 0));
    setPalette(pal);
    buildMenus();

    FixtureSelection &selection = m_layout.selection();
    connect(&m_layout, &FixtureLayout::iconsRebuilt, this, &fixture::rebuildIcons);
    connect(&m_layout, &FixtureLayout::frameTicked, this, &fixture::showOnFrame);
    connect(&m_layout, &FixtureLayout::placementChanged, this, &fixture::syncPlacement);
    connect(&m_layout, &FixtureLayout::matrixPainted, m_matrixView, &LayerMatrixView::syncGeometry);
    connect(&m_layout, &FixtureLayout::bandChanged, this, [this] { repaintWhole(); });
    // Moved, resized or hidden, the matrix view leaves part of the window to repaint.
    m_matrixView->installEventFilter(this);
    connect(&m_layout, &FixtureLayout::matrixMenuRequested, this, [this] { m_matrixMenu->exec(QCursor::pos()); });
    // The failure box is asked outside the timer's own call, once; the timer is already stopped.
    connect(&m_layout, &FixtureLayout::simulationFailed, this, &fixture::askAfterSimulationFailure,
            Qt::QueuedConnection);
    // A selection colour is no part of an icon's live look: its whole box is painted again.
    connect(&selection, &FixtureSelection::entryChanged, this, [this](int i) { iconChanged(i, WholeIcon); });
    connect(&m_layout, &FixtureLayout::iconsChanged, this, [this] {
        for (const int f : m_layout.changedIcons())
            iconChanged(f, LookChanged);
    });
    m_settings.load();
    applyOnTop();
    // The window never grows past the free area of its screen: a larger picture is shown scaled
    // down to it, and decoded no larger.
    if (const QScreen *shown = screen())
        m_settings.setShownAtMost(shown->availableGeometry().size());
    readStartupBackground();
    rebuildIcons();
}

fixture::~fixture() = default;

void fixture::buildMenus()
{
    m_matrixMenu->setObjectName(QStringLiteral("clkMatrix"));
    m_matrixMenu->addAction(QStringLiteral("Edit Matrix"), this, &fixture::clkEditMatrix_Click)
        ->setObjectName(QStringLiteral("clkEditMatrix"));
    m_matrixMenu->addAction(QStringLiteral("Delete Matrix"), this, &fixture::ClkDeleteMatrix_Click)
        ->setObjectName(QStringLiteral("ClkDeleteMatrix"));

    m_menu->setObjectName(QStringLiteral("menu"));
    const auto add = [this](const char *name, const QString &caption, void (fixture::*handler)()) {
        m_menu->addAction(caption, this, handler)->setObjectName(QLatin1String(name));
    };
    add("background", QStringLiteral("Background"), &fixture::background_Click);
    add("clearbackground", QStringLiteral("Clear Background Image"), &fixture::clearbackground_Click);
    add("changetextbackground", QStringLiteral("Change Text Background "), &fixture::changeTextBackground_Click);
    add("changetextcolor", QStringLiteral("Change Text Color"), &fixture::changeTextColor_Click);
    QMenu *window = m_menu->addMenu(QStringLiteral("Window"));
    window->setObjectName(QStringLiteral("windowstatusmenu"));
    m_setwindowontopmenu = window->addAction(QStringLiteral("Keep Window On Top"), this, &fixture::setwindowontopmenu_Click);
    m_setwindowontopmenu->setObjectName(QStringLiteral("setwindowontopmenu"));
    m_setwindowontopmenu->setCheckable(true);
    buildGroupsMenu();
    m_menu->addSeparator();
    add("CloseWindow", QStringLiteral("Close Window"), &fixture::CloseWindow_Click);
}

void fixture::buildGroupsMenu()
{
    m_groupsMenu = m_menu->addMenu(QStringLiteral("Groups"));
    m_groupsMenu->setObjectName(QStringLiteral("Groups"));
    const auto add = [this](const char *name, const QString &caption, void (FixtureGroupEditing::*command)()) {
        m_groupsMenu->addAction(caption, this, [this, command] {
            if (m_groups)
                (m_groups->*command)();
        })->setObjectName(QLatin1String(name));
    };
    add("creategroup", QStringLiteral("Create New Group"), &FixtureGroupEditing::creategroup_Click);
    add("editexistgroup", QStringLiteral("Edit Existing Group"), &FixtureGroupEditing::editexistgroup_Click);
    add("deletegroupclick", QStringLiteral("Delete Group"), &FixtureGroupEditing::deletegroupclick_Click);
    add("savechagestogroup", QStringLiteral("Save Changes to Group"), &FixtureGroupEditing::savechagestogroup_Click);
}

FixtureIcon *fixture::icon(int i) const
{
    return i >= 1 && size_t(i) < m_icons.size() ? const_cast<FixtureIcon *>(&m_icons[size_t(i)]) : nullptr;
}

int fixture::iconAt(QPoint point) const
{
    // Later icons lie on top of earlier ones.
    for (size_t i = m_icons.size(); i-- > 1;)
        if (m_icons[i].isShown() && m_icons[i].rect().contains(point))
            return int(i);
    return 0;
}

void fixture::setPicture(const QImage &picture)
{
    m_picture = picture;
    repaintWhole();
}

void fixture::rebuildIcons()
{
    m_icons.clear();
    m_namePressed = 0;
    const int n = m_layout.flableCount();
    // Side by side in one block, in the order a repaint walks them; element 0 (the hidden template)
    // is never shown.
    m_icons.reserve(size_t(std::max(n, 1)));
    m_icons.emplace_back(*m_layout.Flable(0), m_layout.liveState(), m_layout.selection());
    for (int i = 1; i < n; ++i) {
        FixtureIconModel &model = *m_layout.Flable(i);
        disconnect(&model, &FixtureIconModel::changed, this, nullptr); // an icon kept by the rebuild
        connect(&model, &FixtureIconModel::changed, this, [this, i] { iconChanged(i, LookChanged); });
        m_icons.emplace_back(model, m_layout.liveState(), m_layout.selection());
    }
    // Sized once here, so marking an icon on the frame clock never allocates.
    m_dirty.clear();
    m_dirty.reserve(size_t(n));
    m_changedBoxes.reserve(size_t(2 * n)); // a swatch and a readout each
    m_parts.reserve(size_t(2 * n));
    m_isDirty.assign(size_t(std::max(n, 1)), 0);
    m_pictures.clearPictures();
    syncPlacement();
}

// The icons painted without the pictures that were being read paint with them now.
void fixture::picturesArrived()
{
    for (size_t i = 1; i < m_icons.size(); ++i)
        m_icons[i].picturesArrived();
    repaintWhole();
}

void fixture::syncPlacement()
{
    for (size_t i = 1; i < m_icons.size(); ++i)
        m_icons[i].syncGeometry();
    // From the top icon down: each keeps what the icons above it leave uncovered.
    m_uncovered.assign(m_icons.size(), QRegion());
    QRegion covered;
    for (size_t i = m_icons.size(); i-- > 1;) {
        const FixtureIcon &shown = m_icons[i];
        if (!shown.isShown())
            continue;
        m_uncovered[i] = QRegion(shown.rect()).subtracted(covered);
        covered += shown.rect();
    }
    m_bare = QRegion(rect()).subtracted(covered);
    m_bareSize = size();
    m_paintable.clear();
    m_paintableOf.assign(m_icons.size(), -1);
    for (size_t i = 1; i < m_icons.size(); ++i) {
        const QRegion &uncovered = m_uncovered[i];
        if (uncovered.isEmpty())
            continue;
        m_paintableOf[i] = int32_t(m_paintable.size());
        const QRect r = m_icons[i].rect();
        const bool oneRect = uncovered.rectCount() == 1;
        const QRect box = uncovered.boundingRect();
        m_paintable.push_back({int(i), r, box, oneRect && box == r, oneRect});
    }
    m_matrixView->syncGeometry();
    repaintWhole();
}

bool fixture::framesComing() const
{
    constexpr qint64 FrameGapMs = 100;
    return m_lastFrameMs >= 0 && m_console.clock().monotonicMs() - m_lastFrameMs < FrameGapMs;
}

void fixture::showOnFrame()
{
    const qint64 now = m_console.clock().monotonicMs();
    m_lastFrameMs = now;
    if (!isVisible())
        return;
    // The simulation's next step wakes the user-interface thread for it; its changes are shown on
    // the frame that makes them, so the display pace is kept only while some are left over.
    m_console.clock().frames().wakeAt(m_layout.nextStepDueMs());
    if (m_dirty.empty())
        return;
    constexpr qint64 EarlyMs = 4; // a frame a little early still counts as the next interval's
    if (m_lastShownMs < 0 || now - m_lastShownMs >= DisplayThrottle::IntervalMs - EarlyMs) {
        m_lastShownMs = now;
        repaintChangedIcons();
    }
    if (!m_dirty.empty())
        m_console.clock().frames().keepDisplayPace(now);
}

void fixture::iconChanged(int i, uint8_t how)
{
    if (i < 1 || size_t(i) >= m_isDirty.size())
        return;
    const uint8_t was = m_isDirty[size_t(i)];
    m_isDirty[size_t(i)] = std::max(was, how);
    if (was)
        return;
    m_dirty.push_back(i);
    if (isVisible() && !framesComing())
        m_repaints->request();
}

void fixture::repaintChangedIcons()
{
    // At most MaxIconsPerShowing are repainted in one showing, the oldest changes first, so that no
    // repaint holds the frame clock's thread for long on a crowded plan; the rest follow on the
    // next showings.
    constexpr size_t MaxIconsPerShowing = 512;
    const size_t taken = std::min(m_dirty.size(), MaxIconsPerShowing);
    ++m_repaintRequests;
    m_changedBoxes.clear();
    for (size_t k = 0; k < taken; ++k) {
        const int i = m_dirty[k];
        const bool whole = m_isDirty[size_t(i)] == WholeIcon;
        m_isDirty[size_t(i)] = 0;
        // Hidden icons and those under other icons have no place among the paintable ones.
        const int32_t place = size_t(i) < m_paintableOf.size() ? m_paintableOf[size_t(i)] : -1;
        if (place < 0)
            continue;
        const Paintable &p = m_paintable[size_t(place)];
        if (!p.oneRect) {
            // An icon partly under others in a region of many rectangles: asked whole, or within
            // the box of all when many changed.
            m_changedBoxes.push_back({p.box, place});
            continue;
        }
        // Of an icon whose colour or level alone changed only the swatch or the readout; nothing
        // when it shows what the window already shows.
        QRect parts[2];
        const int count = whole ? (parts[0] = p.box, 1) : m_icons[size_t(i)].lookChange(p.box, parts);
        for (int k = 0; k < count; ++k)
            m_changedBoxes.push_back({parts[k], place});
    }
    m_dirty.erase(m_dirty.begin(), m_dirty.begin() + ptrdiff_t(taken));
    askRepaint();
    if (!m_dirty.empty() && !framesComing())
        m_repaints->request(); // the next showing takes the rest (else the next frame does)
}

void fixture::askRepaint()
{
    if (m_changedBoxes.empty())
        return;
    if (m_changedBoxes.size() > ManyRects || m_asked == Asked::PartsOnly) {
        askParts();
        return;
    }
    // Boxes of the same width one under the other at most a few pixels apart (the swatches of a
    // stack, a column of icons) are asked as one rectangle.
    constexpr int NearPixels = 4;
    std::sort(m_changedBoxes.begin(), m_changedBoxes.end(), [](const ChangedBox &a, const ChangedBox &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    std::array<QRect, ManyRects> joined;
    size_t count = 0;
    for (const ChangedBox &c : m_changedBoxes) {
        const QRect &r = c.rect;
        const Paintable &p = m_paintable[size_t(c.place)];
        if (!p.oneRect) {
            repaintWhole(m_uncovered[size_t(p.index)]);
            continue;
        }
        QRect *into = nullptr;
        for (size_t k = 0; k < count && !into; ++k)
            if (joined[k].left() == r.left() && joined[k].right() == r.right() && r.top() <= joined[k].bottom() + NearPixels)
                into = &joined[k];
        if (into)
            *into |= r;
        else
            joined[count++] = r;
    }
    for (size_t k = 0; k < count; ++k)
        repaintWhole(joined[k]);
}

void fixture::askParts()
{
    QRect all;
    for (const ChangedBox &c : m_changedBoxes)
        all |= c.rect;
    all &= rect();
    if (all.isEmpty())
        return;
    // The whole box is painted when the parts do not fit (many changes before one showing), when
    // it is the whole window (Qt asks that for its own reasons too), or when something else is
    // asked already.
    const QRect bounds = m_asked == Asked::PartsOnly ? m_partsBounds | all : all;
    if (m_asked == Asked::Other || m_parts.size() + m_changedBoxes.size() > m_parts.capacity() || bounds == rect()) {
        repaintWhole(all);
        return;
    }
    // Only what lies on the window: a plan larger than the window has icons beyond its edges.
    for (const ChangedBox &c : m_changedBoxes)
        if (const QRect shown = c.rect & rect(); !shown.isEmpty())
            m_parts.push_back({shown, c.place});
    m_partsBounds = bounds;
    m_asked = Asked::PartsOnly;
    update(all);
}

// A rectangle or a region (a rectangle asked as a region would cost its allocation).
template <typename Area> void fixture::repaintWhole(const Area &area)
{
    m_asked = Asked::Other;
    m_parts.clear();
    update(area);
}

void fixture::setFixturePosition()
{
    const QSize outer = frameGeometry().size().isValid() ? frameGeometry().size() : size();
    m_layout.setWindowSize(twips(outer.width()), twips(outer.height()));
    if (const QScreen *s = screen(); s && s->geometry().width() > 0)
        m_layout.screenRatio = double(s->geometry().height()) / s->geometry().width();
    m_layout.setFixturePosition();
}

void fixture::Form_Load()
{
    m_layout.setSimulationEnabled(m_layout.show().fixtureCount >= 1);
    // The top bar marks the first layer's button as the one shown.
    emit m_layout.selection().fixtureLayerChanged(FixtureLayout::FirstLayer);
    // Below the top bar, on the right half of the screen. The half is the frame's: a window manager's
    // title bar comes out of it rather than push the window down over the main window.
    if (const QScreen *s = screen()) {
        const QRect g = s->availableGeometry();
        const QRect frame(g.left() + g.width() / 2, g.top(), std::max(100, g.width() / 2 - 7), std::max(100, g.height() / 2));
        if (auto *main = qobject_cast<Main *>(parentWidget()))
            main->windowPlacement().putFrame(this, frame);
        else
            setGeometry(frame);
    }
}

void fixture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    repaintWhole();
    m_layout.setWindowShown(true);
    // Shown afresh: everything is painted, so what changed while hidden is no longer pending.
    for (const int i : m_dirty)
        m_isDirty[size_t(i)] = 0;
    m_dirty.clear();
    if (!m_placedOnce) {
        m_placedOnce = true;
        Form_Load();
    }
    setFixturePosition();
}

void fixture::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_layout.setWindowShown(false); // nothing runs for a hidden window
}

void fixture::showAndSimulate()
{
    show();
    raise();
    m_layout.setSimulationEnabled(true);
}

void fixture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    repaintWhole();
    setFixturePosition();
}

void fixture::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        setFixturePosition();
    else
        saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
}

void fixture::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    setFixturePosition();
}

void fixture::closeEvent(QCloseEvent *event)
{
    m_layout.setSimulationEnabled(false);
    QWidget::closeEvent(event);
}

void fixture::keyPressEvent(QKeyEvent *event)
{
    // A held key acts once: the key repeat is not passed on.
    if (event->isAutoRepeat())
        return;
    emit m_layout.selection().layoutKeyDown(event->key(), FixtureIcon::modifierCode(event->modifiers()));
}

void fixture::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    emit m_layout.selection().layoutKeyUp(event->key(), FixtureIcon::modifierCode(event->modifiers()));
}

bool fixture::iconPress(QMouseEvent *event)
{
    const int i = iconAt(event->position().toPoint());
    if (!i)
        return false;
    FixtureIconModel &model = m_icons[size_t(i)].model();
    if (model.part(FixtureIconModel::lblFixtureName).visible &&
        m_icons[size_t(i)].partRect(FixtureIconModel::lblFixtureName).contains(event->position())) {
        m_namePressed = i;
        model.lblFixtureName_MouseDown(FixtureIcon::mouseButtonCode(event->button()),
                                       FixtureIcon::modifierCode(event->modifiers()));
        return true;
    }
    if (model.part(FixtureIconModel::lblIntensity).visible &&
        m_icons[size_t(i)].partRect(FixtureIconModel::lblIntensity).contains(event->position()))
        model.lblIntensity_Click();
    return false; // the layout handles presses on the rest of the icon
}

void fixture::mousePressEvent(QMouseEvent *event)
{
    if (iconPress(event))
        return;
    m_layout.Form_MouseDown(FixtureIcon::mouseButtonCode(event->button()), FixtureIcon::modifierCode(event->modifiers()),
                            twips(event->position().x()), twips(event->position().y()));
}

void fixture::mouseMoveEvent(QMouseEvent *event)
{
    const Qt::MouseButtons b = event->buttons();
    const int button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    m_layout.Form_MouseMove(button, FixtureIcon::modifierCode(event->modifiers()), twips(event->position().x()),
                            twips(event->position().y()));
    unsetCursor();
}

void fixture::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_namePressed) {
        const int i = m_namePressed;
        m_namePressed = 0;
        if (FixtureIcon *pressed = icon(i))
            pressed->model().lblFixtureName_MouseUp(FixtureIcon::mouseButtonCode(event->button()));
        return;
    }
    m_layout.Form_MouseUp(FixtureIcon::mouseButtonCode(event->button()), FixtureIcon::modifierCode(event->modifiers()),
                          twips(event->position().x()), twips(event->position().y()));
}

void fixture::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on a name strip is one more press of the strip.
    if (iconPress(event))
        return;
    m_layout.Form_MouseDown(FixtureIcon::mouseButtonCode(event->button()), FixtureIcon::modifierCode(event->modifiers()),
                            twips(event->position().x()), twips(event->position().y()));
    m_layout.mouse().Form_DblClick();
}

bool fixture::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int i = iconAt(help->pos());
        QRect area;
        const QString tip = i ? m_icons[size_t(i)].toolTipAt(help->pos(), area) : QString();
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, this, area);
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
        m_asked = Asked::Other;
    return QWidget::event(event);
}

bool fixture::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: m_asked = Asked::Other; break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void fixture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRegion &region = event->region();
    // What the window shows is noted only from a painting of the window itself, not of a picture
    // of it (grab(), render()).
    const bool onWindow = backingStore() && painter.paintEngine() &&
                          painter.paintEngine()->paintDevice() == backingStore()->paintDevice();
    if (onWindow) {
        const bool partsOnly = m_asked == Asked::PartsOnly && region.rectCount() == 1 &&
                               region.boundingRect() == m_partsBounds;
        m_asked = Asked::Nothing;
        if (partsOnly) {
            paintParts(painter);
            m_parts.clear();
            return;
        }
        m_parts.clear();
    }
    const QColor background = palette().color(QPalette::Window);
    // The background where no icon lies (all of the repaint under a picture, or before the icons
    // were placed for this size).
    const QRegion bare = m_picture.isNull() && m_bareSize == size() ? event->region() & m_bare : event->region();
    for (const QRect &r : bare)
        painter.fillRect(r, background);
    if (!m_picture.isNull())
        painter.drawImage(QPoint(0, 0), m_picture);
    if (!m_layout.drawnBoxes.empty()) {
        QPen pen(QColor(0, 192, 0));
        pen.setStyle(m_layout.dottedLines ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double k = Twips::PerPixelAt96Dpi;
        for (const QRectF &box : m_layout.drawnBoxes)
            painter.drawRect(QRectF(box.topLeft() / k, box.bottomRight() / k).normalized());
    }
    // The icons lie above the picture and the band, later ones above earlier ones; only those the
    // repaint reaches are drawn. A repaint of a few rectangles (the usual: the boxes around the
    // changed icons or their parts) draws each rectangle on its own, each icon cut to it, so that
    // what every icon then shows is known; a region of many is drawn within its bounding box.
    const QRect bounds = region.boundingRect();
    if (region.rectCount() <= PaintRects)
        paintIcons(painter, bounds, std::span<const QRect>(region.begin(), region.end()), nullptr, onWindow);
    else
        paintIcons(painter, bounds, std::span<const QRect>(&bounds, 1), &region, onWindow);
    painter.setClipping(false);
}

void fixture::paintParts(QPainter &painter)
{
    // Each part lies in its icon's uncovered rectangle, which no other icon reaches; a part of an
    // icon partly covered in a region of many rectangles is painted with whatever lies there.
    int32_t last = -1;
    for (const ChangedBox &c : m_parts) {
        const Paintable &p = m_paintable[size_t(c.place)];
        if (!p.oneRect) {
            paintIcons(painter, c.rect, std::span<const QRect>(&c.rect, 1), nullptr, true);
            painter.setClipping(false);
            continue;
        }
        const QRect cut = c.rect & p.box;
        if (cut.isEmpty())
            continue;
        FixtureIcon &icon = m_icons[size_t(p.index)];
        icon.paint(painter, m_pictures, cut);
        icon.notePainted(std::span<const QRect>(&cut, 1), p.box, true);
        if (c.place != last) // an icon's swatch and readout come one after the other
            ++m_iconsPainted;
        last = c.place;
    }
}

void fixture::paintIcons(QPainter &painter, const QRect &bounds, std::span<const QRect> rects, const QRegion *many,
                         bool onWindow)
{
    const auto reached = [&](const Paintable &p) {
        // Hidden icons have nothing uncovered, so they are not among the paintable ones.
        return bounds.intersects(p.box) &&
               (!many || (p.oneRect ? many->intersects(p.box) : many->intersects(m_uncovered[size_t(p.index)])));
    };
    // Rectangle by rectangle, each the painter's clip when there are several: a fill within a
    // rectangular clip is a plain fill, within the repaint's region of several it is cut line by
    // line. Within each, the icons bottom to top.
    for (const QRect &r : rects) {
        const bool clipToRect = rects.size() > 1;
        if (clipToRect)
            painter.setClipRect(r);
        for (const Paintable &p : m_paintable) {
            const QRect cut = p.box & r;
            if (cut.isEmpty() || !reached(p))
                continue;
            // An icon partly under others paints its uncovered part only: one rectangle it cuts
            // its drawing to itself, a larger region is the painter's clip.
            if (!p.oneRect) {
                painter.setClipRegion(m_uncovered[size_t(p.index)], clipToRect ? Qt::IntersectClip : Qt::ReplaceClip);
                painter.setClipping(true);
            }
            m_icons[size_t(p.index)].paint(painter, m_pictures, cut);
            if (!p.oneRect) {
                if (clipToRect)
                    painter.setClipRect(r);
                else
                    painter.setClipping(false);
            }
        }
    }
    for (const Paintable &p : m_paintable) {
        if (!reached(p) || std::none_of(rects.begin(), rects.end(), [&p](const QRect &r) { return r.intersects(p.box); }))
            continue;
        // Drawn exactly where it was cut only when neither a region of many nor a clip cut it more.
        if (onWindow)
            m_icons[size_t(p.index)].notePainted(rects, p.box, !many && p.oneRect);
        ++m_iconsPainted;
    }
}

namespace
{
// The size a background asks for, never past the free area of the window's screen; a window grown
// where it stood (the right half of the screen, below the top bar) is moved back whole onto it, else
// its far edges lie out of the operator's reach. Window work (the caller's): the frame is asked of the
// window system, a round trip to the server after each change of the window's size.
void resizeWithin(QSize wanted, QWidget &window)
{
    const QScreen *shown = window.screen();
    const QRect area = shown ? shown->availableGeometry() : QRect();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    if (shown)
        wanted = wanted.boundedTo(area.size() - frame);
    window.resize(wanted);
    if (!shown)
        return;
    const QRect grown(window.frameGeometry().topLeft(), wanted + frame);
    const QRect whole = WindowPlacement::wholeOnScreen(grown, area);
    if (whole.topLeft() != grown.topLeft())
        window.move(whole.topLeft());
}
} // namespace

// The background is decoded beside: the window shows without it and paints it once it is read.
void fixture::readStartupBackground()
{
    const QString file = m_settings.startupBackgroundFile();
    if (file.isEmpty())
        return;
    m_backgroundReading.start([this, file, bounds = m_settings.shownAtMost(),
                               reader = m_settings.pictureReader()](const BesideWork::Job &job) {
        const PictureFile::Read read =
            FixtureWindowSettings::readBackground(file, bounds, reader, [&job] { return job.stopped(); });
        job.handOver([this, file, read] {
            // Nothing of the engine: the picture is put in place and painted (a refusal told) as window work.
            const EngineLock::WindowWork showing;
            if (const std::optional<QImage> picture = m_settings.shownBackground(file, read)) {
                m_picture = *picture;
                repaintWhole();
            }
        });
    });
}

// The picture chosen is read, decoded and scaled beside: until it is ready the window shows what it
// showed and the operator works on; a picture chosen meanwhile stops its reading (the window reads
// one background at a time) and wins.
void fixture::background_Click()
{
    m_backgroundReading.cancel();
    const std::optional<FixtureWindowSettings::Chosen> chosen = m_settings.chooseBackground();
    if (!chosen)
        return;
    m_backgroundReading.start([this, chosen = *chosen, folder = m_settings.imagesFolder(),
                               bounds = m_settings.shownAtMost(),
                               reader = m_settings.pictureReader()](const BesideWork::Job &job) {
        FixtureWindowSettings::Picked picked =
            FixtureWindowSettings::readPicked(chosen, folder, bounds, reader, [&job] { return job.stopped(); });
        job.handOver([this, chosen, picked = std::move(picked)] {
            // The hand-over reads nothing of the engine: the copy into the images folder, the window
            // grown for the picture (laid out again at its new size, the icons placed again: they take
            // the engine back for what the clock changes) and painted whole are window work, so that
            // however long the window system takes, the light goes on.
            const EngineLock::WindowWork showing;
            const auto result = m_settings.takeBackground(chosen, picked);
            if (!result)
                return;
            m_picture = result->picture;
            if (result->windowSize)
                resizeWithin(QSize(FixtureIcon::toPixels(result->windowSize->width()),
                                   FixtureIcon::toPixels(result->windowSize->height())),
                             *this);
            repaintWhole();
        });
    });
}

void fixture::clearbackground_Click()
{
    m_backgroundReading.cancel();
    m_picture = QImage();
    m_settings.clearbackground_Click();
    repaintWhole();
}

namespace {
// Through the prompter: over this window, which may be kept on top, and above it.
std::optional<int32_t> askColour(Prompter &prompter)
{
    const std::optional<QColor> chosen = prompter.chooseColour(QStringLiteral("Select Color"), Qt::white);
    if (!chosen)
        return std::nullopt;
    return FixtureWindowSettings::colourNumber(chosen->red(), chosen->green(), chosen->blue());
}
} // namespace

void fixture::changeTextBackground_Click()
{
    m_settings.changeTextBackground_Click(askColour(m_console.prompter()));
}

void fixture::changeTextColor_Click()
{
    m_settings.changeTextColor_Click(askColour(m_console.prompter()));
}

void fixture::applyOnTop()
{
    m_setwindowontopmenu->setChecked(m_settings.onTop);
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.onTop);
    if (visible)
        show();
}

void fixture::setwindowontopmenu_Click()
{
    m_settings.setwindowontopmenu_Click();
    applyOnTop();
}

void fixture::CloseWindow_Click()
{
    m_layout.setSimulationEnabled(false);
    hide();
}

void fixture::clkEditMatrix_Click()
{
    emit m_layout.selection().editMatrixRequested(m_layout.currentFixtureLayer());
}

void fixture::ClkDeleteMatrix_Click()
{
    m_console.mainState().matrixToDelete = m_layout.currentFixtureLayer();
    emit m_layout.selection().deleteMatrixRequested(m_layout.currentFixtureLayer());
    m_layout.changeFixtureLayer(m_layout.currentFixtureLayer());
}

void fixture::askAfterSimulationFailure(const QString &message)
{
    const auto answer = m_console.prompter().message(message, Prompter::Buttons::RetryCancel);
    if (answer == Prompter::Answer::Retry)
        m_layout.setSimulationEnabled(true);
}
