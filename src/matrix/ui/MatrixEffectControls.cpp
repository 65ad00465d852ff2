#include "matrix/ui/MatrixEffectControls.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixEditor.h"
#include "matrix/MatrixEffects.h"
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <limits>

MatrixEffectControls::MatrixEffectControls(MatrixEditor &editor, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_effects(new MatrixEffects(editor, this))
{
    setObjectName(QStringLiteral("MatrixEffectControls"));
    cmdStepColor = new ButtonPlus(this);
    cmdStepColor->setObjectName(QStringLiteral("cmdStepColor"));
    cmdStepColor->setText(QStringLiteral("Color Step"));
    cmdStepColor->setGeometry(0, 0, 90, 24);
    auto *offsetLabel = new QLabel(QStringLiteral("Offset"), this);
    offsetLabel->setGeometry(96, 0, 40, 24);
    upDownOffset = new QSpinBox(this);
    upDownOffset->setObjectName(QStringLiteral("upDownOffset"));
    upDownOffset->setRange(0, std::numeric_limits<int16_t>::max());
    upDownOffset->setValue(1);
    upDownOffset->setGeometry(138, 0, 60, 24);
    txtOffset2 = new QLineEdit(QStringLiteral("1"), this);
    txtOffset2->setObjectName(QStringLiteral("txtOffset2"));
    txtOffset2->setGeometry(204, 0, 40, 24);
    setMinimumSize(250, 26);
    resize(250, 26);
    showColourVariant();

    connect(cmdStepColor, &ButtonPlus::Click, this, &MatrixEffectControls::cmdStepColor_Click);
    connect(upDownOffset, &QSpinBox::valueChanged, this, &MatrixEffectControls::upDownOffset_Change);
}

void MatrixEffectControls::cmdStepColor_Click()
{
    m_effects->startStepColour(upDownOffset->value(), txtOffset2->text());
    showColourVariant();
}

void MatrixEffectControls::upDownOffset_Change()
{
    cmdStepColor_Click();
}

void MatrixEffectControls::showColourVariant()
{
    const bool step = m_editor.colourVariant == MatrixEditor::ColourVariant::StepColor;
    cmdStepColor->setFaceColor(step ? Active : ColourIdle);
}
