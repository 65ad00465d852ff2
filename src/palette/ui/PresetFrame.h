#pragma once
// The frame drawn around one dynamic button of the palette (shapeHighLight): a rounded square whose
// border colour and width tell the button's state (orange idle, white pressed, yellow marked, green
// active on the current step). It takes no clicks: they go to the button under it. Its fill style is
// the mark of a present button: 1 (transparent) for a preset that fits the selection, 0 for one that
// does not.
#include <QWidget>

class PresetFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Orange = 0x0080FF;
    static constexpr int White = 0xFFFFFF;
    static constexpr int Yellow = 0x00FFFF;
    static constexpr int Green = 0x00FF00;
    static constexpr int Cyan = 0xFFFF00;
    static constexpr int IdleWidth = 3;
    static constexpr int ActiveWidth = 4;

    explicit PresetFrame(QWidget *parent = nullptr);

    int borderColor() const { return m_colour; }
    int borderWidth() const { return m_width; }
    // Repaints only when something changed: the active-preset check runs at chase speed.
    void setBorder(int colour, int width);
    void setBorderColor(int colour) { setBorder(colour, m_width); }
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_colour = Orange;
    int m_width = IdleWidth;
    int m_fillStyle = 1;
};
