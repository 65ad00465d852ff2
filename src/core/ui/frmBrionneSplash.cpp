#include "core/ui/frmBrionneSplash.h"
#include "core/ui/BrandLogo.h"
#include <QLabel>

namespace
{
// Both pictures get the same place here, so they would overlap if shown together.
QLabel *picture(QWidget *parent, const QString &name, const QString &text, const QColor &colour)
{
    QLabel *image = brandLogo(parent, name, text, colour, 26);
    image->setGeometry(0, 30, 480, 120);
    return image;
}
} // namespace

frmBrionneSplash::frmBrionneSplash(bool morvell, QWidget *parent) : SplashWindow(parent)
{
    setObjectName(QStringLiteral("frmBrionneSplash"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    Image1 = picture(this, QStringLiteral("Image1"), QStringLiteral("BRIONNE"), QColor(0, 0, 160));
    Image2 = picture(this, QStringLiteral("Image2"), QStringLiteral("MORVELL"), QColor(120, 0, 0));
    Label1 =
        addLabel(QStringLiteral("Label1"), QStringLiteral("Stage Lighting Control"), Qt::black, 24, 160, 430);
    lblVersion = addLabel(QStringLiteral("lblVersion"), QString(), Qt::black, 24, 200, 300);
    loadlable =
        addLabel(QStringLiteral("loadlable"), QStringLiteral("Test Status Caption"), Qt::black, 24, 230, 430);
    lblCopyright = addLabel(QStringLiteral("lblCopyright"), QString(), QColor(128, 128, 128), 24, 265, 430);
    // Opposite conditions on the one flag keep exactly one picture visible.
    Image1->setVisible(!morvell);
    Image2->setVisible(morvell);
}
