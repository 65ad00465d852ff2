/*
 * Keeps the view buttons, the show's layer names and the layout window in step; button i stands
 * for layerNames[i]. Clicks, steps, wing keys and the menu commands all select through
 * cmdLayers_MouseUp, which changes the layout window's layer, marks the button, opens the menu on
 * a right click and then sets the current view and its lamp. Layer changes announced by the
 * selection come in through changeButtonColors, which only recolours. Add, rename and delete write
 * to the show first and select afterwards, so the layout window is given the new state.
 */
#include "live/TopBarViews.h"
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include <algorithm>

namespace {
const QString MatrixRefusal = QStringLiteral("Cannot Delete or Edit Matrix Layers");
} // namespace

TopBarViews::TopBarViews(ShowModel &show, FixtureSelection &selection, MidiLamps &lamps, Prompter &prompter,
                         Host &host, QObject *parent)
    : QObject(parent), m_show(show), m_selection(selection), m_lamps(lamps), m_prompter(prompter), m_host(host)
{
    m_buttons[0] = {FirstView, false, Silver};
    // The layout window tells whichever view it shows, whoever asked for it.
    connect(&m_selection, &FixtureSelection::fixtureLayerChanged, this,
            [this](const QString &layer) { changeButtonColors(layer); });
}

QString TopBarViews::layerName(int index) const
{
    return index >= 0 && size_t(index) < m_show.layerNames.size() ? m_show.layerNames[size_t(index)] : QString();
}

void TopBarViews::setLayerName(int index, const QString &name)
{
    if (index >= 0 && size_t(index) < m_show.layerNames.size())
        m_show.layerNames[size_t(index)] = name;
}

void TopBarViews::cmdLayers_MouseUp(int index, int mouseButton)
{
    if (index < 0 || index >= ButtonCount)
        return;
    changeButtonColors(QString());
    if (FixtureSelection::LayoutWindow *layout = m_selection.layoutWindow())
        layout->changeFixtureLayer(m_buttons[size_t(index)].caption);
    // The layout window's change can have marked a button by its caption through
    // fixtureLayerChanged. Clearing again leaves just the clicked index marked, and this is also
    // the way button 0 gets its mark.
    changeButtonColors(QString());
    m_buttons[size_t(index)].colour = SelectedColour;
    emit changed();
    if (mouseButton == 2) {
        // Set before the menu opens, because the chosen command runs inside popUpViewMenu and
        // reads it. The matrix check below relies on the layout window having been switched to
        // this view above.
        menuView = index;
        if (isMatrixView())
            m_prompter.message(MatrixRefusal);
        else
            m_host.popUpViewMenu();
    }
    currentView = index;
    lightViewLamp(FirstLampNote + index);
}

void TopBarViews::changeButtonColors(const QString &setToLayer)
{
    for (Button &b : m_buttons)
        b.colour = Silver;
    if (!setToLayer.isEmpty()) {
        for (int i = 1; i < ButtonCount; ++i) {
            if (m_buttons[size_t(i)].caption == setToLayer) {
                m_buttons[size_t(i)].colour = SelectedColour;
                // When two views have the same caption, the lower button gets the mark.
                break;
            }
        }
    }
    emit changed();
}

void TopBarViews::refreshCurrentLayer()
{
    for (int i = 0; i < ButtonCount; ++i) {
        if (m_buttons[size_t(i)].colour != Silver) {
            // The click recolours the buttons being scanned, so the loop must end here. When no
            // button is marked, nothing is selected.
            cmdLayers_MouseUp(i, 1);
            return;
        }
    }
}

void TopBarViews::unloadLayers()
{
    // Captions stay; only showButton makes these buttons visible again.
    for (int i = 1; i < ButtonCount; ++i)
        m_buttons[size_t(i)].visible = false;
}

void TopBarViews::showButton(int index, const QString &caption)
{
    m_buttons[size_t(index)].caption = caption;
    m_buttons[size_t(index)].visible = true;
}

void TopBarViews::showViews()
{
    unloadLayers();
    for (int i = 1; i <= ShownAfterRefresh; ++i) {
        const QString name = layerName(i);
        if (!name.trimmed().isEmpty())
            showButton(i, name);
    }
    m_buttons[0].visible = true;
    // Sent as a left click, so rebuilding the bar does not open the view menu.
    if (currentView >= 0 && currentView < ButtonCount)
        cmdLayers_MouseUp(currentView, 1);
    emit changed();
}

void TopBarViews::hideViews()
{
    for (Button &b : m_buttons)
        b.visible = false;
    emit changed();
}

void TopBarViews::clkAddLayer_Click()
{
    // Zero can stand for none found, since button 0 is View 1 and is not searched.
    int free = 0;
    for (int i = 1; i < ButtonCount && size_t(i) < m_show.layerNames.size(); ++i) {
        if (layerName(i).trimmed().isEmpty()) {
            free = i;
            break;
        }
    }
    // Every button holds a view: there is none for a 22nd.
    if (free == 0) {
        m_prompter.message(QStringLiteral("All %1 views are in use: delete or rename one instead.").arg(ButtonCount));
        return;
    }
    // Names count from 1 and buttons from 0, so free button 3 becomes "View 4".
    const QString name = QStringLiteral("View %1").arg(free + 1);
    showButton(free, name);
    setLayerName(free, name);
    cmdLayers_MouseUp(free, 0);
}

