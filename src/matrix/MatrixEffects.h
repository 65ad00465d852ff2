#pragma once
// The matrix editor's effects: what each effect button leaves in the editor and the preview that
// makes the effect's frames once and writes them into the current playback as ordinary steps
// (only when a matrix is picked). Nothing here runs per tick.
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class MatrixEditor;

class MatrixEffects : public QObject
{
    Q_OBJECT
public:
    explicit MatrixEffects(MatrixEditor &editor, QObject *parent = nullptr);

    // The gradient bar's colours in order, the spare last.
    std::vector<int32_t> gradientColours() const;
    // "Color Step": the bar's colours stepped through the matrix into textAnimation, then the preview.
    // step is the offset spinner, dotText the dot spacing box.
    void startStepColour(int step, const QString &dotText);
    // Makes the active effect's frames, then writes them into the current playback when a matrix is
    // picked.
    void cmdPreview_Click();

signals:
    // The frame count the generator will make, as shown in its box.
    void frameCountChanged(const QString &text);

private:
    MatrixEditor &m_editor;
};
