/*
 * Shows one pixel matrix as numbered cells and turns the operator's choices into a new numbering.
 * A pick on the drop-down or radio buttons runs through changeMatrixOrder, a drag through pressAt
 * and releaseAt of the model, and both lead to displayMatrix, which reads the matrix size again
 * and repaints the cells. Painting stores the cell size in m_geometry, and the mouse handlers read
 * it back, so the matrix has to be drawn before a press can be matched to a cell. m_loaded tells
 * an open window from a closed one: it decides whether showOnTop runs Form_Load and whether a
 * resize redraws.
 */
#include "matrix/ui/frmMatrixAddressing.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/Formontop.h"
#include "matrix/MatrixCellGeometry.h"
#include "matrix/ui/MatrixAddressingPicture.h"
#include "platform/BgrColour.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <exception>

namespace
{
constexpr int WindowColour = 0x404040;
constexpr int CellColour = 128; // dark red
// The picture is this much narrower and lower than the window (twips), once the window is larger
// than the least size in both directions.
constexpr int PictureMarginX = 2725, PictureMarginY = 675, LeastWindowSize = 2700;
// At 15 twips to the pixel the picture starts at 175, 20. The control column ends at 8 +
// PanelWidth = 168, so a wider panel would run under the picture.
constexpr int PictureLeft = 2625 / Twips::PerPixelAt96Dpi, PictureTop = 300 / Twips::PerPixelAt96Dpi;
constexpr int PanelWidth = 160;

// The parent owns the label; the pointer returned is for further set-up and needs no delete.
QLabel *label(const QString &text, QWidget *parent, int y, int height = 18)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(8, y, PanelWidth, height);
    return l;
}
} // namespace

frmMatrixAddressing::frmMatrixAddressing(Console &console, QWidget *parent)
    : QWidget(parent, Qt::Window), m_geometry(MatrixCellGeometry::of(console)),
      m_model(console.showModel(), FixtureSelection::of(console), console.prompter()), m_prompter(console.prompter())
{
    // The controls must exist before keepControlsInSight, which measures lblMatrixName. The window
    // is still hidden here, so Qt delivers the resize event when it is first shown, and by then
    // showOnTop has run Form_Load and the matrix is drawn at the real size.
    setObjectName(QStringLiteral("frmMatrixAddressing"));
    setWindowTitle(QStringLiteral("Matrix Addressing"));
    buildControls();
    keepControlsInSight();
    resize(720, 460);
}

// The window placement makes room for a window by shrinking it, down to its minimum size: without
// one the window could open as a strip at the foot of a small screen, its picture cut off after a
// row and its controls out of sight. The controls down to the matrix name stay in sight, and the
// window stays above the size under which the picture no longer follows it.
void frmMatrixAddressing::keepControlsInSight()
{
    constexpr int LeastPictureWidth = 200, Gap = 8;
    // One pixel above the limit in resizeEvent, 2700 / 15 = 180, at which the picture stops
    // following the window. With the controls as placed, the minimum comes to 181 + 200 = 381 wide
    // and 205 + 1 + 8 = 214 high.
    const int least = LeastWindowSize / Twips::PerPixelAt96Dpi + 1;
    setMinimumSize(std::max(least, PictureMarginX / Twips::PerPixelAt96Dpi + LeastPictureWidth),
                   std::max(least, lblMatrixName->geometry().bottom() + 1 + Gap));
}

