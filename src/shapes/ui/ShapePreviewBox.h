#pragma once
// The browser's preview area (Picture1): the chosen shape's numbered path on black, painted by the
// same painter as the thumbnails.
#include "shapes/MovementShapeFile.h"
#include <QWidget>
#include <vector>

class ShapePreviewBox : public QWidget
{
    Q_OBJECT
public:
    explicit ShapePreviewBox(QWidget *parent = nullptr);

    void setSteps(std::vector<ShapeStep> steps);
    const std::vector<ShapeStep> &steps() const { return m_steps; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<ShapeStep> m_steps;
};
