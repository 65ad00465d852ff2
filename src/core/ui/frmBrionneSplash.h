#pragma once
// The splash of the Brionne and Morvell editions: one picture for each, the other hidden.
#include "core/ui/SplashWindow.h"

class frmBrionneSplash : public SplashWindow
{
    Q_OBJECT
public:
    // morvell: the Morvell edition runs (its picture shows instead of Brionne's).
    explicit frmBrionneSplash(bool morvell, QWidget *parent = nullptr);

    QLabel *loadStatusLabel() const override { return loadlable; }
    QLabel *versionLabel() const override { return lblVersion; }
    QLabel *copyrightLabel() const override { return lblCopyright; }

    QLabel *Label1;
    QLabel *lblCopyright;
    QLabel *loadlable;
    QLabel *lblVersion;
    QLabel *Image1; // Brionne
    QLabel *Image2; // Morvell
};
