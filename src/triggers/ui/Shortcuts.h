#pragma once
// The window "MASTER Shortcuts": the 511 buttons of the shortcut window's model laid out in columns
// (at most 16, as many as the width takes), or one scrolled column with the slider when the window
// is narrow; its menu; files dropped on a button; the keypad entry in the caption. Everything it
// does is ShortcutWindow's.
#include <QWidget>
#include <vector>

class FolderOpener;
class QAction;
class QMenuBar;
class QPushButton;
class QSlider;
class ShortcutWindow;

class Shortcuts : public QWidget
{
    Q_OBJECT
public:
    Shortcuts(ShortcutWindow &model, int buttonWidthTwips, int buttonHeightTwips, QWidget *parent = nullptr);

    QPushButton *ShortcutCommand(int index) const { return m_buttons[size_t(index)]; }
    QSlider *Slider1 = nullptr;
    QMenuBar *menuBar = nullptr;
    QAction *showNumbersAction = nullptr;

    void Form_Resize();
    void Slider1_Change();
    void clkDragDrop_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenu();
    void buildButtons();
    void showButton(int index);
    void showAll();
    void applyFont(int size);
    int indexAt(const QPoint &pos) const;

    ShortcutWindow &m_model;
    FolderOpener *m_folderOpener = nullptr;
    std::vector<QPushButton *> m_buttons; // 0 .. 511, 0 the hidden template
    QWidget *m_area = nullptr;
    int m_buttonWidth = 120, m_buttonHeight = 31; // pixels
    bool m_singleColumn = false;
};
