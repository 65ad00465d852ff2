#pragma once
// A page button of the pages window's row (and the window's other owner-drawn buttons): a caption,
// a tool tip, a back colour and a theme colour (both BGR, as the console stores colours). The theme
// colour marks the page shown (green) or an active tool (red).
#include <QPushButton>

class PageButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PageButton(const QString &caption, QWidget *parent = nullptr);
    int themeColour() const { return m_theme; }
    int backColour() const { return m_back; }
    void setThemeColour(int colour);
    void setBackColour(int colour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_theme = 0x808080;
    int m_back = 0x404040;
};
