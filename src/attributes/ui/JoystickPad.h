#pragma once
// The pan and tilt pad itself (frmJoystick): a black square captioned "Movement" with a dot per
// selected moving head and the white cross of the shape centre behind them. The dots are drawn from
// the pad's model (PadPositions) and repainted only where one moved; presses on them reach the pad.
// Its mouse events are told in twips from its top-left corner, with the console's button and shift
// numbers.
#include "attributes/PadPositions.h"
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

class JoystickPad : public QWidget
{
    Q_OBJECT
public:
    static inline const QString PadToolTip = QStringLiteral("Right Click On Cross to Move the Movements Center");
    static inline const QString CrossToolTip = QStringLiteral(
        "Right Click here to move this fixture, or away from here to move all selected fixtures to Center of Shape");

    JoystickPad(const PadPositions &positions, QWidget *parent = nullptr);

    double widthTwips() const;
    double heightTwips() const;

    // After the model's dots were made again: every dot is drawn anew.
    void dotsLoaded();
    // After the model moved dots: the places they left and took are repainted, nothing else.
    void dotsMoved();

    // The cross (centerImage), its corner in twips.
    void moveCross(double left, double top);
    double crossLeft() const { return m_crossLeft; }
    double crossTop() const { return m_crossTop; }
    bool isOnCenterCross(double x, double y) const;

signals:
    // Button: 1 left, 2 right, 4 middle (a move: the buttons held, added together).
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect dotRect(const PadPositions::Dot &dot) const;
    QRect crossRect() const;

    const PadPositions &m_positions;
    std::array<QPixmap, 3> m_balls; // grey, green, magenta
    QPixmap m_cross;
    struct Shown {
        QRect rect;
        PadPositions::Picture picture = PadPositions::Normal;
    };
    std::vector<Shown> m_shown; // what each dot was last painted as
    double m_crossLeft = 0, m_crossTop = 0;
};
