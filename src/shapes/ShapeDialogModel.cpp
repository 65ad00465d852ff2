/*
 * Turns the values in the shape dialog into steps of the current playback. Setters, sliders and
 * arrows load the dialog first and then change its boxes; build() reads those boxes, sets the step
 * count and hands mode 0 to the generator's circle drawing and mode 1 to the level wave.
 * createShape() and okButton_Click() both go through build(): OK checks the selection beforehand,
 * then plays and unloads afterwards. The multipliers and the load mode outlive an unload, while
 * the boxes are reset by it.
 */
#include "shapes/ShapeDialogModel.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/Prompter.h"
#include "shapes/ChaseFx.h"
#include "shapes/ShapeGeneratorModel.h"
#include <optional>

ShapeDialogModel::ShapeDialogModel(ShapeGeneratorModel &generator, ChaseFx &fx, Prompter &prompter, QObject *parent)
    : QObject(parent), m_generator(generator), m_fx(fx), m_prompter(prompter)
{
}

void ShapeDialogModel::load()
{
    // A second load must change nothing, because the setters call this each time and would
    // otherwise lose the step count and the wave minimum already entered.
    if (m_loaded)
        return;
    m_loaded = true;
    txtSteps = QStringLiteral("20");
    if (myLoadMode != 0) {
        lblX = QStringLiteral("Max Value");
        lblY = QStringLiteral("Min Value");
        // Slider and box are set together so that they agree. A wave runs between two levels, so
        // its second value starts at 1 instead of the 128 used as a tilt size.
        sldrY = 1;
        txtSize1 = QString::number(sldrY);
        caption = QStringLiteral("FX Properties");
    } else {
        lblX = QStringLiteral("Size For X");
        lblY = QStringLiteral("Size For Y");
    }
}

void ShapeDialogModel::show()
{
    load();
    m_visible = true;
    emit showRequested();
}

void ShapeDialogModel::makeTopMost()
{
    load();
    emit topMostRequested();
}

void ShapeDialogModel::unload()
{
    // A second call returns before the signal, so unloaded() is emitted once for each load.
    if (!m_loaded)
        return;
    m_loaded = false;
    m_visible = false;
    // The controls go with the window: the next load starts from their first values, so a wave's
    // minimum of 1 does not become the tilt size of the next movement shape.
    TxtSize = txtSize1 = QStringLiteral("128");
    sldrX = sldrY = 128;
    txtSteps = QStringLiteral("1");
    lblX = QStringLiteral("Size For X");
    lblY = QStringLiteral("Size For Y");
    caption = QStringLiteral("Shape Properties");
    emit unloaded();
}

bool ShapeDialogModel::build()
{
    load();
    const std::optional<int32_t> steps = NumberText::wholeNumberRounded<int32_t>(txtSteps);
    const std::optional<double> sizeX = NumberText::wholeNumber(TxtSize);
    const std::optional<double> sizeY = NumberText::wholeNumber(txtSize1);
    // A count the playback cannot take would be refused below the dialog with a bare "Overflow",
    // and the shape then written over the steps the playback had: nothing is touched instead.
    if (!steps || *steps < 0 || *steps > MaxSteps) {
        m_prompter.message(QString::fromLatin1(StepsRefused));
        return false;
    }
    if (!sizeX || !sizeY)
        return false;
    // The count has to be in the playback before anything is drawn: drawCircle() takes its number
    // of points from there, not from an argument.
    m_generator.setStepCount(*steps);
    m_generator.updateMyStepRange();
    if (*sizeX < 0 || *sizeY < 0 || (myLoadMode != 0 && myLoadMode != 1))
        return false;
    m_generator.setStepCount(*steps);
    m_generator.updateMyStepRange();
    if (myLoadMode == 0) {
        // The boxes hold the full width and height, the path takes the distance from its centre:
        // 128 becomes 64 to either side, while movementShapeBuilt still reports 128. The last
        // argument keeps the generator's present centre as the starting point.
        m_generator.drawCircle(roundToIntClamped<int16_t>(*sizeX / 2), roundToIntClamped<int16_t>(*sizeY / 2),
                               multiplyer, multplyer1, true);
        emit movementShapeBuilt(roundToIntClamped<int>(*sizeX), roundToIntClamped<int>(*sizeY));
    } else
        m_fx.createFX(roundToIntClamped<int16_t>(*sizeX), roundToIntClamped<int16_t>(*sizeY), multiplyer, multplyer1,
                      m_fx.Combo1);
    emit shapeRefreshRequested();
    return true;
}

