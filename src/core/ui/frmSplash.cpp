/*
 * Creates the three text labels as child widgets and paints the background and titles itself, so
 * the labels appear on top of the painted picture. A key press is consumed and closes the window.
 */
#include "core/ui/frmSplash.h"
#include "core/MainState.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

frmSplash::frmSplash(QWidget *parent) : SplashWindow(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    // A plain widget takes no keyboard focus by default; without this the key handler could not be
    // reached by clicking or tabbing to the splash.
    setFocusPolicy(Qt::StrongFocus);
    lblVersion = addLabel(QStringLiteral("lblVersion"), QString(), Qt::white, 24, 200, 300);
    loadlable =
        addLabel(QStringLiteral("loadlable"), QStringLiteral("Test Status Caption"), Qt::white, 24, 230, 430);
    lblCopyright = addLabel(QStringLiteral("lblCopyright"), QString(), QColor(128, 128, 128), 24, 265, 430);
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    close();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // The edition's start-up picture: a dark stage with the product's name in warm light.
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(10, 10, 30));
    sky.setColorAt(1, QColor(60, 20, 70));
    p.fillRect(rect(), sky);
    p.setPen(QColor(255, 190, 60));
    QFont font = p.font();
    font.setPointSize(28);
    font.setBold(true);
    p.setFont(font);
    // The width less 48 leaves 24 pixels free on each side.
    p.drawText(QRect(24, 40, width() - 48, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Calvero"));
    font.setPointSize(11);
    font.setBold(false);
    // The painter holds its own copy of the font, so the changed one must be set again.
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 120, width() - 48, 30), Qt::AlignLeft, MainState::programTitle());
}
