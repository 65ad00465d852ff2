/*
 * Connects the palette window's attribute wheels to the selected fixtures' levels and, on the
 * cmdMisc3 tab, to the media port. The number in a wheel's tag is its value, and an empty tag
 * means it has none. The active tab chooses the property names, setupAttributeWheels fills the
 * tags from the selection by those names, and a drag or stepWheel ends in wheelStepped, which
 * stores, draws and applies the new value. Names and drag positions live in the window's
 * PaletteState, so the names must be set before the values are looked up.
 */
#include "attributes/ui/AttributeWheelRow.h"
#include "attributes/MediaStepNotes.h"
#include "attributes/AttributeWheels.h"
#include "attributes/ui/PaletteEdits.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/ui/FormControls.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/ui/AttributeWheelBox.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Twips.h"
#include <QLineEdit>
#include <utility>

namespace
{
// The tabs that name the wheels, in the order they are tested.
constexpr std::pair<frmPalettes::Tab, AttributeWheels::Tab> NamingTabs[] = {
    {frmPalettes::cmdColor, AttributeWheels::Tab::Color},       {frmPalettes::cmdGobo, AttributeWheels::Tab::Gobo},
    {frmPalettes::cmdShutter, AttributeWheels::Tab::Shutter},   {frmPalettes::cmdBeam, AttributeWheels::Tab::Beam},
    {frmPalettes::cmdFunction, AttributeWheels::Tab::Function}, {frmPalettes::cmdRotation, AttributeWheels::Tab::Rotation},
    {frmPalettes::cmdSpeed, AttributeWheels::Tab::Speed},       {frmPalettes::cmdMisc3, AttributeWheels::Tab::Media},
};
} // namespace

AttributeWheelRow::AttributeWheelRow(Console &console, frmPalettes &window)
    : QObject(&window), m_console(console), m_window(window), m_manager(PlaybackCommands::of(console)),
      m_queries(PlaybackQueries::of(console)), m_edits(LiveEdits::of(console.showModel())),
      m_media(console.hooks().slot<MediaWheelPort>())
{
    for (int i = 0; i < AttributeWheels::Count; ++i) {
        // Positions without an AttributeWheelBox are passed over, so they get no mouse handling.
        auto *box = qobject_cast<AttributeWheelBox *>(wheel(i));
        if (!box)
            continue;
        // The index is captured by value because the signal carries only button, shift and
        // position.
        connect(box, &AttributeWheelBox::MouseDown, this,
                [this, i](int button, int shift, double x, double y) { oneWheel_MouseDown(i, button, shift, x, y); });
        connect(box, &AttributeWheelBox::MouseMove, this,
                [this, i](int button, int shift, double x, double y) { oneWheel_MouseMove(i, button, shift, x, y); });
    }
    m_registration = console.hooks().install<PaletteAttributeWheels>(*this);
}

QWidget *AttributeWheelRow::wheel(int index) const
{
    return m_window.wheelRow().oneWheel(index);
}

std::optional<int> AttributeWheelRow::wheelValue(int index) const
{
    // A missing wheel and an empty tag both give no value, which lets callers tell "nothing to
    // show" from level 0.
    const QWidget *w = wheel(index);
    const QString tag = w ? FormControls::tagOf(w) : QString();
    if (tag.isEmpty())
        return std::nullopt;
    return roundToIntClamped<int>(NumberText::leadingNumber(tag));
}

void AttributeWheelRow::setWheelValue(int index, int value)
{
    // Changes the tag only; the caller must draw and apply the value afterwards, as wheelStepped
    // does.
    FormControls::setTag(wheel(index), QString::number(value));
}

void AttributeWheelRow::setWheelPropertyNames()
{
    PaletteState &state = m_window.state();
    for (const auto &[tab, naming] : NamingTabs) {
        // The first active tab in table order decides. With none active, the names already in the
        // state stay and only the captions are printed again.
        if (!m_window.isTabActive(tab))
            continue;
        const AttributeWheels::Names names = AttributeWheels::namesFor(naming);
        state.wheelPropertyNames = names.names;
        state.wheelAlternativeNames = names.alternatives;
        // Media wheels take fixed start values here, and a wheel for which mediaStartValue gives
        // nothing keeps its tag.
        if (naming == AttributeWheels::Tab::Media)
            for (int i = 0; i < AttributeWheels::Count; ++i)
                if (const std::optional<int> start = AttributeWheels::mediaStartValue(i))
                    setWheelValue(i, *start);
        break;
    }
    for (int i = 0; i < AttributeWheels::Count; ++i)
        if (QWidget *w = wheel(i))
            m_window.wheelRow().printWrappedCaption(state.wheelPropertyNames[size_t(i)], w);
}

