#pragma once
// The shape generator's "JOYSTICK" frame (Frame2): the path of the first selected fixture, numbered
// step by step over a fixed cross hair, and the centre pad: a press or drag with the left button
// alone moves the round marker to the pointer and sets the shape centre from it.
#include "shapes/MovementShapeFile.h"
#include <QPoint>
#include <QWidget>
#include <vector>

class ShapeGeneratorModel;

class GeneratorPadBox : public QWidget
{
    Q_OBJECT
public:
    explicit GeneratorPadBox(ShapeGeneratorModel &generator, QWidget *parent = nullptr);

    void setPath(std::vector<ShapeStep> path);
    const std::vector<ShapeStep> &path() const { return m_path; }
    // The marker's top-left corner, in twips of the frame.
    QPoint markerTwips() const { return m_marker; }
    void resetMarker();

    // Frame2_MouseDown / Frame2_MouseMove, in twips of the frame; buttons 1 = the left one alone.
    void Frame2_MouseMove(int button, double x, double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pointer(QMouseEvent &event);

    ShapeGeneratorModel &m_generator;
    std::vector<ShapeStep> m_path;
    QPoint m_marker;
};