void ShapeDialogModel::createShape(const QString &)
{
    ShowModel &show = m_generator.show();
    // The running flag is asked only after a successful build, so a refused shape never starts the
    // playback and one that already runs is not started again.
    if (build() && !m_generator.queries().getChaserFlag(show.currentPlayback))
        m_generator.commands().playLoadedSequence(show.currentPlayback, true, true, false);
}

QString ShapeDialogModel::selectionRefusal() const
{
    if (myLoadMode == 1) {
        if (m_fx.waveReachesSelection(m_fx.Combo1))
            return {};
        return QStringLiteral("FX Properties: none of the selected fixtures has a \"%1\" channel; choose its channel in "
                              "Select Channel Type")
            .arg(m_fx.Combo1.trimmed());
    }
    if (myLoadMode != 0)
        return {};
    // One selected fixture with both channels is enough. Channel 0 means the fixture has none, and
    // fixtures count from 1.
    const ShowModel &show = m_generator.show();
    for (int f = 1; f <= show.fixtureCount; ++f)
        if (m_generator.selection().isSelected(f) && show.fixturePanChannel[size_t(f)] > 0 &&
            show.fixtureTiltChannel[size_t(f)] > 0)
            return {};
    return QStringLiteral("Shape Properties: none of the selected fixtures has pan and tilt channels; select the moving "
                          "fixtures first");
}

void ShapeDialogModel::okButton_Click()
{
    // Built for no fixture, the shape or wave would still have resized and started the playback,
    // with nothing of it in the new steps.
    if (const QString refusal = selectionRefusal(); !refusal.isEmpty()) {
        m_prompter.message(refusal);
        return;
    }
    if (!build())
        return;
    m_generator.commands().playLoadedSequence(m_generator.show().currentPlayback, true, true, false);
    unload();
}

// The limit is 256, not 255, so "255.5" stays as typed while "256", "300" and "-5" all become
// "255".
QString ShapeDialogModel::sizeBoxText(const QString &typed)
{
    const double v = NumberText::leadingNumber(typed);
    return v < 0 || v >= 256 ? QStringLiteral("255") : typed;
}

void ShapeDialogModel::setTxtSize(const QString &text)
{
    load();
    TxtSize = sizeBoxText(text);
    emit valuesChanged();
}

// Loading before the write matters here: in a wave mode load() puts 1 into this box, and a load
// coming later would replace the size just given.
void ShapeDialogModel::setTxtSize1(const QString &text)
{
    load();
    txtSize1 = sizeBoxText(text);
    emit valuesChanged();
}

// The slider drives the box but not the other way round; a size typed through setTxtSize() leaves
// the slider where it was.
void ShapeDialogModel::setSldrX(int value)
{
    load();
    sldrX = value;
    TxtSize = sizeBoxText(QString::number(value));
    emit valuesChanged();
}

void ShapeDialogModel::setSldrY(int value)
{
    load();
    sldrY = value;
    txtSize1 = sizeBoxText(QString::number(value));
    emit valuesChanged();
}

void ShapeDialogModel::stepsUp()
{
    load();
    const double v = NumberText::leadingNumber(txtSteps);
    // With "20" in the box this gives "21"; at 32000 the text stays and no signal is sent.
    if (v < MaxSteps) {
        txtSteps = QString::number(roundToIntClamped<int32_t>(v) + 1);
        emit valuesChanged();
    }
}

void ShapeDialogModel::stepsDown()
{
    load();
    const double v = NumberText::leadingNumber(txtSteps);
    // "1" goes down to "0" and stops there. Text without a number counts as 0, so it is left as it
    // is.
    if (v > 0) {
        txtSteps = QString::number(roundToIntClamped<int32_t>(v) - 1);
        emit valuesChanged();
    }
}