void AttributeWheelRow::setupAttributeWheels()
{
    PaletteState &state = m_window.state();
    const AttributeWheels::Setup setup = AttributeWheels::valuesFromSelection(
        m_console.showModel(), m_console.fixtureSelection(), state.wheelPropertyNames, state.wheelAlternativeNames);
    // A wheel whose property has no value in the selection gets an empty tag, so wheelValue
    // returns nothing and dragging or stepping it has no effect.
    for (int i = 0; i < AttributeWheels::Count; ++i)
        if (QWidget *w = wheel(i))
            FormControls::setTag(w, setup.values[size_t(i)] ? QString::number(*setup.values[size_t(i)]) : QString());
    // Written only when the setup decides it; otherwise the earlier choice of captions stands.
    if (setup.showAlternative)
        state.wheelsShowAlternative = *setup.showAlternative;
}

void AttributeWheelRow::drawAttributeWheel(int index)
{
    auto *box = qobject_cast<AttributeWheelBox *>(wheel(index));
    if (!box)
        return;
    const PaletteState &state = m_window.state();
    box->setValueText(FormControls::tagOf(box));
    // Only wheels 0 to 2 can show their alternative name, although applyWheelValue hands over both
    // names for every wheel.
    const bool alternative = index < 3 && state.wheelsShowAlternative;
    m_window.wheelRow().printWrappedCaption(alternative ? state.wheelAlternativeNames[size_t(index)]
                                             : state.wheelPropertyNames[size_t(index)],
                                 box);
}

void AttributeWheelRow::applyWheelValue(int index)
{
    const std::optional<int> value = wheelValue(index);
    if (!value || index < 0 || index >= AttributeWheels::Count)
        return;
    // On this tab the value goes to the media port and the playback's notes, and no fixture level
    // is written.
    if (m_window.isTabActive(frmPalettes::cmdMisc3)) {
        applyMediaWheelValue(index, *value);
        return;
    }
    const PaletteState &state = m_window.state();
    AttributeWheels::applyWheelValue(m_edits, m_console.fixtureSelection(),
                                     state.wheelPropertyNames[size_t(index)],
                                     state.wheelAlternativeNames[size_t(index)], *value);
}

QString AttributeWheelRow::mediaNotes() const
{
    // Wheels 7 and 8 are left out. An empty or missing wheel still adds an empty field, so there
    // are always nine fields and eight colons, and each value keeps its place.
    static constexpr int Order[] = {0, 1, 2, 3, 4, 5, 6, 9, 10};
    QStringList values;
    for (int i : Order) {
        const QWidget *w = wheel(i);
        values << (w ? FormControls::tagOf(w) : QString());
    }
    return values.join(QLatin1Char(':'));
}

void AttributeWheelRow::applyMediaWheelValue(int index, int value)
{
    // A wheel without a value counts as 0, so moving one wheel can still send a complete set of
    // four numbers.
    const auto geometry = [this](int i) { return wheelValue(i).value_or(0); };
    switch (index) {
    case 0: m_media->setBrightness(value); break;
    case 1: m_media->setContrast(value); break;
    case 2: m_media->setHue(value); break;
    case 3: m_media->setSaturation(value); break;
    case 4: m_media->setRate(double(value)); break;
    // Wheels 5 and 6 share one call because the layer is sent whole: 9 and 10 come first, then 5
    // and 6.
    case 5:
    case 6: m_media->moveLayer(geometry(9), geometry(10), geometry(5), geometry(6), 255); break;
    case 7: m_media->clearall(); break;
    // Here 0 and 0 are sent in place of wheels 5 and 6, whatever their tags hold.
    case 9:
    case 10: m_media->moveLayer(geometry(9), geometry(10), 0, 0, 255); break;
    default: break;
    }
    // The media port has already been told by now; without a manager only the notes go unwritten.
    if (!m_manager)
        return;
    // Step 1 is read and written: it is where the media press put the video command. Reading the
    // current step of a stopped playback would copy another step's command over step 1. Step 0
    // writes step 1 too, recording a first step into an empty playback.
    const int playback = m_console.showModel().currentPlayback;
    const bool running = m_queries->getChaserFlag(playback);
    const QString old = m_queries->getSceneStringLong(playback, 1);
    // The notes are built from the tags, so the new value must be in its tag before this runs;
    // wheelStepped stores it first.
    m_manager->setSceneStringLong(playback, MediaStepNotes::rewrite(old, mediaNotes()), running ? 1 : 0);
}

