// The presses of the palette's dynamic buttons, the frames of presets on the current step and the
// preset level slider.
#include "core/Console.h"
#include "core/Edition.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/PaletteCategory.h"
#include "palette/PaletteState.h"
#include "palette/PresetPanel.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteTextOverlay.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/PaletteGroupTab.h"
#include "palette/ui/PaletteLiveTab.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/PlaybackPresets.h"
#include "presets/PresetFile.h"
#include "presets/PresetNames.h"
#include "presets/clsPalettePreset.h"
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <exception>
#include <stdexcept>
#include <utility>

namespace
{
int px(double twips)
{
    return Twips::toPixels(twips);
}

// What the console has always said of a button index that is not there.
std::runtime_error noElement(int index)
{
    // The mouse-down handlers catch this and show it behind PresetError, so a press on index 7 of
    // a smaller panel reads "Error in Preset : Control array element '7' doesn't exist".
    return std::runtime_error(QStringLiteral("Control array element '%1' doesn't exist").arg(index).toStdString());
}
} // namespace

// The tab is asked afresh at each call, and whatever is not one of the five tabs tested here
// counts as Preset, the colour and gobo tabs included.
PalettePresetPanel::Role PalettePresetPanel::activeRole() const
{
    if (m_window.isTabActive(PaletteWindow::cmdGroups))
        return Role::Groups;
    if (m_window.isTabActive(PaletteWindow::cmdMovements))
        return Role::Shapes;
    if (m_window.isTabActive(PaletteWindow::cmdRGB))
        return Role::RgbEffects;
    if (m_window.isTabActive(PaletteWindow::cmdMisc3))
        return Role::Media;
    if (m_window.isTabActive(PaletteWindow::cmdMisc4))
        return Role::Live;
    return Role::Preset;
}

// Index must exist; both mouse-down handlers check it first. They call this before they open a
// menu or run anything, so the path and index in the state already belong to the button pressed.
// Element 0 is noted too.
void PalettePresetPanel::notePressedButton(int Index)
{
    PaletteState &state = m_window.state();
    const QString base = PresetNames::baseName(presetName(Index));
    if (m_window.isTabActive(PaletteWindow::cmdMovements)) {
        state.pressedPresetFile = m_console.dataRoot().filePath(QStringLiteral("Shapes/") + base + QStringLiteral(".ash"));
    } else {
        const QString show = clsPalettePreset::showPaletteFolder(m_console);
        // With no show folder the path stays empty: QDir of an empty string means the working
        // directory, and the result would point there. Otherwise a category "Color" and a base
        // name "Red" give Color/Red plus the preset extension below the show's folder.
        state.pressedPresetFile = show.isEmpty() ? QString()
                                                 : QDir(show).filePath(m_window.myPaletteCls().currentTypeName +
                                                                       QLatin1Char('/') + base + PresetFile::Extension);
    }
    state.pressedButtonIndex = Index;
}

QString PalettePresetPanel::mediaPath(int Index) const
{
    // The tooltip is the stored form ("\Misc3\clip.avi"): resolved below the show's folder, or the
    // file would not be found where "\" does not separate folders.
    const QString show = clsPalettePreset::showPaletteFolder(m_console);
    return show.isEmpty() ? QString() : Paths::resolveIn(show, m_buttons[size_t(Index)].caption->toolTip());
}

// The press of element 0, by the tab shown. The switch has no default, so a compiler that checks
// enum switches can point here when a Role is added.
void PalettePresetPanel::createNew()
{
    switch (activeRole()) {
    case Role::Groups: m_window.groupTab().clkCreateGroupFromSelectedFixtures_Click(); break;
    case Role::RgbEffects: m_rgb->editRgbProfile(); break;
    case Role::Shapes: m_shapes->showShapeGenerator(); break;
    case Role::Media: m_media->importMedia(); break;
    case Role::Live: m_window.liveTab().toggleLiveMode(); break;
    case Role::Preset: m_window.clkAddPreset_Click(); break;
    }
}

void PalettePresetPanel::popup(const QString &menu)
{
    m_window.popupPanelMenu(menu);
}

