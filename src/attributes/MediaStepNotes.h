#pragma once
// The Media tab's wheels write their settings into the current step's media command: the command's
// type and its two parameters stay, everything after them becomes the wheels' notes.
#include <QString>

namespace MediaStepNotes {

// Fields 1 to 3 of `command` (split at ",", a missing one empty), then the notes: "8,clip.avi,100,"
// and "1:2:3:4:5:6:7:8:9" give "8,clip.avi,100,1:2:3:4:5:6:7:8:9".
QString rewrite(const QString &command, const QString &notes);

} // namespace MediaStepNotes
