#include "core/ui/frmWorkingDialog.h"
#include "core/ui/Formontop.h"
#include <QLabel>
#include <QVBoxLayout>

frmWorkingDialog::frmWorkingDialog(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmWorkingDialog"));
    setWindowTitle(QStringLiteral(" "));
    Label1 = new QLabel(InitialText, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(Label1);
}

void frmWorkingDialog::setCaption(const QString &theCaption)
{
    Label1->setText(theCaption);
    repaint();
}

void frmWorkingDialog::showWorking()
{
    // Kept on top before it is shown: changing the flag of a shown window unmaps and maps it again,
    // which a window manager busy with the work around it can leave as an unpainted frame.
    Formontop::setFormOnTop(this, Formontop::HWND_TOPMOST);
    show();
    repaint();
}
