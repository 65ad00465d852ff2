#pragma once
// The fog window ("Fog Control"): the fog controller control on a black ground, left at the screen's
// edge beside the strobe window. Its keys go through the button pages to the keyboard commands
// (Insert fogs while held). The fog itself is written by FogWindows, so it needs no open window.
#include <QWidget>

class FogControl;
class QLabel;
class WindowPositionStore;
class fogController;

class frmFogControl : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Fog Control");

    frmFogControl(FogControl &control, WindowPositionStore &positions, QWidget *parent = nullptr);

    fogController *fogController1() const { return m_control; }
    // Left 0, a quarter of the screen wide (less 100 twips), 0.21 of it high, its top at `top`.
    void placeAt(int top);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    fogController *m_control;
    QLabel *m_title;
    WindowPositionStore &m_positions;
};