void TopBarViews::clkRenameLayer_Click()
{
    if (menuView <= 0 || menuView >= ButtonCount) {
        if (menuView == 0)
            m_prompter.message(QStringLiteral("Cannot Rename View 1"));
        return;
    }
    const QString present = m_buttons[size_t(menuView)].caption;
    const QString answer =
        m_prompter.input(QStringLiteral("Please Enter New Name"), QStringLiteral("Rename View"), present).value_or(QString());
    // A cancelled prompt arrives as an empty string and is treated like an unchanged name: nothing
    // is renamed, but the view is still selected below.
    if (answer != present && !answer.isEmpty()) {
        setLayerName(menuView, answer);
        m_buttons[size_t(menuView)].caption = answer;
        // Fixtures refer to their view by name, so each one holding the old name must get the new
        // one or it would drop out of the view. Fixture numbers start at 1.
        for (int f = 1; f <= m_show.fixtureCount && size_t(f) < m_show.fixtureLayer.size(); ++f)
            if (m_show.fixtureLayer[size_t(f)] == present)
                m_show.fixtureLayer[size_t(f)] = answer;
    }
    cmdLayers_MouseUp(menuView, 0);
}

void TopBarViews::clkDeleterLayer_Click()
{
    if (menuView > 0 && menuView < ButtonCount) {
        // Read before the name is cleared, as it is needed to find the view's fixtures, which go
        // back to View 1.
        const QString name = layerName(menuView);
        for (int f = 1; f <= m_show.fixtureCount && size_t(f) < m_show.fixtureLayer.size(); ++f)
            if (m_show.fixtureLayer[size_t(f)] == name)
                m_show.fixtureLayer[size_t(f)] = FirstView;
        setLayerName(menuView, QString());
        // The later names close up, one button to the left.
        for (int i = menuView; i < ButtonCount; ++i)
            setLayerName(i, layerName(i + 1));
        m_host.cmdProgramingMode_Click();
    }
    cmdLayers_MouseUp(0, 0);
}

int TopBarViews::shownCount() const
{
    // Counts up to the first hidden button, so with 0, 1, 2 and 4 visible the answer is 3.
    for (int i = 0; i < ButtonCount; ++i)
        if (!m_buttons[size_t(i)].visible)
            return i;
    return ButtonCount;
}

void TopBarViews::stepView(bool forward)
{
    // At least 1, so that with every button hidden a step back from 0 stays at 0. With three
    // shown, forward from 2 wraps to 0 and back from 0 wraps to 2.
    const int shown = std::max(1, shownCount());
    const int c = currentView;
    if (forward)
        cmdLayers_MouseUp(c + 1 >= shown ? 0 : c + 1, 1);
    else
        cmdLayers_MouseUp(c - 1 < 0 ? shown - 1 : c - 1, 1);
}

bool TopBarViews::switchLayers(int note)
{
    const int index = note - FirstLampNote;
    // A key for a view the bar does not show selects nothing.
    if (index >= 0 && index < ButtonCount && m_buttons[size_t(index)].visible)
        cmdLayers_MouseUp(index, 1);
    return false;
}

void TopBarViews::enterProgrammingMode()
{
    if (!m_host.programingMode())
        m_host.cmdProgramingMode_Click();
}

bool TopBarViews::recieveMidiNote(int channel, int note, int velocity)
{
    if (!m_lamps.BrionneControlWing() || channel != 1)
        return false;
    if (note >= FirstLampNote && note <= LastLampNote) {
        // Pressing the key already brings programming mode; the view itself is chosen on release,
        // when the velocity is 0.
        enterProgrammingMode();
        if (velocity == 0)
            switchLayers(note);
        return false;
    }
    if (note == StepBackNote || note == StepForwardNote) {
        enterProgrammingMode();
        if (velocity != 0)
            return false;
        stepView(note == StepForwardNote);
        // Only the release of a step key answers true; its press and the view keys answer false.
        return true;
    }
    return false;
}

bool TopBarViews::isMatrixView() const
{
    const FixtureSelection::LayoutWindow *layout = m_selection.layoutWindow();
    if (!layout)
        return false;
    const QString shown = layout->currentFixtureLayer();
    // Without this test, an empty layer name would match a fixture that has no matrix name.
    if (shown.isEmpty())
        return false;
    for (int f = 1; f <= m_show.fixtureCount && size_t(f) < m_show.fixtureMatrixName.size(); ++f)
        if (m_show.fixtureMatrixName[size_t(f)] == shown)
            return true;
    return false;
}

void TopBarViews::lightViewLamp(int note)
{
    for (int n = FirstLampNote; n <= LastLampNote; ++n)
        if (n != note)
            m_lamps.sendNoteOff(0, n, 0);
    m_lamps.sendNoteOn(0, note, 127);
}