// White marks the button as held until the release repaints it. The alias is set before the preset
// runs and recording follows it. Without a playback manager the preset still runs, but alias and
// recording are skipped.
void PalettePresetPanel::presetPress(int Index, const QString &aliasName)
{
    m_buttons[size_t(Index)].frame->setBorderColor(PresetFrame::White);
    const QString name = presetName(Index);
    ShowModel &show = m_console.showModel();
    if (m_manager) {
        int playback = show.currentPlayback;
        m_manager->setPlaybackAlias(aliasName, playback, m_window.state().currentPaletteCategory);
    }
    // A press passes -1 where udOffset_DownClick passes the level from the offset box.
    m_window.myPaletteCls().executePreset(name, -1, false);
    // currentPlayback is read again here instead of being kept from above, so a change made while
    // the preset ran is followed.
    if (m_manager)
        m_manager->pressRecordInLiveMode(show.currentPlayback);
}

// A left press by the role of the tab shown; the caption press has taken its undo point before.
void PalettePresetPanel::rolePress(int Index, int Shift, Role role, bool fromPicture)
{
    ShowModel &show = m_console.showModel();
    // A copy taken before the switch: the alias calls below get the text as it was at the press,
    // whatever loading a shape does to the label.
    const QString caption = m_buttons[size_t(Index)].caption->text();
    switch (role) {
    // A press on the picture names the playback after the caption's text, a press on the caption
    // after the preset's name.
    case Role::Preset: presetPress(Index, fromPicture ? caption : presetName(Index)); break;
    case Role::Groups:
        m_buttons[size_t(Index)].frame->setBorderColor(PresetFrame::White);
        // Nothing taken from m_buttons before this call may be used after it, because the rebuild
        // replaces the elements. The frame is therefore looked up again and tested, as the new
        // panel may have fewer buttons.
        m_window.groupTab().groupPress(Index, Shift);
        // The selection rebuilt the panel: the button of that index now.
        if (PresetFrame *frame = shapeHighLight(Index))
            frame->setBorderColor(PresetFrame::Yellow);
        break;
    case Role::Shapes: {
        m_buttons[size_t(Index)].frame->setBorderColor(PresetFrame::White);
        m_shapes->loadShapeShortcut(Index);
        int playback = show.currentPlayback;
        if (m_manager)
            m_manager->setPlaybackAlias(fromPicture ? caption : QStringLiteral("Shapes"), playback,
                                        QStringLiteral("shape"));
        m_shapes->activateShapePreset(Index, Shift != 0);
        break;
    }
    case Role::RgbEffects: {
        m_buttons[size_t(Index)].frame->setBorderColor(PresetFrame::White);
        int playback = show.currentPlayback;
        if (m_manager)
            m_manager->setPlaybackAlias(fromPicture ? caption : QStringLiteral("RGB"), playback,
                                        PaletteCategory::RgbFx);
        m_rgb->activateRgbEffect(Index);
        break;
    }
    case Role::Media:
        if (fromPicture)
            m_buttons[size_t(Index)].frame->setBorderColor(PresetFrame::White);
        m_media->mediaPress(Index, fromPicture);
        break;
    // The caption handler sends presses of any mouse button here on the Live tab; the picture
    // handler sends left presses only.
    case Role::Live: m_window.liveTab().clearLivePresets(Index, false); break;
    }
}

