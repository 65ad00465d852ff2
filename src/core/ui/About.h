#pragma once
// The about box: the program's title, version and copyright, the running edition's logo and the
// credits, styled for the edition.
#include "core/Edition.h"
#include <QWidget>

class QLabel;
class QPushButton;

class About : public QWidget
{
    Q_OBJECT
public:
    explicit About(Edition edition, QWidget *parent = nullptr);

    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *copyright;
    QLabel *lblCredits;
    QLabel *imgCalvero;
    QLabel *imgBrionne;
    QLabel *imgMorvell;
    QLabel *imgTavishDMX;
    QPushButton *cmdOK;

public slots:
    void cmdOK_Click();

private:
    void Form_Load(Edition edition);
    void applyEditionStyle(Edition edition);
    QLabel *logo(const QString &name, const QString &text, const QColor &colour);
};
