/*
 * Shows the show's fixture groups as buttons in the preset panel and hands presses, deletion,
 * renaming and creation to m_groups. An element's index in the panel is its group's number, so
 * free numbers keep a hidden element. The frame's fill style, 1 for a real button and 0 for a free
 * number, is set while loading and read by the flow. Loading adds the elements, then places them,
 * then colours their frames.
 */
#include "palette/ui/PaletteGroupTab.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "palette/PaletteState.h"
#include "palette/PresetPanel.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/Prompter.h"
#include "triggers/ControlWingPorts.h"
#include <QLabel>
#include <exception>

PaletteGroupTab::PaletteGroupTab(PaletteWindow &window)
    : QObject(&window.widget()), m_window(window), m_groups(window.console())
{
    setObjectName(QStringLiteral("PaletteGroupTab"));
}

// loadGroupPanel turns a standard exception into a message, so the wheel row and scroll bars are
// still set after a failed load.
void PaletteGroupTab::cmdGroups_Click()
{
    m_window.tabBar().markTab(PaletteWindow::cmdGroups);
    loadGroupPanel();
    m_window.wheelRow().showAttributeWheels(true);
    m_window.fitScrollBars();
}

void PaletteGroupTab::loadGroupPanel()
{
    Console &console = m_window.console();
    PalettePresetPanel &panel = m_window.presetPanel();
    // Declared outside the try so that the message can tell how far loading came: 0 before the
    // loop, the group's number within it, GroupCount + 1 after it.
    int group = 0;
    try {
        console.hooks().get<WingPalettePort>().showActiveWheels(QStringLiteral("palettes"));
        m_window.clearPresetPanel();
        const ShowModel &show = console.showModel();
        const int last = PaletteGroups::lastGroupWithButton(show);
        for (group = 1; group <= last; ++group) {
            const int index = panel.addButton();
            PresetFrame *frame = panel.shapeHighLight(index);
            if (!PaletteGroups::hasButton(show, group)) {
                // A free number keeps its element, hidden and not counted as a button.
                frame->setFillStyle(0);
                continue;
            }
            QLabel *caption = panel.imgProperty(index);
            caption->setText(show.fixtureGroupNames[size_t(group)]);
            caption->setToolTip(show.fixtureGroupNames[size_t(group)]);
            caption->setEnabled(true);
            frame->setFillStyle(1);
            frame->setBorderColor(PaletteGroups::Orange);
        }
        group = ShowModel::GroupCount + 1;
        // The create-new button must stand before the flow runs, because the first group is placed
        // relative to element 0.
        panel.showCreateNew(CreateNewCaption);
        m_window.tabBar().layoutTabBar();
        flowGroupButtons();
        refreshGroupHighlights();
        panel.drawPresetButtonLabels();
    } catch (const std::exception &e) {
        console.prompter().message(LoadError + QString::fromStdString(e.what()) + QStringLiteral("   X ") +
                                   QString::number(group));
    }
}

void PaletteGroupTab::flowGroupButtons()
{
    PalettePresetPanel &panel = m_window.presetPanel();
    const double width = m_window.widthTwips();
    // Index of the button the next one is measured from, starting at the create-new button. Free
    // numbers do not move it, so with groups 1 and 3 in use, 3 follows 1 without a gap.
    int placedLast = 0;
    for (int i = 1; i < panel.count(); ++i) {
        QLabel *caption = panel.imgProperty(i);
        QLabel *picture = panel.Image1(i);
        PresetFrame *frame = panel.shapeHighLight(i);
        caption->hide();
        picture->hide();
        frame->hide();
        // Everything was hidden above, so a free number simply stays hidden. The picture is not
        // shown again for real groups either.
        if (frame->fillStyle() != 1)
            continue;
        const PresetPanel::Place place = PresetPanel::flowPlace(panel.buttonPlace(placedLast), false, width);
        panel.placeButton(i, place.left, place.top, PresetPanel::FlowFrameOffset);
        placedLast = i;
        caption->show();
        frame->show();
        frame->raise();
    }
}

void PaletteGroupTab::refreshGroupHighlights()
{
    PalettePresetPanel &panel = m_window.presetPanel();
    const ShowModel &show = m_window.console().showModel();
    // Read once, so all frames of one pass are coloured for the same modifier state.
    const bool modifier = m_groups.modifierHeld();
    for (int k = 1; k < panel.count(); ++k) {
        if (!PaletteGroups::hasButton(show, k))
            continue;
        PresetFrame *frame = panel.shapeHighLight(k);
        // The new colour depends on the present one, so loadGroupPanel sets Orange before the
        // first pass.
        frame->setBorderColor(PaletteGroups::highlightColour(frame->borderColor(), modifier, m_groups.isTicked(k)));
    }
}

// The index goes on as the group number without translation, relying on the numbering that
// loadGroupPanel keeps.
void PaletteGroupTab::groupPress(int index, int shift)
{
    m_groups.select(index, shift);
}

void PaletteGroupTab::clkDeleteGroup_Click()
{
    // pressedButtonIndex must still hold the element whose press led here, since it names the
    // group to delete.
    m_groups.deleteGroup(m_window.state().pressedButtonIndex);
    // Rebuilt whatever the answer was.
    loadGroupPanel();
}

void PaletteGroupTab::clkRenameGroup_Click()
{
    m_groups.renameGroup(m_window.state().pressedButtonIndex);
    // The captions are set only while loading, so a new name needs the rebuild to appear.
    loadGroupPanel();
}

void PaletteGroupTab::clkCreateGroupFromSelectedFixtures_Click()
{
    m_groups.createFromSelectedFixtures();
    // Goes through the window's own click rather than only reloading the panel.
    m_window.cmdGroups_Click();
}
