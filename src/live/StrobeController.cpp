/*
 * Turns button presses, fader moves and the space bar into calls on the strobe engine, and keeps
 * the state the window displays. A press first drives the engine according to the two on flags,
 * then updates the flags and colours, and finally emits changed. Faders write into the shared
 * StrobeChannels, which the engine and chase read, and a latched Strobe All is refreshed at once.
 * Minimums come from the show, while fader values and chase modes are written to the ini file.
 */
#include "live/StrobeController.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/MiscUiHooks.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/StartupSettings.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <algorithm>

namespace {
const QString Section = QStringLiteral("Strobe");
const QString RateKey = QStringLiteral("Rate");
const QString IntensityKey = QStringLiteral("Intensity");
const QString ChaseSpeedKey = QStringLiteral("Chase Speed");
const QString ChaseRateKey = QStringLiteral("Chase Rate");
const QString ChaseIntensityKey = QStringLiteral("Chase Intensity");
constexpr int MaximumRate = 100;
constexpr int MaximumIntensity = 255;

QString trueOrFalse(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

// Members are built in declaration order: the chase needs the channels, and the engine needs both,
// so their order in the class must stay.
StrobeController::StrobeController(Console &console, StrobeChaseTimer &timer, QObject *parent)
    : QObject(parent), m_console(console), m_prompter(console.prompter()),
      m_channels(console.showModel(), console.fixtureSelection(), console.hooks()),
      m_chase(m_channels, timer, console.hooks()), m_engine(m_channels, m_chase, console.hooks()), m_timer(timer),
      m_ruzIni(console.dataRoot().ruzIni())
{
    setObjectName(QStringLiteral("strobeController"));
    const StartupSettings &settings = console.startupSettings();
    // The chase takes its modes from the startup settings, so it has them before loadSettings
    // lights the mode buttons.
    m_chase.chaseRate = settings.strobeChaseRate;
    m_chase.chaseIntensity = settings.strobeChaseIntensity;
    m_timer.setChaseInterval(m_chaseSpeed * 10);
    ShowModel &show = console.showModel();
    connect(&show, &ShowModel::channelsResized, this, [this] { m_chase.keepPositionInShow(); });
    // A replaced show may have fewer channels and other minimums, so the position, the engine's
    // blackout state and the fader limits are all brought into line with it.
    connect(&show, &ShowModel::showReplaced, this, [this] {
        m_chase.keepPositionInShow();
        m_engine.forgetBlackOut();
        applyShowMinimums();
    });
    connect(&console.fixtureSelection(), &FixtureSelection::strobeCaptionsChanged, this,
            &StrobeController::setCaptions);
}

// --- the action buttons ----------------------------------------------------------------------------

void StrobeController::StrobeButton_MouseDown(int16_t index, int16_t button)
{
    // Other indexes return before colourPressed, which indexes arrays of two entries.
    if (index == StrobeAllButton)
        pressStrobeAll(button);
    else if (index == ChaseButton)
        pressChase();
    else
        return;
    colourPressed(index);
    emit changed();
}

void StrobeController::pressStrobeAll(int16_t button)
{
    bool &latched = m_on[StrobeAllButton];
    bool &chasing = m_on[ChaseButton];
    // Noted before the branches below clear the chase flag; the release reads it to decide whether
    // the chase starts again.
    m_chaseWasRunning = chasing;
    if (chasing && !latched) {
        // The chase is put back and Strobe All takes over.
        chaseFunction(StrobeEngine::Off);
        strobeAllFunction(StrobeEngine::Off);
        chasing = false;
        strobeAllFunction(StrobeEngine::On);
    } else if (!chasing && latched) {
        strobeAllFunction(StrobeEngine::Off);
        chaseFunction(StrobeEngine::Off);
    } else if (!latched) {
        strobeAllFunction(StrobeEngine::On);
    }
    // Only the right button moves the latch. A left press leaves it as it is, and the left release
    // clears it.
    if (button == RightButton)
        latched = !latched;
}

void StrobeController::pressChase()
{
    bool &latched = m_on[StrobeAllButton];
    bool &chasing = m_on[ChaseButton];
    if (latched && !chasing) {
        // The latch of Strobe All ends and the chase starts.
        chaseFunction(StrobeEngine::Off);
        strobeAllFunction(StrobeEngine::Off);
        latched = false;
        // colourPressed handles only the button that was pressed, so the other button's colour is
        // set here.
        m_colour[StrobeAllButton] = DarkGrey;
        chaseFunction(StrobeEngine::On);
    } else if (chasing && !latched) {
        chaseFunction(StrobeEngine::Off);
        strobeAllFunction(StrobeEngine::Off);
    } else if (!chasing) {
        chaseFunction(StrobeEngine::On);
    }
    // One flip serves every branch: a chase just started becomes on, and one just stopped becomes
    // off.
    chasing = !chasing;
}

void StrobeController::colourPressed(int16_t index)
{
    // Runs after the on flags have changed. A button that is not red lights on any press; a red
    // one follows its flag, so stopping a running chase turns it grey at once.
    int &colour = m_colour[size_t(index)];
    if (colour != Red)
        colour = Red;
    else
        colour = m_on[size_t(index)] ? Red : DarkGrey;
}

void StrobeController::StrobeButton_MouseUp(int16_t index, int16_t button)
{
    if (index != ChaseButton && index != StrobeAllButton)
        return;
    if (index == StrobeAllButton) {
        // Releasing the right button skips this block, which is what lets a latched strobe go on
        // after the press.
        if (button == LeftButton) {
            strobeAllFunction(StrobeEngine::Off);
            chaseFunction(StrobeEngine::Off);
            m_on[StrobeAllButton] = false;
        }
    }
    // The colour tells the state the release leaves.
    m_colour[size_t(index)] = m_on[size_t(index)] ? Red : DarkGrey;
    // The press cleared the chase flag, so this simulated click takes the starting path in
    // pressChase. The click does not alter m_chaseWasRunning, which keeps its value until the next
    // press of Strobe All.
    if (index == StrobeAllButton && m_chaseWasRunning) {
        StrobeButton_MouseDown(ChaseButton, LeftButton); // starts the chase again on a fresh frame
        m_on[ChaseButton] = true;
        m_colour[ChaseButton] = Red;
    }
    emit changed();
}

void StrobeController::spaceBarDown()
{
    StrobeButton_MouseDown(StrobeAllButton, LeftButton);
    m_pressedLook = true;
    // The press has already emitted changed, but before the pressed look was set, so a second
    // signal is needed to show it.
    emit changed();
}

void StrobeController::spaceBarUp()
{
    StrobeButton_MouseUp(StrobeAllButton, LeftButton);
    m_pressedLook = false;
    emit changed();
}

void StrobeController::setCaptions(const QString &strobeCaption, const QString &chaseCaption)
{
    m_caption[StrobeAllButton] = strobeCaption;
    m_caption[ChaseButton] = chaseCaption;
    emit changed();
}

// --- the blackout label ---------------------------------------------------------------------------

// Chooses the variant of the next start; a strobe already running ends as it began.
void StrobeController::blackOutLabel_Click()
{
    m_engine.setBlackOutVariant(!m_engine.blackOutVariant());
    emit changed();
}

// --- the chase-mode buttons ------------------------------------------------------------------------

void StrobeController::btnChase_Click()
{
    // The first button's light decides both modes, so exactly one is on after a click. When both
    // are lit after loading, the first click turns rate hold off and intensity hold on.
    const bool rateHeld = !m_modeLit[0];
    m_modeLit = {rateHeld, !rateHeld};
    m_chase.chaseRate = rateHeld;
    m_chase.chaseIntensity = !rateHeld;
    writeKey(ChaseRateKey, trueOrFalse(rateHeld));
    writeKey(ChaseIntensityKey, trueOrFalse(!rateHeld));
    emit changed();
}

// --- the faders ------------------------------------------------------------------------------------

void StrobeController::rate_Change(int value)
{
    // The clamp needs a minimum no higher than the maximum, which setRateMinimum ensures. The
    // engine is updated only after the new rate is stored, because it works from the same
    // StrobeChannels.
    m_channels.rate = std::clamp(value, m_rateMinimum, MaximumRate);
    if (strobeAllLatched())
        m_engine.updateLatchedChannels();
    emit changed();
}

void StrobeController::intensity_Change(int value)
{
    m_channels.intensity = std::clamp(value, m_intensityMinimum, MaximumIntensity);
    if (strobeAllLatched())
        m_engine.updateLatchedChannels();
    emit changed();
}

void StrobeController::chaseSpeed_Change(int value)
{
    m_chaseSpeed = std::clamp(value, FastestChaseSpeed, SlowestChaseSpeed);
    // The timer takes milliseconds: 50 gives 500 ms per step and 5 gives 50 ms.
    m_timer.setChaseInterval(m_chaseSpeed * 10);
    emit changed();
}

void StrobeController::intensity_RightPress()
{
    const int level = intensity();
    // A minimum of 255 would leave the fader no travel, so full level is refused before the
    // question is asked.
    if (level >= MaximumIntensity) {
        m_prompter.message(QStringLiteral("Cannot make 100% you Intensity Adjust minimum"));
        return;
    }
    // Level 128 gives 50.2, so the question reads 50% or DMX Value 128.
    const int percent = int(roundHalfEven(level / 2.55));
    const QString question = QStringLiteral("Are you sure you want to change the Intensity Adjust minimun to ") +
                             QString::number(percent) + QStringLiteral("%") + QStringLiteral(" or DMX Value ") +
                             QString::number(level);
    if (m_prompter.message(question, Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    // The fader limit and the show's copy are set together; the copy is what applyShowMinimums
    // reads back later.
    setIntensityMinimum(level);
    m_console.showModel().strobeIntensityMinimum = int16_t(level);
    m_console.showModel().setShowChanged(true);
}

void StrobeController::rate_RightPress()
{
    const int percent = rate();
    const QString question = QStringLiteral("Are you sure you want to change the Rate Adjust minimum to ") +
                             QString::number(percent) + QStringLiteral("%");
    if (m_prompter.message(question, Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    setRateMinimum(percent);
    m_console.showModel().strobeRateMinimum = int16_t(percent);
    m_console.showModel().setShowChanged(true);
}

void StrobeController::setRateMinimum(int minimum)
{
    // The value may come straight from a show, so it is limited before it serves as the lower
    // bound in rate_Change.
    m_rateMinimum = std::clamp(minimum, 0, MaximumRate);
    // Passing the present rate through again lifts it when it lies under the new minimum: a rate
    // of 20 with a minimum of 30 becomes 30. Lowering the minimum leaves the rate where it is.
    rate_Change(rate());
}

void StrobeController::setIntensityMinimum(int minimum)
{
    m_intensityMinimum = std::clamp(minimum, 0, MaximumIntensity);
    intensity_Change(intensity());
}

void StrobeController::resetMinimums()
{
    // Only the fader limits change; the minimums stored in the show stay, and applyShowMinimums
    // can bring them back.
    setRateMinimum(0);
    setIntensityMinimum(0);
}

void StrobeController::applyShowMinimums()
{
    // Without the setting the present limits stay in force; they are not reset to 0.
    if (!m_console.startupSettings().strobeUseMinimum)
        return;
    const ShowModel &show = m_console.showModel();
    setRateMinimum(show.strobeRateMinimum);
    setIntensityMinimum(show.strobeIntensityMinimum);
}

void StrobeController::faderReleased(Fader fader)
{
    switch (fader) {
    case Fader::Rate:
        // The stored rate has already been held to its range, so that is what reaches the file,
        // not the raw fader position.
        writeKey(RateKey, QString::number(rate()));
        break;
    case Fader::Intensity:
        writeKey(IntensityKey, QString::number(intensity()));
        break;
    case Fader::ChaseSpeed:
        writeKey(ChaseSpeedKey, QString::number(chaseSpeed()));
        break;
    }
}

QString StrobeController::rateLabel() const
{
    return QString::number(rate()) + QLatin1Char('%');
}

QString StrobeController::intensityLabel() const
{
    // The level is a DMX value, so 128 shows as 50% and 255 as 100%.
    return QString::number(int(roundHalfEven(intensity() / 255.0 * 100))) + QLatin1Char('%');
}

QString StrobeController::chaseSpeedLabel() const
{
    // Shows the step time in seconds: speed 50 reads 0.5 and speed 5 reads 0.05.
    return QString::number(m_chaseSpeed * 10 / 1000.0);
}

// --- settings --------------------------------------------------------------------------------------

void StrobeController::loadSettings()
{
    IniFile ini(m_ruzIni);
    ini.load();
    const auto lit = [&ini](const QString &key) {
        // A missing key reads as True, and text that flagValue cannot interpret also counts as
        // lit.
        return MainState::flagValue(ini.value(Section, key, QStringLiteral("True"))).value_or(true);
    };
    m_modeLit = {lit(ChaseRateKey), lit(ChaseIntensityKey)};
    // The minimums go in first, so the kept values below are already held to them when they
    // arrive.
    applyShowMinimums();
    rate_Change(keptValue(ini, RateKey, QStringLiteral("100")));
    // The default of 100 is a DMX level, not a percentage; the label shows it as 39%.
    intensity_Change(keptValue(ini, IntensityKey, QStringLiteral("100")));
    chaseSpeed_Change(keptValue(ini, ChaseSpeedKey, QStringLiteral("50")));
}

// The fader changes hold a kept value to the fader's range: a Chase Speed of 0 would run the
// chase without a pause.
int StrobeController::keptValue(const IniFile &ini, const QString &key, const QString &def)
{
    const double value = roundHalfEven(NumberText::leadingNumber(ini.value(Section, key, def)));
    // Limited while still a double, because converting one beyond the range of int is undefined.
    // The bounds are wider than the faders' ranges, so a kept intensity of 300 passes here and
    // becomes 255 in intensity_Change.
    return int(std::clamp(value, -1.0, 1000.0));
}

void StrobeController::saveSettings()
{
    // The two chase-mode keys are absent here because btnChase_Click writes them at each click.
    writeKey(IntensityKey, QString::number(intensity()));
    writeKey(ChaseSpeedKey, QString::number(chaseSpeed()));
    writeKey(RateKey, QString::number(rate()));
}

void StrobeController::writeKey(const QString &key, const QString &value)
{
    QString error;
    // A failed write is only reported on the status line; the value in use stays, and the caller
    // carries on.
    if (!IniFile::write(m_ruzIni, Section, key, value, &error))
        m_console.hooks().get<StatusTextHooks>().showStatusText(QStringLiteral("Strobe settings not saved: ") + error);
}
