#pragma once
// Where a value entered on the numeric keypad goes. The keypad names its target by the word of its
// opener: "txtfadeTime" (a main-desk time box), "theGrid" (a time or link cell of a playback's
// step grid), "crossFade" (a group of the submaster page) and "scroll" (nothing is written).
#include "core/HookRegistry.h"
#include "programming/CrossFadeTimePort.h"
#include <QString>

class MainDeskHooks;
class PlaybackCommandRouter;
class PlaybackProgramming;
class PlaybackQueries;
class PlaybackRegistry;
class Prompter;
class ShowModel;

class KeyPadTargets
{
public:
    static inline const QString NotANumber = QStringLiteral("Not a numerical Value, Please Try Again");
    // The largest value the keypad holds: typing past it starts the value again at "0".
    static constexpr double Largest = 1000;

    struct Target {
        QString textBoxName;
        int theTxtIndex = 0; // the box, the grid column or the group
        int playback = 0;    // "theGrid": the playback and the step of the clicked row
        int step = 0;
    };

    // The playbacks: their steps edited (registry), their by-number commands (the main desk's times
    // taken into the steps are beyond PlaybackCommands) and reads. show: its current playback.
    struct Links {
        PlaybackRegistry &registry;
        PlaybackCommandRouter &commands;
        const PlaybackQueries &queries;
        ShowModel &show;
        Prompter &prompter;
    };
    KeyPadTargets(const Links &links, PlaybackProgramming &programming, HookRegistry &hooks);

    // The typed value as the keypad keeps it: trimmed, and "0" once its number passes Largest.
    static QString limited(const QString &value);
    // The value rounded to two decimals, halves to the even neighbour (0.125 -> 0.12).
    static double twoDecimals(double value);

    // "Enter": true when the keypad may close. A value target with a value that is no number tells
    // the operator and answers false; nothing is written then.
    bool apply(const Target &target, const QString &value);

private:
    void applyToFadeBox(int box, double value);
    void applyToGrid(const Target &target, double value);

    Links m_links;
    PlaybackProgramming &m_programming;
    HookSlot<CrossFadeTimePort> m_crossFade;
    HookSlot<MainDeskHooks> m_mainDesk;
};
