#pragma once
// The shape properties dialog's values (myDialog): the two frequency multipliers and the load mode
// the shape commands set, and the boxes that hold the size and the step count of the next shape,
// which the palette writes while the dialog is hidden. createShape builds the shape from them. The
// dialog's window shows this model; it holds the values whether the window is shown or not, and its
// captions follow the mode that was set when it was loaded.
//
// The shape properties dialog's values (`myDialog`: multipliers, load mode, size and step boxes,
// captions), `createShape` and `okButton_Click` (the movement shape through `drawCircle`, the level
// wave through `createFX`), the size-box rule and the step arrows.
#include <QObject>
#include <QString>
#include <cstdint>

class ChaseFx;
class Prompter;
class ShapeGeneratorModel;

class ShapeDialogModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxSteps = 32000;
    // Told when the step box holds no whole number from 0 to MaxSteps; nothing is built then.
    static constexpr const char *StepsRefused = "Number Of Steps: type a whole number from 0 to 32000";

    ShapeDialogModel(ShapeGeneratorModel &generator, ChaseFx &fx, Prompter &prompter, QObject *parent = nullptr);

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
    // OK, Cancel or the window closed: the public values stay, the controls return to their first
    // values.
    void unload();

    // Sets the current playback's step count from the step box and, with both sizes at 0 or above,
    // writes the movement shape (mode 0) at half the sizes around the generator's present centre, or
    // the level wave (mode 1) between the two sizes on the generator's FX channel, then starts the
    // playback unless it runs. Text that is not a number in a size box builds nothing; a step box that
    // holds no whole number from 0 to MaxSteps builds nothing and says so.
    void createShape(const QString &theShape = {});
    // OK: the same, then the playback plays whether it ran or not, and the dialog closes. With text
    // that is not a number in a box, or another mode, nothing happens and the dialog stays open; so
    // too, with a message, when no selected fixture would take the shape (pan and tilt) or the wave
    // (the generator's channel type).
    void okButton_Click();

    // The size boxes as the operator types: a number below 0, or 256 or above, becomes "255"; any
    // other text stays as typed. The sliders write their value into their box.
    void setTxtSize(const QString &text);
    void setTxtSize1(const QString &text);
    void setSldrX(int value);
    void setSldrY(int value);
    static QString sizeBoxText(const QString &typed);
    // The step box's arrows: one down above 0, one up below 32000; text that is not a number counts
    // as 0.
    void stepsUp();
    void stepsDown();

signals:
    void showRequested();
    void topMostRequested();
    void unloaded();
    // The generator window redraws its path preview.
    void shapeRefreshRequested();
    // A movement shape was written into the current playback at this width and height (the size
    // boxes read as numbers, half of each the path's amplitude): whatever shows the running shape's
    // size shows these.
    void movementShapeBuilt(int width, int height);
    // A box or slider changed by the model (the palette's sliders, the size rule, the arrows).
    void valuesChanged();

private:
    // Steps 1 to 3 of OK: false when nothing was built.
    bool build();
    // The reason no selected fixture takes what OK would build; empty when one does.
    QString selectionRefusal() const;

    ShapeGeneratorModel &m_generator;
    ChaseFx &m_fx;
    Prompter &m_prompter;
    bool m_loaded = false;
    bool m_visible = false;
};
