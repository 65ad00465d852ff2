#pragma once
// The matrix editor's audio container "Sound To Matrix" (frmSoundToMatrix), shown in audio mode
// only, one row in the editor's effects panel (the name is its tool tip, so that a short window
// keeps room for the effects): the drop-down of the eight display modes
// (cmdPickSoundToMatrix, "Pick Audio Mode" until one is picked) and "Preview Audio Matrix", which
// writes the sound command into the current playback's step and plays it. The colours are the
// editor's sound swatches (pctFrontColor, pctBackColor); a new colour previews again, as does the
// effects' "Preview" in audio mode.
#include "matrix/SoundToMatrixStep.h"
#include <QWidget>

class ButtonPlus;
class Console;
class MatrixEditor;
class MatrixEffectControls;
class MatrixPlaybacks;
class MatrixSwatch;

class SoundToMatrixPanel : public QWidget
{
    Q_OBJECT
public:
    SoundToMatrixPanel(Console &console, MatrixEditor &editor, MatrixEffectControls &effects,
                       MatrixPlaybacks &playbacks, const MatrixSwatch &front, const MatrixSwatch &back, QWidget *parent);

    SoundToMatrixStep &step() { return m_step; }

    // --- handlers (public so that tests drive them as the controls do) -------------------------------
    // The drop-down's entry at index (menu position - 1) picked.
    void cmdPickSoundToMatrix_ItemClick(int index);
    void cmdPreviewSoundToMatrix_Click();
    // The sound colours changed: the preview runs again once a mode is picked.
    void soundColoursChanged();

    ButtonPlus *cmdPickSoundToMatrix, *cmdPreviewSoundToMatrix;

private:
    void fillSoundModeMenu();

    MatrixEditor &m_editor;
    const MatrixSwatch &m_front, &m_back;
    SoundToMatrixStep m_step;
};
