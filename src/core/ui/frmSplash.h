#pragma once
// The main edition's splash: its picture with the version, the copyright and the load-status line.
// Any key pressed while it has the focus closes it.
#include "core/ui/SplashWindow.h"

class frmSplash : public SplashWindow
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *loadStatusLabel() const override { return loadlable; }
    QLabel *versionLabel() const override { return lblVersion; }
    QLabel *copyrightLabel() const override { return lblCopyright; }

    QLabel *lblVersion;
    QLabel *loadlable;
    QLabel *lblCopyright;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