// The order matters: note the button, end a move, handle create-new, take the undo point, then act
// by role. Exceptions become a message here, since Qt does not support them passing through its
// event delivery.
void PalettePresetPanel::imgProperty_MouseDown(int Index, int Button, int Shift)
{
    try {
        if (!inRange(Index))
            throw noElement(Index);
        notePressedButton(Index);
        // A press abandons a move under way: the button stays where it was, the others work again.
        if (std::exchange(m_window.state().movingButtonIndex, 0) > 0)
            enableDynamicButtons(true);
        // Create-new leaves before the undo point is taken, so it adds none.
        if (Index == 0) {
            createNew();
            return;
        }
        ShowModel &show = m_console.showModel();
        // The undo point must come before anything below changes the playback. The returned number
        // goes on the button, for example "UNDO:3"; without a manager it shows "UNDO:0".
        const int undoPoints = m_manager ? m_manager->addUndo(show.currentPlayback) : 0;
        m_window.releaseToInitButton()->setText(QStringLiteral("UNDO:") + QString::number(undoPoints));
        const Role role = activeRole();
        if (role == Role::Preset) {
            // Both calls come before showLevelSlider, which reads the live level of the button's
            // channel. The slider in turn is set up before presetPress, so it starts from the
            // level that stood before this press.
            m_pad->releaseAllHighlight(0);
            m_console.fixtureSelection().getOutOfHighLightForPresetSave();
            showLevelSlider(Index);
            // On a caption, right and middle presses both open the menu; the picture handler opens
            // it for the right button only.
            if (Button == 1)
                presetPress(Index, presetName(Index));
            else
                popup(QStringLiteral("clkPresetMenuButton"));
            return;
        }
        if (role == Role::Live || Button == 1) {
            rolePress(Index, Shift, role, false);
            return;
        }
        switch (role) {
        case Role::Groups: popup(QStringLiteral("clkGroups")); break;
        case Role::Shapes: popup(QStringLiteral("clkShapes")); break;
        case Role::RgbEffects: popup(QStringLiteral("clkRGBMenu")); break;
        case Role::Media:
            // Replaces the preset-style path from notePressedButton with the media file itself,
            // before the menu opens.
            m_window.state().pressedPresetFile = mediaPath(Index);
            popup(QStringLiteral("Video"));
            break;
        default: break;
        }
    } catch (const std::exception &e) {
        m_console.prompter().message(PresetError + QString::fromStdString(e.what()));
    }
}

void PalettePresetPanel::Image1_MouseDown(int Index, int Button, int Shift)
{
    try {
        if (!inRange(Index))
            throw noElement(Index);
        notePressedButton(Index);
        // Element 0 is kept out of rolePress, so a left press on it falls through to createNew at
        // the end.
        if (Button == 1 && Index >= 1) {
            rolePress(Index, Shift, activeRole(), true);
            return;
        }
        if (Button == 2) {
            // Groups and Live open no menu from the picture; the groups menu comes from the
            // caption.
            switch (activeRole()) {
            case Role::Shapes: popup(QStringLiteral("clkShapes")); break;
            case Role::RgbEffects: popup(QStringLiteral("clkRGBMenu")); break;
            case Role::Media:
                m_window.state().pressedPresetFile = mediaPath(Index);
                popup(QStringLiteral("Video"));
                break;
            case Role::Preset: popup(QStringLiteral("clkPresetMenuButton")); break;
            default: break;
            }
        }
        if (Index == 0)
            createNew();
    } catch (const std::exception &e) {
        m_console.prompter().message(PresetError + QString::fromStdString(e.what()));
    }
}

// A left release outside the Groups tab counts as plain and restores everything. Groups are left
// out so that the yellow frame set by rolePress survives the release. A right release on a caption
// does nothing, while on a picture it still refreshes the frames and the printed labels.
void PalettePresetPanel::restoreAfterRelease(int Index, int Button, bool picture)
{
    const bool groups = m_window.isTabActive(PaletteWindow::cmdGroups);
    const bool plain = Button == 1 && !groups;
    if (plain)
        m_buttons[size_t(Index)].frame->setBorderColor(PresetFrame::Orange);
    // Must follow the orange above: if the released preset is on the current step, its frame then
    // ends in the active colour instead of the idle one.
    if (picture)
        updateCurrentActivePalettePreset();
    if (picture || plain)
        drawPresetButtonLabels();
    // Releasing a media picture skips the new wheel setup, though the wheels are still shown
    // below.
    if (plain && !(picture && m_window.isTabActive(PaletteWindow::cmdMisc3))) {
        m_wheels->setWheelPropertyNames();
        m_wheels->setupAttributeWheels();
    }
    if (plain)
        m_window.wheelRow().showAttributeWheels(true);
}

void PalettePresetPanel::imgProperty_MouseUp(int Index, int Button, int /*Shift*/)
{
    // A press can rebuild the panel with fewer buttons, so the index may be gone by the release;
    // that is ignored without a message.
    if (!inRange(Index))
        return;
    try {
        restoreAfterRelease(Index, Button, false);
    } catch (const std::exception &e) {
        m_console.prompter().message(MouseUpError + QString::fromStdString(e.what()));
    }
}

