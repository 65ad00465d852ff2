#pragma once
// "Room Size": the room's height, width and depth as the view holds them, and a picture for each of
// its six surfaces. A picture is stored in the show the moment it is chosen; OK sets the size and
// builds the visualiser window anew; Cancel drops the typed sizes only.
#include "visual/VisualiserRoom.h"
#include <QDialog>

class Console;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class IVisualizerControl;

class roomSize : public QDialog
{
    Q_OBJECT
public:
    roomSize(Console &console, QWidget *parent);

    // The boxes take the size the view holds now.
    void Form_Load(const IVisualizerControl &control);
    void lstWalls_MouseUp();
    void cmdSelectTexture_Click();
    void OKButton_Click();
    void CancelButton_Click();

    QLineEdit *txtRoomHeigth = nullptr;
    QLineEdit *txtroomWidth = nullptr;
    QLineEdit *txtRoomDepth = nullptr;
    QListWidget *lstWalls = nullptr;
    QPushButton *cmdSelectTexture = nullptr;
    QLabel *imgWallTexturePreview = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

signals:
    // OK: the size for the visualiser window (already checked and kept by the show), before the
    // window is built anew.
    void roomSizeChosen(float height, float width, float depth);

private:
    void showWallTexturePreview(int index);

    Console &m_console;
    VisualiserRoom m_room;
};
