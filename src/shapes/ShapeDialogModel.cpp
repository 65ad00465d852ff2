#include "shapes/ShapeDialogModel.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/PlaybackManager.h"
#include "shapes/ShapeGeneratorModel.h"
#include <optional>

ShapeDialogModel::ShapeDialogModel(ShapeGeneratorModel &generator, QObject *parent)
    : QObject(parent), m_generator(generator)
{
}

void ShapeDialogModel::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    txtSteps = QStringLiteral("20");
    if (myLoadMode != 0) {
        lblX = QStringLiteral("Max Value");
        lblY = QStringLiteral("Min Value");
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
    if (!m_loaded)
        return;
    m_loaded = false;
    m_visible = false;
    emit unloaded();
}

void ShapeDialogModel::createShape(const QString &)
{
    load();
    const std::optional<int32_t> steps = NumberText::wholeNumberRounded<int32_t>(txtSteps);
    const std::optional<double> sizeX = NumberText::wholeNumber(TxtSize);
    const std::optional<double> sizeY = NumberText::wholeNumber(txtSize1);
    if (!steps || !sizeX || !sizeY)
        return;
    PlaybackManager &manager = m_generator.manager();
    ShowModel &show = m_generator.show();
    manager.setMaxStepsValue(show.currentPlayback, *steps);
    m_generator.updateMyStepRange();
    if (*sizeX < 0 || *sizeY < 0 || myLoadMode != 0)
        return; // the level wave (mode 1) is written by the chase FX of the generator window
    manager.setMaxStepsValue(show.currentPlayback, *steps);
    m_generator.updateMyStepRange();
    m_generator.drawCircle(roundToIntClamped<int16_t>(*sizeX / 2), roundToIntClamped<int16_t>(*sizeY / 2), multiplyer,
                           multplyer1, true);
    emit shapeRefreshRequested();
    if (!manager.getChaserFlag(show.currentPlayback))
        manager.playLoadedSequence(show.currentPlayback, true, true, false);
}