void frmMatrixAddressing::buildControls()
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, BgrColour::toColor(WindowColour));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    label(QStringLiteral("Horizontal Direction"), this, 12);
    cmdLeftRight = new ButtonPlus(this);
    cmdLeftRight->setObjectName(QStringLiteral("cmdLeftRight"));
    cmdLeftRight->setGeometry(8, 32, PanelWidth, 28);
    label(QStringLiteral("Vertical Direction"), this, 72);
    cmdTopToBottom = new ButtonPlus(this);
    cmdTopToBottom->setObjectName(QStringLiteral("cmdTopToBottom"));
    cmdTopToBottom->setGeometry(8, 92, PanelWidth, 28);
    // The order matters: changeMatrixOrder takes index 0 as Horizontal and whatever else is
    // checked as Vertical.
    const QString options[2] = {QStringLiteral("Horizontal"), QStringLiteral("Vertical")};
    for (int i = 0; i < 2; ++i) {
        optHorizontalVerticle[i] = new QRadioButton(options[i], this);
        optHorizontalVerticle[i]->setObjectName(QStringLiteral("optHorizontalVerticle%1").arg(i));
        optHorizontalVerticle[i]->setGeometry(8, 130 + 22 * i, PanelWidth, 22);
        // The clicked signal comes from the operator's click and not from setChecked, so resetting
        // the pair in Form_Load does not renumber the matrix.
        connect(optHorizontalVerticle[i], &QRadioButton::clicked, this, &frmMatrixAddressing::optHorizontalVerticle_Click);
    }
    lblMatrixName = label(QStringLiteral("Matrix Name"), this, 184, 22);
    lblMatrixName->setObjectName(QStringLiteral("lblMatrixName"));
    lblMatrixName->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    QLabel *help = label(QStringLiteral("The Boxes on the right indicate each LED pixel. The number indicates the fixture or "
                                        "pixel number. Click on any position and drag it to the desired position. This "
                                        "matrix can be edited at anytime. Use the Drop down boxes for standard configurations."),
                         this, 214, 200);
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    PicMatrix = new MatrixAddressingPicture(this);
    // A starting size; resizeEvent replaces it once the window is larger than the limit.
    PicMatrix->setGeometry(PictureLeft, PictureTop, 200, 200);
    connect(cmdLeftRight, &ButtonPlus::ItemClick, this,
            [this](const ButtonPlus::Item &item) { cmdLeftRight_ItemClick(item.caption); });
    connect(cmdTopToBottom, &ButtonPlus::ItemClick, this,
            [this](const ButtonPlus::Item &item) { cmdTopToBottom_ItemClick(item.caption); });
    connect(PicMatrix, &MatrixAddressingPicture::MouseDown, this, &frmMatrixAddressing::PicMatrix_MouseDown);
    connect(PicMatrix, &MatrixAddressingPicture::MouseUp, this, &frmMatrixAddressing::PicMatrix_MouseUp);
}

// Hands the name to the model and draws nothing. An open window takes it up at the next showOnTop,
// which sets the label and repaints.
void frmMatrixAddressing::setMatrixName(const QString &theName)
{
    m_model.setMatrixName(theName);
}

void frmMatrixAddressing::showOnTop()
{
    // A window already open shows the matrix it was given at once, not only after its next redraw.
    if (!m_loaded) {
        Form_Load();
    } else {
        lblMatrixName->setText(m_model.currentMatrixName);
        displayMatrix();
    }
    // Clears the minimised flag alone, so a maximised window stays maximised when it is brought
    // back.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    Formontop::setFormOnTop(this, true);
    raise();
    activateWindow();
}

void frmMatrixAddressing::Form_Load()
{
    // The playback manager window's icon, as the console's other windows take it.
    if (parentWidget())
        if (const auto *manager = parentWidget()->findChild<QWidget *>(QStringLiteral("frmPlayBackManager")))
            setWindowIcon(manager->windowIcon());
    // The controls start as a fresh window's do; the matrix shown is kept from before.
    cmdLeftRight->setText(LeftToRight);
    // The button texts are also the state that changeMatrixOrder reads, so they have to be exactly
    // one of the four direction constants. They show the default order and need not match the
    // numbering the model holds.
    cmdTopToBottom->setText(TopToBottom);
    optHorizontalVerticle[0]->setChecked(true);
    cmdLeftRight->clearItems();
    cmdLeftRight->addItem(LeftToRight, 0);
    cmdLeftRight->addItem(RightToLeft, 1);
    cmdTopToBottom->clearItems();
    cmdTopToBottom->addItem(TopToBottom, 0);
    cmdTopToBottom->addItem(BottomToTop, 1);
    // Set before the drawing, and also when the matrix has no dimensions, so that later resizes
    // and calls of showOnTop treat the window as open.
    m_loaded = true;
    if (findMatrixDimension())
        displayMatrix();
    lblMatrixName->setText(m_model.currentMatrixName);
}

void frmMatrixAddressing::Form_Unload()
{
    // From here a resize no longer draws, and the next showOnTop goes through Form_Load again. The
    // signal is sent on the shared geometry object, so listeners need no pointer to this window.
    m_loaded = false;
    emit m_geometry.addressingClosed();
}

void frmMatrixAddressing::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    // Accepting the event hides the window. It is not set to delete itself on close, so the model
    // and its matrix live on.
    event->accept();
}

void frmMatrixAddressing::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int least = LeastWindowSize / Twips::PerPixelAt96Dpi;
    if (width() <= least || height() <= least)
        return;
    // At 720 by 460 pixels the picture becomes 720 - 181 = 539 by 460 - 45 = 415. The check above
    // keeps both results from going negative.
    PicMatrix->resize(width() - PictureMarginX / Twips::PerPixelAt96Dpi, height() - PictureMarginY / Twips::PerPixelAt96Dpi);
    if (m_loaded)
        displayMatrix();
}

