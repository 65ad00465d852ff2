#pragma once
// The owner-drawn button of the palette and its panels: a caption on a face whose colour is state
// (255 for the active tab, 0x404040 idle, white while pressed), read back by the windows. It tells
// a press with the button, the modifier mask and the point (pixels) before the click that follows.
#include <QPushButton>

class FaceButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int faceColor READ faceColor WRITE setFaceColor)
public:
    static constexpr int IdleColour = 0x404040;
    static constexpr int ActiveColour = 255;
    static constexpr int PressedColour = 0xFFFFFF;

    explicit FaceButton(const QString &caption = {}, QWidget *parent = nullptr);

    int faceColor() const { return m_face; }
    void setFaceColor(int bgr);
    int textColor() const { return m_text; }
    void setTextColor(int bgr);

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void mouseDown(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_face = IdleColour;
    int m_text = 0xFFFFFF;
};