void AttributeWheelRow::setSelectedFixturesValue(int index, int direction)
{
    // Guards the fixed-size name lists, which are indexed by wheel below.
    if (index < 0 || index >= AttributeWheels::Count)
        return;
    const PaletteState &state = m_window.state();
    AttributeWheels::setSelectedFixturesValue(m_edits, m_console.fixtureSelection(),
                                              state.wheelPropertyNames[size_t(index)],
                                              state.wheelAlternativeNames[size_t(index)], direction);
}

void AttributeWheelRow::oneWheel_MouseDown(int /*Index*/, int /*Button*/, int /*Shift*/, double /*X*/, double Y)
{
    // The undo point is taken at the press, before any move of the drag has changed a level.
    PaletteEdits::takeUndoPoint(m_console, m_window);
    // Later moves measure their offset from this height.
    m_window.state().wheelPressY = roundToIntClamped<int32_t>(Y);
}

void AttributeWheelRow::oneWheel_MouseMove(int Index, int Button, int Shift, double /*X*/, double Y)
{
    const std::optional<int> value = wheelValue(Index);
    if (!value)
        return;
    PaletteState &state = m_window.state();
    const QWidget *w = wheel(Index);
    // The wheel's position is noted on every move over a wheel with a value, even with no button
    // held; only the stepping below needs the button.
    state.localX = int(Twips::fromPixels(w->x())) + 1;
    state.localY = int(Twips::fromPixels(w->y())) + 1;
    if (Button != 1)
        return;
    // With the press at 100 and a last offset of 10, a pointer at 105 gives offset 5, which is
    // smaller, so the direction is 1.
    const double offset = Y - state.wheelPressY;
    // The pointer went up (a smaller offset than the last step's): one level up; down: one down.
    const int direction = offset < state.wheelLastOffset ? 1 : offset > state.wheelLastOffset ? -1 : 0;
    const int stepped = AttributeWheels::steppedValue(*value, offset, state.wheelLastOffset);
    // Stored only after direction and steppedValue have used the old offset; earlier, both would
    // compare the offset with itself.
    state.wheelLastOffset = roundToIntClamped<int32_t>(offset);
    wheelStepped(Index, stepped, direction, Shift != 0);
}

void AttributeWheelRow::stepWheel(int index, int direction, bool shift)
{
    const std::optional<int> value = wheelValue(index);
    // A step past either end is dropped, not clamped: at 255 a step of 1 returns before anything
    // is drawn, written or recorded.
    if (!value || *value + direction < 0 || *value + direction > 255)
        return;
    wheelStepped(index, *value + direction, direction, shift);
}

void AttributeWheelRow::wheelStepped(int Index, int stepped, int direction, bool shift)
{
    // Comes first because drawing and applying both read the value back from the tag.
    setWheelValue(Index, stepped);
    // With Shift, Ctrl or Alt the step fans the fixtures apart instead of writing the wheel's value.
    if (shift && direction != 0)
        setSelectedFixturesValue(Index, direction);
    drawAttributeWheel(Index);
    if (!shift)
        applyWheelValue(Index);
    // Runs after the levels are written, so the colour mixers are updated from the new ones.
    if (m_manager)
        m_manager->updatePlaybacksColorMixers(m_console.showModel().currentPlayback);
    m_window.wheelRow().txtDirectWheelValue()->setText(QString::number(stepped));
    // Every step is a gesture of its own: the wheels record on each move.
    m_edits.endGesture();
}
