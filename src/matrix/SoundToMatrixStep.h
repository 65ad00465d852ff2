#pragma once
// The matrix editor's audio mode: the display mode picked from its drop-down (cmdPickSoundToMatrix)
// and the preview (cmdPreviewSoundToMatrix), which writes the step command "mode,matrix,front,back"
// into the step the current playback shows and plays the playback. When the playback reaches that
// step, the step command starts the playback's sound-to-matrix effect.
//
// Nothing is written before a mode is picked (the caption "Pick Audio Mode" is no mode: its number
// would name another kind of step command), nor for a matrix name holding a comma, which would
// split the command's fields; the latter is told.
//
// The audio mode's display mode (menu position + 8 = mode 9 .. 16; picking one stops the current
// playback's effect) and its preview: "mode,matrix,front,back" into the step the current playback
// shows (step 1 recorded first when it has none), then play. Nothing is written before a mode is
// picked, nor for a matrix name with a comma (told).
#include <QString>
#include <array>
#include <optional>

class MatrixEditor;
class MatrixPlaybacks;
class Prompter;
class ShowModel;

class SoundToMatrixStep
{
public:
    static inline const QString PickAudioMode = QStringLiteral("Pick Audio Mode");
    static inline const QString CommaInName =
        QStringLiteral("The matrix name may not hold a comma: the sound command keeps its fields apart with commas. "
                       "Rename the matrix and try again.");
    // The drop-down's entries in menu order (mode number = position + 8) with their keys.
    struct Entry {
        QString text, key;
    };
    static const std::array<Entry, 8> &modeEntries();
    static constexpr int FirstMode = 9;

    SoundToMatrixStep(ShowModel &show, MatrixEditor &editor, MatrixPlaybacks &playbacks, Prompter &prompter);

    const QString &caption() const { return m_caption; }
    // The mode of the caption (9 .. 16), 0 while none is picked.
    int mode() const;
    // An entry picked by its key: the current playback's effect stops, the caption becomes the
    // entry's text. An unknown key changes nothing.
    void pickMode(const QString &key);
    // The command for these colours (console colour numbers), or nothing (a mode not picked, a
    // comma in the matrix name).
    std::optional<QString> soundModeCommand(int frontColor, int backColor) const;
    // The preview: false when nothing was written.
    bool cmdPreviewSoundToMatrix_Click(int frontColor, int backColor);

private:
    ShowModel &m_show;
    MatrixEditor &m_editor;
    MatrixPlaybacks &m_playbacks;
    Prompter &m_prompter;
    QString m_caption = PickAudioMode;
};
