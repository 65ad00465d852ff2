/*
 * Wraps a fogController in a black window of its own and keeps that control fitted to the window.
 * Each resize moves and sizes the control again, reckoned in twips from the window's pixels, and
 * closing hands the window's position to the shared store. The owner docks the window through
 * placeAt; no fog value passes through this class itself.
 */
#include "live/ui/frmFogControl.h"
#include "core/ui/CloseBox.h"
#include "core/ui/FormPosition.h"
#include "live/ui/fogController.h"
#include "platform/Twips.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

frmFogControl::frmFogControl(FogControl &control, WindowPositionStore &positions, QWidget *parent)
    : QWidget(parent, Qt::Window), m_control(new fogController(control, this)),
      m_title(new QLabel(QStringLiteral("Fog/Haze Controller"), this)), m_positions(positions)
{
    setObjectName(QStringLiteral("frmFogControl"));
    setWindowTitle(Caption);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::black);
    setPalette(back);
    QFont face = font();
    face.setPixelSize(11);
    setFont(face);
    m_title->setStyleSheet(QStringLiteral("color: grey;"));
    m_title->move(Twips::toPixels(60), 0);
    CloseBox::add(this);
}

void frmFogControl::placeAt(int top)
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With no screen to measure, the window keeps the geometry it has.
    if (!screen)
        return;
    const QRect area = screen->geometry();
    setGeometry(area.left(), top, area.width() / 4 - Twips::toPixels(100), int(area.height() * 0.21));
}

// The control takes the window less 140 twips across and 200 down, below the title.
void frmFogControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int widthTwips = int(Twips::fromPixels(width())) - 140;
    const int heightTwips = int(Twips::fromPixels(height())) - 200;
    m_control->move(Twips::toPixels(70), Twips::toPixels(200) - Twips::toPixels(30));
    // Cut off at zero: a window narrower than 140 twips gives the control a width of 0, not a
    // negative one.
    m_control->changeWindowSize(std::max(widthTwips, 0), std::max(heightTwips - 30, 0));
}

void frmFogControl::closeEvent(QCloseEvent *event)
{
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), QString(), &m_positions);
    QWidget::closeEvent(event);
}