// Repaints the whole matrix from the model. Without dimensions it returns before clearing, so the
// last picture stays; an exception while drawing becomes a message and leaves the cells painted so
// far.
void frmMatrixAddressing::displayMatrix()
{
    if (!findMatrixDimension())
        return;
    try {
        PicMatrix->Cls();
        for (const MatrixAddressing::Cell &cell : m_model.cells())
            drawMatrixCell(cell);
    } catch (const std::exception &error) {
        m_prompter.message(QStringLiteral("Error Displaying Matrix:") + QString::fromUtf8(error.what()));
    }
}

void frmMatrixAddressing::drawMatrixCell(const MatrixAddressing::Cell &cell)
{
    QImage &image = PicMatrix->image();
    // Fits the cells to the picture's present size and leaves the result in the shared geometry,
    // where PicMatrix_MouseDown and PicMatrix_MouseUp pick it up.
    m_geometry.fitCells(image.width(), image.height(), m_model.matrixWidth, m_model.matrixHeight);
    const double w = m_geometry.matrixCellWidth, h = m_geometry.matrixCellHeight, gap = m_geometry.matrixPixelGap;
    // Cells lie one width plus one gap apart, counted from 0: with a width of 20 and a gap of 2,
    // column 3 starts at 66.
    const double x = (w + gap) * cell.column0, y = (h + gap) * cell.row0;
    QPainter painter(&image);
    // Without a gap between the cells (the editor sets one when it starts) a seam of one pixel on
    // the right and at the bottom keeps them apart.
    const double seam = gap < 1 ? 1 : 0;
    // The lower bound of one pixel keeps a cell visible when a large matrix leaves less than the
    // seam takes away.
    painter.fillRect(QRectF(x, y, std::max(w - seam, 1.0), std::max(h - seam, 1.0)), BgrColour::toColor(CellColour));
    QFont font = painter.font();
    font.setPointSizeF(5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const double line = QFontMetricsF(font).lineSpacing();
    // drawText places the baseline, so the ascent is added to bring the top of the text to the
    // cell's top edge. The address goes one line spacing lower.
    painter.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), cell.number);
    painter.drawText(QPointF(x, y + line + QFontMetricsF(font).ascent()), cell.address);
    PicMatrix->update();
}

void frmMatrixAddressing::cmdLeftRight_ItemClick(const QString &caption)
{
    cmdLeftRight->setText(caption);
    changeMatrixOrder();
}

void frmMatrixAddressing::cmdTopToBottom_ItemClick(const QString &caption)
{
    cmdTopToBottom->setText(caption);
    changeMatrixOrder();
}

void frmMatrixAddressing::optHorizontalVerticle_Click()
{
    changeMatrixOrder();
}

// Reads the order from the controls themselves and renumbers the matrix by it. A button text that
// is none of the four constants leaves the numbering as it is.
void frmMatrixAddressing::changeMatrixOrder()
{
    const QString across = cmdLeftRight->text(), down = cmdTopToBottom->text();
    if ((across != LeftToRight && across != RightToLeft) || (down != TopToBottom && down != BottomToTop))
        return;
    const auto orientation = optHorizontalVerticle[0]->isChecked() ? MatrixAddressing::Orientation::Horizontal
                                                                   : MatrixAddressing::Orientation::Vertical;
    m_model.orderMatrix(down == TopToBottom, across == LeftToRight, orientation);
    displayMatrix();
}

void frmMatrixAddressing::PicMatrix_MouseDown(int, int, double x, double y)
{
    setCursor(Qt::SizeAllCursor);
    // The step from cell to cell, gap included, has to be the one drawMatrixCell used, or the
    // position would resolve to another cell than the one under the pointer.
    m_model.pressAt(x, y, double(m_geometry.matrixCellWidth) + m_geometry.matrixPixelGap,
                    double(m_geometry.matrixCellHeight) + m_geometry.matrixPixelGap);
}

void frmMatrixAddressing::PicMatrix_MouseUp(int, int, double x, double y)
{
    // Repaints when the model reports a change. The cursor set by the press is put back in either
    // case, so a drag that changes nothing does not leave the move cursor behind.
    if (m_model.releaseAt(x, y, double(m_geometry.matrixCellWidth) + m_geometry.matrixPixelGap,
                          double(m_geometry.matrixCellHeight) + m_geometry.matrixPixelGap))
        displayMatrix();
    setCursor(Qt::ArrowCursor);
}
