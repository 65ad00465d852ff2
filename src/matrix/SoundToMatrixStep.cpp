/*
 * Turns the picked display mode and two colours into a step command and plays it. The caption is
 * the only state of its own: pickMode sets it, mode finds its number in the table, and
 * soundModeCommand builds the text from that number. The preview writes the command into a step
 * before it starts the playback.
 */
#include "matrix/SoundToMatrixStep.h"
#include "core/ShowModel.h"
#include "matrix/MatrixEditor.h"
#include "matrix/MatrixPlaybacks.h"
#include "platform/Prompter.h"

const std::array<SoundToMatrixStep::Entry, 8> &SoundToMatrixStep::modeEntries()
{
    // The position fixes the mode number written into steps, so moving an entry changes what
    // stored steps mean. Key and text differ in case for the random flash.
    static const std::array<Entry, 8> entries{{
        {QStringLiteral("Multi Color EQ"), QStringLiteral("Multi Color EQ")},
        {QStringLiteral("Normal EQ"), QStringLiteral("Normal EQ")},
        {QStringLiteral("Upside Down EQ"), QStringLiteral("Upside Down EQ")},
        {QStringLiteral("Random Frequency"), QStringLiteral("Random Frequency")},
        {QStringLiteral("Color Frequency"), QStringLiteral("Color Frequency")},
        {QStringLiteral("Color Flash"), QStringLiteral("Color Flash")},
        {QStringLiteral("random Color Flash"), QStringLiteral("Random Color Flash")},
        {QStringLiteral("Level Meter"), QStringLiteral("Level Meter")},
    }};
    return entries;
}

SoundToMatrixStep::SoundToMatrixStep(ShowModel &show, MatrixEditor &editor, MatrixPlaybacks &playbacks,
                                     Prompter &prompter)
    : m_show(show), m_editor(editor), m_playbacks(playbacks), m_prompter(prompter)
{
}

int SoundToMatrixStep::mode() const
{
    const auto &entries = modeEntries();
    // "Color Flash" stands at index 5 and gives 14; the starting caption matches no entry and
    // gives 0.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == m_caption)
            return FirstMode + int(i);
    return 0;
}

void SoundToMatrixStep::pickMode(const QString &key)
{
    for (const Entry &entry : modeEntries())
        if (entry.key == key) {
            m_playbacks.stopAudioMatrix(m_show.currentPlayback);
            m_caption = entry.text;
            return;
        }
}

std::optional<QString> SoundToMatrixStep::soundModeCommand(int frontColor, int backColor) const
{
    const int picked = mode();
    if (picked == 0 || m_editor.myMatrixName.contains(QLatin1Char(',')))
        return std::nullopt;
    // The third entry with a matrix named Stage, red on black, gives "11,Stage,255,0".
    return QString::number(picked) + QLatin1Char(',') + m_editor.myMatrixName + QLatin1Char(',') +
           QString::number(frontColor) + QLatin1Char(',') + QString::number(backColor);
}

bool SoundToMatrixStep::cmdPreviewSoundToMatrix_Click(int frontColor, int backColor)
{
    const std::optional<QString> command = soundModeCommand(frontColor, backColor);
    if (!command) {
        // With a mode picked, only the comma can have refused the command, so only then is there a
        // message.
        if (mode() != 0)
            m_prompter.message(CommaInName, Prompter::Buttons::Ok, Prompter::Icon::Warning, QString());
        return false;
    }
    const int playback = m_show.currentPlayback;
    // A playback without steps gets its first step from the live output.
    if (m_playbacks.getMaxSteps(playback) == 0)
        m_playbacks.pressRecord(playback, true);
    // Comes after a possible recording, so that there is a step to write into, and before the
    // play, which needs the new command in place.
    m_playbacks.setSceneStringLong(playback, *command, m_playbacks.returnCurrentStep(playback));
    m_playbacks.updateDisplayData(playback);
    m_playbacks.SendMefadeTimeFromMain(playback, false);
    m_editor.cmdPlay_Click();
    return true;
}
