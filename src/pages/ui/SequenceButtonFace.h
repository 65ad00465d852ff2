#pragma once
// One sequence button of the pages window (an element of cmdSequence): paints the state picture and
// the face the model laid out, and hands presses to the press dispatch with the point in twips.
#include <QPoint>
#include <QWidget>

class SequencePages;
class StatePictures;

class SequenceButtonFace : public QWidget
{
    Q_OBJECT
public:
    SequenceButtonFace(SequencePages &model, const StatePictures &pictures, int index, QWidget *parent = nullptr);
    int index() const { return m_index; }
    // Places, sizes and shows the widget as the model holds it, the page scrolled by scroll pixels.
    void syncGeometry(QPoint scroll = {});

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SequencePages &m_model;
    const StatePictures &m_pictures;
    int m_index;
};
