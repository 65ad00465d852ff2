#pragma once
// The file dialog filter of media files, as the step command editor and the DMX-input window offer it.
#include <QString>

inline const QString MediaFileFilter =
    QStringLiteral("(*.mp3,*.wav,*.avi,*.mid,*.mpg) Media files|*.mp3;*.mpg;*.avi;*.wav;*.mid|"
                   "(*.wav) WAVE files|*.wav|(*.mp3) MP3 Files|*.mp3|(*.*) All Files|*.*");