void PalettePresetPanel::Image1_MouseUp(int Index, int Button, int /*Shift*/)
{
    if (!inRange(Index))
        return;
    restoreAfterRelease(Index, Button, true);
}

// ---- the frames of presets on the current step ------------------------------------------------------

void PalettePresetPanel::updateCurrentActivePalettePreset()
{
    // The top bar hides the palette in playback mode: a hidden palette marks nothing.
    if (!m_window.widget().isVisible())
        return;
    if (!m_window.isTabActive(PaletteWindow::cmdColor) && !m_window.isTabActive(PaletteWindow::cmdGobo) &&
        !m_window.isTabActive(PaletteWindow::cmdBeam) && !m_window.isTabActive(PaletteWindow::cmdFunction) &&
        !m_window.isTabActive(PaletteWindow::cmdPosition))
        return;
    // First pass: marks of the previous step are cleared before new ones are set. Element 0 is the
    // create-new button and is skipped. Frames already orange or yellow are not touched, which
    // spares border changes at chase speed.
    for (size_t i = 1; i < m_buttons.size(); ++i) {
        PresetFrame &frame = *m_buttons[i].frame;
        if (frame.borderColor() != PresetFrame::Orange && frame.borderColor() != PresetFrame::Yellow)
            frame.setBorder(PresetFrame::Orange, PresetFrame::IdleWidth);
    }
    // Tested after the clearing pass, so old marks go away even when there is nothing to read new
    // ones from.
    if (!m_presets || !m_queries)
        return;
    const int playback = m_console.showModel().currentPlayback;
    const SharedEventCollection events = m_presets->getMyEventCollection(playback);
    if (!events)
        return;
    const int step = m_queries->returnCurrentStep(playback);
    const Edition edition = editionOf(m_console.mainState());
    const int active =
        edition == Edition::Brionne || edition == Edition::Morvell ? PresetFrame::Cyan : PresetFrame::Green;
    for (const clsEvent &e : *events) {
        if (e.eventStepNumber != step)
            continue;
        // There is no break on a match: if two buttons carry the event's name, both light up. With
        // the chase on step 3, an event of step 4 was already skipped above.
        for (size_t i = 1; i < m_buttons.size(); ++i)
            if (m_buttons[i].name == e.eventName)
                m_buttons[i].frame->setBorder(active, PresetFrame::ActiveWidth);
    }
}

// ---- the level slider -------------------------------------------------------------------------------

void PalettePresetPanel::hideLevelSlider()
{
    // The offset box made by showLevelSlider stays, with its tag and value; only the visible
    // controls go.
    m_slider->hide();
    m_percentage->hide();
    m_propertyName->hide();
}

void PalettePresetPanel::raiseSlider()
{
    m_text->raise();
    // The three controls are shown and hidden together, so the slider answers for all. isHidden is
    // true only for an explicit hide, so the order is also kept while the window itself is not on
    // screen.
    if (m_slider->isHidden())
        return;
    m_slider->raise();
    m_percentage->raise();
    m_propertyName->raise();
}

