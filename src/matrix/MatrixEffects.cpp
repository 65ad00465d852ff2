#include "matrix/MatrixEffects.h"
#include "matrix/ColourStepFrames.h"
#include "matrix/MatrixEditor.h"

MatrixEffects::MatrixEffects(MatrixEditor &editor, QObject *parent) : QObject(parent), m_editor(editor) {}

std::vector<int32_t> MatrixEffects::gradientColours() const
{
    std::vector<int32_t> colours;
    for (size_t i = 1; i < m_editor.gradientPointers.size(); ++i)
        colours.push_back(m_editor.gradientPointers[i].colour);
    return colours;
}

void MatrixEffects::startStepColour(int step, const QString &dotText)
{
    m_editor.colourVariant = MatrixEditor::ColourVariant::StepColor;
    const int width = m_editor.matrixLayout ? m_editor.matrixLayout->Width() : 0;
    const int height = m_editor.matrixLayout ? m_editor.matrixLayout->Height() : 0;
    m_editor.textAnimation = buildColourStepFrames(gradientColours(), step, dotText, width, height).animation;
    cmdPreview_Click();
}

void MatrixEffects::cmdPreview_Click()
{
    if (m_editor.matrixListCaption != MatrixEditor::SelectMatrixHere)
        m_editor.writeFramesToPlayback(false);
}
