#pragma once
// The shape properties dialog ("Shape Properties", or "FX Properties" for a level wave): the size of
// a movement shape or the value range of a wave, and the number of steps, over ShapeDialogModel,
// which keeps the values while the window is closed. OK builds into the current playback, redraws the
// generator's preview and plays; Cancel closes and changes nothing. Modeless, made top-most by the
// commands that open it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class ShapeDialogModel;

class myDialog : public QDialog
{
    Q_OBJECT
public:
    explicit myDialog(ShapeDialogModel &model, QWidget *parent = nullptr);

    ShapeDialogModel &model() const { return m_model; }

    void okButton_Click();
    void CancelButton_Click();
    void UpDown1_Click(bool up);

    QLabel *lblX = nullptr;
    QLineEdit *TxtSize = nullptr;
    QSlider *sldrX = nullptr;
    QLabel *lblY = nullptr;
    QLineEdit *txtSize1 = nullptr;
    QSlider *sldrY = nullptr;
    QLabel *lblNumSteps = nullptr;
    QLineEdit *txtSteps = nullptr;
    QToolButton *UpDown1Up = nullptr;
    QToolButton *UpDown1Down = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void layOut();
    void showModel();
    void showOnScreen();

    ShapeDialogModel &m_model;
};
