#include "core/ui/frmTavishSplash.h"
#include "core/ui/BrandLogo.h"
#include <QLabel>

frmTavishSplash::frmTavishSplash(QWidget *parent) : SplashWindow(parent)
{
    setObjectName(QStringLiteral("frmTavishSplash"));
    setWindowTitle(QStringLiteral("TavishDMX"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(20, 40, 20));
    setPalette(p);
    // The logo is created under this window and its pointer is not kept, as it is only placed once
    // here.
    brandLogo(this, QStringLiteral("imgTavish"), QStringLiteral("TavishDMX"), QColor(120, 220, 120), 26)
        ->setGeometry(24, 60, 430, 80);
    lblVersion = addLabel(QStringLiteral("lblVersion"), QString(), Qt::white, 24, 200, 300);
    lblLoadStatus =
        addLabel(QStringLiteral("lblLoadStatus"), QStringLiteral("Load Status"), Qt::white, 24, 230, 430);
    lblCopyright = addLabel(QStringLiteral("lblCopyright"), QString(), QColor(128, 128, 128), 24, 265, 430);
}
