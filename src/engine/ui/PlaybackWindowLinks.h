#pragma once
// What a playback window reaches beyond its playback: the main window's commands and where the
// windows keep their settings. The manager window fills it; a window without one (a test) keeps no
// settings and its links do nothing.
#include <QString>
#include <functional>

struct PlaybackWindowLinks {
    QString ruzIni; // empty: the window settings are not kept
    // The main window's "clear the current playback" command (it asks first).
    std::function<void()> startNewSequence = [] {};
    std::function<void()> showMainWindow = [] {};
    // The program's orderly exit with its questions.
    std::function<void()> exitProgram = [] {};
    // The name window on a sequence file given below the Sequences folder.
    std::function<void(const QString &relativeName)> renameSequenceFile = [](const QString &) {};
    // 0 cascades the playback windows, 1 tiles them.
    std::function<void(int mode)> arrange = [](int) {};
};
