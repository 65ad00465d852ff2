#pragma once
// The fixture clipboard of the main window's fixture menu: one fixture's levels, either as they are
// on stage now (a fixture scene) or in every step of the current playback (a fixture sequence),
// pasted onto another fixture of the same type in the current playback.
//
// The clipboard takes whatever it is given: every channel of the type and every step of the
// sequence (it grows to the largest copy; a smaller copy leaves what an earlier one put beyond it).
// A paste writes only channels the current playback may take, and removes only the preset events
// of the step it pasted into.
#include <QString>
#include <cstdint>
#include <vector>

class FixtureSelection;
class MainEventCollection;
class PlaybackCommandRouter;
class PlaybackQueries;
class Prompter;
class ShowModel;

class FixtureClipboard
{
public:
    static inline const QString PasteQuestion = QStringLiteral("Would you like to paste Sequence starting on current step?");
    static inline const QString SceneError = QStringLiteral("Error pasting Scene:");
    static inline const QString SequenceError = QStringLiteral("Error trying to paste data:");

    // commands: the playbacks' by-number commands (a step's level read back, the step count set and
    // the steps walked are beyond PlaybackCommands).
    FixtureClipboard(ShowModel &show, FixtureSelection &selection, PlaybackCommandRouter &commands,
                     const PlaybackQueries &queries, Prompter &prompter, MainEventCollection *events)
        : m_show(show), m_selection(selection), m_commands(commands), m_queries(queries),
          m_prompter(prompter), m_events(events)
    {
    }

    std::vector<int32_t> copiedFixtureLevels;              // by channel of the fixture, from 0
    std::vector<std::vector<int32_t>> copiedFixtureSteps;  // [step from 1][channel from 0]
    int32_t copiedStepCount = 0;
    int32_t copiedFixtureProfile = 0;

    void copyfixturescene_Click();
    void copyfixturesequence_Click();
    void pastefixturescene_Click();
    void pastefixscenewopanandtilt_Click();
    void pastefixturesequence_Click() { pasteSequence(false); }
    void pastefixseqwopanandtilt_Click() { pasteSequence(true); }

    // A channel function that starts with "pan" or "tilt" (fine channels too), blanks trimmed.
    static bool isPanOrTilt(const QString &function);

private:
    int fixtureChannels() const; // of the selected fixture's type, 0 when none is selected
    void pasteSceneChannels(bool withoutPanTilt);
    void pasteSequence(bool withoutPanTilt);
    // Steps forward and back, so the playback shows the edited step again.
    void stepForwardAndBack();
    // The preset events of that step are dropped: the pasted levels replace what they set.
    void removeEventsOfStep(int step);

    ShowModel &m_show;
    FixtureSelection &m_selection;
    PlaybackCommandRouter &m_commands;
    const PlaybackQueries &m_queries;
    Prompter &m_prompter;
    MainEventCollection *m_events;
};
