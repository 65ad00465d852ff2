#pragma once
// The shape properties dialog's values (myDialog): the two frequency multipliers and the load mode
// the shape commands set, and the boxes that hold the size and the step count of the next shape,
// which the palette writes while the dialog is hidden. createShape builds the shape from them. The
// dialog's window shows this model; it holds the values whether the window is shown or not, and its
// captions follow the mode that was set when it was loaded.
#include <QObject>
#include <QString>
#include <cstdint>

class ShapeGeneratorModel;

class ShapeDialogModel : public QObject
{
    Q_OBJECT
public:
    ShapeDialogModel(ShapeGeneratorModel &generator, QObject *parent = nullptr);

    // --- public values (kept while the window is unloaded) ------------------------------------------
    int16_t multplyer1 = 0; // tilt multiplier
    int16_t multiplyer = 0; // pan multiplier
    int32_t myLoadMode = 0; // 0 movement shape, 1 level wave

    // --- the controls (loaded with the window) ---------------------------------------------------------
    QString TxtSize = QStringLiteral("128");
    QString txtSize1 = QStringLiteral("128");
    int sldrX = 128;
    int sldrY = 128;
    QString txtSteps = QStringLiteral("1");
    QString lblX = QStringLiteral("Size For X");
    QString lblY = QStringLiteral("Size For Y");
    QString caption = QStringLiteral("Shape Properties");

    bool loaded() const { return m_loaded; }
    bool visible() const { return m_visible; }
    // The window's load: the step box reads "20" and the captions follow myLoadMode. The current
    // playback keeps its steps: only building a shape sets the step count.
    void load();
    // Loaded if need be, then shown modeless (showRequested) or made top-most.
    void show();
    void makeTopMost();
    void unload();

    // Sets the current playback's step count from the step box and, with both sizes at 0 or above,
    // writes the movement shape (mode 0) at half the sizes around the generator's present centre,
    // then starts the playback unless it runs. Text that is not a number in a box builds nothing.
    void createShape(const QString &theShape = {});

signals:
    void showRequested();
    void topMostRequested();
    void unloaded();
    // The generator window redraws its path preview.
    void shapeRefreshRequested();

private:
    ShapeGeneratorModel &m_generator;
    bool m_loaded = false;
    bool m_visible = false;
};
