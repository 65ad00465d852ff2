/*
 * Turns the values of a playback's step into display strings, each cached beside the value it was
 * made from. Kept::changed stores the new key as it compares, so a true answer must be followed at
 * once by building the text, or the old one stays under the new key. The returned references point
 * into this object and show the next text once a later call changes it.
 */
#include "engine/DeskStepTexts.h"
#include <bit>
#include <charconv>
#include <cstdint>

const QString &DeskStepTexts::stepLabel(int step, int steps)
{
    // Only a negative step gives the bare "0"; step 0 of 5 still reads "0:5".
    if (m_label.changed({step, steps}))
        m_label.text = step < 0 ? QStringLiteral("0")
                                : QString::number(step) + QLatin1Char(':') + QString::number(steps);
    return m_label.text;
}

const QString &DeskStepTexts::time(int box, float seconds)
{
    // Compared by their bits: a NaN read from a file is the same NaN on the next step.
    Kept<uint32_t> &kept = m_times[size_t(box)];
    if (kept.changed(std::bit_cast<uint32_t>(seconds))) {
        char buffer[32];
        // to_chars writes no terminating zero, so the length is taken from result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
        kept.text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    }
    return kept.text;
}

const QString &DeskStepTexts::nextStep(int step)
{
    if (m_next.changed(step))
        m_next.text = QString::number(step);
    return m_next.text;
}

const QString &DeskStepTexts::command(const QString &stored, QString (*describe)(const QString &))
{
    if (m_command.changed(stored)) {
        const QString name = describe(stored);
        m_command.text = name.isEmpty() ? QStringLiteral("Command") : name;
    }
    return m_command.text;
}

const QString &DeskStepTexts::scene(const QString &stored, int step)
{
    // The step belongs to the key because the fallback shows it: a blank name at step 3 gives
    // "Scene 3" and needs a new text at step 4.
    if (m_scene.changed({stored, step})) {
        const QString name = stored.trimmed();
        m_scene.text = name.isEmpty() ? QStringLiteral("Scene ") + QString::number(step) : name;
    }
    return m_scene.text;
}

const QString &DeskStepTexts::tempo(const QString &bpmLabel)
{
    if (m_tempo.changed(bpmLabel))
        m_tempo.text = bpmLabel + QStringLiteral(" BPM");
    return m_tempo.text;
}
