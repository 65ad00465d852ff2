#pragma once
// The colour chase editor's list and preview as one painted widget: on the left the colour swatches,
// one under the other and scrolled by the editor's VSlider1 (a click on a swatch removes its colour);
// on the right the preview lines, painted by the same painter as a profile's thumbnail.
#include <QWidget>

class RgbEditorModel;

class RgbChaseView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SwatchWidth = 70;
    static constexpr int SwatchHeight = 22;
    static constexpr int Gap = 10;
    static constexpr int ScrollStep = 7; // pixels per step of VSlider1

    explicit RgbChaseView(RgbEditorModel &model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The colour (from 1) whose swatch is at point; 0 for none.
    int swatchAt(const QPoint &point) const;
    QRect previewRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect swatchRect(int index) const;

    RgbEditorModel &m_model;
};
