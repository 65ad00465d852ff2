#include "palette/ui/PresetArrangement.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/VirtualKeys.h"
#include "palette/PaletteState.h"
#include "palette/PresetPanel.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PaletteWindow.h"
#include "patch/FixtureListRows.h"
#include "patch/FixtureLocator.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/clsPalettePreset.h"
#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

PresetArrangement::PresetArrangement(PaletteWindow &window, QWidget &page)
    : QObject(&window.widget()), m_window(window), m_page(page)
{
    setObjectName(QStringLiteral("PresetArrangement"));
    page.installEventFilter(this);
}

bool PresetArrangement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_page && event->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(event);
        pageMouseMove(move, move->position().toPoint());
        return true;
    }
    if (watched == &m_page && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        return pageMousePress(press, press->position().toPoint());
    }
    return QObject::eventFilter(watched, event);
}

void PresetArrangement::pageMouseMove(QMouseEvent *event, const QPoint &at)
{
    // A move over a control that lets it pass on (an attribute wheel, the level slider) arrives here
    // too: that control keeps the mouse wheel it just took. Only the bare page, or a button
    // disabled while one is being moved, is the window's own.
    const QWidget *under = m_page.childAt(at);
    if (!under || !under->isEnabled())
        Form_MouseMove(0, 0, Twips::fromPixels(at.x()), Twips::fromPixels(at.y()));
    event->accept();
}

bool PresetArrangement::pageMousePress(QMouseEvent *event, const QPoint &at)
{
    // A press that a control left unused (a wheel's, a label's) comes on to the page: only its own
    // ground, the wheel row's background and the buttons disabled by a move count.
    const QWidget *child = m_page.childAt(at);
    if (child && child->isEnabled() && child != m_window.wheelRow().wheelBackground()) {
        event->ignore();
        return false;
    }
    Form_MouseDown(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                   Twips::fromPixels(at.x()), Twips::fromPixels(at.y()));
    event->accept();
    return true;
}

QString PresetArrangement::positionsFile() const
{
    const QString show = clsPalettePreset::showPaletteFolder(m_window.console());
    if (show.isEmpty())
        return {};
    return QDir(show).filePath(m_window.state().currentPaletteCategory) + QLatin1Char('/') +
           PalettePresetPanel::PositionsFile;
}

void PresetArrangement::clkMovePresetPosition_Click()
{
    PaletteState &state = m_window.state();
    // The create-new button is not moved: nothing would follow the pointer.
    if (state.pressedButtonIndex < 1 || state.pressedButtonIndex >= m_window.presetPanel().count())
        return;
    state.movingButtonIndex = state.pressedButtonIndex;
    m_window.presetPanel().enableDynamicButtons(false);
}

void PresetArrangement::Form_MouseMove(int /*Button*/, int /*Shift*/, double x, double y)
{
    PaletteState &state = m_window.state();
    PalettePresetPanel &panel = m_window.presetPanel();
    if (state.movingButtonIndex > 0 && state.movingButtonIndex < panel.count() && x < m_window.widthTwips() &&
        y < m_window.heightTwips()) {
        // The panel may be scrolled: the place is kept as if it were not.
        const double left = PresetPanel::snapToGrid(x + m_window.HScroll1()->value(), GridInches);
        const double top = PresetPanel::snapToGrid(y + m_window.VScroll1()->value(), GridInches);
        panel.placeButton(state.movingButtonIndex, left, top, PresetPanel::FlowFrameOffset);
    }
    // A turn of the mouse wheel over the empty window scrolls it.
    state.localX = int(Twips::fromPixels(m_window.VScroll1()->x())) + 1;
    state.localY = int(Twips::fromPixels(m_window.VScroll1()->y())) + 1;
}

void PresetArrangement::Form_MouseDown(int Button, int /*Shift*/, double /*x*/, double y)
{
    const bool liveTab = m_window.isTabActive(PaletteWindow::cmdMisc4);
    if (Button == 2 && !liveTab)
        emit m_window.console().fixtureSelection().groupMenuRequested();
    if (Button != 1)
        return;
    rebuildFixtureListMenu();
    if (m_window.state().movingButtonIndex < 1) {
        if (!liveTab && y > 0.8 * m_window.heightTwips())
            m_window.popupPanelMenu(QStringLiteral("clkFixtureList"));
        return;
    }
    drop();
}

void PresetArrangement::drop()
{
    PaletteState &state = m_window.state();
    PalettePresetPanel &panel = m_window.presetPanel();
    panel.enableDynamicButtons(true);
    panel.savePresetPosition(panel.presetName(state.movingButtonIndex));
    state.movingButtonIndex = 0;
    // The names printed under the buttons were printed at the old place.
    panel.drawPresetButtonLabels();
}

void PresetArrangement::rebuildFixtureListMenu()
{
    QMenu *menu = m_window.panelMenu(QStringLiteral("clkFixtureList"));
    if (!menu)
        return;
    for (QAction *a : menu->actions())
        delete a;
    Console &console = m_window.console();
    const ShowModel &show = console.showModel();
    const int rows = console.hooks().get<FixtureListRows>().rowCount();
    for (int r = 1; r <= rows; ++r) {
        const QString name = size_t(r) < show.fixtureName.size() ? show.fixtureName[size_t(r)] : QString();
        QAction *item = menu->addAction(name, this, [this, r] { clkFixture_Click(r); });
        item->setObjectName(QStringLiteral("clkFixture_%1").arg(r));
    }
}

void PresetArrangement::clkFixture_Click(int index)
{
    Console &console = m_window.console();
    FixtureListRows &rows = console.hooks().get<FixtureListRows>();
    for (int r = 0; r < rows.rowCount(); ++r)
        rows.setRowSelected(r, false);
    if (FixtureLocator *locator = FixtureLocator::of(console))
        locator->listselect(true, index - 1);
}

void PresetArrangement::clkResetPresetPositions_Click()
{
    const QString file = positionsFile();
    if (m_window.console().prompter().message(ResetQuestion, Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    // No file (or one that cannot go): nothing to reset, and nothing to tell.
    if (file.isEmpty() || !QFile::remove(file))
        return;
    m_window.refreshButtons();
}
