#pragma once
// The text the palette prints on itself: the channel names under the preset buttons, the control
// wing's numbers under buttons and faders. Items of text over the panel, cleared and printed again as
// a whole; it takes no clicks and does not scroll (the panel prints again after a scroll).
#include <QString>
#include <QWidget>
#include <vector>

class PaletteTextOverlay : public QWidget
{
    Q_OBJECT
public:
    struct Item {
        double left = 0, top = 0; // twips of the window, the top-left of the text
        QString text;
        bool bold = false;
        double pointSize = 8.25;
        int colour = 0xFFFFFF; // red in the low byte
    };

    explicit PaletteTextOverlay(QWidget *parent = nullptr);

    void clearText();
    void print(const Item &item);
    const std::vector<Item> &items() const { return m_items; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<Item> m_items;
};
