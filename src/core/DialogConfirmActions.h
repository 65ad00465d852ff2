#pragma once
// What the confirmation dialog does on OK. The dialog learns its task from the exact text of the
// question its opener put in its label, so the questions live here with the actions they stand for.
#include <QString>

class Console;
class ShowFileFlows;

class DialogConfirmActions
{
public:
    static inline const QString NewShowQuestion = QStringLiteral(
        "Are you sure you want to Clear Loaded Configuration/Show and Start a New Configuration/Show?");
    static inline const QString ClearSequenceQuestion =
        QStringLiteral("Are you sure you want to clear Loaded Sequence and Release Current Playback?");
    // Sets the strobe window's rate and intensity faders free down to 0 (the show keeps it).
    static inline const QString StrobeMinimumsQuestion =
        QStringLiteral("Are you sure you want to reset the Strobe Rate and Intensity Adjust minimums to 0?");
    static inline const QString DefaultCaption = QStringLiteral("Are You Sure?");
    // The window caption of the new-show question in the main edition.
    static inline const QString NewShowCaption = QStringLiteral("CalveroDMX Lighting Controll Software");

    DialogConfirmActions(Console &console, ShowFileFlows &flows) : m_console(console), m_flows(flows) {}

    // Carries out the question's action; true when the dialog should close. A failure is reported
    // as "Error clearing sequence " with its description and the dialog stays.
    bool ok(const QString &question);
    // The current playback is emptied, hidden, and playback 1 becomes the current one.
    void clearLoadedSequence();
    // Both strobe minimums of the show and of the strobe window's faders become 0; the show changed.
    void resetStrobeMinimums();

private:
    Console &m_console;
    ShowFileFlows &m_flows;
};
