#pragma once
// The matrix addressing window "Matrix Addressing": one pixel matrix as a grid of cells, each with
// its pixel number and its address ("channel: universe"), numbered in one of eight raster orders
// picked from the two drop-down buttons and the Horizontal / Vertical pair, or by dragging one cell
// onto another to swap the two pixels. One window for the whole program: closing hides it and it
// keeps its matrix; opening it again loads its controls afresh.
#include "matrix/MatrixAddressing.h"
#include <QWidget>

class ButtonPlus;
class Console;
class MatrixAddressingPicture;
class MatrixCellGeometry;
class Prompter;
class QLabel;
class QRadioButton;

class frmMatrixAddressing : public QWidget
{
    Q_OBJECT
public:
    static inline const QString LeftToRight = QStringLiteral("Left To Right");
    static inline const QString RightToLeft = QStringLiteral("Right To Left");
    static inline const QString TopToBottom = QStringLiteral("Top To Bottom");
    static inline const QString BottomToTop = QStringLiteral("Bottom To Top");

    frmMatrixAddressing(Console &console, QWidget *parent = nullptr);

    void setMatrixName(const QString &theName);
    bool findMatrixDimension() { return m_model.findMatrixDimension(); }
    // Shows the window on the matrix set, loading it first when it was closed, and keeps it on top.
    void showOnTop();

    MatrixAddressing &model() { return m_model; }
    ButtonPlus *cmdLeftRight;
    ButtonPlus *cmdTopToBottom;
    QRadioButton *optHorizontalVerticle[2];
    QLabel *lblMatrixName;
    MatrixAddressingPicture *PicMatrix;

    // The handlers, public so that tests drive them as a click would.
    void cmdLeftRight_ItemClick(const QString &caption);
    void cmdTopToBottom_ItemClick(const QString &caption);
    void optHorizontalVerticle_Click();
    void PicMatrix_MouseDown(int button, int shift, double x, double y);
    void PicMatrix_MouseUp(int button, int shift, double x, double y);
    void displayMatrix();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void keepControlsInSight();
    void Form_Load();
    void Form_Unload();
    void changeMatrixOrder();
    void drawMatrixCell(const MatrixAddressing::Cell &cell);

    MatrixCellGeometry &m_geometry;
    MatrixAddressing m_model;
    Prompter &m_prompter;
    bool m_loaded = false;
};
