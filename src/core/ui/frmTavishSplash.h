/*
 * Answers the base class's three label queries with the labels its constructor creates, so callers
 * need not know this edition's field names.
 */
#pragma once
// The splash of the Tavish edition.
#include "core/ui/SplashWindow.h"

class frmTavishSplash : public SplashWindow
{
    Q_OBJECT
public:
    explicit frmTavishSplash(QWidget *parent = nullptr);

    QLabel *loadStatusLabel() const override { return lblLoadStatus; }
    QLabel *versionLabel() const override { return lblVersion; }
    QLabel *copyrightLabel() const override { return lblCopyright; }

    QLabel *lblVersion;
    QLabel *lblCopyright;
    QLabel *lblLoadStatus;
};
