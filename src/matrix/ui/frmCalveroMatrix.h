#pragma once
// The matrix editor "Calvero Matrix ": a pixel matrix of patched fixtures chosen from its list,
// its running step shown live on the grid, cells painted with the left button and blacked with the
// right (each release writes the frames into the current playback's steps), the paint colour from
// sliders, numbers, palettes, the screen or the colour dialog, the transport of the current
// playback, record and add, clear all and "Create Button". One window for the whole program,
// created hidden at start-up; showing and hiding reset nothing.
//
// The effects (modes, movement, pictures, text, the gradient bar) and the libraries and sound build
// their controls into effectsPanel and work on model().
//
// `frmMatrixAddressing` ("Matrix Addressing", top-most) with its picture `MatrixAddressingPicture`;
// `frmCalveroMatrix` ("Calvero Matrix ") with its grid `MatrixGrid` (cells written into a cached
// image, shown through a `DisplayThrottle`) and colour boxes `MatrixSwatch`; the libraries
// `MatrixLibraryPanel` (picture list `ListView1` in `frmImage` in picture mode, GIF list
// `gifListView` in `frmGif` in GIF mode, read again at each press of "GIF", neither in the other
// modes; their "Delete File" / "Delete Gif" menus and drops) over `MatrixLibraryList`; the audio
// row `SoundToMatrixPanel` (`frmSoundToMatrix`, audio mode only: `cmdPickSoundToMatrix`, "Preview
// Audio Matrix"; also run by a new sound colour and by "Preview" in audio mode);
// `MatrixEditorWindows` (the one editor, made hidden at start-up); `MatrixEditorMainDesk`;
// `installMatrix`. Per frame, only while the editor is shown: the tick paints each pixel of its
// matrix into the grid's image (nothing allocated; a repaint at most every 40 ms). Files are read
// only by the libraries, while the editor is shown (a library chosen while it is hidden is read
// when it is next shown).
#include "matrix/MatrixEditor.h"
#include <QWidget>
#include <array>
#include <memory>

class ButtonPlus;
class Console;
class MatrixCellGeometry;
class MatrixEditorDesk;
class MatrixGrid;
class MatrixEffectControls;
class MatrixLibraryPanel;
class MatrixPlaybacks;
class MatrixSwatch;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QToolButton;
class SoundToMatrixPanel;

class frmCalveroMatrix : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Calvero Matrix ");

    frmCalveroMatrix(Console &console, MatrixPlaybacks &playbacks, MatrixEditorDesk &desk, QWidget *parent = nullptr);
    ~frmCalveroMatrix() override;

    MatrixEditor &model() { return *m_model; }
    // Shown (modeless) and kept on top.
    void showOnTop();

    // --- the public members ----------------------------------------------------------------------
    void clear();
    void loadSequence(std::shared_ptr<ClsColours> p_Color, int p_nWidth, int p_nHeight, int p_eState,
                      const QString &p_cCaption);
    void buildMatrix(int, int) {}
    void pickFirstMatrix(const QString &theMatrixLayer);
    void transferFromPlayback() { m_model->transferFromPlayback(); }
    void resizeMatrix();
    void resizeGrid();
    void drawMatrix(int theX, int theY, int theColor, int theStep);

    // --- handlers (public so that tests drive them as the controls do) -------------------------------
    void fillMatrixList();
    void cmboMatrixList_ItemClick(const QString &entry);
    void cmdEditMatrix_Click();
    void UpDownX_Change(int delta);
    void UpDownY_Change(int delta);
    void PicMatrix_MouseMove(Qt::MouseButtons buttons, double x, double y);
    void PicMatrix_MouseUp(Qt::MouseButton button, double x, double y);
    void hscrColor_Change(int k);
    void txtColorDec_KeyUp(int k);
    void imgColorPalette_MouseMove(QPoint global);
    void pctColorPalette_MouseDown();
    void pctColorPalette_MouseMove(Qt::MouseButtons buttons, QPoint global);
    void pctColorPalette_MouseUp(Qt::MouseButton button);
    void PicColorPicker_MouseMove(QPoint global);
    void PicColorPicker_MouseUp(Qt::MouseButton button);
    void PicColorPicker_Click();
    // An effect swatch (PicColorIni, PicBackGroundColor, PictureBackGroundColor, pctFrontColor,
    // pctBackColor) takes a colour from the dialog; the sound ones stop the sound drawing first.
    void effectSwatch_Choose(MatrixSwatch *swatch);
    // A colour read from the screen goes into the sliders.
    void applyPickedColour(int colour);
    void HSsldVelocity_MouseDown();
    void HSsldVelocity_Scroll();

    // --- controls ---------------------------------------------------------------------------------
    ButtonPlus *cmboMatrixList;
    QLineEdit *txtX, *txtY;
    QToolButton *UpDownX[2], *UpDownY[2];
    ButtonPlus *cmdEditMatrix;
    MatrixGrid *PicMatrix;
    QLabel *lblStep;
    ButtonPlus *cmdBack, *cmdPlay, *cmdStop, *cmdFwd, *cmdDelete;
    ButtonPlus *cmdRecordAndAddScene, *cmdCreateNew, *cmdCreatePreset;
    std::array<QSlider *, 3> hscrColor{};
    std::array<QLineEdit *, 3> txtColorDec{};
    MatrixSwatch *PicColorPicker, *pctColorPalette, *imgColorPalette;
    MatrixSwatch *PicColorIni, *PicBackGroundColor, *PictureBackGroundColor, *pctFrontColor, *pctBackColor;
    QRadioButton *optColorPicture;
    QSlider *HSsldVelocity;
    QLabel *lblChaseFadeTIme;
    QComboBox *cboPointers;
    QWidget *effectsPanel;
    MatrixLibraryPanel *libraries; // the picture and GIF libraries, in effectsPanel
    SoundToMatrixPanel *soundToMatrix; // frmSoundToMatrix, in effectsPanel

signals:
    // The sound colours changed: the sound preview runs again with them.
    void soundColoursChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void connectLibraries(MatrixEffectControls &effects);
    void buildMatrixControls();
    void buildTransport();
    void buildColourControls();
    void buildEffectSwatches();
    void connectModel();
    void Form_Load();
    void selectMatrix(const QString &name);
    void drawGrid();
    void setSliders(int colour);
    void pickScreenColour(QPoint global);
    void endPaletteDrag(Qt::MouseButton button);
    void layoutControls();

    Console &m_console;
    Prompter &m_prompter;
    MatrixPlaybacks &m_playbacks;
    MatrixEditorDesk &m_desk;
    MatrixCellGeometry &m_geometry;
    std::unique_ptr<MatrixEditor> m_model;
};
