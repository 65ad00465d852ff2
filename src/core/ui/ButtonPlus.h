#pragma once
// The console's owner-drawn button. Beside its back colour it has a face colour: the colour the
// windows mean when they speak of a button's colour. They mark pressed (white 0xFFFFFF), on or
// active (red 255) and off (dark grey 0x404040) with it and read it back to decide a state, so it is
// kept exactly as set, as the console's colour number (red in the low byte).
//
// MouseDown and MouseUp (button 1/2/4, shift mask 1/2/4, position in twips) and Click after a left
// release reach the window synchronously, in that order. A window may call its own handlers directly.
// The pressed look can also be held by the program, independent of the mouse, and a two-state
// button keeps a latch the program sets. A button may carry a
// drop-down item list (caption and whole-number value); a click on a button with items opens it and
// picking one raises ItemClick.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <vector>

class QMenu;

class ButtonPlus : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int White = 0xFFFFFF;
    static constexpr int Red = 0x0000FF;
    static constexpr int DarkGrey = 0x404040;

    struct Item
    {
        QString caption;
        int value = 0;
    };

    explicit ButtonPlus(QWidget *parent = nullptr);
    // A button with its caption, object name and least size, as the dialogs and wizards lay them out.
    static ButtonPlus *named(const QString &caption, const QString &name, QSize minimum, QWidget *parent);

    // A new element of a control array: it takes this one's caption, font, colours, tool tip,
    // picture, enabled state, size, place and items, and starts hidden (the window shows it).
    ButtonPlus *loadElement(QWidget *parent) const;

    int faceColor() const { return m_faceColor; }
    void setFaceColor(int colour);
    int backColor() const { return m_backColor; }
    void setBackColor(int colour);
    int foreColor() const { return m_foreColor; }
    void setForeColor(int colour);
    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // The pressed look held by the program (e.g. while a key is held down).
    bool pressedLook() const { return m_pressedLook; }
    void setPressedLook(bool pressed);

    // The latch of a two-state button (lock, blackout): set and read by the program only; a click
    // does not toggle it. A latched button is drawn pressed.
    bool latched() const { return m_latched; }
    void setLatched(bool latched);

    // The drop-down item list.
    void clearItems();
    void addItem(const QString &caption, int value);
    int itemCount() const { return int(m_items.size()); }
    const Item &item(int index) const { return m_items.at(size_t(index)); }
    // Raises ItemClick for item index, as picking it in the list does (nothing for a bad index).
    void pickItem(int index);
    QMenu *itemMenu() const { return m_menu; }

    QSize sizeHint() const override;

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void ItemClick(const ButtonPlus::Item &item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onClicked();
    QColor legibleTextColour() const;
    QColor disabledTextColour() const;
    void rebuildMenu();

    int m_faceColor = DarkGrey;
    int m_backColor = DarkGrey;
    int m_foreColor = White;
    QPixmap m_picture;
    bool m_pressedLook = false;
    bool m_latched = false;
    std::vector<Item> m_items;
    QMenu *m_menu = nullptr;
};
