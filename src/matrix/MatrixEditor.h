#pragma once
// The matrix editor's state and its road between frames and playback steps. Frame k of the
// animation recorded becomes step k + 1 of the current playback: every pixel fixture of the matrix
// picked gets its red, then blue, then green level through the playback calls (MatrixPlaybacks), and
// reading the steps back gives one frame per step. The window (ui/frmCalveroMatrix) shows this state
// and turns its controls into these calls; its effects add frames to the two animations.
//
// The active effect, colour variant and gradient stops live here as plain values; the effect
// controls that set them and draw the gradient bar build on the signals below.
//
// The editor's state (the matrix picked, `pictureAnimation`, `textAnimation`, `currentFrame`,
// `matrixLayout`, paint colour, effect mode and colour variant as plain values, the gradient stops)
// and frames to steps: `writeFramesToPlayback` (red, blue, green per pixel fixture and frame; a
// role the type lacks is skipped), `transferFromPlayback` (also after "DEL" and record and add, and
// at the start of each paint on the grid, so that the frames follow the steps, also when another
// window changed them), the transport, record and add, "CLEAR ALL", "Create Button" (the properties
// dialog on the current playback), the grid's cell sizes, hit rule and painting.
#include "matrix/ClsMatrix.h"
#include "matrix/MatrixPixels.h"
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class MatrixCellGeometry;
class MatrixEditorDesk;
class MatrixPlaybacks;
class ShowModel;

class MatrixEditor : public QObject
{
    Q_OBJECT
public:
    static inline const QString SelectMatrixHere = QStringLiteral("Select Matrix Here");
    static inline const QString ResizeError = QStringLiteral("error Resizing Matrix:");
    static inline const QString SelectError = QStringLiteral("Error Resizing Matrix:");
    static inline const QString Overflow = QStringLiteral("Overflow");
    static inline const QString DivisionByZero = QStringLiteral("Division by zero");
    // Painting shifts the pointer before it finds the cell: x by -15, y by +10 moving, +15 releasing.
    static constexpr int HitShiftX = -15, HitShiftMove = 10, HitShiftRelease = 15;

    enum class EffectMode { None, Text, Image, Gif, Color, Audio };
    enum class ColourVariant { Gradient, StepColor, Circle };
    struct gradientPointer {
        int32_t colour = 0;
        float place = -1; // 0 .. 100 along the bar; -1: not on the bar (the spare)
    };

    MatrixEditor(ShowModel &show, MatrixCellGeometry &geometry, MatrixPlaybacks &playbacks, MatrixEditorDesk &desk,
                 QObject *parent = nullptr);
    ~MatrixEditor() override;

    // --- state ------------------------------------------------------------------------------------
    QString myMatrixName;                     // the matrix the frame tick draws; empty until one is picked
    QString matrixListCaption = SelectMatrixHere; // the matrix frames are written to
    std::shared_ptr<ClsMatrix> pictureAnimation, textAnimation;
    ClsMatrix::Frame currentFrame;            // the frame on the grid, painted with the mouse
    std::shared_ptr<ClsMatrix> matrixLayout;  // its Width is W of every pixel index
    int32_t gridWidth = 0, gridHeight = 0;
    int32_t matrixPaintColour = 0xFFFFFF;
    int32_t upDownOffsetMax = 0;              // the colour-offset spinner's maximum: W x H
    EffectMode effectMode = EffectMode::None;
    ColourVariant colourVariant = ColourVariant::Gradient;
    // The gradient bar's stops, from index 1; the last one is the spare.
    std::vector<gradientPointer> gradientPointers{1};
    int16_t intSelPointer = 1;
    int16_t intSnapCount = 20;
    int16_t intSelCustom = 0;
    bool bolLockPointer = false, bolSkipExample = false, bolCustomFocus = false;
    int32_t circleRotation = 0, rotationStartAngle = 0, rotationEndAngle = 0;
    int32_t opacityStartPercent = 100, opacityEndPercent = 100, sizeStartPercent = 100, sizeEndPercent = 100;
    int speedValue = 0; // the speed slider: the effect's fade time on the main desk
    QString chaseFadeTimeText;