// Ties the slider to one button: a fresh offset box becomes element 1 with the button's index as
// its tag, and scrolling later runs the preset through that box.
void PalettePresetPanel::showLevelSlider(int index)
{
    if (m_window.isTabActive(PaletteWindow::cmdPosition))
        return;
    // Element 0 is the template and must stay, as its range and value are copied below.
    // deleteLater waits for the event loop, so the old box is hidden at once.
    while (m_udOffset.size() > 1) {
        m_udOffset.back()->hide();
        m_udOffset.back()->deleteLater();
        m_udOffset.pop_back();
    }
    const QSpinBox &templateBox = *m_udOffset.front();
    auto *box = new QSpinBox(&m_window.widget());
    box->setObjectName(QStringLiteral("udOffset"));
    box->setRange(templateBox.minimum(), templateBox.maximum());
    box->setValue(templateBox.value());
    box->hide();
    FormControls::setTag(box, QString::number(index));
    m_udOffset.push_back(box);

    QString name = presetName(index);
    // A separate copy for the lookup, so that name remains the text for the label whatever the
    // call does to its argument.
    QString file = name;
    const std::optional<clsMinMax> range = m_window.myPaletteCls().mouseWheelProperties(file);
    const int lowest = range ? range->min : 0, highest = range ? range->MAX : 0;
    // Without a real range the box keeps the template's: a missing range gives 0 and 0, a
    // difference of 0. With 0 and 255 the box takes that range, and Qt pulls its value inside.
    if (highest - lowest >= 1) {
        box->setMaximum(highest);
        box->setMinimum(lowest);
    }
    const PresetFrame *frame = shapeHighLight(index);
    box->move(frame->x() + px(50), frame->y() + px(650));
    if (m_window.isTabActive(PaletteWindow::cmdMovements))
        return;

    const QLabel *button = imgProperty(index);
    // The controls are chained below the caption. For a button at y 70 and 50 high, the slider
    // stands at 120; if it is 20 high, the percentage stands at 140 with the name to its right.
    m_slider->move(button->x(), button->y() + button->height());
    m_percentage->move(m_slider->x(), m_slider->y() + m_slider->height());
    m_propertyName->move(m_percentage->x() + m_percentage->width(), m_percentage->y());
    {
        // Setting range and value can emit the slider's signals, so the flag marks these changes
        // as made by code. The guard lowers it on every way out of the block, exceptions included.
        m_settingSlider = true;
        const auto done = qScopeGuard([this] { m_settingSlider = false; });
        m_slider->setMaximum(box->maximum());
        m_slider->setMinimum(box->minimum());
        m_slider->setValue(box->value());
        // The pressed button's own channel seeds the slider (its level on the first selected fixture).
        const PaletteState &state = m_window.state();
        // The channel list may be shorter than the panel, and a channel may have no live level;
        // then the box's value set above stands. QSlider clamps what it is given, so 300 on a 0 to
        // 255 slider becomes 255.
        if (size_t(index) < state.presetChannelName.size())
            if (const std::optional<int> level = PresetPanel::liveLevelOfChannel(
                    m_console.showModel(), m_console.fixtureSelection(), state.presetChannelName[size_t(index)]))
                m_slider->setValue(*level);
    }
    m_percentage->setText(PresetPanel::levelPercentage(m_slider->value(), m_slider->minimum(), m_slider->maximum()));
    m_propertyName->setText(name);
    m_slider->show();
    m_percentage->show();
    m_propertyName->show();
    // Must come after the show calls, because raiseSlider leaves the controls where they are while
    // the slider is hidden.
    raiseSlider();
}

// The box must take the slider's value first, since udOffset_DownClick reads the level from the
// box and not from the slider.
void PalettePresetPanel::vsldrAdjust_Scroll()
{
    if (QSpinBox *box = udOffset(1))
        box->setValue(int16_t(m_slider->value()));
    udOffset_DownClick(1);
    m_percentage->setText(PresetPanel::levelPercentage(m_slider->value(), m_slider->minimum(), m_slider->maximum()));
}

// index only chooses the box whose tag names the button; the level comes from box 1 in either
// case, or is 0 if there is none.
void PalettePresetPanel::udOffset_DownClick(int index)
{
    const QSpinBox *box = udOffset(index);
    if (!box)
        return;
    const int button = FormControls::tagOf(box).toInt();
    if (PaletteCategory::same(m_window.myPaletteCls().currentTypeName, PaletteCategory::ShapeShortcuts)) {
        m_shapes->applyShapeOffset(button, udOffset(1) ? udOffset(1)->value() : 0);
        return;
    }
    // A tag that is not a number reads as 0, which is also the create-new button, so both end here
    // without running a preset.
    if (!inRange(button) || button == 0)
        return;
    m_window.myPaletteCls().executePreset(presetName(button), udOffset(1) ? udOffset(1)->value() : 0, false);
}

void PalettePresetPanel::vsldrAdjust_MouseUp()
{
    hideLevelSlider();
    drawPresetButtonLabels();
}
