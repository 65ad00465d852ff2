#pragma once
// What the playback windows and their manager window reach beyond their playbacks: the main window's
// commands and where the windows keep their settings. The install gives the manager window one at
// construction; without one (a test) no settings are kept and the commands do nothing.
#include <QString>

class PlaybackWindowLinks
{
public:
    virtual ~PlaybackWindowLinks() = default;

    QString ruzIni; // empty: the window settings are not kept

    // The main window's "clear the current playback" command (it asks first).
    virtual void startNewSequence() {}
    virtual void showMainWindow() {}
    // The program's orderly exit with its questions (also what closing the manager window asks).
    virtual void exitProgram() {}
    // The name window on a sequence file given below the Sequences folder.
    virtual void renameSequenceFile(const QString & /*relativeName*/) {}
    // Where "Load Sequence..." opens its dialog (the show's sequence folder).
    virtual QString sequenceFolder() const { return {}; }
    // The manager window unloads (the main window's playBackManagerVisible).
    virtual void managerUnloaded() {}
};
