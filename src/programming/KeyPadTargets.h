#pragma once
// Where a value entered on the numeric keypad goes. The keypad names its target by the word of its
// opener: "txtfadeTime" (a main-desk time box), "theGrid" (a time or link cell of a playback's
// step grid), "crossFade" (a group of the submaster page) and "scroll" (nothing is written).
#include "core/HookRegistry.h"
#include "programming/CrossFadeTimePort.h"
#include <QString>

class PlaybackManager;
class PlaybackProgramming;
class Prompter;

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

    KeyPadTargets(PlaybackManager &manager, PlaybackProgramming &programming, HookRegistry &hooks);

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

    PlaybackManager &m_manager;
    PlaybackProgramming &m_programming;
    Prompter &m_prompter;
    HookSlot<CrossFadeTimePort> m_crossFade;
};
