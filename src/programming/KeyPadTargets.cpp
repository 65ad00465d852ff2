/*
 * Writes a number typed on the keypad to the place that opened it. apply picks the target by its
 * word, checks and rounds the text, then passes the number to the main desk's time boxes, a
 * playback's step grid or the cross-fade port. A fade box changes the desk first and then has the
 * playback commands carry the times into the steps.
 */
#include "programming/KeyPadTargets.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackRegistry.h"
#include "platform/Prompter.h"
#include "programming/PlaybackProgramming.h"

KeyPadTargets::KeyPadTargets(const Links &links, PlaybackProgramming &programming, HookRegistry &hooks)
    : m_links(links), m_programming(programming), m_crossFade(hooks.slot<CrossFadeTimePort>()),
      m_mainDesk(hooks.slot<MainDeskHooks>())
{
}

QString KeyPadTargets::limited(const QString &value)
{
    const QString trimmed = value.trimmed();
    // Exactly 1000 is kept; 1000.5 turns into "0".
    return NumberText::leadingNumber(trimmed) > Largest ? QStringLiteral("0") : trimmed;
}

double KeyPadTargets::twoDecimals(double value)
{
    // 0.375 becomes 37.5, rounds to the even 38 and gives 0.38.
    return roundHalfEven(value * 100) / 100;
}

bool KeyPadTargets::apply(const Target &target, const QString &value)
{
    const QString &name = target.textBoxName;
    // Words not listed here, "scroll" among them, return true before the text is checked.
    const bool valueTarget = name == QLatin1String("txtfadeTime") || name == QLatin1String("theGrid") ||
                             name == QLatin1String("crossFade");
    if (!valueTarget)
        return true; // "scroll": nothing to write
    const std::optional<double> number = NumberText::wholeNumber(value);
    if (!number) {
        m_links.prompter.message(NotANumber);
        return false;
    }
    const double rounded = twoDecimals(*number);
    if (name == QLatin1String("txtfadeTime"))
        applyToFadeBox(target.theTxtIndex, rounded);
    else if (name == QLatin1String("theGrid"))
        applyToGrid(target, rounded);
    else
        m_crossFade->updateCrossFadeTime(target.theTxtIndex, float(rounded));
    return true;
}

// The fade-up box fills the fade-down box too. The box goes to the current step of the current
// playback, and to all its steps while it runs.
void KeyPadTargets::applyToFadeBox(int box, double value)
{
    MainDeskHooks &desk = *m_mainDesk;
    const QString text = QString::number(value);
    desk.setMainDeskTimeText(box, text);
    if (box == 0)
        desk.setMainDeskTimeText(1, text);
    const int current = m_links.show.currentPlayback;
    // The boxes must be filled by now: this call and setAllStepsFadeTime are given no time value,
    // only the playback and a flag or box number.
    m_links.commands.SendMefadeTimeFromMain(current, false);
    if (m_links.queries.getChaserFlag(current)) {
        m_links.commands.setAllStepsFadeTime(current, box);
        if (box == 0)
            m_links.commands.setAllStepsFadeTime(current, 1);
    }
    // Sent last, after the commands that change the steps.
    if (Playback *p = m_links.registry.findPlayback(current))
        emit p->sequenceDataChanged();
}

// The cell's own step takes the value, whichever step the playback stands on.
void KeyPadTargets::applyToGrid(const Target &target, double value)
{
    // A playback that is not in the registry is passed over, and apply still returns true.
    if (Playback *p = m_links.registry.findPlayback(target.playback))
        m_programming.updateTimingValues(*p, target.step, target.theTxtIndex, value);
}
