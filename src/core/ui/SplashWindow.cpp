/*
 * Shared base of the splash windows: subclasses supply the labels through virtual getters, and the
 * code here fills them.
 */
#include "core/ui/SplashWindow.h"
#include "core/LegalCopyright.h"
#include "core/MainState.h"
#include <QLabel>

SplashWindow::SplashWindow(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(480, 300);
    setAutoFillBackground(true);
}

// Needs a fully constructed subclass: the label getters are pure virtual, so this class's
// constructor could not call them.
void SplashWindow::Form_Load()
{
    show();
    copyrightLabel()->setText(legalCopyright());
    versionLabel()->setText(MainState::versionText());
}

void SplashWindow::setLoadStatus(const QString &text)
{
    loadStatusLabel()->setText(text);
    loadStatusLabel()->repaint();
}

QLabel *SplashWindow::addLabel(const QString &name, const QString &text, const QColor &colour, int x, int y,
                               int width)
{
    // The splash owns the label as its child; callers must not delete it.
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setGeometry(x, y, width, 20);
    return label;
}
