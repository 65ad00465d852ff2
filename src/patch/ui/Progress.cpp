/*
 * Builds a top-level window, even with a parent, that stays on top: a wrapping label above a bar,
 * both left to the callers to set through the public pointers.
 */
#include "patch/ui/Progress.h"
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

Progress::Progress(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Progress"));
    setWindowTitle(QStringLiteral("Progress"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(DefaultLabel, this);
    Label1->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    resize(360, 90);
}