    // --- start ------------------------------------------------------------------------------------
    void mainInit();
    // What the window's load sets in the editor: mainInit, the gradient bar's stops, the picture
    // percentages, picture mode.
    void loadDefaults();
    void NewPointer(int32_t colour, float place, bool selected);
    // The selected stop takes the colour (the bar's look follows on pointersChanged).
    void drawPointer(int32_t colour, int index);
    void PaintExamples() { emit examplesDue(); }

    // --- matrices ---------------------------------------------------------------------------------
    // Each matrix once, in the order of its first pixel fixture ("YesMatrix" only).
    QStringList fillMatrixList() const;
    // The largest column and row of the fixtures of that name, marked or not.
    std::pair<int32_t, int32_t> findMatrixSize(const QString &name) const;
    // The entry pickFirstMatrix takes: the one named theMatrixLayer, else the first; empty: none.
    static QString firstMatrixEntry(const QStringList &entries, const QString &theMatrixLayer);
    // The matrix the frame tick draws from now on.
    void setMyMatrixName(const QString &name);
    const MatrixPixels &viewPixels() const { return m_view; }

    // --- the grid ---------------------------------------------------------------------------------
    // The size typed (width, height) into matrixLayout and the grid, and the cells fitted to the
    // picture. A failure gives its description; what was set before it stays.
    std::optional<QString> resizeMatrix(double width, double height, QSizeF picture);
    // The cell size again for the picture (a size of 0 keeps the cells as they were).
    void resizeGrid(QSizeF picture);
    // The pixel index under the pointer, shifted down by dy; nothing when the cells have no size.
    std::optional<int32_t> hitPixel(double x, double y, int dy) const;
    // The step number the grid shows; true when it changed.
    bool setShownStep(int step);
    // A move over the grid with the left (paint) or right (black) button; true when a pixel changed.
    bool paintMove(double x, double y, bool left, bool right);
    // A release over the grid: the pixel painted into the frame of the step shown, then every frame
    // written into the steps. A paint starts from the steps as they are (transferFromPlayback), since
    // other windows may have changed them. False when nothing was painted or written.
    bool paintRelease(double x, double y, bool left, bool right);

    // --- frames and steps -------------------------------------------------------------------------
    // textAnimation while the text effect or the colour steps are chosen, else pictureAnimation.
    std::shared_ptr<ClsMatrix> activeAnimation() const;
    void writeFramesToPlayback(bool fromGridEdit);
    void transferFromPlayback();
    void cmdPlay_Click();
    void cmdStop_Click();
    void cmdFwd_Click();
    void cmdBack_Click();
    void cmdDelete_Click();
    void cmdRecordAndAddScene_Click();
    void cmdCreateNew_Click();
    void cmdCreatePreset_Click();
    // The speed slider moved: the main desk's fade time follows.
    void HSsldVelocity_Scroll();

signals:
    void gridCleared();
    void shownStepChanged(int step);
    void chaseFadeTimeChanged(const QString &text);
    void pointersChanged();
    // The gradient examples are due to be painted again.
    void examplesDue();
    // Picture mode chosen at load: its library is due.
    void pictureModeChosen();
    // resizeMatrix took a new size into matrixLayout (and upDownOffsetMax).
    void layoutResized();

private:
    const MatrixPixels &editPixels();
    // The first move or release of a paint with a button held: the frames are read from the steps.
    void beginStroke();
    int current() const;
    void patchChanged();

    ShowModel &m_show;
    MatrixCellGeometry &m_geometry;
    MatrixPlaybacks &m_playbacks;
    MatrixEditorDesk &m_desk;
    MatrixPixels m_edit, m_view;
    bool m_editValid = false;
    int m_shownStep = 1;
    bool m_stroke = false; // a paint with a button held is under way
};
