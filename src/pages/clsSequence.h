#pragma once
// One running button, or one entry of a multi button's member list or of the AutoPilot list.
// A plain record: ending one records nothing. The "off" of a running button is written by the
// running-button collection when the button leaves it (ShortcutCollection::remove), so that dropping
// a list never marks a still-running button "off" for the next start.
#include <QString>
#include <cstdint>

class clsSequence
{
public:
    QString myMulti;          // the multi button that started it; empty for a plain button
    int32_t myPlayback = 0;   // playback the sequence runs on
    QString myButtonGroup;    // group number as text
    bool releaseActive = false;
    bool isRunning = false;
    bool timeBool = false;
    bool beatBool = false;
    int32_t theBeat = 0;
    int32_t theTime = 0;
    int32_t mySequenceType = 0; // 99: a member sequence saved for the multi itself
    int32_t myIndex = 0;
    QString myPage;
    int32_t currentY = 0;
    int32_t currentX = 0;
    QString theName;
    QString tag;
};
